// The names of the offers' operations that the scene's buttons call by name, declared once.
#pragma once

namespace mp::ops {

inline constexpr const char* kOpenDiscount = "OpenDiscount";
inline constexpr const char* kClickDiscountOne = "clickDiscountOne";
inline constexpr const char* kClickDiscountTwo = "clickDiscountTwo";
inline constexpr const char* kCloseDiscount = "CloseDiscount";
inline constexpr const char* kBuyUnLock = "BuyUnLock";
inline constexpr const char* kCloseBuyUnLockGoods = "CloseBuyUnLockGoods";
inline constexpr const char* kDesSpecialOff = "DesSpecialOff";

}  // namespace mp::ops
