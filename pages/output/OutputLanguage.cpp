// The output page's pictures by language, the language switch, and the
// input-source picture.
#include "pages/output/OutputDlg.h"

#include "controls/BitButton.h"
#include "controls/ComBoxBtn.h"
#include "controls/NumEdit.h"
#include "controls/ProgramFonts.h"
#include "controls/XPButton.h"
#include "pages/output/LowGain.h"
#include "presets/LoadSaveDlg.h"
#include "model/DataDefine.h"
#include "pages/output/OutRoute_Dlg.h"
#include "pages/output/OutputTexts.h"
#include "platform/CtrlId.h"

using namespace outputpage;

namespace {

// Six picture ids: unchecked normal, hover, pressed; checked normal, hover,
// pressed (for an XP button: set 1, then set 2). All zero: not set there.
using Six = std::array<unsigned, 6>;
constexpr Six kNotSet{};

// One row per control id. setup is used by ApplySetupBitmaps, and chinese or english by
// SetLanguageTexts. xp picks the class that Apply casts the control to.
struct BitmapRow {
    int id;
    bool xp;
    Six setup;
    Six chinese;
    Six english;
};

// Three unchecked pictures, then d for all three checked ones. For example, Same3(875, 876, 877,
// 877) gives {875, 876, 877, 877, 877, 877}.
constexpr Six Same3(unsigned a, unsigned b, unsigned c, unsigned d)
{
    return {a, b, c, d, d, d};
}

// The page's own buttons; "as set-up" and "as Chinese" are written out.
constexpr std::array<BitmapRow, 22> kBitmapRows{{
    {kLowGainToggle, false, {897, 899, 897, 901, 903, 901}, {897, 899, 897, 901, 903, 901},
        {898, 900, 898, 902, 904, 902}},
    {kMasterDown, false, {849, 850, 850, 0, 0, 0}, kNotSet, kNotSet},
    {kMasterUp, false, {851, 852, 852, 0, 0, 0}, kNotSet, kNotSet},
    {kLinkLR, false, {604, 603, 601, 601, 601, 601}, {4399, 4397, 4395, 4413, 4398, 4398},
        {604, 603, 601, 4414, 608, 608}},
    {kMapLock, false, kNotSet, {4394, 4392, 4390, 4411, 4393, 4393}, {600, 599, 597, 4412, 607, 607}},
    {kEditMap, false, kNotSet, {4403, 4402, 4402, 0, 0, 0}, {4407, 4406, 4406, 0, 0, 0}},
    {kRestoreMap, false, kNotSet, {4930, 4931, 4932, 0, 0, 0}, {4940, 4941, 4942, 0, 0, 0}},
    {kSaveMap, false, kNotSet, {4933, 4934, 4935, 0, 0, 0}, {4943, 4944, 4945, 0, 0, 0}},
    {kMixerPage, false, kNotSet, {694, 695, 696, 0, 0, 0}, {691, 692, 693, 0, 0, 0}},
    {kPolarity, false, kNotSet, {4360, 4361, 4362, 4363, 4364, 4365}, {4350, 4351, 4352, 4353, 4354, 4355}},
    {kMasterOn, false, kNotSet, {529, 530, 531, 526, 527, 528}, {529, 530, 531, 526, 527, 528}},
    {kHpSlope6, false, Same3(875, 876, 877, 877), kNotSet, kNotSet},
    {kLpSlope6, false, Same3(875, 876, 877, 877), kNotSet, kNotSet},
    {kHpSlope12, false, Same3(878, 879, 880, 880), kNotSet, kNotSet},
    {kLpSlope12, false, Same3(878, 879, 880, 880), kNotSet, kNotSet},
    {kEqReset, true, kNotSet, {7004, 7003, 7003, 7004, 7003, 7003}, {359, 360, 360, 359, 360, 360}},
    {kAllBypass, true, kNotSet, {7002, 7001, 7001, 7000, 7005, 7005}, {8822, 8823, 8823, 8820, 8821, 8821}},
    {kEqMode, true, kNotSet, {746, 745, 745, 744, 747, 747}, {742, 741, 741, 740, 742, 743}},
    {kFirstPeak, false, Same3(2830, 2831, 2832, 2832), kNotSet, kNotSet},
    {kLastPeak, false, Same3(2830, 2831, 2832, 2832), kNotSet, kNotSet},
    {kFirstLowShelf, false, Same3(2833, 2834, 2835, 2835), kNotSet, kNotSet},
    {kLastHighShelf, false, Same3(2836, 2837, 2838, 2838), kNotSet, kNotSet},
}};

// Channel-name buttons of strips 0..5: Chinese as set up, English by 3 k.
Six StripSelectBitmaps(int k, bool chinese)
{
    // Strip k takes ids from consecutive runs. Chinese uses 400 + k, 420 + k and 410 + k; English
    // uses three adjacent ids starting at 857 + 3k. For k = 2 that gives {402, 422, 422, 412, 412,
    // 412} or {863, 864, 864, 865, 865, 865}.
    const auto n = static_cast<unsigned>(k);
    if (chinese)
        return {400 + n, 420 + n, 420 + n, 410 + n, 410 + n, 410 + n};
    return {857 + 3 * n, 858 + 3 * n, 858 + 3 * n, 859 + 3 * n, 859 + 3 * n, 859 + 3 * n};
}

void Apply(QWidget* control, bool xp, const Six& ids)
{
    // A row whose chosen set is the all-zero kNotSet leaves that control's pictures as they are.
    // For example, kMasterDown has only set-up pictures, so a language switch keeps what
    // ApplySetupBitmaps gave it.
    if (ids == kNotSet || control == nullptr)
        return;
    // The cast is unchecked, so a row's xp flag has to match the class the control was created as.
    if (xp)
        static_cast<CXPButton*>(control)->SetBitmaps(ids[0], ids[1], ids[2], ids[3], ids[4], ids[5]);
    else
        static_cast<CBitButton*>(control)->SetBitmaps(ids[0], ids[1], ids[2], ids[3], ids[4], ids[5]);
}

template <class Pick>
void ApplyRows(QWidget* page, Pick pick)
{
    // Every row of kBitmapRows is visited in table order; a null control is passed over in Apply.
    for (const BitmapRow& row : kBitmapRows)
        Apply(FindCtrl(page, row.id), row.xp, pick(row));
}

// Input-source pictures: 459 + n Chinese, 452 + n English, n = 0..6.
constexpr unsigned kSourceChinese = 459;
constexpr unsigned kSourceEnglish = 452;
constexpr int kSourceCount = 7;

} // namespace

void COutputDlg::ApplySetupBitmaps()
{
    // Only rows with set-up pictures change here; the language-only buttons wait for
    // SetLanguageTexts.
    ApplyRows(this, [](const BitmapRow& row) { return row.setup; });
}

void COutputDlg::SetLanguageTexts()
{
    const bool chinese = g_bChinese.load() != 0;
    ApplyRows(this, [chinese](const BitmapRow& row) { return chinese ? row.chinese : row.english; });
    // Only the first kShownStrips strips get select-button pictures here, while the loop further
    // down reaches every strip in m_strips.
    for (int k = 0; k < kShownStrips; ++k) {
        const Six ids = StripSelectBitmaps(k, chinese);
        Strip(k)->SelectButton()->SetBitmaps(ids[0], ids[1], ids[2], ids[3], ids[4], ids[5]);
    }

    // The crossover lists keep their selections through the new texts.
    for (CComBoxBtn* list : {m_cmbHpFamily, m_cmbLpFamily}) {
        // The index is read before ResetContent empties the list, so the same position is selected
        // again after the names are added in the new language.
        const int kept = list->GetCurSel();
        list->ResetContent();
        for (const BilingualName& name : kFamilyNames)
            list->AddString(QString::fromUtf8(chinese ? name.chinese : name.english));
        list->SetCurSel(kept);
    }
    // Both slope selections are read before the lists are refilled, then written back. The slope
    // buttons are set from those same indices.
    const int hpSlope = m_cmbHpSlope->GetCurSel();
    const int lpSlope = m_cmbLpSlope->GetCurSel();
    FillSlopeListForCurrent();
    FillSlopeList(m_cmbLpSlope);
    m_cmbHpSlope->SetCurSel(hpSlope);
    m_cmbLpSlope->SetCurSel(lpSlope);
    SetHighPassSlopeButtons(hpSlope);
    SetLowPassSlopeButtons(lpSlope);

    // These parts keep their own language texts and are refreshed after the page's own buttons.
    LoadRoutingMenu();
    m_editMaster->RefreshOffText();
    m_presetPanel->SetLanguageBitmaps();
    m_lowGain->update();
    m_btnGeqCaption->SetCheck(chinese);
    UpdateInputSourceImage();
    for (COutRoute_Dlg* strip : m_strips) {
        strip->ShowRoleName();
        strip->SetLanguageBitmaps();
    }
    // The captions are part of the language's background.
    update();
}

void COutputDlg::UpdateInputSourceImage()
{
    // The picture follows g_nCurInput at the time of the call.
    SetInputSourceImage(g_nCurInput);
}

void COutputDlg::SetInputSourceImage(int source)
{
    // A source number from the device that names no source leaves the
    // picture as it is.
    if (source < 0 || source >= kSourceCount)
        return;
    // For example, source 3 gives 462 in Chinese and 455 in English.
    const unsigned id = (g_bChinese.load() != 0 ? kSourceChinese : kSourceEnglish) + static_cast<unsigned>(source);
    // The same id is given twice, so the picture is set through SetDisabledBitmaps.
    m_btnSourcePic->SetDisabledBitmaps(id, id);
}
