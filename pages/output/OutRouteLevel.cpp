// The strip and its record: loading, the level from field, spin, step
// buttons and fader, the on/off switch and the polarity.
#include "pages/output/OutRoute_Dlg.h"

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "pages/HeldValue.h"
#include "pages/output/OutRouteOwner.h"
#include "pages/PageState.h"
#include "presets/ViewOperations.h"

#include <cstdint>

namespace {

bool SharesLowGainPanel(int output)
{
    return output == 4 || output == 5;
}

} // namespace

CKTV_OutData* COutRoute_Dlg::FetchRecord()
{
    CKTV_Data* root = m_pOwner != nullptr ? m_pOwner->GetRootData() : nullptr;
    m_pOutData = root != nullptr ? root->GetOutData(m_nChannel) : nullptr;
    return m_pOutData;
}

bool COutRoute_Dlg::LoadFromRecord()
{
    CKTV_OutData* out = FetchRecord();
    if (out == nullptr)
        return true;
    m_bOn = out->IsEnabled();
    m_btnOnOff->SetCheck(m_bOn != 0);
    m_nPolarity = out->GetPolarity();
    m_btnPolarity->SetCheck(m_nPolarity != 0);
    m_nLevel = out->GetLevel();
    // A refused stored level shows in the field (held to the range) and
    // ends the load there, the fader untouched; the caller stops too.
    if (!m_spinLevel->SetPos(m_nLevel)) {
        if (m_pOwner->GetViewOperations() != nullptr)
            m_pOwner->GetViewOperations()->SendAuxMode();
        return false;
    }
    // The setter copies the level to the link group: those strips, and the
    // low-gain panel, show it as after an edit.
    const int channel = m_nChannel;
    KeepHeldValue(this, *m_spinLevel, m_nLevel, FollowedBy(HeldOutputLevel(*out), [this, channel](int) {
        if (SharesLowGainPanel(channel))
            m_pOwner->SyncLowGainPanel(1);
        m_pOwner->LinkStripLevel(channel);
    }));
    m_nLevel = m_spinLevel->HeldToRange(m_nLevel);
    m_sliderLevel->SetPos(m_nLevel);
    return true;
}

void COutRoute_Dlg::LoadLevel()
{
    CKTV_OutData* out = FetchRecord();
    if (out == nullptr)
        return;
    m_nLevel = out->GetLevel();
    m_editLevel->SetValue(m_nLevel);
    m_sliderLevel->SetPos(m_nLevel);
    m_spinLevel->SetPos(m_nLevel);
}

void COutRoute_Dlg::LoadPolarity()
{
    CKTV_OutData* out = FetchRecord();
    if (out == nullptr)
        return;
    m_nPolarity = out->GetPolarity();
    m_btnPolarity->SetCheck(m_nPolarity != 0);
}

void COutRoute_Dlg::OnLevelEdit()
{
    CKTV_OutData* out = FetchRecord();
    if (out == nullptr)
        return;
    m_nLevel = m_spinLevel->GetPos();
    if (m_nLevel == out->GetLevel())
        return;
    out->SetLevel(static_cast<std::int16_t>(m_nLevel));
    // A new level always switches a muted output on.
    if (out->IsEnabled() == 0) {
        out->SetEnabled(1);
        m_bOn = 1;
        m_btnOnOff->SetCheck(true);
    }
    m_sliderLevel->SetPos(m_nLevel);
    if (SharesLowGainPanel(m_nChannel))
        m_pOwner->SyncLowGainPanel(1);
    m_pOwner->LinkStripLevel(m_nChannel);
}

void COutRoute_Dlg::OnLevelDown()
{
    const int pos = m_sliderLevel->GetPos();
    if (pos < 1)
        return;
    m_spinLevel->SetPos(pos - 1);
    m_sliderLevel->SetPos(pos - 1);
    OnLevelEdit();
}

void COutRoute_Dlg::OnLevelUp()
{
    const int pos = m_sliderLevel->GetPos();
    if (pos >= kMaxLevel)
        return;
    m_spinLevel->SetPos(pos + 1);
    m_sliderLevel->SetPos(pos + 1);
    OnLevelEdit();
}

void COutRoute_Dlg::OnSliderLevel(bool released)
{
    CKTV_OutData* out = FetchRecord();
    if (out == nullptr)
        return;
    const int stored = out->GetLevel();
    m_nLevel = m_sliderLevel->GetPos();
    // The fader writes every report, changed or not (a drag sends the latest
    // value each tick).
    out->SetLevel(static_cast<std::int16_t>(m_nLevel));
    m_spinLevel->SetPos(m_nLevel);
    // The fader also reports when it merely gains the focus; only a moved
    // level switches a muted output on.
    if (out->IsEnabled() == 0 && m_nLevel != stored) {
        out->SetEnabled(1);
        m_bOn = 1;
        m_btnOnOff->SetCheck(true);
        m_spinLevel->SetPos(m_nLevel);
    }
    if (g_bLowGainShown == 1 && SharesLowGainPanel(m_nChannel))
        m_pOwner->SyncLowGainPanel(1);
    m_pOwner->LinkStripLevel(m_nChannel);
    if (released)
        m_editLevel->setFocus(Qt::OtherFocusReason);
}

void COutRoute_Dlg::OnMuteSwitch()
{
    CKTV_OutData* out = FetchRecord();
    if (out == nullptr)
        return;
    m_bOn = out->IsEnabled() == 0 ? 1 : 0;
    out->SetEnabled(static_cast<std::uint8_t>(m_bOn));
    m_btnOnOff->SetCheck(m_bOn != 0);
}

void COutRoute_Dlg::OnPolaritySwitch()
{
    CKTV_OutData* out = FetchRecord();
    if (out == nullptr)
        return;
    m_nPolarity = out->GetPolarity() == 0 ? 1 : 0;
    out->SetPolarity(static_cast<std::uint8_t>(m_nPolarity));
    m_btnPolarity->SetCheck(m_nPolarity != 0);
    m_pOwner->StripPolarityChanged(m_nChannel);
}
