// The flight path of a collected coin.
#include "economy/coin_arc.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Counts the steps to land and whether the path passed above (+1) or below (-1) the
// straight line from the first point.
struct Flight {
  int steps = 0;
  int side = 0;
  float landedDistance = 0;
};
Flight fly(glm::vec3 p, const glm::vec3& target, float depth) {
  const glm::vec3 start = p;
  Flight f;
  while (glm::length(p - target) >= 1e-5f && f.steps < 2000) {
    p = mp::arcStep(p, target, depth, 6.0f / 60.0f);
    float along = glm::dot(p - start, target - start) / glm::dot(target - start, target - start);
    float lineY = start.y + (target.y - start.y) * along;
    if (f.side == 0 && std::abs(p.y - lineY) > 0.05f) f.side = p.y > lineY ? 1 : -1;
    ++f.steps;
  }
  f.landedDistance = glm::length(p - target);
  return f;
}

TEST(CoinArc, ArcBulgesAwayFromItsCentreAndLandsOnTheTarget) {
  const glm::vec3 start(-2.0f, 1.0f, 0.0f), target(3.0f, 4.0f, 0.5f);
  // A positive depth puts the centre below the line, so the coin swings up over it.
  Flight up = fly(start, target, 2.0f);
  Flight down = fly(start, target, -5.0f);
  EXPECT_EQ(up.side, 1);
  EXPECT_EQ(down.side, -1);
  for (const Flight& f : {up, down}) {
    EXPECT_LT(f.steps, 400) << "a coin should land within a few seconds at 60 frames a second";
    EXPECT_LT(f.landedDistance, 1e-5f);
  }
}

TEST(CoinArc, ShareOfOneOrMoreLandsAtOnceAndZeroStays) {
  const glm::vec3 p(1, 2, 3), t(4, -1, 0);
  glm::vec3 landed = mp::arcStep(p, t, 3.0f, 1.5f);
  EXPECT_LT(glm::length(landed - t), 1e-4f);
  EXPECT_LT(glm::length(mp::arcStep(p, t, 3.0f, 0.0f) - p), 1e-5f);
}

TEST(CoinArc, SlerpKeepsLengthsInStepAndHandlesOppositeAndZeroVectors) {
  glm::vec3 half = mp::slerpVectors({2, 0, 0}, {0, 4, 0}, 0.5f);
  EXPECT_NEAR(glm::length(half), 3.0f, 1e-4f);
  EXPECT_NEAR(half.x, half.y, 1e-4f);
  glm::vec3 opposite = mp::slerpVectors({1, 0, 0}, {-1, 0, 0}, 0.5f);
  EXPECT_NEAR(glm::length(opposite), 1.0f, 1e-4f);
  EXPECT_NEAR(opposite.x, 0.0f, 1e-4f);
  glm::vec3 fromZero = mp::slerpVectors({0, 0, 0}, {0, 0, 2}, 0.25f);
  EXPECT_NEAR(fromZero.z, 0.5f, 1e-5f);
}

TEST(CoinArc, MoveTowardsStepsAtMostTheLimitAndLandsExactly) {
  glm::vec3 p = mp::moveTowards({0, 0, 0}, {1, 0, 0}, 0.06f);
  EXPECT_NEAR(p.x, 0.06f, 1e-6f);
  EXPECT_EQ(mp::moveTowards({0.99f, 0, 0}, {1, 0, 0}, 0.06f), glm::vec3(1, 0, 0));
}

}  // namespace
