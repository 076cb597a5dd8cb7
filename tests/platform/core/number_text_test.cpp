/*
 * Pins down the exact text of floats in two forms, general and with two decimals, by tables of
 * values and expected strings.
 */
#include <gtest/gtest.h>

#include "platform/core/number_text.h"

namespace platform {
namespace {

TEST(NumberText, GeneralForm) {
  struct Case {
    float value;
    const char* text;
  };
  // The general form keeps up to seven significant digits and drops trailing zeros. It turns to an
  // exponent from 1e7 upwards and at 1e-5, while 9999999 and 0.0001 stay plain. 99999999 has no
  // float of its own and is stored as 100000000, hence 1E+08. Negative zero loses its sign.
  const Case cases[] = {
      {1e7f, "1E+07"},         {1e-5f, "1E-05"},       {0.0001f, "0.0001"},       {123.4567f, "123.4567"},
      {40.0f, "40"},           {36.5f, "36.5"},        {1.0f / 3.0f, "0.3333333"}, {0.0f, "0"},
      {-0.0f, "0"},            {-2.5f, "-2.5"},        {9999999.0f, "9999999"},   {99999999.0f, "1E+08"}, {99999992.0f, "9.999999E+07"},
      {1234567.9f, "1234568"}, {0.1f, "0.1"},          {1.5e10f, "1.5E+10"},      {-1.25e-7f, "-1.25E-07"},
      {100.0f, "100"},         {16777215.0f, "1.677722E+07"}, {0.00012345678f, "0.0001234568"},
  };
  for (const Case& c : cases) EXPECT_EQ(text::general(c.value), c.text) << c.value;
  EXPECT_EQ(text::general(std::numeric_limits<float>::quiet_NaN()), "NaN");
  EXPECT_EQ(text::general(std::numeric_limits<float>::infinity()), "Infinity");
  EXPECT_EQ(text::general(-std::numeric_limits<float>::infinity()), "-Infinity");
}

TEST(NumberText, FixedTwoDecimals) {
  struct Case {
    float value;
    const char* text;
  };
  // 0.125 is exact in binary and a true tie, so it shows that halves round away from zero, on both
  // sides. -0.001 rounds to zero and must not keep its minus.
  const Case cases[] = {{0.0f, "0.00"},    {1.0f, "1.00"},   {2.5f, "2.50"},      {0.125f, "0.13"},
                        {-0.125f, "-0.13"}, {-0.001f, "0.00"}, {123.456f, "123.46"}, {0.1f, "0.10"},
                        {1e6f, "1000000.00"}, {0.995f, "1.00"}, {0.994f, "0.99"}};
  for (const Case& c : cases) EXPECT_EQ(text::fixed2(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace platform
