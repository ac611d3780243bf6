// The discount's arithmetic, apart from its panel: drawing the next pair of packs, rolling
// a period forward by whole days, and the countdown's text.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Random;
}

namespace mp {

// The first period offers packs 1 and 2; every later one draws from the records from 3 up.
inline constexpr int kFirstDrawnPack = 3;
// A pack id of 0 is no pack: its card stays hidden.
inline constexpr int kNoPack = 0;

// Two different packs drawn uniformly from the candidates, the second from those other
// than the first; a single candidate is offered alone (second kNoPack), none gives none.
std::pair<int, int> drawDiscountPair(const std::vector<int>& candidates, engine::Random& random);

struct DiscountPeriod {
  double start = 0;  // the period's start, moved forward by whole days when it ran out
  double left = 0;   // seconds left of the period
  bool ranOut = false;
};

// A period of `hours` that started at `start`, seen at `now`. One that ran out moves its
// start forward a day at a time until time is left again: a new pair then starts at the
// same hour of the day.
DiscountPeriod rollDiscountPeriod(double start, double now, int hours);

// Total hours, minutes and seconds without leading zeros ("23:5:9", "50:0:0").
std::string discountCountdownText(double secondsLeft);

// A gem price cut to a whole number toward zero (29.9 costs 29).
int wholeGems(float price);

}  // namespace mp
