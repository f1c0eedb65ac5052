// Levels and switches of the mixer page: the master, the input channels
// and the outputs, and the selection that marks the output being edited.
#include "pages/mixer/Level_Delay_Dlg.h"

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/BtnPng.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "model/DataDefine.h"
#include "model/SysBytes.h"
#include "model/KTV_OutData.h"
#include "model/Music_InData.h"
#include "presets/ViewOperations.h"

#include <cstdint>

using namespace mixerpage;

namespace {

// Outputs with equal g_linkGroup values share a group; an output always matches itself.
bool SameLinkGroup(int a, int b)
{
    return g_linkGroup[static_cast<std::size_t>(a)].load() == g_linkGroup[static_cast<std::size_t>(b)].load();
}

} // namespace

void CLevel_Delay_Dlg::OnMasterLevel(bool fromFader, bool released)
{
    // The value comes from whichever control moved and is copied to the other; the level is stored
    // as 16 bits.
    const int v = fromFader ? m_sliderMaster->GetPos() : m_spinMaster->GetPos();
    if (v != g_sysMasterLevel) {
        g_sysMasterLevel = static_cast<std::uint16_t>(v);
        // Turning the master up means the user wants to hear it.
        if (ReadSysByte(g_masterOn) == 0) {
            WriteSysByte(g_masterOn, 1);
            m_btnMasterOn->SetCheck(true);
        }
        if (fromFader)
            m_spinMaster->SetPos(v);
        else
            m_sliderMaster->SetPos(v);
        if (m_pView != nullptr)
            m_pView->SetMasterPending(true);
    }
    SelectOutput(-1);
    if (released)
        m_editMaster->setFocus(Qt::OtherFocusReason);
}

void CLevel_Delay_Dlg::OnMasterSwitch()
{
    // The new state is the button's check inverted, not the stored byte.
    const bool on = !m_btnMasterOn->GetCheck();
    WriteSysByte(g_masterOn, on ? 1 : 0);
    if (m_pView != nullptr)
        m_pView->SetMasterPending(true);
    m_btnMasterOn->SetCheck(on);
    SelectOutput(-1);
}

void CLevel_Delay_Dlg::OnInputLevel(int channel, bool fromFader, bool released)
{
    CMusic_InData* input = Input(channel);
    if (input == nullptr)
        return;
    const auto i = static_cast<std::size_t>(channel);
    // From the fader an unchanged level returns at once, without selection or focus; from the spin
    // the fader is always set to the spin's value.
    if (fromFader) {
        const int v = m_sliderInput[i]->GetValue();
        if (v == input->GetLevel())
            return;
        input->SetLevel(v);
        m_spinInput[i]->SetPos(v);
    } else {
        const int v = m_spinInput[i]->GetPos();
        if (v != input->GetLevel())
            input->SetLevel(v);
        m_sliderInput[i]->SetValue(v);
    }
    // An input level never switches anything on.
    SelectOutput(-1);
    if (released)
        m_editInput[i]->setFocus(Qt::OtherFocusReason);
}

void CLevel_Delay_Dlg::OnOutputLevel(int output, bool fromFader, bool released)
{
    CKTV_OutData* out = Out(output);
    if (out == nullptr)
        return;
    const auto i = static_cast<std::size_t>(output);
    const int v = fromFader ? m_sliderOutput[i]->GetValue() : m_spinOutput[i]->GetPos();
    if (v != out->GetLevel()) {
        out->SetLevel(static_cast<std::int16_t>(v));
        if (fromFader)
            m_spinOutput[i]->SetPos(v);
        else
            m_sliderOutput[i]->SetValue(v);
        // A level raised on a muted output means the user wants to hear it.
        if (out->IsEnabled() == 0) {
            out->SetEnabled(1);
            m_btnOn[i]->SetCheck(true);
        }
    }
    // Runs even when the level is unchanged, so the group's rows and role marks are shown again;
    // SelectOutputIfChanged then skips repeating the current selection.
    ShowLinkedLevels(output, true);
    SelectOutputIfChanged(output);
    if (released)
        m_editOutput[i]->setFocus(Qt::OtherFocusReason);
}

// Each other output of the group is shown from its record; with markRoles its role button is
// checked too, so the highlight covers the whole group.
void CLevel_Delay_Dlg::ShowLinkedLevels(int output, bool markRoles)
{
    // The setter copied the level to the link group; show it there.
    for (int o = 0; o < kOutputs; ++o) {
        if (o == output || !SameLinkGroup(o, output))
            continue;
        const auto i = static_cast<std::size_t>(o);
        const int level = Out(o)->GetLevel();
        m_spinOutput[i]->SetPos(level);
        m_sliderOutput[i]->SetValue(level);
        if (CBtnPng* button = m_rows[i].button; button != nullptr && markRoles)
            button->SetCheck(true);
    }
}

// The switch flips from the button's check state and selects the output; the level and link group
// are left alone.
void CLevel_Delay_Dlg::OnOutputSwitch(int output)
{
    CKTV_OutData* out = Out(output);
    if (out == nullptr)
        return;
    CBitButton* button = m_btnOn[static_cast<std::size_t>(output)];
    const bool on = !button->GetCheck();
    out->SetEnabled(on ? 1 : 0);
    button->SetCheck(on);
    SelectOutput(output);
}

void CLevel_Delay_Dlg::OnPolarity(int output)
{
    CKTV_OutData* out = Out(output);
    if (out == nullptr)
        return;
    CBitButton* button = m_btnPolarity[static_cast<std::size_t>(output)];
    const bool inverted = !button->GetCheck();
    out->SetPolarity(inverted ? 1 : 0);
    button->SetCheck(inverted);
    SelectOutput(output);
}

void CLevel_Delay_Dlg::SelectOutput(int output)
{
    // Unchecks the role buttons of the previous output and of its whole link group.
    if (m_nSelected >= 0 && m_nSelected < kOutputs) {
        for (int o = 0; o < kOutputs; ++o) {
            if (o != m_nSelected && !SameLinkGroup(o, m_nSelected))
                continue;
            if (CBtnPng* button = m_rows[static_cast<std::size_t>(o)].button)
                button->SetCheck(false);
        }
    }
    // A negative or out-of-range output only clears: m_nSelected keeps its old value, so a later
    // call clears that group again.
    if (output < 0 || output >= kOutputs)
        return;
    m_nSelected = output;
    // Only this output's button is checked here; its group's buttons are checked by
    // ShowLinkedLevels.
    if (CBtnPng* button = m_rows[static_cast<std::size_t>(output)].button)
        button->SetCheck(true);
}

void CLevel_Delay_Dlg::SelectOutputIfChanged(int output)
{
    if (output != m_nSelected)
        SelectOutput(output);
}
