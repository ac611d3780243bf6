// The jigsaw in the house: the pictures' cycle across openings, how a drop is judged,
// three pictures at most per opening, and the rewards.
#include <gtest/gtest.h>

#include "core/house_fixture.h"
#include "economy/show_effect.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_painter.h"
#include "engine/ui/graphic.h"
#include "minigames/jigsaw/jigsaw_manager.h"

namespace {

// Plays the jigsaw in a house world, from opening the panel through dropping pieces to finishing
// pictures and being paid. ShowJigsaw comes first in a test that plays, because it picks the
// picture and deals the loose piece. Most drops put that piece at a point and call the judging
// method directly, while two tests drag it through the input driver to cover the drop area as
// well. An accepted drop makes another piece the loose one, so tests keep a reference to the old
// piece or ask again for the new one.
class Jigsaw : public ::testing::Test {
 protected:
  mp::JigsawManager& jigsaw() { return *mp::JigsawManager::inst; }
  engine::Object& loose() { return *jigsaw().TagPicture; }
  // Drops the loose piece with its centre at a point of the panel, as a drag would.
  void dropAt(glm::vec2 at) {
    // Taken before the drop is judged, since judging can already make the next piece the loose
    // one.
    engine::Object& piece = loose();
    piece.localPosition() = glm::vec3(at, 0.0f);
    jigsaw().PathDistance(piece);
  }
  void placeLoosePiece() { dropAt(mp::JigsawManager::slotPosition(jigsaw().TagPictureId)); }
  void completePicture() {
    // The order is shuffled, so the slot is looked up anew for each of the nine pieces.
    for (int i = 0; i < 9; ++i) placeLoosePiece();
  }
  bool active(const char* path) { return house.tw.at(path).activeInHierarchy(); }
  std::string preview() { return jigsaw().TagJigsaw->sprite(); }

  house_test::House house;
};

// The cycle moves on with each opening, not with each finished picture: nothing is placed here,
// and still dog, cat, fish and dog follow one another. One piece lies loose and the other eight
// wait in the list.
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
  // The loose piece has already left the waiting list, so it is added back to make the full nine.
  // Sorting lets the check hold for whatever order the shuffle gave.
  std::vector<int> seen{jigsaw().TagPictureId};
  for (int p : jigsaw().cur_jigsaw) seen.push_back(p);
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(Jigsaw, APieceDroppedNearestItsSlotSnapsInAndTheNextComes) {
  jigsaw().ShowJigsaw();
  engine::Object& piece = loose();
  const int id = jigsaw().TagPictureId;
  // The drop is 30 right and 20 down, about 36 units off the slot, so the exact position checked
  // next can come from the snap alone.
  dropAt(mp::JigsawManager::slotPosition(id) + glm::vec2(30, -20));
  EXPECT_EQ(glm::vec2(piece.localPosition()), mp::JigsawManager::slotPosition(id));
  // With dragging and the collider off, a placed piece can be neither picked up again nor touch a
  // drop area.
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
  // The remainder wraps the last piece round: piece 8 is dropped on slot 0. The preview's spot is
  // judged as a place of its own, so a drop there does not fall through to the nearest slot.
  for (glm::vec2 at : {mp::JigsawManager::slotPosition((id + 1) % 9), preview}) {
    engine::Object& piece = loose();
    dropAt(at);
    EXPECT_EQ(&loose(), &piece) << "the same piece stays loose";
    EXPECT_EQ(glm::vec2(piece.localPosition()), mp::JigsawManager::kStartSpot);
    EXPECT_TRUE(piece.at("shadow").activeSelf());
    EXPECT_EQ(jigsaw().finish_count, 0);
  }
}

// The first drop is there to leave the piece's own slot remembered with nothing placed. The far
// drop picks no new slot, is judged by the remembered one and is accepted, which raises the count
// from 0 to 1.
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

// A real drag that ends outside a drop area is not judged at all: the piece neither snaps in nor
// returns to its start. Its collider stays on, so it can be dragged from there again.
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
  // Slots are in panel units and the driver drags in screen pixels, so the way is scaled: at a
  // canvas scale of 0.5, a way of 400 units becomes a drag of 200 pixels.
  const glm::vec2 by =
      (mp::JigsawManager::slotPosition(id) - mp::JigsawManager::kStartSpot) * engine::canvasScaleFactor(piece);
  house.tw.driver().drag("Canvas/Jigsaw/0/picture", by.x, by.y);
  house.tw.frames(3);
  EXPECT_EQ(jigsaw().finish_count, 1);
  EXPECT_EQ(glm::vec2(piece.localPosition()), mp::JigsawManager::slotPosition(id));
}

// A piece in its slot shows its picture on its own cell of the board and nothing past it:
// no piece reaches over the board's frame or over a neighbour. The loose piece's shadow
// falls under that cell too.
TEST_F(Jigsaw, EachPieceInItsSlotCoversItsCellAlone) {
  jigsaw().ShowJigsaw();
  const engine::Resources& res = house.tw.world().resources();
  engine::SpriteRecipeSource source;
  // Lets the painter look up sprites that a recipe refers to by name; an unknown name gives null.
  source.recipe = [&](const std::string& n) -> const nlohmann::json* {
    const engine::SpriteInfo* i = res.sprite(n);
    return i ? &i->recipe : nullptr;
  };
  // The table puts these two in their cells' middles.
  EXPECT_LT(glm::distance(jigsaw().cellOf(0).centre, mp::JigsawManager::slotPosition(0)), 1.0f);
  EXPECT_LT(glm::distance(jigsaw().cellOf(4).centre, mp::JigsawManager::slotPosition(4)), 1.0f);
  // Paints at a quarter of the size to keep 27 pictures quick, so one pixel stands for 4 panel
  // units, which the margins below are measured against.
  constexpr float kScale = 0.25f;
  for (const char* picture : {"dog", "cat", "fish"})
    for (int piece = 0; piece < 9; ++piece) {
      const std::string name = std::string("Jigsaw/") + picture + "_" + std::to_string(piece);
      const engine::SpriteInfo* info = engine::drawableSprite(res, name);
      // Stops the test here, because the painting below reads through this pointer.
      ASSERT_NE(info, nullptr) << name;
      const engine::PixelImage img = engine::paintSprite(name, info->recipe, info->size, kScale, source);
      const mp::JigsawManager::Cell cell = jigsaw().cellOf(piece);
      // The image's top left corner in the panel, its centre lying on the slot.
      const glm::vec2 slot = mp::JigsawManager::slotPosition(piece);
      // Panel y grows upwards, so the top edge lies half the height above the slot.
      const glm::vec2 corner(slot.x - info->size.x / 2, slot.y + info->size.y / 2);
      int covered = 0, past = 0;
      for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
          // Takes the middle of the pixel and turns the image's downward rows into the panel's
          // upward y. Pixel 0 lies 0.5 / 0.25 = 2 units in from the corner.
          const glm::vec2 at(corner.x + (x + 0.5f) / kScale, corner.y - (y + 0.5f) / kScale);
          // How far the point lies outside the cell on each axis, negative inside. For a cell 200
          // wide, a point 90 from the centre gives -10 and one 105 from it gives 5.
          const glm::vec2 off = glm::abs(at - cell.centre) - cell.size / 2.0f;
          const int alpha = img.rgba[(static_cast<size_t>(y) * img.width + x) * 4 + 3];
          // More than 12 units inside, three pixels, the picture has to be fully opaque. More than
          // 4 units outside, one pixel, it has to be fully clear. The band between is left
          // unjudged, so soft edges do not fail the test.
          if (off.x < -12 && off.y < -12) covered += alpha == 255;
          if (off.x > 4 || off.y > 4) past += alpha > 0;
          if (off.x < -12 && off.y < -12 && alpha != 255)
            ADD_FAILURE() << name << " leaves its cell open at " << x << "," << y;
        }
      // Guards the check for open pixels, which would pass without looking at anything if no pixel
      // fell inside the cell.
      EXPECT_GT(covered, 0) << name;
      EXPECT_EQ(past, 0) << name << " paints past its cell";
    }
  const engine::Object& shadow = loose().at("shadow");
  const mp::JigsawManager::Cell cell = jigsaw().cellOf(jigsaw().TagPictureId);
  EXPECT_EQ(shadow.rect().sizeDelta, cell.size);
  // The shadow is placed relative to its piece, whose centre stands for the slot. Its offset is
  // therefore the way from slot to cell centre, plus 10 right and 10 down.
  const glm::vec2 under = cell.centre - mp::JigsawManager::slotPosition(jigsaw().TagPictureId);
  EXPECT_LT(glm::distance(shadow.rect().anchoredPosition, under + glm::vec2(10, -10)), 0.01f);
}

// A loose piece's picture lies inside the frame of the spot where it waits, whichever piece
// it is: the clear part of a piece's frame moves its picture off the spot's middle.
TEST_F(Jigsaw, EachLoosePieceShowsInsideTheStartFrame) {
  jigsaw().ShowJigsaw();
  const engine::Object& spot = house.tw.at("Canvas/Jigsaw/Jigsaw/StartSpot");
  const glm::vec2 half = spot.rect().sizeDelta / 2.0f;
  const glm::vec2 middle = spot.rect().anchoredPosition;
  for (int piece = 0; piece < 9; ++piece) {
    const mp::JigsawManager::Cell cell = jigsaw().cellOf(piece);
    // The piece's centre waits on the start spot, and its visible part is shifted by as much as
    // the cell's centre is from the slot.
    const glm::vec2 shown = mp::JigsawManager::kStartSpot + cell.centre - mp::JigsawManager::slotPosition(piece);
    // The farthest the picture gets from the frame's middle on each axis: shifted by 15 with a
    // half width of 90 it reaches 105, which must not exceed half the frame.
    const glm::vec2 reach = glm::abs(shown - middle) + cell.size / 2.0f;
    EXPECT_LE(reach.x, half.x) << "piece " << piece;
    EXPECT_LE(reach.y, half.y) << "piece " << piece;
  }
}

// The count goes up when a picture is complete, before the next is asked for. Next is offered
// after the first and second but not after the third, and asking anyway changes neither the
// preview nor the count.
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

// Gold follows 25 x pictures - 5, which gives 20, 45 and 70, and mood is ten for each picture.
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
  // Read after both pictures are done and before Finish is pressed, so a payment made at either
  // later step would show. Two pictures are worth 45 gold and 20 mood.
  const int gold = house.prefs().getInt("cat1_coin_golds");
  house.tw.click("Canvas/Jigsaw/Jigsaw/ToNext/Finish");
  auto& popup = house.tw.at("GameData").require<mp::ShowEffect>();
  ASSERT_TRUE(popup.isShowing());
  EXPECT_EQ(popup.curcount, 45);
  EXPECT_EQ(popup.MoodCount, 20);
  EXPECT_TRUE(active("Canvas/Jigsaw"));
  EXPECT_EQ(house.prefs().getInt("cat1_coin_golds"), gold) << "paid only when the popup closes";
  // Closing the popup is what pays the gold and takes the jigsaw away; until then the panel stays
  // open behind it.
  popup.CloseEffect();
  house.tw.frames(2);
  EXPECT_EQ(house.prefs().getInt("cat1_coin_golds"), gold + 45);
  EXPECT_FALSE(active("Canvas/Jigsaw"));
}

}  // namespace
