// The house scene loads and holds every object the controller binds.
#include <gtest/gtest.h>

#include "support/test_world.h"

namespace {

TEST(HouseScene, LoadsWithItsFourRoots) {
  testing_support::TestWorld tw;
  tw.loadScene("playball");
  for (const char* root : {"Canvas", "MainGame", "GameData", "CameraRig"}) EXPECT_NE(tw.find(root), nullptr) << root;
}

}  // namespace
