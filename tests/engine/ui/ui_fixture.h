// A world with one canvas at the reference size and helpers to build rects and to
// press the pointer, shared by the interface tests.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_layout.h"

namespace uitest {

// Writes what reached it into a shared log ("down:name", "click:name", "drag:dx,dy").
class PointerProbe : public engine::Component, public engine::PointerHandler, public engine::DragHandler {
  MP_COMPONENT(PointerProbe)
 public:
  std::vector<std::string>* log = nullptr;
  bool takeDrags = true;
  void put(const std::string& s) {
    if (log) log->push_back(s + ":" + object().name());
  }
  void onPointerDown(const engine::PointerEvent&) override { put("down"); }
  void onPointerUp(const engine::PointerEvent&) override { put("up"); }
  void onPointerClick(const engine::PointerEvent&) override { put("click"); }
  void onBeginDrag(const engine::PointerEvent& e) override {
    put("begin@" + std::to_string(static_cast<int>(e.pressPosition.x)));
  }
  void onDrag(const engine::PointerEvent& e) override {
    put("drag" + std::to_string(static_cast<int>(e.delta.x)) + "," + std::to_string(static_cast<int>(e.delta.y)));
  }
  void onEndDrag(const engine::PointerEvent&) override { put("end"); }
};

// Only drag events: a handler that leaves clicks to what it holds.
class DragOnly : public engine::Component, public engine::DragHandler {
  MP_COMPONENT(DragOnly)
 public:
  std::vector<std::string>* log = nullptr;
  void onBeginDrag(const engine::PointerEvent&) override { log->push_back("begin:" + object().name()); }
  void onDrag(const engine::PointerEvent& e) override {
    log->push_back("drag:" + object().name() + ":" + std::to_string(static_cast<int>(e.delta.x)));
  }
  void onEndDrag(const engine::PointerEvent&) override { log->push_back("end:" + object().name()); }
};

class UiTest : public ::testing::Test {
 protected:
  explicit UiTest(glm::ivec2 screen = {1920, 1080}) : world(services(screen)) {
    canvas = &world.createObject("Canvas");
    canvas->makeRect();
    canvas->add<engine::Canvas>();
    canvas->add<engine::CanvasScaler>();
  }
  static engine::WorldServices services(glm::ivec2 screen) {
    engine::WorldServices s;
    s.screenSize = screen;
    return s;
  }

  // A centred rect of the given size at an offset from its parent's centre.
  engine::Object& rect(const std::string& name, glm::vec2 pos, glm::vec2 size, engine::Object* parent = nullptr) {
    engine::Object& o = world.createObject(name, parent ? parent : canvas);
    o.makeRect();
    o.rect().anchoredPosition = pos;
    o.rect().sizeDelta = size;
    return o;
  }
  engine::Button& button(const std::string& name, glm::vec2 pos, glm::vec2 size, engine::Object* parent = nullptr) {
    engine::Object& o = rect(name, pos, size, parent);
    o.add<engine::Image>();
    return o.add<engine::Button>();
  }
  // Screen point of a canvas position (canvas centre at 960, 540 on the reference screen).
  static glm::vec2 at(glm::vec2 canvasOffset) { return glm::vec2(960, 540) + canvasOffset; }

  void frame() { world.step(1.0 / 60.0); }
  void press(glm::vec2 p) {
    world.input().pointerDown(p);
    frame();
  }
  void move(glm::vec2 p) {
    world.input().pointerMove(p);
    frame();
  }
  void release(glm::vec2 p) {
    world.input().pointerUp(p);
    frame();
  }
  void tap(glm::vec2 p) {
    press(p);
    release(p);
  }

  engine::World world;
  engine::Object* canvas = nullptr;
};

}  // namespace uitest
