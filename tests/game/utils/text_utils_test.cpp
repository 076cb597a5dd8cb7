/*
 * Checks the exact tags that the text helpers write around a line, one table for colours and one
 * for sizes. The expected strings are compared whole, so a change in digits or letter case fails.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/utils/text_utils.h"

using DefaultNamespace::Utils::TextUtils;
using platform::Color;

// Alpha varies between the rows without leaving a trace in the six digits.
TEST(TextUtils, ColouredTextRoundsHalfToEvenClampsAndDropsAlpha) {
  struct Case {
    Color color;
    const char* digits;
  };
  const Case cases[] = {
      {{1, 0.5f, 0, 0.25f}, "FF8000"},           // 127.5 goes to the even 128
      {{2, -1, 0.2f, 0}, "FF0033"},              // above 1 gives FF, below 0 gives 00; 51 exactly
      {{0.5f / 255.0f, 1.5f / 255.0f, 2.5f / 255.0f, 1}, "000202"},  // 0.5 -> 0, 1.5 -> 2, 2.5 -> 2
      {{1, 1, 1, 1}, "FFFFFF"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TextUtils::GetColoredText("hit", c.color), std::string("<color=#") + c.digits + ">hit</color>");
  EXPECT_EQ(TextUtils::GetColoredText("", Color(0, 0, 0)), "<color=#000000></color>");
  EXPECT_EQ(TextUtils::GetColoredText("<b>&</b>", Color(0, 0, 0)), "<color=#000000><b>&</b></color>");  // not escaped
}

// At most seven significant digits are written, so a third ends after seven threes. The exponent
// form starts at 1E+07 and below 0.0001: 9999999 and 0.0001 stay plain, while 12345678 is rounded
// to 1.234568E+07.
TEST(TextUtils, SizedTextWritesTheGeneralNumberForm) {
  struct Case {
    float size;
    const char* text;
  };
  const Case cases[] = {
      {40.0f, "40"},           {36.5f, "36.5"},         {1.0f / 3.0f, "0.3333333"}, {0.0f, "0"},
      {-2.25f, "-2.25"},       {12345678.0f, "1.234568E+07"}, {0.00001f, "1E-05"},   {0.0001f, "0.0001"},
      {9999999.0f, "9999999"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TextUtils::GetSizedText("line", c.size), std::string("<size=") + c.text + ">line</size>") << c.size;
}
