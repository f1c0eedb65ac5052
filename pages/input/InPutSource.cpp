// The mix source of the input page: button 3967 with menu 173 and the check
// of the source after a channel or layout change.
#include "pages/input/InPutDlg.h"

#include "controls/BitButton.h"
#include "model/DataDefine.h"
#include "model/InputGroups.h"
#include "model/SysBytes.h"
#include "model/SystemItems.h"
#include "pages/input/InPutPictures.h"
#include "presets/ViewOperations.h"

#include <QMenu>

using namespace inpage;

namespace {

constexpr int kFirstMenuItem = 174;

struct MenuText {
    const char* english;
    const char* chinese;
};
constexpr std::array<MenuText, kInputSourceCount> kMenuTexts{{
    {"S/PDIF", "数字"},
    {"Hi.Level", "高电平"},
    {"Phone", "蓝牙"},
    {"AUX1", "AUX1"},
    {"AUX2", "AUX2"},
    {"AUX3", "AUX3"},
    {"OFF", "关闭"},
}};

std::uint8_t DeviceMixSource(int source)
{
    return source == kInputSourceOff ? kSecondSourceOff : static_cast<std::uint8_t>(source);
}

} // namespace

void CInPutDlg::OnInputSourceMenu()
{
    const QList<QAction*> actions = m_menuMixSource->actions();
    for (int n = 0; n < kInputSourceCount && n < actions.size(); ++n) {
        const MenuText& text = kMenuTexts[static_cast<std::size_t>(n)];
        actions[n]->setText(QString::fromUtf8(g_bChinese ? text.chinese : text.english));
    }
    // Items the current row does not offer look as the others do; a choice
    // of one is refused (OnMixSourceMenuItem).
    m_menuMixSource->popup(m_btnMixSource->mapToGlobal(QPoint(0, m_btnMixSource->height() + 2)));
}

void CInPutDlg::OnMixSourceMenuItem(int commandId)
{
    const int source = commandId - kFirstMenuItem;
    if (source < 0 || source >= kInputSourceCount || !g_inputGroupTable.IsAvailable(source))
        return;
    SetInputSource(source);
}

void CInPutDlg::SetInputSource(int source)
{
    if (source == g_inputGroupTable.Entry())
        return;
    g_inputGroupTable.SetEntry(source);
    WriteSysByte(g_sysMixSource, DeviceMixSource(source));
    UpdateInputSourceButton();
    m_pView->SendSystemItem(ITEM_SETTINGS, 0);
}

void CInPutDlg::UpdateSourceForChannel(int, int)
{
    if (!CheckMixSourceForChannel())
        ShowMixSourcePictures(kInputSourceOff);
}

bool CInPutDlg::CheckMixSourceForChannel()
{
    // Every caller has just set g_nCurInput and g_nCurLayout; the globals
    // are read here so the check always follows the selection in force.
    const bool kept = g_inputGroupTable.SelectRow(g_nCurInput, g_nCurLayout);
    // The settings item that follows carries the source the button shows,
    // also when the source was kept.
    WriteSysByte(g_sysMixSource, DeviceMixSource(g_inputGroupTable.Entry()));
    return kept;
}

void CInPutDlg::UpdateInputSourceButton()
{
    ShowMixSourcePictures(g_inputGroupTable.Entry());
    const std::uint8_t mode = ReadSysByte(g_inputMode);
    if (mode == 0)
        m_btnHiLevel1Way->SetCheck(true);
    else if (mode == 1)
        m_btnHiLevel2Way->SetCheck(true);
}

void CInPutDlg::ShowMixSourcePictures(int source)
{
    const bool chinese = g_bChinese != 0;
    const unsigned normal = Picture(art::id::MixSourceButton(source, chinese, false));
    const unsigned hover = Picture(art::id::MixSourceButton(source, chinese, true));
    m_btnMixSource->SetBitmaps(normal, hover, hover);
}
