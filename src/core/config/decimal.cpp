// Configured decimals: the shortest decimal of a float, and an exactly rounded product.
#include "core/config/decimal.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace mp {

namespace {

// The float's shortest decimal as digits × 10^exponent.
struct Decimal {
  long long digits = 0;  // signed, at most nine digits
  int exponent = 0;
};

Decimal decimalOf(float value) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  const std::string text(buf, ec == std::errc{} ? end : buf);
  Decimal d;
  const size_t e = text.find('e');
  int fraction = 0;
  bool afterPoint = false;
  bool negative = false;
  for (size_t i = 0; i < e; ++i) {
    const char c = text[i];
    if (c == '-') {
      negative = true;
    } else if (c == '.') {
      afterPoint = true;
    } else {
      d.digits = d.digits * 10 + (c - '0');
      if (afterPoint) ++fraction;
    }
  }
  if (negative) d.digits = -d.digits;
  d.exponent = std::atoi(text.c_str() + e + 1) - fraction;
  return d;
}

}  // namespace

double configuredDecimal(float value) {
  if (!std::isfinite(value)) return value;
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  double out = value;
  std::from_chars(buf, end, out);
  return ec == std::errc{} ? out : static_cast<double>(value);
}

long long roundedProduct(float value, long long count, long long limit) {
  if (!std::isfinite(value)) return value > 0 ? limit : -limit;
  const Decimal d = decimalOf(value);
  if (d.digits == 0 || count == 0) return 0;
  // |digits| < 10^9 and the count is kept below 10^12 (more only saturates), so the
  // product fits easily; a scale beyond 10^30 leaves less than half a unit.
  const long long kCountBound = 1000000000000LL;
  const bool saturated = count > kCountBound || count < -kCountBound;
  __int128 product = static_cast<__int128>(d.digits) * (saturated ? (count > 0 ? kCountBound : -kCountBound) : count);
  __int128 result = 0;
  if (d.exponent >= 0) {
    result = product;
    for (int i = 0; i < d.exponent && (result < limit && result > -limit); ++i) result *= 10;
  } else if (d.exponent >= -30) {
    __int128 scale = 1;
    for (int i = 0; i < -d.exponent; ++i) scale *= 10;
    const bool negative = product < 0;
    if (negative) product = -product;
    __int128 q = product / scale;
    const __int128 twice = 2 * (product % scale);
    if (twice > scale || (twice == scale && q % 2 == 1)) ++q;
    result = negative ? -q : q;
  }
  if (saturated && result != 0) return result > 0 ? limit : -limit;
  if (result > limit) return limit;
  if (result < -limit) return -limit;
  return static_cast<long long>(result);
}

}  // namespace mp
