#pragma once
// The seven limiter and compressor values of an output record as the
// system page's spins hold them: releases are shown 50 ms above the stored
// value; everything else is the raw value.
#include "pages/system/SystemLayout.h"

class CKTV_OutData;

inline constexpr int kReleaseShownOffset = 50;

// The spin value of the record's value.
int SpinValueOf(const CKTV_OutData& out, systempage::Value value);
// Stores a spin value through the record's setter (which copies it to the
// link group and marks it for the change scan).
void StoreSpinValue(CKTV_OutData& out, systempage::Value value, int spinValue);
