/*
 * Builds a fixed-size form with two skinned buttons, each of which turns a click into one command
 * signal. The constructor sizes the form and, for each button, sets its control id, its place, its
 * label in the current language and its click handler. OnMode1 and OnMode2 emit ViewCommand with
 * ID_VIEW_MODE1 or ID_VIEW_MODE2. Painting draws only m_bitmap, so while it is null nothing is
 * drawn behind the buttons.
 */
#include "shell/CaptionView.h"

#include "controls/xSkinButton.h"
#include "model/DataDefine.h"
#include "model/Texts.h"
#include "platform/CtrlId.h"

#include <QPainter>

namespace {

// Form of 471 x 237 dialog units at 96 dpi, and its two buttons.
constexpr QSize kFormSize{707, 385};
constexpr QRect kMode1Rect{190, 300, 140, 40};
constexpr QRect kMode2Rect{377, 300, 140, 40};

constexpr BilingualText kMode1Text{"Mode 1", "模式 1"};
constexpr BilingualText kMode2Text{"Mode 2", "模式 2"};

// Text returns either the English or the Chinese half. The view's length is passed along, so the
// UTF-8 bytes need no ending zero.
QString Pick(const BilingualText& text)
{
    const std::string_view chosen = Text(text);
    return QString::fromUtf8(chosen.data(), static_cast<qsizetype>(chosen.size()));
}

} // namespace

CCaptionView::CCaptionView(QWidget* parent)
    : QWidget(parent), m_btnMode2(new CxSkinButton(this)), m_btnMode1(new CxSkinButton(this))
{
    setFixedSize(kFormSize);
    SetCtrlId(m_btnMode1, kMode1ButtonId);
    SetCtrlId(m_btnMode2, kMode2ButtonId);
    m_btnMode1->setGeometry(kMode1Rect);
    m_btnMode2->setGeometry(kMode2Rect);
    m_btnMode1->setText(Pick(kMode1Text));
    m_btnMode2->setText(Pick(kMode2Text));
    connect(m_btnMode1, &CxSkinButton::clicked, this, &CCaptionView::OnMode1);
    connect(m_btnMode2, &CxSkinButton::clicked, this, &CCaptionView::OnMode2);
}

void CCaptionView::OnMode1()
{
    emit ViewCommand(ID_VIEW_MODE1);
}

void CCaptionView::OnMode2()
{
    emit ViewCommand(ID_VIEW_MODE2);
}

void CCaptionView::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    DrawBackground(painter);
}

void CCaptionView::DrawBackground(QPainter& painter)
{
    if (!m_bitmap.isNull())
        painter.drawPixmap(0, 0, m_bitmap);
}
