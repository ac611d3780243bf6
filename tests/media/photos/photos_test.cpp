// Photos in the house: the picture written as a real PNG under the next number, the photo
// panel, a folder that cannot be written, sharing with its badge, the saved message, and
// the rate prompt that waits for the return panel.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/host/host_activity.h"
#include "engine/physics/camera.h"
#include "engine/render/png_file.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "media/photos/photo_share.h"
#include "support/test_house.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TestHouse;

class PhotosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "mp-photos-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  void TearDown() override {
    house.reset();
    fs::remove_all(dir);
  }
  // The house, on a store that outlives it (a restart keeps the saved game).
  void open(const std::string& language = "Chinese", glm::ivec2 screen = {1920, 1080}) {
    house.reset();
    testing_support::TestWorldOptions o;
    o.prefs = &store;
    o.language = language;
    o.screen = screen;
    house = std::make_unique<TestHouse>(testing_support::SavedGame{}, o, [this](TestHouse& h) {
      h.tw.platform().folder = dir;
      renderer = std::make_unique<engine::NullRenderer>(h.tw.world());
      h.tw.world().setRenderer(renderer.get());
    });
  }
  mp::PhotoShare& photos() { return house->tw.at("GameData").require<mp::PhotoShare>(); }
  // The camera button, once the photo panel of the last one is closed.
  void takePhoto() {
    if (active("Canvas/Photo")) house->tw.click("Canvas/Photo/close");
    house->tw.frames(1);
    house->tw.click("Canvas/MainUI/cointool/photo");
    house->tw.frames(2);
  }
  // The host calls of one method since the last look, with their first argument.
  std::vector<std::string> calls(const std::string& method) {
    std::vector<std::string> out;
    for (const auto& c : house->tw.host().takeCalls())
      if (c.method == method) out.push_back(c.args.empty() ? "" : c.args[0]);
    return out;
  }
  bool active(const std::string& path) { return house->tw.at(path).activeInHierarchy(); }
  std::string dialogText() { return house->tw.at("Canvas/TextHint/TextHint/boxtext").require<engine::Text>().text(); }

  fs::path dir;
  engine::MemoryPrefsStore store;
  std::unique_ptr<engine::NullRenderer> renderer;
  std::unique_ptr<TestHouse> house;
};

TEST_F(PhotosTest, PhotosAreNumberedPngFilesAcrossLaunchesAndGoToTheAlbum) {
  open();
  EXPECT_EQ(store.getInt("cat1_photo_id"), 0);
  EXPECT_TRUE(store.hasKey("cat1_photo_id"));
  house->tw.host().takeCalls();
  takePhoto();
  const fs::path first = dir / "Screenshots" / "CatPhoto1.jpg";
  ASSERT_TRUE(fs::exists(first));
  const engine::PixelImage picture = engine::readPng(first);
  EXPECT_EQ(picture.width, 1920);
  EXPECT_EQ(picture.height, 1080);
  EXPECT_EQ(store.getInt("cat1_photo_id"), 1);
  EXPECT_EQ(calls("flushCameraEnviroment"),
            (std::vector<std::string>{(dir / "Screenshots").string() + "//CatPhoto1.jpg"}));
  // The panel shows the picture, with the share reward's badge, and the second camera rests.
  EXPECT_TRUE(active("Canvas/Photo"));
  EXPECT_EQ(house->tw.at("Canvas/Photo/frame/showphoto").require<engine::RawImage>().pixels(), photos().Picturebyte);
  EXPECT_TRUE(active("Canvas/Photo/reward"));
  EXPECT_FALSE(house->tw.at("PhotoCamera").activeSelf());
  // It covers the rooms' buttons and the fitting room, and the dialogs cover it.
  const int card = house->tw.at("Canvas/Photo").siblingIndex();
  for (const char* below : {"Canvas/Fitting Room", "Canvas/sleeproom", "Canvas/playroom"})
    EXPECT_LT(house->tw.at(below).siblingIndex(), card) << below;
  for (const char* above : {"Canvas/TextHint", "Canvas/LevelUp"})
    EXPECT_GT(house->tw.at(above).siblingIndex(), card) << above;

  takePhoto();
  EXPECT_TRUE(fs::exists(dir / "Screenshots" / "CatPhoto2.jpg"));
  // Saving the same picture again asks the album once more and writes no third file.
  house->tw.host().takeCalls();
  house->tw.click("Canvas/Photo/save_btn");
  house->tw.frames(1);
  EXPECT_EQ(calls("flushCameraEnviroment"),
            (std::vector<std::string>{(dir / "Screenshots").string() + "//CatPhoto2.jpg"}));
  EXPECT_FALSE(fs::exists(dir / "Screenshots" / "CatPhoto3.jpg"));
  house->tw.click("Canvas/Photo/close");
  house->tw.frames(1);
  EXPECT_FALSE(active("Canvas/Photo"));

  open();  // the next launch goes on counting
  takePhoto();
  EXPECT_TRUE(fs::exists(dir / "Screenshots" / "CatPhoto3.jpg"));
  EXPECT_EQ(store.getInt("cat1_photo_id"), 3);
}

TEST_F(PhotosTest, APhotoThatCannotBeWrittenSaysSoAndLosesNothing) {
  open("English");
  takePhoto();
  ASSERT_EQ(store.getInt("cat1_photo_id"), 1);
  // Something stands where the next photo would go: a folder of that name.
  fs::create_directories(dir / "Screenshots" / "CatPhoto2.jpg" / "in the way");
  house->tw.host().takeCalls();
  takePhoto();
  EXPECT_EQ(store.getInt("cat1_photo_id"), 1);
  EXPECT_TRUE(calls("flushCameraEnviroment").empty());
  EXPECT_TRUE(active("Canvas/TextHint"));
  EXPECT_NE(dialogText().find("could not be saved"), std::string::npos) << dialogText();
  EXPECT_TRUE(fs::exists(dir / "Screenshots" / "CatPhoto2.jpg" / "in the way"));
  EXPECT_NO_THROW(engine::readPng(dir / "Screenshots" / "CatPhoto1.jpg"));
  // The picture is still on the panel: once the way is clear, Save keeps it.
  fs::remove_all(dir / "Screenshots" / "CatPhoto2.jpg");
  house->tw.click("Canvas/TextHint/TextHint/OKBtn/OKBtn_e");
  house->tw.frames(1);
  house->tw.click("Canvas/Photo/save_btn_e");
  house->tw.frames(1);
  EXPECT_EQ(store.getInt("cat1_photo_id"), 2);
  EXPECT_NO_THROW(engine::readPng(dir / "Screenshots" / "CatPhoto2.jpg"));
}

// The card shows the photo in its own shape: a 4:3 or a 21:9 window's photo is neither
// squeezed nor stretched into the 16:9 place, and the frame stays close round it.
TEST_F(PhotosTest, TheCardShowsThePhotoInItsOwnShape) {
  for (glm::ivec2 screen : {glm::ivec2{1600, 1200}, {1920, 1080}, {2560, 1080}}) {
    const std::string shape = std::to_string(screen.x) + "x" + std::to_string(screen.y);
    open("Chinese", screen);
    engine::Object& picture = house->tw.at("Canvas/Photo/frame/showphoto");
    const glm::vec2 box = picture.rect().sizeDelta;
    const glm::vec2 border = house->tw.at("Canvas/Photo/frame").rect().sizeDelta - box;
    takePhoto();
    const glm::vec2 shown = picture.rect().sizeDelta;
    EXPECT_NEAR(shown.x / shown.y, float(screen.x) / float(screen.y), 0.01f) << shape;
    EXPECT_LE(shown.x, box.x + 0.01f) << shape;
    EXPECT_LE(shown.y, box.y + 0.01f) << shape;
    EXPECT_TRUE(std::abs(shown.x - box.x) < 0.01f || std::abs(shown.y - box.y) < 0.01f) << shape << " uses its room";
    const glm::vec2 frame = house->tw.at("Canvas/Photo/frame").rect().sizeDelta;
    EXPECT_LT(glm::distance(frame, shown + border), 0.01f) << shape;
    // The photo sees as much of the room as the window does, on a narrow window too.
    const float aspect = float(screen.x) / float(screen.y);
    EXPECT_FLOAT_EQ(photos().photocamera->require<engine::Camera>().verticalFieldOfView(aspect),
                    photos().maincamera->require<engine::Camera>().verticalFieldOfView(aspect))
        << shape;
  }
}

TEST_F(PhotosTest, SharingNamesTheLastPhotoAndTheFirstSharePaysOnce) {
  open();
  house->tw.host().takeCalls();
  house->root().Share();  // before any photo: number 0, a file that does not exist
  EXPECT_EQ(calls("share"), (std::vector<std::string>{(dir / "Screenshots").string() + "//CatPhoto0.jpg"}));
  takePhoto();
  house->tw.click("Canvas/Photo/share_btn");
  house->tw.frames(1);
  EXPECT_EQ(calls("share"), (std::vector<std::string>{(dir / "Screenshots").string() + "//CatPhoto1.jpg"}));
  house->tw.world().postMessage("AndroidCallBack", "ShareCallBack");
  house->tw.wait(1.2);
  EXPECT_EQ(store.getInt("cat1_share_reward"), 1);
  // The badge that promised the reward goes as it is paid, on the panel still open.
  EXPECT_FALSE(house->tw.at("Canvas/Photo/reward").activeSelf());
}

TEST_F(PhotosTest, TheSavedMessageSaysWhereTheHostPutThePhoto) {
  open("English");
  house->tw.world().postMessage("AndroidCallBack", "SyncPhotoCallback",
                                "/home/kid/Pictures/Meadow Purrs/CatPhoto1.jpg");
  house->tw.frames(1);
  EXPECT_EQ(
      dialogText(),
      "Succeeded! The created picture has been added into your Photos Album!\nSaved in: /home/kid/Pictures/Meadow "
      "Purrs/CatPhoto1.jpg");
}

TEST_F(PhotosTest, TheRatePromptWaitsForTheReturnPanelAndItsButtonsGoThroughTheHost) {
  open();
  house->stillRates();
  house->tw.wait(359.0);
  EXPECT_FALSE(active("Canvas/Rate"));
  // The special offer prompt of three minutes in waits for a tap; it has had its turn.
  house->tw.at("Canvas/SpecialOffer").setActive(false);
  house->root().ShowLittleGameReturn();
  house->tw.wait(2.0);
  EXPECT_FALSE(active("Canvas/Rate"));
  EXPECT_TRUE(house->root().FinishRateShow());  // still due
  house->tw.at("Canvas/ReturnTT").setActive(false);
  house->tw.frames(2);
  EXPECT_TRUE(active("Canvas/Rate"));
  EXPECT_FALSE(house->root().FinishRateShow());
  EXPECT_FALSE(house->root().IsBannerAD());
  house->tw.host().takeCalls();
  house->tw.click("Canvas/Rate/butten/YES");
  house->tw.frames(1);
  EXPECT_EQ(calls("comment").size(), 1u);
  EXPECT_FALSE(active("Canvas/Rate"));
  EXPECT_TRUE(house->root().IsBannerAD());
  // Once shown it is not offered again in this visit.
  house->tw.wait(400.0);
  EXPECT_FALSE(active("Canvas/Rate"));
  house->root().FaceBookNo();
  house->tw.frames(1);
  EXPECT_EQ(dialogText(), "没有数据！");
}

}  // namespace
