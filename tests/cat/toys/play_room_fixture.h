// The test house with the kitten in the play room, its play need at 10 and still, so a
// play's points show as they are paid.
#pragma once
#include "cat/rooms/rooms_fixture.h"
#include "core/config/res.h"

namespace toys_test {

inline constexpr const char* kCat = "MainGame/AllGameObject/Cat";

struct PlayRoom {
  PlayRoom() : h({.play = 10}) {
    h.root().WaitGoToPlayRoom();
    h.tw.frames(1);
    testing_support::setRate(h.root(), &mp::NeedRates::play, 0);
  }
  mp::CatController& cat() { return h.cat(); }
  engine::Object& kitten() { return h.tw.at(kCat); }
  // Frames until the condition holds, at most `seconds`; false when it never did.
  template <class Cond>
  bool until(Cond cond, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (cond()) return true;
      h.tw.frames(1);
    }
    return cond();
  }
  int hunger(int toy) { return mp::Res::Toy(toy).Hunger; }
  // The play need once every gradual gain has run its course.
  int playSettled() {
    h.tw.wait(4.0);
    return h.root().Cat_Play_Value();
  }
  void expectNoErrors() {
    for (const std::string& e : h.tw.world().errors()) ADD_FAILURE() << e;
  }

  rooms_test::RoomHouse h;
};

}  // namespace toys_test
