/*
 * Checks from a table how seconds left become a label of minutes and seconds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/run/time_label.h"

using DefaultNamespace::FormatTimeLeft;

// Huge times stop at 2147483647 seconds, which is 35791394 minutes and 7 seconds.
TEST(TimeLabel, MinutesAndTwoDigitSecondsOfTheTruncatedTime) {
  struct Case {
    double timeLeft;
    const char* shown;
  } cases[] = {
      {125.7, "2:05"}, {59.99, "0:59"}, {600.5, "10:00"}, {60.0, "1:00"}, {0.99, "0:00"},
      {0.0, "0:00"},   {-0.5, "0:00"},  {-75.0, "0:00"},  {3599.9, "59:59"},
      {std::numeric_limits<double>::quiet_NaN(), "0:00"}, {1e300, "35791394:07"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatTimeLeft(c.timeLeft), c.shown) << c.timeLeft;
}
