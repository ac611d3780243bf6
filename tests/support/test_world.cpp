/*
 * Builds a world on services this object owns, unless a store is passed in. The world and driver
 * are declared after those services, so they are destroyed first.
 */
#include "support/test_world.h"

namespace testing_support {

TestWorld::TestWorld(TestWorldOptions o) {
  platform_.language = o.language;
  platform_.online = o.online;
  // The clock is set before the world exists, so a malformed time throws before anything is built
  // on it.
  setLocalTime(o.localTime);
  engine::WorldServices s;
  s.prefs = o.prefs ? o.prefs : &memoryPrefs_;
  s.host = &host_;
  s.platform = &platform_;
  s.clock = &clock_;
  s.seed = o.seed;
  s.screenSize = o.screen;
  world_ = std::make_unique<engine::World>(s);
  world_->scenes().setFinishReadsEachFrame(true);
  driver_ = std::make_unique<engine::Driver>(*world_);
}

TestWorld::~TestWorld() = default;

void TestWorld::setLocalTime(const std::string& local) {
  engine::DateTime d;
  if (!engine::parseDateTime(local, d)) throw std::invalid_argument("not a local time: " + local);
  clock_.setLocal(d);
}

}  // namespace testing_support
