// EQ band editing of the input page: the band controls, the graph's band
// notices and the three channel-wide buttons (bypass-all, reset, EQ mode).
#include "pages/input/InPutDlg.h"

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/FontStatic.h"
#include "controls/MessageBox.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/XPButton.h"
#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/Music_InData.h"
#include "pages/HeldValue.h"
#include "pages/input/InPutPictures.h"
#include "presets/ViewOperations.h"

#include <array>
#include <utility>

using namespace inpage;

namespace {

// The gain code a bypassed band shows on its spin and fader; the filter's own gain code is not
// changed by showing it.
constexpr int kZeroGainCode = 200;
const QColor kLitLabel(255, 0, 0);

} // namespace

// Null when no channel is selected, otherwise whatever the channel returns for the band.
CFilter* CInPutDlg::Band(int band) const
{
    return m_pChannel != nullptr ? m_pChannel->GetBand(band) : nullptr;
}

// Shows a modal Yes/No box in the language of g_bChinese and returns true only for Yes.
bool CInPutDlg::AskYesNo(const char* english, const char* chinese)
{
    CMessageBox box(QString::fromUtf8(g_bChinese ? chinese : english), MB_YESNO, QString(),
                    g_bChinese ? CMessageBox::kCodePromptChinese : CMessageBox::kCodePromptEnglish, this);
    box.DoModal();
    return box.Result() == IDYES;
}

void CInPutDlg::ApplyEqModeStyle()
{
    // Any non-zero mode counts as graphic: frequency and width edits are hidden, the gain edit
    // moves into the frequency edit's place and the fader takes its tall position and channel
    // pictures.
    const bool graphic = m_nEqMode != 0;
    for (int band = 0; band < kShownBands; ++band) {
        const auto b = static_cast<std::size_t>(band);
        BandControls& c = m_bands[b];
        c.freqEdit->ShowWindow(graphic ? SW_HIDE : SW_SHOW);
        c.widthEdit->ShowWindow(graphic ? SW_HIDE : SW_SHOW);
        c.gainEdit->move(graphic ? m_rcFreqEdit[b].topLeft() : m_rcGainEdit[b].topLeft());
        c.fader->SetChannelBitmaps(
            FaderPicture(graphic ? art::id::kInputEqGraphicChannels : art::id::kInputEqParametricChannels, band));
        c.fader->move(graphic ? m_rcFaderTall[b].topLeft() : m_rcFader[b].topLeft());
        c.fader->SetThumbBitmaps(art::id::kInputEqThumb, art::id::kInputEqThumbActive, true);
    }
    m_btnGainLabel->setVisible(graphic);
}

// Only changes the controls: a bypassed band gets lamp set 1 and shows kZeroGainCode, an active
// one only gets lamp set 0 and keeps the gain it already shows.
void CInPutDlg::ShowBandBypass(bool bypassed, int band)
{
    BandControls& c = m_bands[static_cast<std::size_t>(band)];
    if (!bypassed) {
        c.bypass->SetBitmapSet(0);
        return;
    }
    c.bypass->SetBitmapSet(1);
    c.gainSpin->SetPos(kZeroGainCode);
    c.fader->SetValue(kZeroGainCode);
}

void CInPutDlg::UpdateAllBypassState()
{
    if (m_pChannel == nullptr)
        return;
    // The channel's all-bypass result is kept and the button is checked when it is non-zero.
    m_bAllBypass = m_pChannel->UpdateAllBypass();
    m_btnBypassAll->SetCheck(m_bAllBypass != 0);
}

// Returns true when the band does not exist and false only when a spin refused a stored value and
// the aux mode was sent again.
bool CInPutDlg::LoadBand(int band)
{
    CFilter* filter = Band(band);
    if (filter == nullptr)
        return true;
    BandControls& c = m_bands[static_cast<std::size_t>(band)];
    // A stored value outside a spin's range is asked about; a Yes asks the
    // device to restore its data and ends the load. After a No the control
    // shows the value held to its range, and the band takes that value.
    const std::array<std::pair<CNumSpin*, FilterField>, 3> fields{{{c.freqSpin, FilterField::Freq},
                                                                   {c.widthSpin, FilterField::Width},
                                                                   {c.gainSpin, FilterField::Gain}}};
    for (const auto& [spin, which] : fields) {
        HeldField field = HeldFilterField(*filter, which);
        // Each field is read, set on its spin and, after a No, kept by KeepHeldValue at the value
        // the spin holds.
        const int value = field.read();
        if (!spin->SetPos(value)) {
            m_pView->SendAuxMode();
            return false;
        }
        KeepHeldValue(this, *spin, value, std::move(field));
    }
    // The fader follows the gain spin's stored position, so both show the same code after
    // clamping.
    c.fader->SetValue(c.gainSpin->StoredPos());
    CBitmapSlider* fader = c.fader;
    // The filter gets a callback that moves this band's fader to a gain code.
    filter->SetOwnerControl({[fader](int code) { fader->SetValue(code); }, {}});
    ShowBandBypass(filter->IsBypassed(), band);
    return true;
}

void CInPutDlg::ClearBandMark()
{
    // Both marks are checked before use, so clearing twice or with nothing marked does nothing.
    if (m_pLitLabel)
        m_pLitLabel->SetTextColor(Qt::black);
    if (m_pMarkedEdit)
        m_pMarkedEdit->SetHighlight(false);
    m_pLitLabel = nullptr;
    m_pMarkedEdit = nullptr;
}

void CInPutDlg::SelectBand(int band, CNumEdit* marked)
{
    // The old mark is cleared first, so at most one band label is lit and one edit highlighted.
    ClearBandMark();
    m_pLitLabel = m_bands[static_cast<std::size_t>(band)].label;
    m_pLitLabel->SetTextColor(kLitLabel);
    m_pMarkedEdit = marked;
    if (marked != nullptr)
        marked->SetHighlight(true);
    GraphRedraw(band);
}

void CInPutDlg::OnBandFreqChanged(int band)
{
    CFilter* filter = Band(band);
    // Bands at or beyond kShownBands have no controls on the page and are ignored.
    if (filter == nullptr || band >= kShownBands)
        return;
    BandControls& c = m_bands[static_cast<std::size_t>(band)];
    const int hz = c.freqSpin->GetPos();
    // The record is written only when the spin's value differs from it.
    if (hz != filter->GetFreq())
        filter->SetFreq(hz, true);
    SelectBand(band, c.freqEdit);
}

void CInPutDlg::OnBandWidthChanged(int band)
{
    CFilter* filter = Band(band);
    if (filter == nullptr || band >= kShownBands)
        return;
    BandControls& c = m_bands[static_cast<std::size_t>(band)];
    const int step = c.widthSpin->GetPos();
    if (step != filter->GetBandwidthIndex())
        filter->SetBandwidthIndex(step);
    SelectBand(band, c.widthEdit);
}

void CInPutDlg::OnBandGainChanged(int band)
{
    CFilter* filter = Band(band);
    if (filter == nullptr || band >= kShownBands)
        return;
    BandControls& c = m_bands[static_cast<std::size_t>(band)];
    const int code = c.gainSpin->GetPos();
    // The fader follows the spin even when the code equals the record's.
    c.fader->SetValue(code);
    if (code != filter->GetGainCode()) {
        // A new gain code may change the band's bypass, so the lamp and the all-bypass button are
        // read back from the record.
        filter->SetGainCode(code);
        ShowBandBypass(filter->IsBypassed(), band);
        UpdateAllBypassState();
    }
    SelectBand(band, c.gainEdit);
}

void CInPutDlg::OnBandFaderChanged(int band, bool released)
{
    CFilter* filter = Band(band);
    if (filter == nullptr || band >= kShownBands)
        return;
    BandControls& c = m_bands[static_cast<std::size_t>(band)];
    // While the device has the EQ disabled the band takes no change from
    // its fader, as its fields and spins take none.
    if (!c.fader->IsSliderEnabled())
        return;
    const int code = c.fader->GetValue();
    if (code != filter->GetGainCode()) {
        c.gainSpin->SetPos(code);
        filter->SetGainCode(code);
        ShowBandBypass(filter->IsBypassed(), band);
        UpdateAllBypassState();
    }
    SelectBand(band, c.gainEdit);
    // On release the focus goes to the marked edit, which SelectBand has just set to the gain
    // edit.
    if (released && m_pMarkedEdit)
        m_pMarkedEdit->setFocus(Qt::OtherFocusReason);
}

void CInPutDlg::OnBandBypass(int band)
{
    CFilter* filter = Band(band);
    if (filter == nullptr || band >= kShownBands)
        return;
    BandControls& c = m_bands[static_cast<std::size_t>(band)];
    // The lamp, not the record, decides the direction.
    const bool bypass = c.bypass->GetBitmapSet() != 1;
    filter->SetBypass(bypass);
    // The record is read back after SetBypass, so the controls show the state the filter ended in.
    if (filter->IsBypassed()) {
        ShowBandBypass(true, band);
    } else {
        // A restored band shows its stored gain code again on spin and fader.
        c.gainSpin->SetPos(filter->GetGainCode());
        c.fader->SetValue(filter->GetGainCode());
        c.bypass->SetBitmapSet(0);
    }
    UpdateAllBypassState();
    SelectBand(band, c.gainEdit);
    c.gainEdit->setFocus(Qt::OtherFocusReason);
}

void CInPutDlg::OnBypassAll()
{
    CMusic_InData* channel = m_pChannel;
    if (channel == nullptr)
        return;
    // The channel asked about; a device report during the question may
    // change the page's channel, never the one this answer acts on.
    const int asked = g_nCurInput;
    ClearBandMark();
    GraphClearSelection();
    GraphRedraw(-1);
    // The request is the opposite of the button's current check.
    const bool requested = !m_btnBypassAll->GetCheck();
    channel->SetBandsBypass(requested);
    if (!requested && channel->UpdateAllBypass() != 0) {
        // Every band is bypassed by its own flag: nothing to restore.
        channel->SetBandsBypass(true);
        m_btnBypassAll->SetCheck(true);
        return;
    }
    // The result of the request is what the question is about: bypass all when every band ended
    // bypassed, restore otherwise.
    const int allBypassed = channel->UpdateAllBypass();
    m_bAllBypass = allBypassed;
    const bool yes = allBypassed != 0 ? AskYesNo("Whether ByPass All EQ?", "是否直通所有均衡?")
                                      : AskYesNo("Whether Restore All EQ?", "是否恢复所有均衡?");
    if (!yes) {
        // A No undoes the change by setting the opposite state on the same channel.
        channel->SetBandsBypass(allBypassed == 0);
        // The page's controls are touched only while the asked channel is still the one shown.
        if (channel == m_pChannel)
            UpdateAllBypassState();
        return;
    }
    if (channel == m_pChannel) {
        for (int band = 0; band < kShownBands; ++band) {
            CFilter* filter = channel->GetBand(band);
            if (allBypassed == 0) {
                // After a restore each band shows its stored gain code; ShowBandBypass then sets
                // the lamp, and a band still bypassed by its own flag shows kZeroGainCode.
                m_bands[static_cast<std::size_t>(band)].gainSpin->SetPos(filter->GetGainCode());
                m_bands[static_cast<std::size_t>(band)].fader->SetValue(filter->GetGainCode());
            }
            ShowBandBypass(filter->IsBypassed(), band);
        }
    }
    // Sent for the channel asked about, even when the page now shows another.
    m_pView->SendMusicBlockMuted(asked, 0);
    if (channel == m_pChannel) {
        m_btnBypassAll->SetCheck(allBypassed != 0);
        GraphRedraw(-1);
    }
}

void CInPutDlg::OnResetEq()
{
    // Captured before the modal question, so the reset acts on the channel asked about.
    const int asked = g_nCurInput;
    if (AskYesNo("Whether the reset All EQ?", "是否重置所有均衡?"))
        m_pView->ResetInputEQ(asked);
}

void CInPutDlg::OnEqModeToggle()
{
    CMusic_InData* channel = m_pChannel;
    if (channel == nullptr)
        return;
    const int asked = g_nCurInput;
    // A checked button means mode 1 now, so the press asks for mode 0, and an unchecked one asks
    // for mode 1.
    const int mode = m_btnEqMode->GetCheck() ? 0 : 1;
    const bool yes = mode == 1 ? AskYesNo("Whether the PEQ Mode convert to GEQ Mode?",
                                          "是否把参量均衡模式转换为图示均衡模式?")
                               : AskYesNo("Whether the GEQ Mode convert to PEQ Mode?",
                                          "是否把图示均衡模式转换为参量均衡模式?");
    if (!yes)
        return;
    if (channel == m_pChannel) {
        m_btnEqMode->SetCheck(mode != 0);
        m_nEqMode = mode;
        ApplyEqModeStyle();
    }
    // The record takes the new mode and the asked channel's EQ is reset, whichever channel is
    // shown now.
    channel->SetEqMode(mode);
    m_pView->ResetInputEQ(asked);
    GraphRedraw(-1);
}

void CInPutDlg::OnGraphPointChanged(int band, int channel)
{
    // Notices for other channels are ignored; the current one reloads the band's controls.
    if (channel == g_nCurInput)
        ReloadBand(band);
}

void CInPutDlg::ReloadBand(int band)
{
    // Bands outside the shown range, or missing from the channel, are ignored.
    if (band < 0 || band >= kShownBands || Band(band) == nullptr)
        return;
    LoadBand(band);
    UpdateAllBypassState();
    BandControls& c = m_bands[static_cast<std::size_t>(band)];
    SelectBand(band, c.gainEdit);
    // When GraphTakeRelease returns true the focus goes to the band's gain edit.
    if (GraphTakeRelease())
        c.gainEdit->setFocus(Qt::OtherFocusReason);
}

void CInPutDlg::EnableEqControls(bool enable)
{
    m_btnBypassAll->setEnabled(enable);
    m_btnEqMode->setEnabled(enable);
    m_btnResetEq->setEnabled(enable);
    for (BandControls& c : m_bands) {
        c.freqEdit->EnableEdit(enable);
        c.widthEdit->EnableEdit(enable);
        c.gainEdit->EnableEdit(enable);
        c.fader->Enable(enable);
        c.bypass->setEnabled(enable);
    }
    // Disabling also clears the band mark; enabling does not bring it back.
    if (!enable)
        ClearBandMark();
    GraphEnable(enable);
}
