// The edge constraint record.
#include <gtest/gtest.h>

#include <string>

#include "fracture/fragment/edge_constraint.h"

// The row fields start at -1, a value no real row index takes, while t1Edge starts at 0. So t1Edge
// alone cannot tell an unset edge from edge 0; t1 has to be looked at first.
TEST(EdgeConstraint, TwoIndexConstructorLeavesRowsUnset) {
  EdgeConstraint e(2, 5);
  EXPECT_EQ(e.v1, 2);
  EXPECT_EQ(e.v2, 5);
  EXPECT_EQ(e.t1, -1);
  EXPECT_EQ(e.t2, -1);
  EXPECT_EQ(e.t1Edge, 0);
}

TEST(EdgeConstraint, FiveFieldConstructorFillsInOrder) {
  EdgeConstraint e(1, 2, 3, 4, 5);
  EXPECT_EQ(e.v1, 1);
  EXPECT_EQ(e.v2, 2);
  EXPECT_EQ(e.t1, 3);
  EXPECT_EQ(e.t2, 4);
  EXPECT_EQ(e.t1Edge, 5);
}

// Equality takes the two vertex indices as an unordered pair and skips t1, t2 and t1Edge. A
// constraint whose ends are the same index, such as (3, 3), is still a valid value and equals
// itself.
TEST(EdgeConstraint, EqualityTable) {
  struct Row {
    EdgeConstraint a, b;
    bool equal;
  };
  const Row rows[] = {
      {EdgeConstraint(2, 5), EdgeConstraint(5, 2), true},               // reverse
      {EdgeConstraint(2, 5, 7, 9, 3), EdgeConstraint(5, 2, 1, 0, 4), true},  // rows take no part
      {EdgeConstraint(2, 5), EdgeConstraint(2, 5), true},
      {EdgeConstraint(2, 5), EdgeConstraint(2, 6), false},
      {EdgeConstraint(2, 5), EdgeConstraint(5, 5), false},
      {EdgeConstraint(3, 3), EdgeConstraint(3, 3), true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.a.ToString() + " vs " + r.b.ToString());
    EXPECT_EQ(r.a == r.b, r.equal);
    EXPECT_EQ(r.a != r.b, !r.equal);
    EXPECT_EQ(r.a.Equals(r.b), r.equal);
    // Hashes are compared for equal rows only, because two different constraints may share a hash.
    if (r.equal) {
      EXPECT_EQ(r.a.GetHashCode(), r.b.GetHashCode());
    }
  }
}

TEST(EdgeConstraint, EqualsNothingMissingOrOfAnotherKind) {
  EdgeConstraint e(2, 5);
  // The cast gives the null a pointer type, so this call goes through the same pointer comparison
  // as &e below.
  EXPECT_FALSE(e.Equals(static_cast<const EdgeConstraint*>(nullptr)));
  EXPECT_TRUE(e.Equals(&e));
  EXPECT_FALSE(e.Equals(std::string("Edge")));
  EXPECT_FALSE(e.Equals(25));
}

TEST(EdgeConstraint, TextForm) {
  EXPECT_EQ(EdgeConstraint(2, 5, 7, 9, 3).ToString(), "Edge: T7->T9 (V2->V5)");
  EXPECT_EQ(EdgeConstraint(0, 1).ToString(), "Edge: T-1->T-1 (V0->V1)");
}

// The ranges cover negative indices and a == b. The second constraint in the first check also
// carries rows a and b and edge 4, so a hash that mixed those in would differ from the plain one.
TEST(EdgeConstraint, HashDependsOnlyOnTheUnorderedPair) {
  for (int a = -3; a < 20; ++a) {
    for (int b = -3; b < 20; ++b) {
      EXPECT_EQ(EdgeConstraint(a, b).GetHashCode(), EdgeConstraint(b, a, a, b, 4).GetHashCode());
      EXPECT_EQ(std::hash<EdgeConstraint>()(EdgeConstraint(a, b)), std::hash<EdgeConstraint>()(EdgeConstraint(b, a)));
    }
  }
}
