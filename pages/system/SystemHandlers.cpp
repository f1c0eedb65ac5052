// The system page's changes: each value through its record's setter, the
// limiter above the compressor for the edited output, and the controls of
// the outputs the setters copied the value to.
#include "pages/system/CurSYSDlg.h"

#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/Music_InData.h"
#include "pages/graph/OM_EXT_LIMStatic.h"
#include "pages/system/SystemValues.h"

using namespace systempage;

namespace {

// The values the limiter graph draws from.
bool MovesTheGraph(Value value)
{
    // The three handlers for these values refresh the edited output's graph. SyncLinked uses this
    // test to refresh the graphs of linked outputs as well.
    return value == Value::LimThreshold || value == Value::CompThreshold || value == Value::CompRatio;
}

} // namespace

// Reads the spin and raises the value to the compressor threshold if it is lower. It puts the
// raised value back into the spin so the spin shows what is stored. For example, compressor 200
// and spin 150 store 200. Both thresholds share type, step and offset, so raw positions compare
// directly.
void CCurSYSDlg::OnLimiterThresholdChanged(int c)
{
    if (m_pData == nullptr)
        return;
    CKTV_OutData& out = *m_pData->GetOutData(c);
    CNumSpin* spin = Spin(Value::LimThreshold, c);
    int v = spin->GetPos();
    // The limiter never sits below the compressor of the same output.
    if (v < out.GetCompThreshold()) {
        v = out.GetCompThreshold();
        spin->SetPos(v);
    }
    StoreSpinValue(out, Value::LimThreshold, v);
    Graph(c)->Refresh();
    SyncLinked(c, Value::LimThreshold);
}

// This is the mirror of the limiter rule. With the limiter at 300, a compressor spin at 350 is
// pulled down to 300 and stored that way.
void CCurSYSDlg::OnCompThresholdChanged(int c)
{
    if (m_pData == nullptr)
        return;
    CKTV_OutData& out = *m_pData->GetOutData(c);
    CNumSpin* spin = Spin(Value::CompThreshold, c);
    int v = spin->GetPos();
    if (out.GetLimThreshold() < v) {
        v = out.GetLimThreshold();
        spin->SetPos(v);
    }
    StoreSpinValue(out, Value::CompThreshold, v);
    Graph(c)->Refresh();
    SyncLinked(c, Value::CompThreshold);
}

// Attack and release store the spin position as it stands, with no rule against other values. The
// spin's own range is their only bound.
void CCurSYSDlg::OnLimiterAttackChanged(int c)
{
    if (m_pData == nullptr)
        return;
    StoreSpinValue(*m_pData->GetOutData(c), Value::LimAttack, Spin(Value::LimAttack, c)->GetPos());
    SyncLinked(c, Value::LimAttack);
}

void CCurSYSDlg::OnLimiterReleaseChanged(int c)
{
    if (m_pData == nullptr)
        return;
    StoreSpinValue(*m_pData->GetOutData(c), Value::LimRelease, Spin(Value::LimRelease, c)->GetPos());
    SyncLinked(c, Value::LimRelease);
}

// The ratio moves the curve, so the graph is refreshed before the linked outputs are synced.
void CCurSYSDlg::OnCompRatioChanged(int c)
{
    if (m_pData == nullptr)
        return;
    StoreSpinValue(*m_pData->GetOutData(c), Value::CompRatio, Spin(Value::CompRatio, c)->GetPos());
    Graph(c)->Refresh();
    SyncLinked(c, Value::CompRatio);
}

void CCurSYSDlg::OnCompAttackChanged(int c)
{
    if (m_pData == nullptr)
        return;
    StoreSpinValue(*m_pData->GetOutData(c), Value::CompAttack, Spin(Value::CompAttack, c)->GetPos());
    SyncLinked(c, Value::CompAttack);
}

void CCurSYSDlg::OnCompReleaseChanged(int c)
{
    if (m_pData == nullptr)
        return;
    StoreSpinValue(*m_pData->GetOutData(c), Value::CompRelease, Spin(Value::CompRelease, c)->GetPos());
    SyncLinked(c, Value::CompRelease);
}

// The gate is stored without SyncLinked, because it is not an output value.
void CCurSYSDlg::OnNoiseGateChanged()
{
    // The gate belongs to the first input channel, whatever the list shows.
    if (m_pData != nullptr)
        m_pData->GetMusicInData(0)->SetGateThreshold(m_spinGate->GetPos());
}

void CCurSYSDlg::OnNoiseGateSourceChange() {}

// This runs only after a handler has found m_pData non-null. It updates every other output whose
// g_linkGroup entry equals c's, reading each value back from that output's record rather than
// copying c's spin.
void CCurSYSDlg::SyncLinked(int c, Value value)
{
    const int group = g_linkGroup[static_cast<std::size_t>(c)].load();
    for (int i = 0; i < kChannels; ++i) {
        if (i == c || g_linkGroup[static_cast<std::size_t>(i)].load() != group)
            continue;
        Spin(value, i)->SetPos(SpinValueOf(*m_pData->GetOutData(i), value));
        if (MovesTheGraph(value))
            Graph(i)->Refresh();
    }
}
