// The kitten of shapes: its parts, and a pose for every state its animator plays.
#include "engine/render/model_pose.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/animator.h"
#include "engine/core/resources.h"
#include "engine/render/draw_list.h"
#include "engine/render/mesh_renderer.h"
#include "support/test_world.h"

namespace {

struct Kitten {
  testing_support::TestWorld tw;
  engine::Object* cat = nullptr;
  engine::Object* model = nullptr;
  engine::Animator* animator = nullptr;
  Kitten() {
    cat = &tw.world().createObject("Cat");
    animator = &cat->add<engine::Animator>();
    animator->setController("cat");
    model = &tw.world().resources().instantiate("Cat/cat_model", cat);
    tw.frames(1);
  }
  engine::ModelPose& pose() { return model->require<engine::ModelPose>(); }
  glm::vec3 drawnAt(const std::string& part) {
    engine::DrawList list;
    engine::collectScene(tw.world(), list);
    for (auto& m : list.meshes)
      if (m.object && m.object->name() == part) return glm::vec3(m.model[3]);
    return glm::vec3(-999.0f);
  }
  bool drawn(const std::string& part) { return drawnAt(part).x != -999.0f; }
};

TEST(KittenModel, HasThePartsTheGameDressesByName) {
  Kitten k;
  for (const char* part : {"Quillon_Cat_1_body_1", "Quillon_Cat1_head_1", "Quillon_Cat1_tail_1", "Quillon_Cat1_hair_1",
                           "Quillon_Cat_2_hair_1", "Quillon_Cat_3_hair_1", "box_eye_l", "box_eye_r"}) {
    engine::Object* o = k.model->child(part);
    ASSERT_NE(o, nullptr) << part;
    EXPECT_NE(o->get<engine::MeshRenderer>(), nullptr) << part;
  }
  EXPECT_EQ(k.model->at("Quillon_Cat_1_body_1").require<engine::MeshRenderer>().texture, "CatMaterial/Cat/Cat_00");
  // A new coat on the head dresses the ears too.
  k.model->at("Quillon_Cat1_head_1").require<engine::MeshRenderer>().setTexture("CatMaterial/Cat/Head_01_stain");
  engine::DrawList list;
  engine::collectScene(k.tw.world(), list);
  bool earDressed = false;
  for (auto& m : list.meshes)
    if (m.object->name() == "ear_l") earDressed = m.texture == "CatMaterial/Cat/Head_01_stain";
  EXPECT_TRUE(earDressed);
}

// Every state of the kitten's animator has a pose of its own name or of its tag, so none
// falls back to standing still unless it is an idle one.
TEST(KittenModel, EveryAnimatorStateHasAPose) {
  Kitten k;
  const auto* controller = k.animator->controller();
  ASSERT_NE(controller, nullptr);
  for (const auto& layer : controller->layers())
    for (const auto& state : layer.states)
      EXPECT_TRUE(k.pose().hasPose(state.name) || k.pose().hasPose(state.tag))
          << "state \"" << state.name << "\" (tag \"" << state.tag << "\") has no pose";
}

TEST(KittenModel, StatesLookDifferent) {
  Kitten k;
  k.animator->play("idle0");
  k.tw.frames(1);
  glm::vec3 idleHead = k.drawnAt("Quillon_Cat1_head_1");
  EXPECT_FALSE(k.drawn("foam_1")) << "the bath foam shows only in the bath";
  k.animator->play("sleepidle");
  k.tw.frames(1);
  EXPECT_EQ(k.pose().poseName(), "sleepidle");
  glm::vec3 sleepHead = k.drawnAt("Quillon_Cat1_head_1");
  EXPECT_LT(sleepHead.y, idleHead.y - 0.2f) << "a sleeping kitten lays its head down";
  // The eyes turn with the head they follow.
  EXPECT_LT(k.drawnAt("box_eye_l").y, 1.1f);
  // The objects themselves never move: only the drawing is posed.
  EXPECT_FLOAT_EQ(k.model->at("Quillon_Cat1_head_1").localPosition().y, 1.22f);
}

TEST(KittenModel, HiddenPartsShowOnlyInThePosesThatNameThem) {
  testing_support::TestWorld tw;
  engine::Object& root = tw.world().createObject("Toy");
  engine::ModelPose& pose = root.add<engine::ModelPose>();
  pose.poses["idle"];
  pose.poses["bathe"]["foam"];
  pose.hidden.insert("foam");
  engine::Object& foam = tw.world().createObject("foam", &root);
  foam.add<engine::MeshRenderer>();
  // A hidden group hides the shapes inside it, as the bowl's kibble heap and its bits.
  pose.poses["bathe"]["suds"];
  pose.hidden.insert("suds");
  engine::Object& suds = tw.world().createObject("suds", &root);
  tw.world().createObject("bubble", &suds).add<engine::MeshRenderer>();
  auto drawnCount = [&] {
    engine::DrawList list;
    engine::collectScene(tw.world(), list);
    return list.meshes.size();
  };
  // No animator: the fallback pose.
  pose.fallback = "idle";
  EXPECT_EQ(pose.poseName(), "idle");
  EXPECT_EQ(drawnCount(), 0u);
  pose.fallback = "bathe";
  EXPECT_EQ(drawnCount(), 2u);
  EXPECT_EQ(pose.offsetFor("not a part", 1.0), glm::mat4(1.0f));
}

}  // namespace
