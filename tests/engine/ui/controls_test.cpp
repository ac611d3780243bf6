// Images, sliders and scroll views, and the interface components read from a scene file.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/fields.h"
#include "engine/core/scene_file.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

// A content folder with one sprite manifest.
std::filesystem::path spriteContent() {
  // Writes the manifest and returns the folder to use as the content directory. Calling it again
  // is fine: existing folders are kept and the manifest is replaced.
  auto dir = std::filesystem::path(MP_BINARY_DIR) / "engine_ui_content";
  std::filesystem::create_directories(dir / "sprites");
  // The tests run side by side, each in its own process: a half-written manifest must
  // never be read, so each writes its own copy and swaps it in whole.
  auto part = dir / "sprites" / ("test.json." + std::to_string(::getpid()));
  // The stream is a temporary, so it is flushed and closed at the end of this statement. The
  // rename below relies on that, as it moves a file that must already be complete.
  std::ofstream(part) << R"({ "State/red": { "size": [64, 32] } })";
  std::filesystem::rename(part, dir / "sprites" / "test.json");
  return dir;
}

// Gives a test a world with the sprite manifest and one canvas; rect adds interface objects below
// it. Tests then set controls directly or feed pointer input and call frame to have it processed.
class ControlsTest : public ::testing::Test {
 protected:
  ControlsTest() : world(services()) {
    canvas = &world.createObject("Canvas");
    canvas->add<Canvas>();
  }
  // Static because the constructor needs the result to build world, before the fixture's members
  // exist.
  static WorldServices services() {
    WorldServices s;
    s.contentDir = spriteContent();
    return s;
  }
  // Without a parent the object goes directly under the canvas. No position is set, so it sits in
  // the canvas centre, which the pointer tests address as 960, 540.
  Object& rect(const std::string& name, glm::vec2 size, Object* parent = nullptr) {
    Object& o = world.createObject(name, parent ? parent : canvas);
    o.makeRect();
    o.rect().sizeDelta = size;
    return o;
  }
  void frame() { world.step(1.0 / 60.0); }
  World world;
  Object* canvas;
};

TEST_F(ControlsTest, NativeSizeComesFromTheSpriteManifest) {
  Object& o = rect("icon", {10, 10});
  // Stretches the anchors first. With apart anchors sizeDelta is relative to the parent, so the
  // native size is right only if setNativeSize also brings them together.
  o.rect().anchorMax = glm::vec2(1.0f);
  Image& img = o.add<Image>();
  img.setSprite("State/red");
  img.setNativeSize();
  EXPECT_EQ(o.rect().sizeDelta, glm::vec2(64, 32));
  EXPECT_EQ(o.rect().anchorMax, o.rect().anchorMin);
  EXPECT_TRUE(world.errors().empty());

  // An unknown sprite must leave the 64 by 32 from the last known one. Both calls are repeated to
  // show that a name already reported is not reported again.
  img.setSprite("Props/prop_404");
  img.setNativeSize();
  img.setSprite("Props/prop_404");
  img.setNativeSize();
  EXPECT_EQ(img.sprite(), "Props/prop_404");  // kept, so a stand-in is drawn
  EXPECT_EQ(o.rect().sizeDelta, glm::vec2(64, 32));
  ASSERT_EQ(world.errors().size(), 2u);  // once when set, once for the size, not every time
  for (auto& e : world.errors()) {
    EXPECT_NE(e.find("Canvas/icon"), std::string::npos) << e;
    EXPECT_NE(e.find("Props/prop_404"), std::string::npos) << e;
  }
  // Values set from code are clamped to the range 0 to 1; the same field in a scene file is
  // rejected when it is out of range.
  img.setFillAmount(1.5f);
  EXPECT_EQ(img.fillAmount(), 1.0f);
  img.setFillAmount(-1.0f);
  EXPECT_EQ(img.fillAmount(), 0.0f);
}

TEST_F(ControlsTest, SceneFilesConfigureTheInterface) {
  nlohmann::json scene = R"({ "name": "Menu", "rect": {}, "components": [
      { "type": "Canvas", "sortingOrder": 3 },
      { "type": "CanvasScaler", "matchWidthOrHeight": 1 },
      { "type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false } ],
    "children": [
      { "name": "bar", "rect": { "size": [300, 20] }, "components": [
          { "type": "Image", "sprite": "State/red", "color": "#ff000080", "imageType": "filled",
            "fillMethod": "radial", "fillAmount": 0.25, "fillOrigin": 2 } ] },
      { "name": "label", "rect": {}, "components": [
          { "type": "Text", "text": "猫", "fontSize": 30, "alignment": "MiddleCenter", "bold": true } ] },
      { "name": "load", "rect": {}, "components": [
          { "type": "Slider", "value": 0.5, "fillRect": "fill" } ],
        "children": [ { "name": "fill", "rect": {} } ] },
      { "name": "play", "rect": {}, "components": [
          { "type": "Button", "targetGraphic": "icon", "interactable": false,
            "onClick": [ { "target": "GameData", "operation": "GoToPlay" } ] } ],
        "children": [ { "name": "icon", "rect": {}, "components": [ { "type": "Image" } ] } ] } ] })"_json;
  // buildObject makes the whole tree from the JSON, and adopt hands it to the world, which owns it
  // from then on.
  Object& menu = world.adopt(buildObject(world, scene, "menu.json", ""));
  EXPECT_EQ(menu.get<Canvas>()->sortingOrder, 3);
  EXPECT_EQ(menu.get<CanvasScaler>()->matchWidthOrHeight, 1.0f);
  EXPECT_FALSE(menu.get<CanvasGroup>()->blocksRaycasts);
  Image& bar = *menu.at("bar").get<Image>();
  EXPECT_EQ(bar.type, Image::Type::Filled);
  EXPECT_EQ(bar.fillMethod, Image::FillMethod::Radial);
  EXPECT_EQ(bar.fillAmount(), 0.25f);
  // The last two hex digits are the alpha: 80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(bar.color.a, 128 / 255.0f, 1e-6f);
  Text& label = *menu.at("label").get<Text>();
  EXPECT_EQ(label.text(), "猫");
  EXPECT_EQ(label.alignment, Text::Alignment::MiddleCenter);
  // The slider names its fill by a child that comes later in the file, so the reference is
  // resolved after the children exist. Its value of 0.5 then sets the right anchor.
  EXPECT_EQ(menu.at("load/fill").rect().anchorMax.x, 0.5f);
  Button& play = *menu.at("play").get<Button>();
  // The file gives the name of an object, and the button ends up with that object's Image.
  EXPECT_EQ(play.targetGraphic(), menu.at("play/icon").get<Image>());
  EXPECT_FALSE(play.interactable);
  // The listener is kept by name. This world has no GameData, and still no error is logged, so the
  // target is not looked up while loading.
  ASSERT_EQ(play.sceneListeners.size(), 1u);
  EXPECT_EQ(play.sceneListeners[0].operation, "GoToPlay");
  EXPECT_TRUE(world.errors().empty());

  // A component with one wrong field and the name the error must mention. The last row has a
  // misspelled field, which must be refused rather than ignored, since otherwise the setting would
  // be lost without a word.
  struct Bad {
    const char* component;
    const char* field;
  } bad[] = {
      {R"({ "type": "Image", "fillAmount": 2 })", "fillAmount"},
      {R"({ "type": "Image", "imageType": "tiled" })", "imageType"},
      {R"({ "type": "Text", "alignment": "Centre" })", "alignment"},
      {R"({ "type": "CanvasScaler", "matchWidthOrHeight": 1.5 })", "matchWidthOrHeight"},
      {R"({ "type": "Slider", "value": 2 })", "value"},
      {R"({ "type": "Button", "onClick": "OpenShop" })", "onClick"},
      {R"({ "type": "Image", "spirte": "State/red" })", "spirte"},
  };
  for (const Bad& b : bad) {
    // Wraps the component in the smallest object that can hold it. Built under the parent path
    // Menu with the name x, it has to appear in the error as Menu/x.
    nlohmann::json entry = {{"name", "x"},
                            {"rect", nlohmann::json::object()},
                            {"components", nlohmann::json::array({nlohmann::json::parse(b.component)})}};
    try {
      buildObject(world, entry, "menu.json", "Menu");
      ADD_FAILURE() << b.component << " was accepted";
    } catch (const EngineError& e) {
      EXPECT_NE(std::string(e.what()).find(b.field), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("Menu/x"), std::string::npos) << e.what();
    }
  }
}

TEST_F(ControlsTest, SliderKeepsItsValueInRangeAndReportsChanges) {
  Object& o = rect("slider", {400, 20});
  Object& fill = rect("fill", {0, 0}, &o);
  Slider& s = o.add<Slider>();
  s.setFillRect(&fill);
  // Three calls give two reports: the repeated 0.7 changes nothing, and 3 is clamped to the
  // default maximum of 1.
  std::vector<float> heard;
  s.onValueChanged.add([&](float v) { heard.push_back(v); });
  s.setValue(0.7f);
  s.setValue(0.7f);
  s.setValue(3.0f);
  EXPECT_EQ(heard, (std::vector<float>{0.7f, 1.0f}));
  EXPECT_EQ(fill.rect().anchorMax.x, 1.0f);

  s.minValue = 0;
  s.maxValue = 10;
  s.wholeNumbers = true;
  // 0.34 of the range 0 to 10 is 3.4, rounded to 3. The fill follows the rounded value, 3 / 10 =
  // 0.3, not the 0.34 passed in.
  s.setNormalizedValue(0.34f);
  EXPECT_EQ(s.value(), 3.0f);
  EXPECT_NEAR(fill.rect().anchorMax.x, 0.3f, 1e-6f);

  // Pressing along the slider sets it; a non-interactable one stays.
  world.input().pointerDown({960 + 100, 540});
  frame();
  world.input().pointerUp({960 + 100, 540});
  frame();
  EXPECT_EQ(s.value(), 8.0f);
  s.interactable = false;
  // This is the left end, which would set 0 if the slider still listened.
  world.input().pointerDown({960 - 200, 540});
  frame();
  EXPECT_EQ(s.value(), 8.0f);
}

TEST_F(ControlsTest, ScrollViewsMoveTheirContentWithinTheViewport) {
  Object& view = rect("view", {400, 300});
  view.add<Image>();
  Object& viewport = rect("Viewport", {0, 0}, &view);
  // Spreads the viewport over the whole view; with a size of 0 by 0 it takes the view's 400 by
  // 300.
  viewport.rect().anchorMin = glm::vec2(0.0f);
  viewport.rect().anchorMax = glm::vec2(1.0f);
  viewport.add<RectMask2D>();
  Object& content = rect("Content", {1200, 300}, &viewport);
  ScrollRect& s = view.add<ScrollRect>();
  s.setContent(&content);
  s.setViewport(&viewport);
  s.vertical = false;
  // The content is 1200 wide in a 400 wide viewport, so it can travel 800. Centred, it has 400
  // hidden on either side, which is position 0.5.
  EXPECT_NEAR(s.normalizedPosition().x, 0.5f, 1e-5f);

  // Position 0 lines up the left edges and position 1 the right edges.
  s.setHorizontalNormalizedPosition(0.0f);
  EXPECT_NEAR(screenRect(content).min.x, screenRect(viewport).min.x, 1e-3f);
  s.setNormalizedPosition({1.0f, 0.0f});
  EXPECT_NEAR(screenRect(content).max.x, screenRect(viewport).max.x, 1e-3f);

  // Dragging right by 200 pixels from the right end shows a quarter less.
  glm::vec2 p(960, 540);
  world.input().pointerDown(p);
  frame();
  // Four steps of 50 add up to 200 of the 800 pixels of travel, so the position falls by 0.25 from
  // 1 to 0.75. The distance needed to start the drag counts too. The steps also go down by 30 to
  // show that the switched-off axis ignores them.
  for (int i = 1; i <= 4; ++i) {
    world.input().pointerMove(p + glm::vec2(50.0f * i, 30.0f * i));
    frame();
  }
  world.input().pointerUp(p + glm::vec2(200, 120));
  frame();
  EXPECT_NEAR(s.normalizedPosition().x, 0.75f, 1e-4f);
  EXPECT_EQ(screenRect(content).min.y, screenRect(viewport).min.y);  // vertical is off

  // Dragging far past the left end stops at it.
  world.input().pointerDown(p);
  frame();
  world.input().pointerMove(p + glm::vec2(5000, 0));
  frame();
  world.input().pointerUp(p + glm::vec2(5000, 0));
  frame();
  EXPECT_NEAR(s.normalizedPosition().x, 0.0f, 1e-5f);
  // The viewport clips the content for the renderer and the pointer.
  auto clip = clipRect(content);
  // The clip comes back as an optional value, so it is checked before use. Its size is the
  // viewport's 400 by 300 and not the content's 1200.
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->size(), glm::vec2(400, 300));
}

// Controls keep pointers to objects they do not own. Once such an object is destroyed, the pointer
// has to become null and the control must go on working without it.
TEST_F(ControlsTest, ControlsLetGoOfObjectsThatAreDestroyed) {
  Object& view = rect("view", {400, 300});
  view.add<Image>();
  Object& content = rect("Content", {1200, 300}, &view);
  ScrollRect& scroll = view.add<ScrollRect>();
  scroll.setContent(&content);
  Object& slider = rect("slider", {400, 20});
  Object& fill = rect("fill", {0, 0}, &slider);
  Slider& s = slider.add<Slider>();
  s.setFillRect(&fill);
  Object& icon = rect("icon", {10, 10}, &slider);
  Button& b = slider.add<Button>();
  b.setTargetGraphic(&icon.add<Image>());

  content.destroy();
  fill.destroy();
  icon.destroy();
  frame();
  EXPECT_EQ(scroll.content(), nullptr);
  EXPECT_EQ(s.fillRect(), nullptr);
  EXPECT_EQ(b.targetGraphic(), nullptr);
  // A slider without a fill still accepts a value, and a scroll view without content reports
  // position 0, 0.
  s.setValue(0.5f);
  EXPECT_EQ(scroll.normalizedPosition(), glm::vec2(0.0f));
  // Presses, drags by 100 pixels and releases over the controls that have lost their parts, so the
  // pointer handling runs through the missing pointers as well.
  world.input().pointerDown({960, 540});
  frame();
  world.input().pointerMove({1060, 540});
  frame();
  world.input().pointerUp({1060, 540});
  frame();
  // A scroll view that goes itself is forgotten as well.
  view.destroy();
  frame();
  // One more destruction after the view has gone; nothing may still try to tell the old scroll
  // view about it.
  Object& other = rect("other", {10, 10});
  other.destroy();
  frame();
}

}  // namespace
