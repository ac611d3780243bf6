// A world for headless tests: memory store (or a given one), recording host, manual
// clock at a fixed local time, fixed platform, the real content/ folder, and a driver
// to play it frame by frame.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/platform.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/host/host_activity.h"
#include "engine/prefs/prefs_store.h"
#include "engine/script/driver.h"

namespace testing_support {

struct TestWorldOptions {
  std::string language = "Chinese";
  bool online = true;
  glm::ivec2 screen{1920, 1080};
  uint64_t seed = 1;
  engine::PrefsStore* prefs = nullptr;  // default: a fresh memory store
  std::string localTime = "2026-03-02 10:00:00";
};

class TestWorld {
 public:
  explicit TestWorld(TestWorldOptions options = {});
  ~TestWorld();

  engine::World& world() { return *world_; }
  engine::Driver& driver() { return *driver_; }
  engine::PrefsStore& prefs() { return world_->prefs(); }
  engine::RecordingHost& host() { return host_; }
  engine::ManualClock& clock() { return clock_; }
  engine::FixedPlatform& platform() { return platform_; }

  void loadScene(const std::string& name) { world_->scenes().loadNow(name); }
  void frames(int n) { driver_->frames(n); }
  void wait(double seconds) { driver_->wait(seconds); }
  void click(const std::string& path) { driver_->click(path); }
  void tap(const std::string& collider) { driver_->tap(collider); }
  void back() { driver_->back(); }
  engine::Object& at(const std::string& path) { return world_->at(path); }
  engine::Object* find(const std::string& path) { return world_->find(path); }
  // Sets the manual clock to a local "YYYY-MM-DD HH:MM:SS".
  void setLocalTime(const std::string& local);

 private:
  engine::MemoryPrefsStore memoryPrefs_;
  engine::RecordingHost host_;
  engine::ManualClock clock_;
  engine::FixedPlatform platform_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::Driver> driver_;
};

}  // namespace testing_support
