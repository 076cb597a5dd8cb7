/*
 * Checks the names given to fragments and their roots, and the mass a piece gets from its share of
 * the source's box volume. The mass is first checked on ordinary sizes, then on a table of flat,
 * massless, tiny and undefined inputs. For those the exact value is left open: it must be finite
 * and no less than the minimum.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fracture/scene/fragment_naming.h"

namespace fracture {
namespace {

TEST(FragmentNaming, NamesAndRoots) {
  EXPECT_EQ(fragmentObjectName(0), "Fragment0");
  EXPECT_EQ(fragmentObjectName(14), "Fragment14");
  EXPECT_EQ(fragmentRootName("Crate"), "CrateFragments");
  EXPECT_EQ(sliceRootName("Crate"), "CrateSlices");
}

TEST(FragmentMass, IsBoxVolumeOverDensity) {
  // Source 2x1x1 weighing 4: density (volume over mass) 0.5; a unit box piece weighs 2.
  platform::Bounds source({0, 0, 0}, {2, 1, 1});
  platform::Bounds piece({0, 0, 0}, {1, 1, 1});
  EXPECT_FLOAT_EQ(boxVolume(source), 2.0f);
  EXPECT_FLOAT_EQ(fragmentMass(boxVolume(piece), boxVolume(source), 4.0f), 2.0f);
}

struct MassRow {
  const char* what;
  float pieceVolume, sourceVolume, sourceMass;
};

class FragmentMassFloor : public ::testing::TestWithParam<MassRow> {};

// A flat source would divide by zero and a massless one would give zero mass. The finite check
// catches infinity, which the lower limit alone would let through.
TEST_P(FragmentMassFloor, IsPositiveAndFinite) {
  const MassRow& r = GetParam();
  float m = fragmentMass(r.pieceVolume, r.sourceVolume, r.sourceMass);
  EXPECT_TRUE(std::isfinite(m)) << r.what;
  EXPECT_GE(m, kMinimumFragmentMass) << r.what;
}

// Cases are named by index because the descriptions contain spaces, which test names do not allow.
INSTANTIATE_TEST_SUITE_P(Degenerate, FragmentMassFloor,
                         ::testing::Values(MassRow{"flat piece", 0, 1, 1}, MassRow{"flat source", 0.5f, 0, 1},
                                           MassRow{"flat source and piece", 0, 0, 1},
                                           MassRow{"massless source", 1, 1, 0},
                                           MassRow{"tiny piece", 1e-9f, 1, 1},
                                           MassRow{"not a number", std::numeric_limits<float>::quiet_NaN(), 1, 1}),
                         [](const auto& row) { return "Row" + std::to_string(row.index); });

}  // namespace
}  // namespace fracture
