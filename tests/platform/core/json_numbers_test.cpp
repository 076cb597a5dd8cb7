/*
 * Checks the conversion of floats to JSON numbers and back: short text, bit-exact round trips, and
 * values that JSON or a float cannot hold. Writing replaces non-finite values by finite ones,
 * while reading gives an empty result for a double beyond float range.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include <nlohmann/json.hpp>

#include "platform/core/json_numbers.h"

using namespace platform;

namespace {

// Through the JSON text and back, as the save file and scene data do.
float throughText(float f) {
  std::string text = nlohmann::ordered_json(floatForJson(f)).dump();
  return *floatFromJson(nlohmann::ordered_json::parse(text).get<double>());
}

}  // namespace

TEST(FloatJson, ShortestTextForPlainValues) {
  // A plain widening of 0.1f to double would print as 0.10000000149011612.
  EXPECT_EQ(nlohmann::ordered_json(floatForJson(0.1f)).dump(), "0.1");
  EXPECT_EQ(nlohmann::ordered_json(floatForJson(36.5f)).dump(), "36.5");
  EXPECT_EQ(nlohmann::ordered_json(floatForJson(1.0f / 3.0f)).dump(), "0.33333334");
  EXPECT_EQ(nlohmann::ordered_json(floatForJson(-0.0f)).dump(), "-0.0");
}

TEST(FloatJson, EveryKindOfFiniteFloatReadsBackBitExact) {
  const float specials[] = {0.0f, -0.0f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(), 1e-38f, 16777217.0f,
                            3.4028233e38f, 0.3f, 123456.789f};
  // Bits are compared because 0.0f == -0.0f is true and would hide a lost sign.
  for (float f : specials) EXPECT_EQ(std::bit_cast<std::uint32_t>(throughText(f)), std::bit_cast<std::uint32_t>(f)) << f;
  // The fixed seed gives the same bit patterns in every run.
  std::mt19937 bits(11);
  for (int i = 0; i < 200000; ++i) {
    float f = std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
    // Random bits also form infinities and NaNs, which are replaced on writing and so cannot read
    // back the same.
    if (!std::isfinite(f)) continue;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(throughText(f)), std::bit_cast<std::uint32_t>(f)) << f;
  }
}

TEST(FloatJson, NonFiniteBecomesFiniteAndOutOfRangeIsRefused) {
  EXPECT_EQ(floatForJson(std::numeric_limits<float>::quiet_NaN()), 0.0);
  EXPECT_EQ(floatForJson(std::numeric_limits<float>::infinity()), std::numeric_limits<float>::max());
  EXPECT_EQ(floatForJson(-std::numeric_limits<float>::infinity()), std::numeric_limits<float>::lowest());
  EXPECT_FALSE(floatFromJson(1e39));
  EXPECT_FALSE(floatFromJson(-1e300));
  EXPECT_FALSE(floatFromJson(0x1.ffffffp127));  // halfway to 2^128 would round to infinity
  // This lies above the greatest float but just below that halfway point, so it rounds down to the
  // maximum and is accepted.
  EXPECT_EQ(floatFromJson(0x1.fffffefffffffp127), std::numeric_limits<float>::max());
}
