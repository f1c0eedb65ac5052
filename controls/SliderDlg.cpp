/*
 * Builds a small panel with a horizontal bitmap fader between a down button and an up button, and
 * reports every position change to the parent widget. The constructor creates the three children
 * and wires the button clicks, then OnInitDialog gives them pictures, a range of 0..259 and their
 * places in one centred row. m_nPos mirrors the fader's position. The buttons step it within
 * m_nMin..m_nMax, and fader messages arriving through event and OnWindowMessage re-read it from
 * the fader. Either path ends in Notify, which posts the panel's channel and the fader's position
 * to the parent. Painting draws only the background, or a plain fill when the background picture
 * is missing.
 */
#include "controls/SliderDlg.h"

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "platform/CtrlId.h"
#include "platform/MessageIds.h"
#include "res/Artwork.h"

#include <QPainter>

#include <algorithm>

namespace {

// Pictures of the panel.
constexpr int kBackground = 845;
constexpr int kChannel = 846;
constexpr int kThumb = 847;
constexpr int kThumbActive = 848;
constexpr int kDownNormal = 849;
constexpr int kDownHover = 850;
constexpr int kUpNormal = 851;
constexpr int kUpHover = 852;

// Layout: buttons and fader in one row, `kGap` apart and from the edges,
// centred vertically.
constexpr int kGap = 2;
constexpr QSize kFallbackButton{18, 18};

// Lets the layout work when a picture is absent: the picture's own size if it exists, else the
// fallback (18x18 for the buttons).
QSize PictureSize(int id, QSize fallback)
{
    return art::Exists(id) ? art::Size(id) : fallback;
}

} // namespace

CSliderDlg::CSliderDlg(QWidget* parent)
    : QWidget(parent)
{
    m_fader = new CBitmapSlider(this);
    SetCtrlId(m_fader, kFaderId);
    m_btnDown = new CBitButton(this);
    SetCtrlId(m_btnDown, kDownId);
    m_btnUp = new CBitButton(this);
    SetCtrlId(m_btnUp, kUpId);
    connect(m_btnDown, &QAbstractButton::clicked, this, [this] { OnButtonDown(); });
    connect(m_btnUp, &QAbstractButton::clicked, this, [this] { OnButtonUp(); });
    // Must come after the children exist, since it configures and places all three.
    OnInitDialog();
}

CSliderDlg::~CSliderDlg() = default;

void CSliderDlg::OnInitDialog()
{
    if (art::Exists(kBackground))
        m_bmBackground = art::Pixmap(kBackground);

    m_fader->SetVertical(false);
    m_fader->SetChannelBitmaps(kChannel, kChannel, false);
    m_fader->SetThumbBitmaps(kThumb, kThumbActive, true, kTransparentFromPixel, 0, 0);
    m_fader->SetRange(0, 259);
    m_fader->SetMargins(1, 1, 1, 1);
    m_fader->EnableHoverFocus(true);
    m_fader->SetKind(0);
    m_fader->SetPos(0);
    // The buttons test m_nMin and m_nMax, not the fader's range, so these must change together
    // with the SetRange call above.
    m_nMin = 0;
    m_nMax = 259;
    m_nPos = 0;

    m_btnDown->SetBitmaps(kDownNormal, kDownHover, kDownHover);
    m_btnUp->SetBitmaps(kUpNormal, kUpHover, kUpHover);

    // One row: button, fader, button, centred on the background (or on a
    // panel just large enough when there is none).
    const QSize button = PictureSize(kDownNormal, kFallbackButton);
    const QSize fader = m_fader->size();
    const int row = 2 * button.width() + fader.width();
    // Worked example without a background, with 18-wide buttons and a 100-wide fader: row is 136,
    // so the panel is 144 wide and 4 taller than the taller widget.
    QSize panel(row + 4 * kGap, std::max(button.height(), fader.height()) + 2 * kGap);
    if (!m_bmBackground.isNull())
        panel = m_bmBackground.size();
    resize(panel);
    // A quarter of the spare width. In the example, spare 8 gives gap 2 and x0 (8 - 4) / 2 = 2, so
    // the down button is at 2, the fader at 22 and the up button at 124, with 2 pixels left on the
    // right.
    const int gap = std::max(0, (panel.width() - row) / 4);
    const int x0 = (panel.width() - row - 2 * gap) / 2;
    m_btnDown->setGeometry(x0, (panel.height() - button.height()) / 2, button.width(), button.height());
    m_fader->move(x0 + button.width() + gap, (panel.height() - fader.height()) / 2);
    m_btnUp->setGeometry(x0 + button.width() + gap + fader.width() + gap, (panel.height() - button.height()) / 2,
        button.width(), button.height());
}

QSize CSliderDlg::sizeHint() const
{
    // The panel is laid out at a fixed size in OnInitDialog, so the hint is just that size.
    return size();
}

void CSliderDlg::SetPos(int pos)
{
    // The panel keeps the fader's held position, so the step buttons move
    // from what is shown even after a value from outside the range.
    m_fader->SetPos(pos);
    m_nPos = m_fader->GetPos();
}

void CSliderDlg::Notify()
{
    PostMessage(parentWidget(), WM_SLIDERDLG_CHANGED, static_cast<WPARAM>(m_nChannel), m_fader->GetPos());
}

void CSliderDlg::OnButtonDown()
{
    if (m_nPos > m_nMin) {
        --m_nPos;
        m_fader->SetPos(m_nPos);
    }
    Notify(); // also at the end of the range
}

void CSliderDlg::OnButtonUp()
{
    if (m_nPos < m_nMax) {
        ++m_nPos;
        m_fader->SetPos(m_nPos);
    }
    Notify();
}

LRESULT CSliderDlg::OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM)
{
    // Any other message returns 0. Both fader messages return 1, even when they come from another
    // control id.
    if (msg != WM_SLIDER_CHANGING && msg != WM_SLIDER_CHANGED)
        return 0;
    // Only the fader's own id updates the stored position and notifies the parent.
    if (wParam == static_cast<WPARAM>(kFaderId)) {
        m_nPos = m_fader->GetPos();
        Notify();
    }
    return 1;
}

bool CSliderDlg::event(QEvent* event)
{
    // A message that the dispatcher handles does not also reach QWidget's handling.
    if (DispatchWindowMessage(event, *this))
        return true;
    return QWidget::event(event);
}

void CSliderDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!m_bmBackground.isNull())
        p.drawPixmap(0, 0, m_bmBackground);
    else
        p.fillRect(rect(), QColor::fromRgb(art::palette::Navy));
}
