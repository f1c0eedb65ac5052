// Set-up of the output page's controls, in the order the page runs it.
#include "pages/output/OutputDlg.h"

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/BtnPng.h"
#include "controls/ComBoxBtn.h"
#include "controls/FontStatic.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/ProgramFonts.h"
#include "controls/SliderDlg.h"
#include "controls/XPButton.h"
#include "model/DataDefine.h"
#include "pages/output/OutRoute_Dlg.h"
#include "pages/output/OutputTexts.h"
#include "platform/CtrlId.h"
#include "res/Artwork.h"

#include <QLabel>

using namespace outputpage;

namespace {

// The master spin and the master slider both take 0..kMasterMax, so one position means the same
// step on either control.
constexpr int kMasterMax = 46;
// These are the most characters that LimitText lets the master, frequency and delay edits take.
constexpr int kMasterTextLength = 6;
constexpr int kFreqTextLength = 7;
constexpr int kDelayTextLength = 10;
constexpr int kDelayMax = 259;
// The crossover frequency edits and every band's frequency edit share this 20..20000 range.
constexpr int kMinHz = 20;
constexpr int kMaxHz = 20000;
// The Q spin counts steps from 0 to kMaxQStep. How a step is shown is left to the NUMTYPE_Q edit
// type.
constexpr int kMaxQStep = 295;
// The gain spin runs 80..320, which is 240 steps wide. That width is kGainBarRange, so the gain
// bar's 0..240 covers the same number of steps as the spin.
constexpr int kMinGainCode = 80;
constexpr int kMaxGainCode = 320;
constexpr int kGainBarRange = 240;
const QColor kLabelWhite{255, 255, 255};
constexpr int kLabelHeight = 18;

// Pictures of the set-up.
constexpr int kMasterChannel = 357;
// These are the normal and active thumb pictures of the master slider.
constexpr int kLevelThumb = 358;
constexpr int kLevelThumbActive = 282;
// These are the crossover lists' pictures. Only the family lists also get the disabled one.
constexpr unsigned kListNormal = 697, kListHover = 698, kListDisabled = 699;
constexpr unsigned kShelfListNormal = 2827, kShelfListHover = 2828;
// The shelf lists centre their text between these insets: the right one
// keeps it clear of the list's arrow.
constexpr int kShelfTextLeftInset = 2, kShelfTextRightInset = 10;
constexpr int kBarChannel = 610;
constexpr int kBarThumb = 611;
constexpr int kBarThumbActive = 613;
// These six pictures go, in this order, to every bypass button's SetBitmaps. Some of its states
// reuse the same picture.
constexpr std::array<unsigned, 6> kBypassBitmaps{8832, 8833, 8833, 8830, 8831, 8831};
constexpr unsigned kCaptionEnglish = 797, kCaptionChinese = 796;
constexpr int kStripPicture = 390;
// These are the four pictures of each delay edit's step bar.
constexpr unsigned kDelayStepBar[4] = {800, 801, 802, 803};
// Step bars of the delay edits take ids after the pairs' spins.
constexpr int kDelayStepBarId = 6040;
// The pressed picture fills the last four slots of each unit button's SetBitmaps.
constexpr unsigned kUnitNormal = 4341, kUnitHover = 4340, kUnitPressed = 4342;

// Role pictures: which buttons share a set (normal, hover, pressed; the
// checked state shows the pressed picture).
struct RoleImages {
    // These are control ids. InitRoleButtons finds each button at index id - kRoleFirst of
    // m_btnRole, so every id listed must fall inside that array.
    std::initializer_list<int> buttons;
    // Each set uses first, first + 1 and first + 2 as its normal, hover and pressed pictures.
    unsigned first;
};
const std::array<RoleImages, 9> kRoleImages{{
    {{4605, 4616}, 7100},
    {{4604, 4606, 4607, 4608}, 7103},
    {{4603, 4615, 4619}, 7106},
    {{4611, 4618}, 7110},
    {{4610, 4612, 4613, 4614}, 7113},
    {{4609, 4617, 4620}, 7116},
    {{4601}, 7120},
    {{4600, 4602, 4621}, 7123},
    {{4622, 4623}, 582},
}};

// An edit and its spin as one field.
void SetUpField(CNumEdit* edit, CNumSpin* spin, int type, int min, int max, const QFont& font)
{
    // The spin gets the range and the edit gets the display type (with no suffix) and the font.
    // There is no step or offset here, so fields that need them are set up by hand instead.
    spin->SetBuddy(edit);
    edit->SetType(type, QString());
    spin->SetRange(min, max);
    edit->setFont(font);
}

} // namespace

// Builds the whole page in the order below. The delay unit is applied only after the delay pairs
// exist.
void COutputDlg::InitControls()
{
    ApplySetupBitmaps();
    InitMasterBlock();
    InitCrossoverLists();
    InitEdgeBandControls();
    InitBands();
    // The GEQ caption gets its per-language disabled pictures and is then disabled and hidden.
    m_btnGeqCaption->SetDisabledBitmaps(kCaptionEnglish, kCaptionChinese);
    m_btnGeqCaption->setEnabled(false);
    m_btnGeqCaption->hide();
    InitStrips();
    InitRoleButtons();
    InitDelayLinkButtons();
    InitDelayPairs();
    InitUnitButtons();
    InitDelayPanels();

    // Pictures and marks that need no handler of their own.
    m_btnSourcePic->setEnabled(false);
    m_lblLinkMarks->setPixmap(art::Pixmap(kLinkMarkPicture));
    // Styles the two polarity labels in one pass: the inverted mark in red and the normal mark in
    // white, both at size 14. ShowPolarityMark runs only after both have their text.
    for (auto [label, text, colour] : {std::tuple{m_lblPolarityOn, kPolarityInvertedMark, kPolarityMarkRed},
             std::tuple{m_lblPolarityOff, kPolarityNormalMark, kLabelWhite}}) {
        label->setText(QString::fromUtf8(text));
        label->SetTextStyle(QString(), 14, colour, CFontStatic::kStyleNormalWeight);
    }
    ShowPolarityMark(false);
}

// Ties three controls together. The spin is the edit's buddy, the edit drives the slider, and the
// slider writes back to the edit.
void COutputDlg::InitMasterBlock()
{
    m_spinMaster->SetBuddy(m_editMaster);
    m_spinMaster->SetRange(0, kMasterMax);
    m_editMaster->SetStep(1.0);
    m_editMaster->SetOffset(40.0);
    m_editMaster->SetType(NUMTYPE_MASTER_LEVEL, QString());
    m_editMaster->LimitText(kMasterTextLength);
    m_editMaster->setFont(g_fontArial14);
    m_editMaster->SetLinkedWnd(m_sliderMaster);
    m_btnMasterOn->EnableHoverFocus(true);
    m_sliderMaster->SetVertical(false);
    m_sliderMaster->SetChannelBitmaps(kMasterChannel);
    m_sliderMaster->SetThumbBitmaps(kLevelThumb, kLevelThumbActive, true, kTransparentFromPixel);
    m_sliderMaster->SetRange(0, kMasterMax);
    // These are the slider's margins, in the order its SetMargins takes them.
    m_sliderMaster->SetMargins(6, 4, 1, 5);
    m_sliderMaster->SetBuddyEdit(m_editMaster);
    m_sliderMaster->EnableHoverFocus(true);
}

void COutputDlg::InitCrossoverLists()
{
    // Family lists get a disabled picture and show nothing while disabled, which slope lists do
    // not. Each family list is filled from the chinese field of kFamilyNames in array order, so on
    // a new list the item index equals the family code.
    const auto family = [this](CComBoxBtn* list, unsigned notify) {
        list->SetBitmaps(kListNormal, kListHover);
        list->SetDisabledBitmap(kListDisabled);
        list->SetShowNullWhenDisabled(true);
        list->CreateDropList(this, notify);
        for (const BilingualName& name : kFamilyNames)
            list->AddString(QString::fromUtf8(name.chinese));
        list->EnableHoverFocus(true);
    };
    const auto slope = [this](CComBoxBtn* list, unsigned notify) {
        list->SetBitmaps(kListNormal, kListHover);
        list->CreateDropList(this, notify);
        // The slope items come from FillSlopeList, which receives the list itself.
        FillSlopeList(list);
    };
    // The order is HP family, HP slope, both frequency fields, then the LP lists. All four lists
    // get their fonts only after every one is built.
    family(m_cmbHpFamily, kHpFamilyNotify);
    slope(m_cmbHpSlope, kHpSlopeNotify);
    SetUpField(m_editLpFreq, m_spinLpFreq, NUMTYPE_FREQ_HZ, kMinHz, kMaxHz, g_fontArial14);
    m_editLpFreq->LimitText(kFreqTextLength);
    SetUpField(m_editHpFreq, m_spinHpFreq, NUMTYPE_FREQ_HZ, kMinHz, kMaxHz, g_fontArial14);
    m_editHpFreq->LimitText(kFreqTextLength);
    family(m_cmbLpFamily, kLpFamilyNotify);
    slope(m_cmbLpSlope, kLpSlopeNotify);
    for (CComBoxBtn* list : {m_cmbHpFamily, m_cmbHpSlope, m_cmbLpFamily, m_cmbLpSlope})
        list->SetFonts(g_fontArial14, g_fontArial14);
}

void COutputDlg::InitEdgeBandControls()
{
    // Each shelf list gets the two shelf slope texts in code order, so on a new list the item
    // index is the shelf code. Every shelf list starts hidden.
    for (auto [list, notify] : {std::pair{m_cmbShelfSlopeFirst, kShelfFirstNotify},
             std::pair{m_cmbShelfSlopeBand8, kShelfBand8Notify}, std::pair{m_cmbShelfSlopeLast, kShelfLastNotify}}) {
        list->SetBitmaps(kShelfListNormal, kShelfListHover);
        list->CreateDropList(this, notify);
        list->SetTextLayout(kShelfTextLeftInset, kShelfTextRightInset, Qt::AlignHCenter);
        for (const char* text : kShelfSlopeTexts)
            list->AddString(QString::fromUtf8(text));
        list->EnableHoverFocus(true);
        list->hide();
    }
}

void COutputDlg::InitBands()
{
    // Every template band is configured, including the hidden spare ones.
    for (int b = 0; b < kTemplateBands; ++b) {
        const auto i = static_cast<std::size_t>(b);
        if (b >= kUsedBands) {
            // The template's spare columns: built, never shown; they take the
            // ranges of the used ones so nothing reads outside them.
            for (QWidget* w : std::initializer_list<QWidget*>{m_lblBand[i], m_editFreq[i], m_spinFreq[i], m_editQ[i],
                     m_spinQ[i], m_editGain[i], m_spinGain[i], m_barGain[i], m_btnBypass[i]})
                w->hide();
        }
        // The band frequency and Q fields use the bold font, while the crossover edits use the
        // plain one.
        SetUpField(m_editFreq[i], m_spinFreq[i], NUMTYPE_FREQ, kMinHz, kMaxHz, g_fontArial14b);
        SetUpField(m_editQ[i], m_spinQ[i], NUMTYPE_Q, 0, kMaxQStep, g_fontArial14b);
        // Gain is set up by hand rather than through SetUpField because its edit also needs a step
        // of 0.1 and an offset of 20.0.
        m_spinGain[i]->SetBuddy(m_editGain[i]);
        m_spinGain[i]->SetRange(kMinGainCode, kMaxGainCode);
        m_editGain[i]->SetStep(0.1);
        m_editGain[i]->SetOffset(20.0);
        m_editGain[i]->SetType(NUMTYPE_GAIN_DB, QString());
        m_editGain[i]->setFont(g_fontArial14b);
        // The bar and the edit are linked both ways: the bar gets the edit as its buddy, and the
        // edit gets the bar as its linked window.
        CBitmapSlider* bar = m_barGain[i];
        bar->SetChannelBitmaps(kBarChannel);
        bar->SetThumbBitmaps(kBarThumb, kBarThumbActive, true, kTransparentFromPixel);
        bar->SetRange(0, kGainBarRange);
        bar->SetMargins(4, 1, 1, 1);
        bar->EnableHoverFocus(true);
        bar->SetKind(10);
        bar->SetBuddyEdit(m_editGain[i]);
        m_editGain[i]->SetLinkedWnd(bar);
        m_lblBand[i]->SetTextStyle(QString(), kLabelHeight, kLabelWhite, CFontStatic::kStyleNormalWeight);
        m_btnBypass[i]->SetBitmaps(kBypassBitmaps[0], kBypassBitmaps[1], kBypassBitmaps[2], kBypassBitmaps[3],
            kBypassBitmaps[4], kBypassBitmaps[5]);
        m_btnBypass[i]->EnableHoverFocus(true);
    }
}

void COutputDlg::InitStrips()
{
    for (int i = 0; i < kStrips; ++i) {
        // Each strip is a child of the dialog, so Qt deletes it along with the page.
        auto* strip = new COutRoute_Dlg(this);
        m_strips[static_cast<std::size_t>(i)] = strip;
        strip->LoadBackground(kStripPicture, kStripPicture, kStripPicture, kStripPicture);
        strip->LoadFrameBitmap(kStripPicture);
        strip->LoadStateBitmaps(kStripPicture, kStripPicture);
        const auto k = static_cast<unsigned>(i);
        // Picture ids step with the strip index. For strip 2 that gives normal 402, hover 422, and
        // 412 for the last three states.
        strip->SelectButton()->SetBitmaps(400 + k, 420 + k, 420 + k, 410 + k, 410 + k, 410 + k);
        strip->SelectButton()->SetDisabledBitmaps(633 + k, 633 + k);
        // The size is read only after LoadBackground, and the strip is placed from it at x =
        // StripX(i, w), y = 0.
        const int w = strip->GetBackWidth();
        const int h = strip->GetBackHeight();
        strip->setGeometry(StripX(i, w), 0, w, h);
        // Only the first four strips show a link button. Strips from kShownStrips onward are built
        // but stay hidden.
        strip->LinkButton()->setVisible(i < 4);
        strip->setVisible(i < kShownStrips);
        strip->SetChannel(i);
        strip->SetOwner(this);
    }
}

void COutputDlg::InitRoleButtons()
{
    for (const RoleImages& set : kRoleImages) {
        for (const int id : set.buttons) {
            // The id minus kRoleFirst gives the button's slot, so kRoleFirst itself maps to slot
            // 0.
            CBtnPng* button = m_btnRole[static_cast<std::size_t>(id - kRoleFirst)];
            button->SetImages(set.first, set.first + 1, set.first + 2);
            // When checked, all three states show the pressed picture, first + 2.
            button->SetCheckedImages(set.first + 2, set.first + 2, set.first + 2);
            button->hide();
        }
    }
    // Both rectangles of each pair start from the geometry of the button in slot 0 or slot 1.
    m_rcRoleB = m_rcRoleB2 = m_btnRole[0]->geometry();
    m_rcRoleA = m_rcRoleA2 = m_btnRole[1]->geometry();
}

void COutputDlg::InitDelayLinkButtons()
{
    for (std::size_t i = 0; i < m_btnDelayLink.size(); ++i) {
        // Six consecutive pictures start at firstImage. For example, 100 gives 100..102 unchecked
        // and 103..105 checked.
        const auto n = static_cast<unsigned>(kDelayLinkPlaces[i].firstImage);
        m_btnDelayLink[i]->SetImages(n, n + 1, n + 2);
        m_btnDelayLink[i]->SetCheckedImages(n + 3, n + 4, n + 5);
        m_btnDelayLink[i]->hide();
    }
}

void COutputDlg::InitDelayPairs()
{
    for (int k = 0; k < kDelayPairs; ++k) {
        CNumEdit* edit = m_delayEdits[static_cast<std::size_t>(k)];
        CNumSpin* spin = m_delaySpins[static_cast<std::size_t>(k)];
        // The step bar of pair k gets id kDelayStepBarId + k, so pair 2 gets 6042. Its spin target
        // is kDelaySpin + k.
        edit->CreateSpinButton(kDelayStepBarId + k);
        edit->SpinButton()->SetBitmaps(static_cast<int>(kDelayStepBar[0]), static_cast<int>(kDelayStepBar[1]),
            static_cast<int>(kDelayStepBar[2]), static_cast<int>(kDelayStepBar[3]));
        edit->SetSpinTarget(kDelaySpin + k, spin);
        spin->SetBuddy(edit);
        spin->SetRange(0, kDelayMax);
        spin->SetKind(SPINKIND_DELAY);
        // The edit type is the current unit code minus one, so unit 1 gives type 0.
        edit->SetType(g_delayUnit - 1, QString());
        edit->LimitText(kDelayTextLength);
        edit->setFont(art::LatinFont(kDelayFontPixels));
        // Every delay field starts at 0 and hidden.
        edit->SetValue(0);
        edit->hide();
        spin->hide();
    }
}

void COutputDlg::InitUnitButtons()
{
    for (CBitButton* unit : {m_btnUnitMs, m_btnUnitInch, m_btnUnitCm})
        unit->SetBitmaps(kUnitNormal, kUnitHover, kUnitPressed, kUnitPressed, kUnitPressed, kUnitPressed);
    // This runs after InitDelayPairs, once the delay edits have their type and range.
    SetDelayUnit(g_delayUnit);
}

void COutputDlg::InitDelayPanels()
{
    for (int n = 0; n < kDelayPanels; ++n) {
        auto* panel = new CSliderDlg(this);
        panel->setGeometry(QRect(kDelayPanelPlaces[static_cast<std::size_t>(n)], kDelayPanelSize));
        // Panel channels start at 1, while strips number theirs from 0.
        panel->SetChannel(n + 1);
        panel->show();
        m_delayPanel[static_cast<std::size_t>(n)] = panel;
    }
}
