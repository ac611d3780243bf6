// The tick's part of GameRoot: the frame of the house (needs fall, the daily timers count
// down, the idle kitten wanders and shows its wishes), the time stamps, and what the time
// the game was closed or paused costs.
#pragma once
#include <string>

#include "engine/core/part.h"

namespace engine {
class Object;
}

namespace mp {

class GameRoot;
struct NeedRates;

class TickPart : public engine::PartOf<GameRoot, TickPart> {
 public:
  void offline_delstate();
  // Seconds since 1970-01-01 00:00 UTC as a 32-bit stamp, and back.
  static int DateTimeToStamp(double time);
  static double StampToDateTime(const std::string& timeStamp);
  // The saved stamp at key, written as a text or as a whole number.
  double stampAt(const std::string& key) const;
  void LoginLog();
  // Rounded to the nearest whole number, halves to the even one.
  static double RoundHalfEven(double x);
  // Seconds from the moment to the next 04:00 local time, when the daily tasks change.
  static double SecondsToTaskDay(double nowSeconds);
  // The local midnight that began the moment's calendar day, where the sign-in's and the
  // lottery's days change.
  static double LocalMidnight(double nowSeconds);
  double now() const;

  // Seconds the idle kitten has waited for a touch.
  float frameCount() const { return frameCount_; }
  void frameCount(float seconds) { frameCount_ = seconds; }
  int cat_want_state() const { return cat_want_state_; }

 protected:
  void bindTickScene();
  // The frame's work once the house is made.
  void tickFrame(double dt);
  void pauseReport(bool ispause, bool created);
  // Creation: what the time away cost, once the guide is well under way.
  void chargeTimeAway();

 private:
  void tickCare(double dt, int step);
  void freeKitten(int step);
  void applyLoss(const NeedRates& rates, double minutes);

  float frameCount_ = 0;
  int NoTouchAnimaId = 0;
  int cat_want_state_ = 0;
  float del_offline_time = 0;
  double onPauseTime = 0;  // wall-clock seconds of the last pause
  bool IsOnLoading = false;
  // A pause moment is waiting to be charged by the next resume.
  bool pauseRecorded_ = false;
  // The panels the frame looks at before it offers a prompt.
  engine::Object* signRewardPanel_ = nullptr;
  engine::Object* ratePanel_ = nullptr;
  engine::Object* specialOfferPanel_ = nullptr;
  engine::Object* littleGamePanel_ = nullptr;
};

}  // namespace mp
