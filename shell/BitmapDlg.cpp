/*
 * Loads the two language pictures on the first paint and draws the one for the current language at
 * the top-left corner.
 */
#include "shell/BitmapDlg.h"

#include "model/DataDefine.h"
#include "res/Artwork.h"
#include "res/ResIds.h"

#include <QPainter>

CBitmapDlg::CBitmapDlg(QWidget* parent) : QWidget(parent) {}

bool CBitmapDlg::OnInitDialog()
{
    m_bitmapCn = art::Pixmap(art::id::kPicturePanel.Get(true));
    m_bitmapEn = art::Pixmap(art::id::kPicturePanel.Get(false));
    return true;
}

const QPixmap& CBitmapDlg::CurrentBitmap() const
{
    return g_bChinese.load() != 0 ? m_bitmapCn : m_bitmapEn;
}

void CBitmapDlg::paintEvent(QPaintEvent*)
{
    // A null English picture means nothing is loaded yet; if loading yields null, each paint tries
    // again.
    if (m_bitmapEn.isNull())
        OnInitDialog();
    QPainter painter(this);
    painter.drawPixmap(0, 0, CurrentBitmap());
}
