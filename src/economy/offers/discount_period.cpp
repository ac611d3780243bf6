#include "economy/offers/discount_period.h"

#include <cmath>
#include <limits>

#include "core/config/decimal.h"
#include "engine/core/random.h"

namespace mp {

namespace {
constexpr double kDay = 24.0 * 3600.0;
}  // namespace

std::pair<int, int> drawDiscountPair(const std::vector<int>& candidates, engine::Random& random) {
  const int n = static_cast<int>(candidates.size());
  if (n == 0) return {kNoPack, kNoPack};
  const int a = random.range(0, n);
  if (n == 1) return {candidates[0], kNoPack};
  // b comes from the n - 1 others: drawing again until it differs would never end with
  // one record to draw from, and needs no luck this way.
  int b = random.range(0, n - 1);
  if (b >= a) ++b;
  return {candidates[static_cast<size_t>(a)], candidates[static_cast<size_t>(b)]};
}

DiscountPeriod rollDiscountPeriod(double start, double now, int hours) {
  DiscountPeriod p{start, hours * 3600.0 - (now - start), false};
  if (p.left >= 0) return p;
  // Whole days at once: a save from years ago rolls as fast as one from yesterday.
  const double days = std::ceil(-p.left / kDay);
  p.left += days * kDay;
  p.start += days * kDay;
  p.ranOut = true;
  return p;
}

std::string discountCountdownText(double secondsLeft) {
  // A part second still counts: the full period shows its whole hours.
  long long seconds = secondsLeft > 0 ? static_cast<long long>(std::ceil(secondsLeft)) : 0;
  return std::to_string(seconds / 3600) + ":" + std::to_string(seconds / 60 % 60) + ":" + std::to_string(seconds % 60);
}

int wholeGems(float price) {
  const double whole = std::trunc(configuredDecimal(price));
  if (std::isnan(whole)) return std::numeric_limits<int>::max();  // a price nobody can pay
  if (whole < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  if (whole > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(whole);
}

}  // namespace mp
