// The jigsaw in the house: the pictures' cycle across openings, how a drop is judged,
// three pictures at most per opening, and the rewards.
#include <gtest/gtest.h>

#include "core/house_fixture.h"
#include "economy/show_effect.h"
#include "engine/physics/collider.h"
#include "engine/ui/graphic.h"
#include "minigames/jigsaw/jigsaw_manager.h"

namespace {

class Jigsaw : public ::testing::Test {
 protected:
  mp::JigsawManager& jigsaw() { return *mp::JigsawManager::inst; }
  engine::Object& loose() { return *jigsaw().TagPicture; }
  // Drops the loose piece with its centre at a point of the panel, as a drag would.
  void dropAt(glm::vec2 at) {
    engine::Object& piece = loose();
    piece.localPosition() = glm::vec3(at, 0.0f);
    jigsaw().PathDistance(piece);
  }
  void placeLoosePiece() { dropAt(mp::JigsawManager::slotPosition(jigsaw().TagPictureId)); }
  void completePicture() {
    for (int i = 0; i < 9; ++i) placeLoosePiece();
  }
  bool active(const char* path) { return house.tw.at(path).activeInHierarchy(); }
  std::string preview() { return jigsaw().TagJigsaw->sprite(); }

  house_test::House house;
};

TEST_F(Jigsaw, OpensOnTheDogAndGoesOnCatFishDogAcrossOpenings) {
  jigsaw().ShowJigsaw();
  EXPECT_TRUE(active("Canvas/Jigsaw"));
  EXPECT_EQ(preview(), "Jigsaw/dog");
  EXPECT_EQ(jigsaw().ShowJigsawBg->sprite(), "Jigsaw/dog_bg");
  EXPECT_EQ(loose().name(), "0");
  EXPECT_EQ(jigsaw().cur_jigsaw.size(), 8u);
  for (const char* next : {"Jigsaw/cat", "Jigsaw/fish", "Jigsaw/dog"}) {
    jigsaw().CloseJigsaw();
    jigsaw().ShowJigsaw();
    EXPECT_EQ(preview(), next);
  }
}

TEST_F(Jigsaw, AllNinePiecesComeOnceInAShuffledOrder) {
  jigsaw().ShowJigsaw();
  std::vector<int> seen{jigsaw().TagPictureId};
  for (int p : jigsaw().cur_jigsaw) seen.push_back(p);
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(Jigsaw, APieceDroppedNearestItsSlotSnapsInAndTheNextComes) {
  jigsaw().ShowJigsaw();
  engine::Object& piece = loose();
  const int id = jigsaw().TagPictureId;
  dropAt(mp::JigsawManager::slotPosition(id) + glm::vec2(30, -20));
  EXPECT_EQ(glm::vec2(piece.localPosition()), mp::JigsawManager::slotPosition(id));
  EXPECT_FALSE(piece.require<mp::UGUIDrag>().enabled());
  EXPECT_FALSE(piece.require<engine::BoxCollider2D>().enabled());
  EXPECT_FALSE(piece.at("shadow").activeSelf());
  EXPECT_EQ(jigsaw().finish_count, 1);
  EXPECT_NE(&loose(), &piece);
  EXPECT_EQ(glm::vec2(loose().localPosition()), mp::JigsawManager::kStartSpot);
}

TEST_F(Jigsaw, APieceDroppedNearestAnotherSlotOrThePreviewGoesBack) {
  jigsaw().ShowJigsaw();
  const int id = jigsaw().TagPictureId;
  const glm::vec2 preview = glm::vec2(house.tw.at("Canvas/Jigsaw/Jigsaw/white").rect().anchoredPosition);
  for (glm::vec2 at : {mp::JigsawManager::slotPosition((id + 1) % 9), preview}) {
    engine::Object& piece = loose();
    dropAt(at);
    EXPECT_EQ(&loose(), &piece) << "the same piece stays loose";
    EXPECT_EQ(glm::vec2(piece.localPosition()), mp::JigsawManager::kStartSpot);
    EXPECT_TRUE(piece.at("shadow").activeSelf());
    EXPECT_EQ(jigsaw().finish_count, 0);
  }
}

TEST_F(Jigsaw, ADropFarFromEverySlotReusesTheSlotChosenBefore) {
  jigsaw().ShowJigsaw();
  const int id = jigsaw().TagPictureId;
  // Near the own slot but for the wrong picture number: judged, not accepted.
  loose().setName("7");
  dropAt(mp::JigsawManager::slotPosition(id));
  EXPECT_EQ(jigsaw().CurPictureId, id);
  EXPECT_EQ(jigsaw().finish_count, 0);
  loose().setName("0");
  // Far from all ten: the slot chosen before stands, and it is the piece's own.
  dropAt({1500, 900});
  EXPECT_EQ(jigsaw().finish_count, 1);
}

TEST_F(Jigsaw, DroppingWhereNoDropAreaIsLeavesThePieceThere) {
  jigsaw().ShowJigsaw();
  house.tw.frames(2);
  engine::Object& piece = loose();
  house.tw.driver().drag("Canvas/Jigsaw/0/picture", -120, -60);
  house.tw.frames(3);
  EXPECT_EQ(&loose(), &piece);
  EXPECT_NE(glm::vec2(piece.localPosition()), mp::JigsawManager::kStartSpot);
  EXPECT_TRUE(piece.require<engine::BoxCollider2D>().enabled());
}

TEST_F(Jigsaw, ADraggedPieceOntoItsSlotIsPlacedByTheDropArea) {
  jigsaw().ShowJigsaw();
  house.tw.frames(2);
  engine::Object& piece = loose();
  const int id = jigsaw().TagPictureId;
  const glm::vec2 by =
      (mp::JigsawManager::slotPosition(id) - mp::JigsawManager::kStartSpot) * engine::canvasScaleFactor(piece);
  house.tw.driver().drag("Canvas/Jigsaw/0/picture", by.x, by.y);
  house.tw.frames(3);
  EXPECT_EQ(jigsaw().finish_count, 1);
  EXPECT_EQ(glm::vec2(piece.localPosition()), mp::JigsawManager::slotPosition(id));
}

TEST_F(Jigsaw, ThreePicturesAnOpeningAtMost) {
  jigsaw().ShowJigsaw();
  for (int picture = 1; picture <= 3; ++picture) {
    completePicture();
    EXPECT_EQ(jigsaw().JigsawCount, picture);
    EXPECT_TRUE(active("Canvas/Jigsaw/Jigsaw/ToNext/Finish"));
    EXPECT_EQ(active("Canvas/Jigsaw/Jigsaw/ToNext/Next"), picture < 3) << "after picture " << picture;
    if (picture < 3) jigsaw().GotOneFinish();
  }
  const std::string last = preview();
  jigsaw().GotOneFinish();
  EXPECT_EQ(preview(), last) << "a fourth picture never starts";
  EXPECT_EQ(jigsaw().JigsawCount, 3);
}

TEST_F(Jigsaw, TheRewardGrowsWithThePicturesDone) {
  const std::pair<int, mp::JigsawManager::Reward> table[] = {{1, {20, 10}}, {2, {45, 20}}, {3, {70, 30}}};
  for (auto [pictures, reward] : table) {
    const auto r = mp::JigsawManager::rewardFor(pictures);
    EXPECT_EQ(r.gold, reward.gold) << pictures;
    EXPECT_EQ(r.mood, reward.mood) << pictures;
  }
}

TEST_F(Jigsaw, FinishingPaysThroughThePopupAndClosesTheJigsaw) {
  jigsaw().ShowJigsaw();
  completePicture();
  jigsaw().GotOneFinish();
  completePicture();
  const int gold = house.prefs().getInt("cat1_coin_golds");
  house.tw.click("Canvas/Jigsaw/Jigsaw/ToNext/Finish");
  auto& popup = house.tw.at("GameData").require<mp::ShowEffect>();
  ASSERT_TRUE(popup.isShowing());
  EXPECT_EQ(popup.curcount, 45);
  EXPECT_EQ(popup.MoodCount, 20);
  EXPECT_TRUE(active("Canvas/Jigsaw"));
  EXPECT_EQ(house.prefs().getInt("cat1_coin_golds"), gold) << "paid only when the popup closes";
  popup.CloseEffect();
  house.tw.frames(2);
  EXPECT_EQ(house.prefs().getInt("cat1_coin_golds"), gold + 45);
  EXPECT_FALSE(active("Canvas/Jigsaw"));
}

}  // namespace
