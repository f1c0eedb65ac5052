// The input page's pictures in the language of g_bChinese.
#include "pages/input/InPutDlg.h"

#include "controls/BitButton.h"
#include "model/DataDefine.h"
#include "model/InputGroups.h"
#include "pages/input/InMode_Dlg.h"
#include "pages/input/InPutPictures.h"
#include "platform/CtrlId.h"

using namespace inpage;

void CInPutDlg::SetLanguageBitmaps()
{
    // A row whose id finds no CBitButton on the page is skipped.
    for (const LanguagePictures& row : kLanguagePictures) {
        auto* button = qobject_cast<CBitButton*>(FindCtrl(this, row.id));
        if (button == nullptr)
            continue;
        const ButtonPictures& p = g_bChinese ? row.chinese : row.english;
        button->SetBitmaps(p[0], p[1], p[2], p[3], p[4], p[5]);
        // A 0 in slot 6 means the row has no disabled pictures; the button's disabled pictures are
        // then left as they were.
        if (p[6] != 0)
            button->SetDisabledBitmaps(p[6], p[7]);
    }
    // Pictures outside the table are refreshed by their own routines.
    RefreshChannelButtons();
    ShowMixSourcePictures(g_inputGroupTable.Entry());
    m_btnGainLabel->SetCheck(g_bChinese != 0);
    ShowChannelTitle();
    m_selector->RedrawLanguage();
    update();
}
