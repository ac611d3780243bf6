// The chosen kitten wears its own coat, hair, eyes and head icon, and a stained coat
// while its bathe value is 50 or less.
#include <gtest/gtest.h>

#include "cat/cat_controller.h"
#include "core/game_root.h"
#include "core/saved_state/new_game.h"
#include "core/saved_state/saved_keys.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/graphic.h"
#include "support/test_house.h"

namespace {

// Starts a whole house from a save holding the given kitten id and bathe value, then looks up the
// kitten's meshes by object name, so each test reads the textures and active flags that start-up
// or a later setter left behind.
class Looks {
 public:
  explicit Looks(int catId, int bathe = 80) : house(savedGame(catId, bathe), {}, {}, false), tw(house.tw) {}
  engine::Object& part(const std::string& name) { return tw.at("MainGame/AllGameObject/Cat/cat_model/" + name); }
  std::string texture(const std::string& name) { return find(name).require<engine::MeshRenderer>().texture; }
  // Searches the whole model at any depth, hidden objects included, since the hair of the other
  // kittens must be found to check that it is off. Only objects with a mesh renderer match, and an
  // unknown name throws instead of returning null.
  engine::Object& find(const std::string& name) {
    std::vector<engine::MeshRenderer*> meshes;
    tw.at("MainGame/AllGameObject/Cat/cat_model").getAllInChildren(meshes, true);
    for (auto* m : meshes)
      if (m->object().name() == name) return m->object();
    throw std::runtime_error("no part " + name);
  }
  // Declared before `tw`, which is bound to a member of it: members are initialised in declaration
  // order.
  testing_support::TestHouse house;
  testing_support::TestWorld& tw;

 private:
  static testing_support::SavedGame savedGame(int catId, int bathe) {
    testing_support::SavedGame g;
    g.catId = catId;
    g.bathe = bathe;
    return g;
  }
};

TEST(CatLooks, EachKittenWearsItsOwnCoatHairEyesAndIcon) {
  const char* hairs[3] = {"Quillon_Cat1_hair_1", "Quillon_Cat_2_hair_1", "Quillon_Cat_3_hair_1"};
  for (int id = 0; id < 3; ++id) {
    Looks l(id);
    std::string n = std::to_string(id);
    // The body, head, tail and eye objects are the same for every kitten and only their texture
    // changes with the id, so id 2 gives Cat_02 here. Hair differs: each kitten has its own mesh,
    // and the tail shares that hair's texture.
    EXPECT_EQ(l.texture("Quillon_Cat_1_body_1"), "CatMaterial/Cat/Cat_0" + n);
    EXPECT_EQ(l.texture("Quillon_Cat1_head_1"), "CatMaterial/Cat/Head_0" + n);
    EXPECT_EQ(l.texture("Quillon_Cat1_tail_1"), "CatMaterial/Cat/Hair_0" + n);
    EXPECT_EQ(l.texture("box_eye_l"), "CatMaterial/Cat/Eye_0" + n);
    EXPECT_EQ(l.texture("box_eye_r"), "CatMaterial/Cat/Eye_0" + n);
    for (int h = 0; h < 3; ++h) EXPECT_EQ(l.find(hairs[h]).activeSelf(), h == id) << "kitten " << id << " hair " << h;
    EXPECT_EQ(l.texture(hairs[id]), "CatMaterial/Cat/Hair_0" + n);
    EXPECT_EQ(l.tw.at("Canvas/MainUI/head/head").require<engine::Image>().sprite(), "State/headicon0" + n);
    // The streamed message is evaluated only when the check fails, so `front()` is never called on
    // an empty list.
    EXPECT_TRUE(l.tw.world().errors().empty()) << l.tw.world().errors().front();
  }
}

TEST(CatLooks, ABatheValueOfFiftyStainsTheCoatAndFiftyOneCleansIt) {
  Looks l(2, 80);
  EXPECT_EQ(l.texture("Quillon_Cat_1_body_1"), "CatMaterial/Cat/Cat_02");
  // The setter swaps the textures at once; no frame runs before the check. 50 still counts as
  // dirty, 51 does not.
  mp::GameRoot::inst->Cat_Bathe_Value(50);
  EXPECT_EQ(l.texture("Quillon_Cat_1_body_1"), "CatMaterial/Cat/Cat_02_stain");
  EXPECT_EQ(l.texture("Quillon_Cat1_head_1"), "CatMaterial/Cat/Head_02_stain");
  mp::GameRoot::inst->Cat_Bathe_Value(51);
  EXPECT_EQ(l.texture("Quillon_Cat_1_body_1"), "CatMaterial/Cat/Cat_02");
  EXPECT_EQ(l.texture("Quillon_Cat1_head_1"), "CatMaterial/Cat/Head_02");
}

// Dressing the chosen kitten at start-up comes after its stored bathe value has stained
// it: a kitten that was dirty when the game closed is still dirty when it opens.
TEST(CatLooks, AKittenThatWasDirtyStaysDirtyAfterTheStart) {
  Looks l(1, 30);
  EXPECT_EQ(l.texture("Quillon_Cat_1_body_1"), "CatMaterial/Cat/Cat_01_stain");
  EXPECT_EQ(l.texture("Quillon_Cat1_head_1"), "CatMaterial/Cat/Head_01_stain");
  // The tail keeps its plain texture at 30, as only the body and head have stained ones here.
  EXPECT_EQ(l.texture("Quillon_Cat1_tail_1"), "CatMaterial/Cat/Hair_01");
  mp::GameRoot::inst->Cat_Bathe_Value(60);
  EXPECT_EQ(l.texture("Quillon_Cat_1_body_1"), "CatMaterial/Cat/Cat_01");
}

TEST(CatLooks, AStoredIdOfNoKittenChangesNothing) {
  Looks l(1);
  // Written after kitten 1 has been dressed, so both calls below meet id 7, outside the range 0 to
  // 2, and must leave the coat as it is.
  l.tw.prefs().setInt(mp::keys::kPlayerCatId, 7);
  mp::CatController::inst->SelectCatShow();
  mp::CatController::inst->CatDirty();
  EXPECT_EQ(l.texture("Quillon_Cat_1_body_1"), "CatMaterial/Cat/Cat_01");
}

}  // namespace
