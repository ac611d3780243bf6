// The wall clock in UTC and local time. Tests and the headless script replace it with a
// manual clock that only moves when told to (or with the frames).
#pragma once
#include <cstdint>
#include <string>

namespace engine {

// A calendar moment in the process time zone (TZ) or in UTC, to whole seconds.
struct DateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int dayOfWeek = 4;  // 0 Sunday .. 6 Saturday
  bool operator==(const DateTime&) const = default;
  std::string toString() const;  // "YYYY-MM-DD HH:MM:SS"
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since 1970-01-01 00:00 UTC, with a fraction.
  virtual double now() const = 0;
  // Moved by the world every frame by the real frame time; only a manual clock listens.
  virtual void advanceWithFrame(double) {}

  DateTime nowLocal() const;
  DateTime nowUtc() const;
};

class SystemClock : public Clock {
 public:
  double now() const override;
};

// A clock that stands still until set or advanced; by default it also runs with the frames.
class ManualClock : public Clock {
 public:
  explicit ManualClock(double unixSeconds = 1767225600.0 /* 2026-01-01 UTC */) : base_(unixSeconds) {}
  double now() const override { return base_ + ran_; }
  void advanceWithFrame(double seconds) override {
    if (runsWithFrames) ran_ += seconds;
  }
  void set(double unixSeconds) {
    base_ = unixSeconds;
    ran_ = 0;
  }
  void setLocal(const DateTime& local);
  void advance(double seconds) { ran_ += seconds; }
  bool runsWithFrames = true;

 private:
  // Frame times are summed apart from the large epoch value, so that thousands of small
  // steps do not lose the fractions a sum near 1.7e9 would round away.
  double base_;
  double ran_ = 0;
};

// Conversions in the process time zone.
DateTime toLocal(double unixSeconds);
DateTime toUtc(double unixSeconds);
double fromLocal(const DateTime& local);  // mktime: the local calendar moment as UTC seconds
double fromUtc(const DateTime& utc);
// Parses "YYYY-MM-DD HH:MM:SS"; false when the text is not such a moment.
bool parseDateTime(const std::string& text, DateTime& out);

}  // namespace engine
