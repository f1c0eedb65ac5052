// Language and the window title of the tuning view.
#include "shell/VXT281View.h"

#include "controls/BitButton.h"
#include "controls/ProgramFonts.h"
#include "controls/Show_Link.h"
#include "controls/XPButton.h"
#include "model/DataDefine.h"
#include "model/Texts.h"
#include "pages/input/InPutDlg.h"
#include "pages/mixer/Level_Delay_Dlg.h"
#include "pages/output/OutputDlg.h"
#include "res/Artwork.h"
#include "shell/ShellText.h"
#include "shell/ViewGlobals.h"
#include "shell/ViewLayout.h"
#include "shell/ViewMenus.h"

#include <QLabel>

#include <array>

using namespace viewform;

namespace {

using Bitmaps = std::array<unsigned, 6>;

// Unchecked normal, hover, pressed, then checked normal, hover, pressed (bitmap
// buttons); normal, hover, pressed of the first set, then of the second (skinned buttons).
struct LanguageBitmaps {
    // The form control whose pictures change with the language.
    int id;
    // True picks XPButton and false picks BitButton, for the same six-picture call.
    bool skinned;
    Bitmaps chinese;
    Bitmaps english;
};

// Every row is applied on each ApplyLanguage call; a language-dependent button missing from here
// keeps its old pictures.
constexpr std::array kLanguageBitmaps = {
    LanguageBitmaps{kBrandMode, false, {905, 906, 907, 907, 908, 905}, {910, 909, 911, 911, 912, 910}},
    LanguageBitmaps{kInputPage, false, {4313, 4314, 4315, 4315, 4315, 4315}, {4303, 4304, 4305, 4305, 4305, 4305}},
    LanguageBitmaps{kMixerPage, false, {4316, 4317, 4318, 4318, 4318, 4318}, {4306, 4307, 4308, 4308, 4308, 4308}},
    LanguageBitmaps{kSource1, false, {8131, 8141, 8151, 8151, 8151, 8151}, {8101, 8111, 8121, 8121, 8121, 8121}},
    LanguageBitmaps{kSource2, false, {8132, 8142, 8152, 8152, 8152, 8152}, {8102, 8112, 8122, 8122, 8122, 8122}},
    LanguageBitmaps{kSource3, false, {8133, 8143, 8153, 8153, 8153, 8153}, {8103, 8113, 8123, 8123, 8123, 8123}},
    LanguageBitmaps{kLock, false, {773, 774, 774, 780, 779, 779}, {775, 776, 776, 782, 781, 781}},
    LanguageBitmaps{kPresetMenu, true, {8701, 8710, 8710, 8710, 8710, 8710}, {8720, 8730, 8730, 8730, 8730, 8730}},
    LanguageBitmaps{kSettingsMenu, true, {8702, 8711, 8711, 8711, 8711, 8711}, {8721, 8731, 8731, 8731, 8731, 8731}},
};

// The product picture's disabled look (unchecked, checked).
constexpr std::array<unsigned, 2> kProductPictureCn{786, 786};
// Both entries are the same picture, so a disabled button looks alike whether it is checked or
// not.
constexpr std::array<unsigned, 2> kProductPictureEn{787, 787};

} // namespace

// With flip set, switches the language and reloads the routing menu first; without it, only
// reapplies the current language. Either way the view is then repainted.
void CVXT281View::ToggleLanguage(bool flip)
{
    if (flip) {
        // Any nonzero value counts as Chinese and becomes 0; zero becomes 1.
        g_bChinese = g_bChinese.load() != 0 ? 0 : 1;
        LoadRoutingMenu();
    }
    ApplyLanguage();
    update();
}

// The language button's own pictures are set only here, after the switch, and not in
// ApplyLanguage.
void CVXT281View::OnLanguageButton()
{
    ToggleLanguage(true);
    if (g_bChinese.load() != 0)
        BitButton(kLanguage)->SetBitmaps(853, 854, 855);
    else
        BitButton(kLanguage)->SetBitmaps(856, 855, 854);
}

void CVXT281View::ApplyLanguage()
{
    const bool chinese = g_bChinese.load() != 0;
    QPixmap& title = chinese ? m_titleBitmapCn : m_titleBitmapEn;
    // Each title picture is loaded on its first use and kept in its member for later switches.
    if (title.isNull())
        title = art::Pixmap(chinese ? kTitleCn : kTitleEn);
    m_title->setPixmap(title);
    const auto& picture = chinese ? kProductPictureCn : kProductPictureEn;
    BitButton(kProductPicture)->SetDisabledBitmaps(picture[0], picture[1]);

    for (const LanguageBitmaps& row : kLanguageBitmaps) {
        const Bitmaps& b = chinese ? row.chinese : row.english;
        if (row.skinned)
            XPButton(row.id)->SetBitmaps(b[0], b[1], b[2], b[3], b[4], b[5]);
        else
            BitButton(row.id)->SetBitmaps(b[0], b[1], b[2], b[3], b[4], b[5]);
    }
    // The connect button's pictures depend on both the language and the link state, so they are
    // refreshed here as well.
    SetConnectButtonBitmaps(IsLinkOpen());
    // The label follows the device's online flag, not whether a link is open.
    m_linkLabel->SetText(LanguageText(g_bDeviceOnline.load() != 0 ? g_msgConnected : g_msgNotConnected, chinese));

    SetMenuTexts(m_menuPresets, chinese);
    SetMenuTexts(m_menuSettings, chinese);

    // The live set's "Custom" follows the language while no stored preset is current.
    if (g_bDeviceOnline.load() != 0 && g_curPresetSlot.load() == 0) {
        const QString text = m_presetLabel->text();
        // Only the other language's exact Custom text is replaced; any other name stays.
        if (text == LanguageText(g_customNameText, !chinese))
            m_presetLabel->setText(LanguageText(g_customNameText, chinese));
    }

    // The output page is used without a null check, unlike the two pages that are built later.
    m_outputDlg->SetLanguageTexts();
    // A page not built yet takes the language when it is.
    if (m_inPutDlg != nullptr)
        m_inPutDlg->SetLanguageBitmaps();
    if (m_levelDelayDlg != nullptr)
        m_levelDelayDlg->SetLanguageBitmaps();
}

void CVXT281View::ApplyModeTitle()
{
    // Other modes leave the window title unchanged.
    if (g_nViewMode == 1 || g_nViewMode == 2)
        window()->setWindowTitle(ToQString(g_productName));
}
