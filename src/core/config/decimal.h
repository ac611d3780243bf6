// The decimal numbers the configuration writes, which its single-precision fields only
// approximate (0.1 is kept as 0.100000001490116...): rates are used as they were written.
#pragma once

namespace mp {

// The shortest decimal that reads back as this float, as the nearest double.
double configuredDecimal(float value);

// value × count with value taken as its configured decimal, rounded to a whole number
// with halves to the even one, exactly (0.05 × 90 = 4.5 gives 4, 0.1 × 25 = 2.5 gives 2),
// and kept within ±limit.
long long roundedProduct(float value, long long count, long long limit);

}  // namespace mp
