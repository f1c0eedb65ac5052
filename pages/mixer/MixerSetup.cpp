// Set-up of the mixer page's controls and their pictures by language.
#include "pages/mixer/Level_Delay_Dlg.h"

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/BtnPng.h"
#include "controls/NumEdit.h"
#include "controls/NumFormat.h"
#include "controls/NumSpin.h"
#include "controls/ProgramFonts.h"
#include "controls/SLamp.h"
#include "controls/SpinStep.h"
#include "model/DataDefine.h"
#include "model/SysBytes.h"
#include "res/Artwork.h"

#include <QLabel>

using namespace mixerpage;

namespace {

// The master runs 0..66 in whole steps, the input and output levels 0..600 in 0.1 dB steps, so 600
// positions span 60 dB from -60 dB.
constexpr int kMasterMax = 66;
constexpr int kLevelMax = 600;
constexpr int kDelayMax = 259;
// Passed to LimitText: a level field takes at most six typed characters.
constexpr int kLevelTextLength = 6;
// The level fields' letters: 12 pixels, so the longest level ("-59.9dB")
// reads whole in the column's 50-pixel field.
constexpr int kLevelTextPixels = 12;
// The limit on typed characters in each delay field.
constexpr int kDelayTextLength = 10;

// Pictures of the faders: channel, margins (left, top, right, bottom).
struct FaderLook {
    // First picture id handed to SetChannelBitmaps; the four margins go to SetMargins in left,
    // top, right, bottom order.
    int channel;
    int left;
    int top;
    int right;
    int bottom;
};
// The master's look matches the output page's low-gain fader: channel 357 with margins 6, 4, 1, 5.
constexpr FaderLook kMasterFader{357, 6, 4, 1, 5};
constexpr FaderLook kInputFader{388, 38, 0, 1, 2};
constexpr FaderLook kOutputFader{539, 35, 4, 1, 4};
// Every fader set up by SetUpFader shares these two thumb pictures.
constexpr int kThumb = 358;
constexpr int kThumbActive = 282;

// Handed in this order to each output's on/off button by BuildLevelControls.
constexpr std::array<unsigned, 6> kOnOffBitmaps{529, 530, 531, 526, 527, 528};
constexpr unsigned kOnOffDisabledOff = 4376, kOnOffDisabledOn = 4377;
// Both disabled pictures of every role picture until SetLanguageBitmaps replaces m_picRole's. It
// equals kRoleNames.english, so role 0 in English shows the same picture.
constexpr unsigned kNoRoleBitmap = 4200;
constexpr unsigned kLinkMarkPicture = 710;
// The four pictures of each delay field's step bar.
constexpr std::array<int, 4> kDelayStepBar{800, 801, 802, 803};
// Step bars of the delay fields take ids after the role buttons.
constexpr int kDelayStepBarId = 6070;

// Pictures with text: the first id of each language.
struct LanguagePictures {
    // Callers add fixed offsets to the chosen id: +0..5 for master and polarity, three ids per
    // unit button, the role number for role names.
    unsigned english;
    unsigned chinese;
};
constexpr LanguagePictures kChannelButtons{4810, 4850};
constexpr LanguagePictures kMasterSwitch{4890, 4900};
constexpr LanguagePictures kPolarityButtons{4370, 4380};
constexpr LanguagePictures kPolarityDisabled{4378, 4388};
constexpr LanguagePictures kUnits{4320, 4330};
constexpr LanguagePictures kRoleNames{4200, 4230};
constexpr LanguagePictures kOutputPageButton{4956, 4959};

// The language flag is read at each call, so pictures follow the language at the moment
// SetLanguageBitmaps runs.
unsigned Pick(const LanguagePictures& pictures)
{
    return g_bChinese.load() != 0 ? pictures.chinese : pictures.english;
}

// Range and buddy set here must match the spin set in SetUpLevelField, since both carry the same
// position.
void SetUpFader(CBitmapSlider* fader, const FaderLook& look, int max, CNumEdit* buddy)
{
    fader->SetChannelBitmaps(look.channel);
    fader->SetThumbBitmaps(kThumb, kThumbActive, true, kTransparentFromPixel);
    fader->SetRange(0, max);
    fader->SetMargins(look.left, look.top, look.right, look.bottom);
    fader->SetBuddyEdit(buddy);
    fader->EnableHoverFocus(true);
}

// A level field: type 23 (or the master's type 25), 0.1 dB steps from -60 dB.
void SetUpLevelField(CNumEdit* edit, CNumSpin* spin, CBitmapSlider* fader, int type, double step, int max)
{
    spin->SetBuddy(edit);
    spin->SetRange(0, max);
    edit->SetStep(step);
    edit->SetOffset(60.0);
    edit->SetType(type, QString());
    edit->LimitText(kLevelTextLength);
    edit->setFont(ArialFont(kLevelTextPixels));
    edit->SetLinkedWnd(fader);
    spin->hide();
}

} // namespace

// The focus order is captured before the controls are built. SetLanguageBitmaps runs last because
// it replaces the role pictures set in BuildLevelControls and refreshes the delay texts typed in
// BuildCarDiagram.
void CLevel_Delay_Dlg::BuildPage()
{
    m_picLinkMark->setPixmap(art::Pixmap(static_cast<int>(kLinkMarkPicture)));
    m_picLinkMark->hide();
    m_focusOrder = FocusOrder();
    BuildLevelControls();
    BuildCarDiagram();
    SetLanguageBitmaps();
}

void CLevel_Delay_Dlg::BuildLevelControls()
{
    // The master uses whole steps (1.0) and the short range 0..66.
    SetUpLevelField(m_editMaster, m_spinMaster, m_sliderMaster, NUMTYPE_MASTER_LEVEL, 1.0, kMasterMax);
    m_btnMasterOn->EnableHoverFocus(true);
    // Our master channel picture is drawn lying (the output page shares it),
    // so this fader runs across; its positions are the levels.
    m_sliderMaster->SetVertical(false);
    SetUpFader(m_sliderMaster, kMasterFader, kMasterMax, m_editMaster);
    for (int c = 0; c < kInputs; ++c) {
        const auto i = static_cast<std::size_t>(c);
        SetUpLevelField(m_editInput[i], m_spinInput[i], m_sliderInput[i], NUMTYPE_LEVEL_DB, 0.1, kLevelMax);
        SetUpFader(m_sliderInput[i], kInputFader, kLevelMax, m_editInput[i]);
        m_btnChannel[i]->EnableHoverFocus(true);
    }
    for (int o = 0; o < kOutputs; ++o) {
        const auto i = static_cast<std::size_t>(o);
        SetUpLevelField(m_editOutput[i], m_spinOutput[i], m_sliderOutput[i], NUMTYPE_LEVEL_DB, 0.1, kLevelMax);
        SetUpFader(m_sliderOutput[i], kOutputFader, kLevelMax, m_editOutput[i]);
        m_btnOn[i]->SetBitmaps(kOnOffBitmaps[0], kOnOffBitmaps[1], kOnOffBitmaps[2], kOnOffBitmaps[3],
            kOnOffBitmaps[4], kOnOffBitmaps[5]);
        m_btnOn[i]->SetDisabledBitmaps(kOnOffDisabledOff, kOnOffDisabledOn);
        m_btnOn[i]->EnableHoverFocus(true);
        m_btnPolarity[i]->EnableHoverFocus(true);
        m_meter[i]->Layout();
        // The role and no-role pictures stay disabled, so they show only their disabled bitmaps.
        for (CBitButton* picture : {m_picRole[i], m_picNoRole[i]}) {
            picture->SetDisabledBitmaps(kNoRoleBitmap, kNoRoleBitmap);
            picture->setEnabled(false);
        }
    }
}

void CLevel_Delay_Dlg::BuildCarDiagram()
{
    // Each role button is found by its id minus kRoleButtonFirst. It takes three pictures from its
    // place's firstImage, and when checked it shows the third in all three states: firstImage n
    // gives n, n+1, n+2, then n+2 three times.
    for (const RolePlace& place : kRolePlaces) {
        CBtnPng* button = m_btnRole[static_cast<std::size_t>(place.id - kRoleButtonFirst)];
        const auto n = static_cast<unsigned>(place.firstImage);
        button->SetImages(n, n + 1, n + 2);
        button->SetCheckedImages(n + 2, n + 2, n + 2);
        button->hide();
    }
    // The centre buttons' positions are read after the loop, from buttons already placed on the
    // page.
    m_ptCentreTweeter = m_btnRole[static_cast<std::size_t>(6052 - kRoleButtonFirst)]->pos();
    m_ptCentreWoofer = m_btnRole[static_cast<std::size_t>(6053 - kRoleButtonFirst)]->pos();
    // Link buttons use six pictures: n..n+2 unchecked and n+3..n+5 checked.
    for (std::size_t i = 0; i < m_btnDelayLink.size(); ++i) {
        const auto n = static_cast<unsigned>(kDelayLinkPlaces[i].firstImage);
        m_btnDelayLink[i]->SetImages(n, n + 1, n + 2);
        m_btnDelayLink[i]->SetCheckedImages(n + 3, n + 4, n + 5);
        m_btnDelayLink[i]->hide();
    }
    // Each delay pair gets its own step bar and spin target; its type is one less than
    // g_delayUnit, and it starts at 0.
    for (int k = 0; k < kDelayPairs; ++k) {
        CNumEdit* edit = m_editDelay[static_cast<std::size_t>(k)];
        CNumSpin* spin = m_spinDelay[static_cast<std::size_t>(k)];
        edit->CreateSpinButton(kDelayStepBarId + k);
        edit->SpinButton()->SetBitmaps(kDelayStepBar[0], kDelayStepBar[1], kDelayStepBar[2], kDelayStepBar[3]);
        edit->SetSpinTarget(kDelaySpin + k, spin);
        spin->SetBuddy(edit);
        edit->SetType(g_delayUnit - 1, QString());
        spin->SetRange(0, kDelayMax);
        spin->SetKind(SPINKIND_DELAY);
        edit->LimitText(kDelayTextLength);
        edit->setFont(art::LatinFont(kDelayFontPixels));
        edit->SetValue(0);
    }
}

// Each picture with text is taken again for the current language, the level fields' off text is
// refreshed, the delay fields rewrite their text, and the page repaints.
void CLevel_Delay_Dlg::SetLanguageBitmaps()
{
    UpdateChannelButtonImages();
    const unsigned master = Pick(kMasterSwitch);
    m_btnMasterOn->SetBitmaps(master, master + 1, master + 2, master + 3, master + 4, master + 5);
    const unsigned polarity = Pick(kPolarityButtons);
    const unsigned polarityDisabled = Pick(kPolarityDisabled);
    for (int o = 0; o < kOutputs; ++o) {
        const auto i = static_cast<std::size_t>(o);
        m_editOutput[i]->RefreshOffText();
        const auto role = static_cast<unsigned>(RoleOf(o));
        // The role number is added to the language's first role id: role 3 in English gives 4203.
        m_picRole[i]->SetDisabledBitmaps(Pick(kRoleNames) + role, Pick(kRoleNames) + role);
        m_btnPolarity[i]->SetBitmaps(polarity, polarity + 1, polarity + 2, polarity + 3, polarity + 4,
            polarity + 5);
        m_btnPolarity[i]->SetDisabledBitmaps(polarityDisabled, polarityDisabled + 1);
    }
    for (int c = 0; c < kInputs; ++c)
        m_editInput[static_cast<std::size_t>(c)]->RefreshOffText();
    m_editMaster->RefreshOffText();
    const unsigned units = Pick(kUnits);
    for (std::size_t u = 0; u < m_btnUnit.size(); ++u) {
        // Three ids per unit button: in English, button 1 gets 4323, 4324 and 4325, the last
        // repeated for the checked states.
        const unsigned n = units + 3 * static_cast<unsigned>(u);
        m_btnUnit[u]->SetBitmaps(n, n + 1, n + 2, n + 2, n + 2, n + 2);
    }
    const unsigned back = Pick(kOutputPageButton);
    m_btnOutputPage->SetBitmaps(back, back + 1, back + 2);
    for (CNumEdit* edit : m_editDelay)
        edit->UpdateText();
    update();
}

void CLevel_Delay_Dlg::UpdateChannelButtonImages()
{
    // Channel pictures step by 1 per input and by 10 per state. Example: English input 2 gives
    // 4812, 4822, 4832. A nonzero EQ-disabled byte puts n+30 in the last three states, otherwise
    // n+20.
    const unsigned base = Pick(kChannelButtons);
    const bool eqDisabled = ReadSysByte(g_sysEqDisabled) != 0;
    for (int c = 0; c < kInputs; ++c) {
        const unsigned n = base + static_cast<unsigned>(c);
        if (eqDisabled)
            m_btnChannel[static_cast<std::size_t>(c)]->SetBitmaps(n, n + 10, n + 20, n + 30, n + 30, n + 30);
        else
            m_btnChannel[static_cast<std::size_t>(c)]->SetBitmaps(n, n + 10, n + 20, n + 20, n + 20, n + 20);
    }
}
