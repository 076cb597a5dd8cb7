/*
 * Turns floats into text by printing their decimal digits at high precision and rounding the digit
 * string by hand, half away from zero. The sign is dropped first and put back at the end, so
 * negative values round like positive ones.
 */
#include "platform/core/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform::text {
namespace {

std::string nonFinite(float value) {
  if (std::isnan(value)) return "NaN";
  return value > 0 ? "Infinity" : "-Infinity";
}

// Adds one to the last digit of a digit string; returns true when it carried out of the front.
bool incrementDigits(std::string& digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
  return true;
}

}  // namespace

std::string general(float value) {
  if (!std::isfinite(value)) return nonFinite(value);
  if (value == 0.0f) return "0";
  // The float's exact decimal expansion (every float has one of at most ~112 significant digits).
  char buf[160];
  std::snprintf(buf, sizeof buf, "%.115e", std::fabs(static_cast<double>(value)));
  std::string all;
  const char* p = buf;
  for (; *p && *p != 'e'; ++p)
    if (*p != '.') all.push_back(*p);
  int exponent = std::atoi(p + 1);

  std::string digits = all.substr(0, 7);
  // A carry turns seven nines into eight digits, so the last zero goes and the exponent rises.
  // 0.0001f is stored as 9.9999997...E-05 and rounds to 1 with exponent -4; done after the choice
  // of form below, it would come out in exponent form.
  if (all[7] >= '5' && incrementDigits(digits)) {
    digits.pop_back();
    ++exponent;
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = value < 0 ? "-" : "";
  if (exponent >= 7 || exponent <= -5) {
    out += digits[0];
    if (digits.size() > 1) out.append(".").append(digits, 1, std::string::npos);
    char e[16];
    std::snprintf(e, sizeof e, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + e;
  }
  if (exponent < 0) return out + "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  // 1200 has digits "12" and exponent 3, so two zeros are added; 12.5 has "125" and exponent 1, so
  // the point follows two digits.
  size_t intDigits = static_cast<size_t>(exponent) + 1;
  if (digits.size() <= intDigits) return out + digits + std::string(intDigits - digits.size(), '0');
  return out + digits.substr(0, intDigits) + "." + digits.substr(intDigits);
}

std::string fixed2(float value) {
  if (!std::isfinite(value)) return nonFinite(value);
  char buf[200];
  std::snprintf(buf, sizeof buf, "%.60f", std::fabs(static_cast<double>(value)));
  std::string s = buf;
  size_t dot = s.find('.');
  std::string digits = s.substr(0, dot) + s.substr(dot + 1, 2);
  // The third decimal decides: 1.125 gives 1.13. A carry may lengthen the string, as 9.999 goes
  // from "999" to "1000" and so to 10.00.
  if (s[dot + 3] >= '5') incrementDigits(digits);
  std::string whole = digits.substr(0, digits.size() - 2);
  std::string out = whole + "." + digits.substr(digits.size() - 2);
  // -0.001 rounds to zero and is shown without a minus.
  bool zero = out.find_first_not_of("0.") == std::string::npos;
  return (value < 0 && !zero ? "-" : "") + out;
}

std::string integer(long long value) { return std::to_string(value); }

}  // namespace platform::text
