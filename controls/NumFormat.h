#pragma once
// Display texts of the typed numeric edit: every value type turns a raw
// device value into the text the field shows. Pure functions, no Qt, so the
// rules can be checked without a window. Texts are UTF-8.
#include <optional>
#include <string>
#include <string_view>

// Value types of CNumEdit (the numbers are what the pages pass to SetType).
inline constexpr int NUMTYPE_DELAY_MS = 0;          // delay code shown in ms
inline constexpr int NUMTYPE_DELAY_CM = 1;          // delay code shown in cm
inline constexpr int NUMTYPE_DELAY_INCH = 2;        // delay code shown in inch
inline constexpr int NUMTYPE_CENTRED = 3;           // (v - max/2) x step
inline constexpr int NUMTYPE_FREQ = 4;              // Hz, number only
inline constexpr int NUMTYPE_ATTACK = 5;            // 0.3..0.9 ms, then whole ms
inline constexpr int NUMTYPE_INT_UNIT = 6;          // integer + suffix
inline constexpr int NUMTYPE_SCALED_005 = 7;        // v x step + 0.05
inline constexpr int NUMTYPE_FREQ_HZ = 8;           // "%dHz"
inline constexpr int NUMTYPE_FREQ_20K = 9;          // "20000Hz" at max
inline constexpr int NUMTYPE_GAIN_DB = 10;          // v x step - offset
inline constexpr int NUMTYPE_Q = 11;                // bandwidth index shown as Q
inline constexpr int NUMTYPE_TEMPERATURE = 12;      // "25C(77F)"
inline constexpr int NUMTYPE_PERCENT = 13;          // v x step, "%"
inline constexpr int NUMTYPE_HUNDREDTHS = 14;       // v x 0.01
inline constexpr int NUMTYPE_CAPPED_INT = 15;       // min(v, max)
inline constexpr int NUMTYPE_LONG_DELAY = 16;
inline constexpr int NUMTYPE_LONG_DELAY_CM = 17;
inline constexpr int NUMTYPE_LONG_DELAY_FEET = 18;
inline constexpr int NUMTYPE_DELAY_MS_WIDE = 19;    // shown as type 0, wider entry span
inline constexpr int NUMTYPE_SCALED_INT = 20;       // as 13 without "%"
inline constexpr int NUMTYPE_TENTHS = 21;           // v x 0.1
inline constexpr int NUMTYPE_DOUBLED_INT = 22;      // 2 x min(v, max)
inline constexpr int NUMTYPE_LEVEL_DB = 23;         // OFF at 0
inline constexpr int NUMTYPE_LEVEL_DBU = 24;
inline constexpr int NUMTYPE_MASTER_LEVEL = 25;     // OFF at min
inline constexpr int NUMTYPE_GATE_LEVEL = 26;
inline constexpr int NUMTYPE_SCALED_INT_2 = 27;     // as 20
inline constexpr int NUMTYPE_LOW_FREQ = 28;         // 20..1000 Hz
inline constexpr int NUMTYPE_HIGH_FREQ = 29;        // 5000..20000 Hz
inline constexpr int NUMTYPE_LEVEL_DBU_OFF_TOP = 30;
inline constexpr int NUMTYPE_BALANCE = 31;          // R_n% / OFF / L_n%
inline constexpr int NUMTYPE_LEVEL_VPP = 32;        // volts peak to peak
inline constexpr int NUMTYPE_RATIO = 40;            // compressor ratio "n.m:1"

// The main view's source-level field shows its value 40 lower than stored.
inline constexpr int kSourceLevelCtrlId = 2836;
inline constexpr int kSourceLevelShift = 40;

// Air temperature as the distance types hold it: degrees Celsius plus 50.
inline constexpr int kDefaultTemperature = 75;

// Everything a display or parse rule reads of the edit.
struct NumField {
    int type = 0;
    int min = 0;
    int max = 0;
    double step = 0.0;
    double offset = 0.0;
    int temperature = kDefaultTemperature;
    int ctrlId = 0;
    std::string suffix;
};

// "OFF" or "关闭".
std::string_view OffWord(bool chinese);

// x rounded half away from zero to `decimals` places (0..6) and written with
// exactly that many decimals; no locale, no "-0". Non-finite x reads as 0.
std::string FormatFixed(double x, int decimals);

// Truncation toward zero that forgives the last bits of floating-point
// arithmetic: 2.9999999999999996 (0.6 - 0.3 over 0.1) is 3, not 2.
double TruncTol(double q);

// The value a rule shows: types 26 and 32 hold it to min..max first (the
// edit stores the held value), every other type shows v as it is.
int DisplayValue(const NumField& field, int v);

// The field's text for raw value v; nullopt for a type without a display
// rule (the edit then keeps its text).
std::optional<std::string> FormatNumValue(const NumField& field, int v, bool chinese);

// Language switch of a non-delay field: swaps the OFF word for the other
// language's, leaves every other text as it is.
std::string TranslateOffWord(std::string_view text, bool chinese);
