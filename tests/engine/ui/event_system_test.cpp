// Pointer routing: the topmost raycast target takes the press, clicks need the down
// and the up on one button, drags start past the threshold, and a press the interface
// took never reaches the 3D ray.
#include <nlohmann/json.hpp>

#include "engine/core/fields.h"
#include "engine/physics/camera.h"
#include "engine/physics/physics.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

using namespace engine;
using uitest::DragOnly;
using uitest::PointerProbe;
using uitest::UiTest;

namespace {

// Adds a click record to the shared interface fixture. Buttons write their names in the order they
// are clicked, so one comparison at the end of a test shows which button took which tap and that
// no other did.
class EventSystemTest : public UiTest {
 protected:
  // Counts clicks of each named button.
  std::vector<std::string> clicked;
  // The listener copies the name, since the argument may be gone by the time of a click. It also
  // keeps the fixture pointer, so clicks are counted only while the fixture lives.
  Button& counted(const std::string& name, glm::vec2 pos, glm::vec2 size, Object* parent = nullptr) {
    Button& b = button(name, pos, size, parent);
    b.onClick.add([this, name] { clicked.push_back(name); });
    return b;
  }
};

TEST_F(EventSystemTest, TheTopmostTargetTakesTheClick) {
  // The first button covers x from -100 to 100 and the second from -50 to 150. A tap at 100
  // therefore belongs to the later one, and a tap at -80 touches just the first.
  counted("under", {0, 0}, {200, 200});
  counted("over", {50, 0}, {200, 200});  // a later sibling draws on top
  tap(at({100, 0}));
  tap(at({-80, 0}));
  EXPECT_EQ(clicked, (std::vector<std::string>{"over", "under"}));

  // Canvases stack by sorting order, whatever order they were made in.
  clicked.clear();
  Object& popup = world.createObject("Popup");
  popup.add<Canvas>().sortingOrder = 5;
  counted("dialog", {100, 0}, {100, 100}, &popup);
  // With 10 against the popup's 5 the main canvas is on top and its button is hit, although the
  // popup was made later. Back at 0 it lies below, and the same tap goes to the dialog.
  canvas->get<Canvas>()->sortingOrder = 10;
  tap(at({100, 0}));
  canvas->get<Canvas>()->sortingOrder = 0;
  tap(at({100, 0}));
  EXPECT_EQ(clicked, (std::vector<std::string>{"over", "dialog"}));
  // No button lies at this point, so the hit test returns null and not the canvas.
  EXPECT_EQ(world.events().hitTest(at({-900, 500})), nullptr);
}

TEST_F(EventSystemTest, GroupsThatBlockNothingOrAreOffAreSkipped) {
  counted("back", {0, 0}, {300, 300});
  Object& panel = rect("panel", {0, 0}, {300, 300});
  CanvasGroup& g = panel.add<CanvasGroup>();
  counted("front", {0, 0}, {100, 100}, &panel);
  Object& label = rect("label", {0, 0}, {300, 300});
  // The label is the last sibling and covers both buttons, yet it must not stop any of the six
  // taps that follow.
  label.add<Text>().setText("over everything, but texts let the pointer through");

  tap(at({0, 0}));
  g.blocksRaycasts = false;
  tap(at({0, 0}));
  g.blocksRaycasts = true;
  // A button in a group that is not interactable does not swallow the tap; it goes through to the
  // button behind.
  g.interactable = false;
  tap(at({0, 0}));
  g.interactable = true;
  panel.setActive(false);
  tap(at({0, 0}));
  // An inner canvas is part of its outer one, and takes nothing while switched off.
  panel.setActive(true);
  // The nested canvas changes nothing for the front button while it is on. Switching it off takes
  // its children out of the hit test, so the last tap reaches the back button.
  Canvas& inner = panel.add<Canvas>();
  tap(at({0, 0}));
  inner.setEnabled(false);
  tap(at({0, 0}));
  EXPECT_EQ(clicked, (std::vector<std::string>{"front", "back", "back", "back", "front", "back"}));
}

TEST_F(EventSystemTest, AClickNeedsDownAndUpOnTheSameInteractableButton) {
  Button& a = counted("a", {-200, 0}, {100, 100});
  counted("b", {200, 0}, {100, 100});
  press(at({-200, 0}));
  EXPECT_TRUE(a.isPressed());
  // The pointer leaves the first button while held and is released over the second. Neither has
  // both halves of a click, and the first must also drop its pressed state.
  move(at({200, 0}));
  release(at({200, 0}));
  EXPECT_TRUE(clicked.empty());
  EXPECT_FALSE(a.isPressed());

  a.interactable = false;
  tap(at({-200, 0}));
  EXPECT_TRUE(clicked.empty());
  EXPECT_EQ(a.tint(), a.disabledColor);

  // Down and up fed before the same frame still click.
  a.interactable = true;
  // Both events are queued before one frame runs. A quick tap like this must not be lost because
  // the pointer is already up when the frame looks at it.
  world.input().pointerDown(at({-200, 0}));
  world.input().pointerUp(at({-200, 0}));
  frame();
  EXPECT_EQ(clicked, std::vector<std::string>{"a"});
}

TEST_F(EventSystemTest, SceneListenersCallOperationsOfNamedObjects) {
  // Offers one operation that takes text. It binds the operation in its constructor, so it can be
  // called as soon as the component is added.
  struct Shop : Component {
    const char* typeName() const override { return "Shop"; }
    std::vector<std::string> opened;
    Shop() {
      bindWithArgument("OpenShop", [this](const std::string& a) { opened.push_back(a); });
    }
  };
  Object& data = world.createObject("GameData");
  Shop& shop = data.add<Shop>();

  Object& o = rect("shopButton", {0, 0}, {100, 100});
  o.add<Image>();
  // The second listener names an object that does not exist. Configuring still succeeds; the
  // problem is reported when the button is clicked.
  nlohmann::json entry = {{"type", "Button"},
                          {"onClick",
                           {{{"target", "GameData"}, {"operation", "OpenShop"}, {"argument", "food"}},
                            {{"target", "Nowhere"}, {"operation", "OpenShop"}}}}};
  auto b = std::make_unique<Button>();
  Fields fields(entry, "test: shopButton: Button");
  b->configure(fields);
  fields.checkAllRead();
  // Taken before the pointer is moved into attach, which leaves b empty. The object owns the
  // button from then on and this reference stays usable.
  Button& button = *b;
  o.attach(std::move(b));
  int codeClicks = 0;
  button.onClick.add([&] { ++codeClicks; });

  tap(at({0, 0}));
  EXPECT_EQ(shop.opened, std::vector<std::string>{"food"});
  // The listener that found no target must not keep the listeners added in code from running.
  EXPECT_EQ(codeClicks, 1);
  ASSERT_EQ(world.errors().size(), 1u);
  EXPECT_NE(world.errors()[0].find("Nowhere"), std::string::npos);
  EXPECT_NE(world.errors()[0].find("shopButton"), std::string::npos);

  nlohmann::json bad = {{"type", "Button"}, {"onClick", {{{"target", "GameData"}}}}};
  Button other;
  // A listener without an operation is refused while configuring, unlike one whose target is
  // missing.
  EXPECT_THROW(other.configure(Fields(bad, "test")), EngineError);
}

TEST_F(EventSystemTest, DragsStartPastTheThresholdAndGoToTheNearestHandler) {
  std::vector<std::string> log;
  Object& carousel = rect("carousel", {0, 0}, {600, 300});
  carousel.add<Image>();
  carousel.add<PointerProbe>().log = &log;
  // It lies on top and takes the press, but it cannot handle pointer events, so they go up to the
  // carousel.
  rect("picture", {0, 0}, {100, 100}, &carousel).add<Image>();  // no handler of its own

  // A small wobble is still a click.
  press(at({0, 0}));
  move(at({3, 0}));
  release(at({3, 0}));
  EXPECT_EQ(log, (std::vector<std::string>{"down:carousel", "up:carousel", "click:carousel"}));

  log.clear();
  press(at({0, 0}));
  move(at({20, 0}));
  move(at({20, 0}));  // no movement: no drag event
  move(at({50, 10}));
  release(at({50, 10}));
  // The drag begins at 960, the x of the press, and not where the threshold was passed, so the
  // first step of 20 is reported in full. The second is 30, 10. Because the carousel took both the
  // press and the drag, it still gets its click, and that comes before the end of the drag.
  EXPECT_EQ(log, (std::vector<std::string>{"down:carousel", "begin@960:carousel", "drag20,0:carousel",
                                           "drag30,10:carousel", "up:carousel", "click:carousel", "end:carousel"}));
}

// A carousel entry switches its button off while it is dragged, so a drag is no tap.
class EntryDrag : public Component, public DragHandler {
 public:
  const char* typeName() const override { return "EntryDrag"; }
  // The button stays off until the drag ends. The click is decided before that, so the button is
  // still off when it would be clicked, and it is ready again for the next tap.
  void onBeginDrag(const PointerEvent&) override { object().get<Button>()->setEnabled(false); }
  void onEndDrag(const PointerEvent&) override { object().get<Button>()->setEnabled(true); }
};

TEST_F(EventSystemTest, AButtonSwitchedOffForTheDragIsNotClickedWhenItEnds) {
  Button& entry = counted("cat_0", {0, 0}, {200, 200});
  entry.object().add<EntryDrag>();
  press(at({0, 0}));
  move(at({40, 0}));
  release(at({40, 0}));
  EXPECT_TRUE(clicked.empty());
  EXPECT_TRUE(entry.enabled());
  tap(at({0, 0}));
  EXPECT_EQ(clicked, std::vector<std::string>{"cat_0"});
}

TEST_F(EventSystemTest, ADragTakenByAScrollViewIsNoClick) {
  std::vector<std::string> log;
  Object& view = rect("view", {0, 0}, {400, 400});
  view.add<Image>();
  // The drag handler sits on the view and the button on its child. Once the pointer has moved 40
  // the view takes over, and the button loses the click it would have had.
  view.add<DragOnly>().log = &log;
  counted("item", {0, 0}, {100, 100}, &view);

  tap(at({0, 0}));
  EXPECT_EQ(clicked, std::vector<std::string>{"item"});
  press(at({0, 0}));
  move(at({0, 40}));
  release(at({0, 40}));
  EXPECT_EQ(clicked, std::vector<std::string>{"item"});
  EXPECT_EQ(log, (std::vector<std::string>{"begin:view", "drag:view:0", "end:view"}));
}

TEST_F(EventSystemTest, AButtonDestroyedWhileHeldIsForgotten) {
  Button& b = counted("b", {0, 0}, {100, 100});
  press(at({0, 0}));
  b.object().destroy();
  // Lets the world finish the destruction while the pointer is still down, so the release arrives
  // when the pressed button no longer exists.
  frame();
  release(at({0, 0}));
  EXPECT_TRUE(clicked.empty());
  EXPECT_EQ(world.events().pressedObject(), nullptr);
}

// The way the kitten's controller reads taps: the pointer went down this frame, the
// interface did not take it, then a ray from the main camera.
class RoomTaps : public Component {
 public:
  const char* typeName() const override { return "RoomTaps"; }
  std::vector<std::string> hits;
  // Relies on the interface having handled the press before components update. Otherwise
  // pointerOverInterface would not yet be true in the frame of the press.
  void update() override {
    Input& in = world().input();
    if (!in.pointerWentDown() || in.pointerOverInterface()) return;
    Camera* cam = Camera::main(world());
    if (auto hit = world().physics().raycast(cam->screenPointToRay(in.pointerPosition())))
      hits.push_back(hit->object->name());
  }
};

TEST_F(EventSystemTest, ATapOnTheInterfaceDoesNotReachTheRooms) {
  Object& cam = world.createObject("Main Camera");
  cam.add<Camera>();
  Object& sofa = world.createObject("sofa");
  // The box is 10 in front of the camera and 20 wide, so the rays of both taps meet it. What
  // separates the two taps is the button alone.
  sofa.localPosition() = glm::vec3(0, 0, 10);
  sofa.add<BoxCollider>().size = glm::vec3(20, 20, 1);
  RoomTaps& taps = world.createObject("GameData").add<RoomTaps>();
  counted("eat", {0, 0}, {100, 100});
  frame();

  tap(at({0, 0}));
  EXPECT_EQ(clicked, std::vector<std::string>{"eat"});
  EXPECT_TRUE(taps.hits.empty());
  tap(at({300, 0}));
  EXPECT_EQ(taps.hits, std::vector<std::string>{"sofa"});
  // The mark left by the first tap must not stick, or later taps on the room would be ignored.
  EXPECT_FALSE(world.input().pointerOverInterface());

  // The physics' own pointer query follows the same rule.
  world.input().pointerDown(at({0, 0}));
  frame();
  EXPECT_FALSE(world.physics().raycastPointer());
  world.input().pointerUp(at({0, 0}));
  frame();
  world.input().pointerDown(at({300, 0}));
  frame();
  ASSERT_TRUE(world.physics().raycastPointer());
  EXPECT_EQ(world.physics().raycastPointer()->object->name(), "sofa");
}

}  // namespace
