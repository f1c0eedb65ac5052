#pragma once
// Typed text back to the raw value of a typed numeric edit. Two families of
// rules per value type:
//  - the focus-loss parse (the field is left): limits the number to the
//    type's span;
//  - the commit parse (the paired spin reads the value before it steps):
//    takes the number only when it lies inside the span.
// Pure functions, no Qt. Typed text is hostile: only a plain decimal number
// is read (no exponent, hex, "inf" or "nan"); a text without a leading
// number reads as 0 and is limited like any number; every result lies
// inside min..max.
#include "controls/NumFormat.h"

#include <optional>
#include <string_view>

// The leading decimal number of the text ("-5.3ms" gives -5.3): optional
// white space, an optional sign, digits with an optional point. nullopt when
// the text does not start with a number or the number is not finite.
std::optional<double> ParseLeadingNumber(std::string_view text);

// "OFF" or "关闭", in either language and any letter case, blanks around it
// ignored.
bool IsOffWord(std::string_view text);

// Types that parse on focus loss (all but 12 and 31).
bool HasFocusLossParse(int type);

// Types whose focus-loss parse stores the number even when the user did not
// edit the text (4, 8, 9, 28, 29).
bool StoresWithoutEdit(int type);

// The focus-loss parse: the value to store, or nullopt when nothing is
// stored (not dirty, a number or word the type ignores). When `dirty`
// and a value comes back, the edit also rewrites its text and tells the
// page; without `dirty` only StoresWithoutEdit types return a value.
std::optional<int> ParseOnFocusLoss(const NumField& field, std::string_view text, bool dirty);

// The commit parse: the value to store, or nullopt when the value stays.
std::optional<int> ParseOnCommit(const NumField& field, std::string_view text);
