// Wall-clock conversions on top of the C library, which follows TZ.
#include "engine/core/clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {
// std::tm counts years from 1900 and months from 0, so 126 and 0 become 2026 and 1. Its weekday
// already counts from Sunday as 0, as dayOfWeek does.
DateTime fromTm(const std::tm& t) {
  return DateTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, t.tm_wday};
}
std::tm toTm(const DateTime& d) {
  std::tm t{};
  t.tm_year = d.year - 1900;
  t.tm_mon = d.month - 1;
  t.tm_mday = d.day;
  t.tm_hour = d.hour;
  t.tm_min = d.minute;
  t.tm_sec = d.second;
  // A negative value makes mktime work out whether daylight saving applies on that date; a fixed 0
  // would read a summer moment as standard time.
  t.tm_isdst = -1;
  return t;
}
}  // namespace

std::string DateTime::toString() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
  return buf;
}

DateTime Clock::nowLocal() const { return toLocal(now()); }
DateTime Clock::nowUtc() const { return toUtc(now()); }

double SystemClock::now() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

void ManualClock::setLocal(const DateTime& local) { set(fromLocal(local)); }

// Frame times add up with rounding errors; a moment a microsecond short of a whole
// second counts as that second.
static std::time_t wholeSeconds(double unixSeconds) { return static_cast<std::time_t>(std::floor(unixSeconds + 1e-6)); }

DateTime toLocal(double unixSeconds) {
  std::time_t s = wholeSeconds(unixSeconds);
  std::tm t{};
  localtime_r(&s, &t);
  return fromTm(t);
}

DateTime toUtc(double unixSeconds) {
  // Rounding goes down, not towards zero, so -0.5 falls in second -1, which is 23:59:59 on 31
  // December 1969.
  std::time_t s = wholeSeconds(unixSeconds);
  std::tm t{};
  gmtime_r(&s, &t);
  return fromTm(t);
}

double fromLocal(const DateTime& local) {
  std::tm t = toTm(local);
  return static_cast<double>(std::mktime(&t));
}

double fromUtc(const DateTime& utc) {
  std::tm t = toTm(utc);
  return static_cast<double>(timegm(&t));
}

bool parseDateTime(const std::string& text, DateTime& out) {
  DateTime d;
  char tail = 0;
  // The final %c catches text after the seconds: "2026-01-01 10:00:00" fills six values and
  // passes, the same text with an "x" behind it fills seven and is refused, and a shorter one
  // fills too few.
  if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &d.year, &d.month, &d.day, &d.hour, &d.minute, &d.second,
                  &tail) != 6)
    return false;
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31 || d.hour < 0 || d.hour > 23 || d.minute < 0 ||
      d.minute > 59 || d.second < 0 || d.second > 60)
    return false;
  // Written only after every check, so a refused text leaves the caller's value as it was.
  out = d;
  return true;
}

}  // namespace engine
