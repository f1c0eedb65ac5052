/*
 * Builds read-and-store pairs over filter values, master level, output level and delay, and input
 * level, and queues a write-back when a spin clamps a stored value. KeepHeldValue compares the
 * spin's held value with the stored one and posts the store to the context's event loop. The
 * posted call rereads the record first, so only the first of several corrections writes.
 * FollowedBy chains an extra action after any pair's store.
 */
#include "pages/HeldValue.h"

#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/KTV_OutData.h"
#include "model/Music_InData.h"
#include "presets/ViewOperations.h"

#include <QMetaObject>
#include <QObject>

#include <cstdint>

HeldField FollowedBy(HeldField field, std::function<void(int)> then)
{
    // The old setter moves into the new one, so a store runs it first and `then` second, both with
    // the same value.
    field.store = [store = std::move(field.store), then = std::move(then)](int value) {
        store(value);
        then(value);
    };
    return field;
}

void KeepHeldValue(QObject* context, const CNumSpin& spin, int stored, HeldField field)
{
    // Equal values mean the spin clamped nothing; a field lacking either function is skipped, as
    // the queued call needs both.
    const int held = spin.HeldToRange(stored);
    if (held == stored || !field.read || !field.store)
        return;
    // With `context` as receiver the lambda runs on a later event-loop turn, and is dropped if
    // `context` is destroyed first.
    QMetaObject::invokeMethod(
        context,
        [held, stored, field = std::move(field)] {
            // Example: stored 130 against a top of 120 gives held 120; if the record no longer
            // holds 130, nothing is written.
            if (field.read() == stored)
                field.store(held);
        },
        Qt::QueuedConnection);
}

HeldField HeldFilterField(CFilter& filter, FilterField which)
{
    // The lambdas keep only this pointer, so the filter must outlive the field and any queued
    // correction.
    CFilter* f = &filter;
    switch (which) {
    case FilterField::Freq: return {[f] { return f->GetFreq(); }, [f](int hz) { f->SetFreq(hz, true); }};
    case FilterField::Width:
        return {[f] { return f->GetBandwidthIndex(); }, [f](int step) { f->SetBandwidthIndex(step); }};
    case FilterField::Gain: return {[f] { return f->GetGainCode(); }, [f](int code) { f->SetGainCode(code); }};
    }
    // A value outside the three cases gives an empty field, which KeepHeldValue ignores.
    return {};
}

HeldField HeldMasterLevel(CViewOperations* view, int offset)
{
    // With offset 10, a stored level of 50 reads as 40, and storing 40 writes 50 again.
    return {[offset] { return static_cast<int>(g_sysMasterLevel) - offset; },
            [view, offset](int position) {
                g_sysMasterLevel = static_cast<std::uint16_t>(position + offset);
                // With a null view the level changes but nothing is marked pending.
                if (view != nullptr)
                    view->SetMasterPending(true);
            }};
}

HeldField HeldOutputLevel(CKTV_OutData& out)
{
    CKTV_OutData* o = &out;
    return {[o] { return static_cast<int>(o->GetLevel()); },
            [o](int level) { o->SetLevel(static_cast<std::int16_t>(level)); }};
}

HeldField HeldOutputDelay(CKTV_OutData& out)
{
    CKTV_OutData* o = &out;
    return {[o] { return static_cast<int>(o->GetDelay()); },
            [o](int delay) { o->SetDelay(static_cast<std::int16_t>(delay)); }};
}

HeldField HeldInputLevel(CMusic_InData& input)
{
    CMusic_InData* in = &input;
    return {[in] { return in->GetLevel(); }, [in](int level) { in->SetLevel(level); }};
}
