// Numbers as the game shows them.
#pragma once

#include <string>

namespace platform::text {

// A float's general form: at most seven significant digits (rounded half away from zero), no
// trailing zeros, no decimal point for a whole number; exponent form ("1E+07", "1E-05") when the
// decimal exponent is 7 or more or -5 or less. "NaN", "Infinity", "-Infinity".
std::string general(float value);
// Two decimals, rounded half away from zero ("{0:f2}").
std::string fixed2(float value);
// Plain decimal.
std::string integer(long long value);

}  // namespace platform::text
