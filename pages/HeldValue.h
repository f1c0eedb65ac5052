#pragma once
// A stored value that a page's spin shows held to its range (the answer to
// its "Data exception" question was No, or nobody was asked) is taken into
// the record as an edit would be, so what later frames carry is what the
// field shows. The record's setter runs once the page's load and whatever
// called it are over: a load whose device copy is queued right after the
// pages were refreshed (a preset file) sends that copy first, and the
// correction follows it instead of being overwritten by it.
#include <functional>

class CNumSpin;
class QObject;

// When `stored` lies outside `spin`'s range, `store` gets the value the
// spin shows, on the UI thread's next turn (never if `context` is gone).
void KeepHeldValue(QObject* context, const CNumSpin& spin, int stored, std::function<void(int)> store);
