#pragma once
// A stored value that a page's spin shows held to its range (the answer to
// its "Data exception" question was No, or nobody was asked) is taken into
// the record as an edit would be, so what later frames carry is what the
// field shows. The record's setter runs once the page's load and whatever
// called it are over: a load whose device copy is queued right after the
// pages were refreshed (a preset file) sends that copy first, and the
// correction follows it instead of being overwritten by it.
#include <functional>

class CFilter;
class CKTV_OutData;
class CMusic_InData;
class CViewOperations;
class CNumSpin;
class QObject;

// Where a field's value lives: what the record holds now, and the setter an
// edit of the field goes through.
struct HeldField {
    std::function<int()> read;
    std::function<void(int)> store;
};

// `field` whose setter is followed by `then` (the page showing what the
// setter changed beyond the field, as after an edit).
HeldField FollowedBy(HeldField field, std::function<void(int)> then);

// When `stored` lies outside `spin`'s range, `field.store` gets the value
// the spin shows, on the UI thread's next turn (never if `context` is
// gone). Several fields may show one value (two pages, a page and a strip):
// the correction is dropped when the record no longer holds `stored`, so the
// first one writes and an edit made meanwhile is kept.
void KeepHeldValue(QObject* context, const CNumSpin& spin, int stored, HeldField field);

// The three values of an EQ band or crossover filter a page shows in spins,
// each with the filter's own setter (a frequency follows with the device
// frequency, as a typed one does).
enum class FilterField { Freq, Width, Gain };
HeldField HeldFilterField(CFilter& filter, FilterField which);

// The master level as a field showing it `offset` below the stored level.
// The correction is sent as the master item, as an edit is; unlike an edit
// it leaves the master switch as it is.
HeldField HeldMasterLevel(CViewOperations* view, int offset);

// An output's level (the setter copies it to the output's link group, as an
// edit's does) and delay, and an input channel's level.
HeldField HeldOutputLevel(CKTV_OutData& out);
HeldField HeldOutputDelay(CKTV_OutData& out);
HeldField HeldInputLevel(CMusic_InData& input);
