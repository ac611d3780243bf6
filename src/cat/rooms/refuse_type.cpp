// The tooltip texts of the refusals, Chinese and English side by side.
#include "cat/rooms/refuse_type.h"

#include <array>

namespace mp {
namespace {

// Turns a refusal's number into its tooltip text by using it as a row index into a fixed table,
// then picking the Chinese or English column.
struct RefuseTexts {
  std::string_view chinese;
  std::string_view english;
};

// Row order must match the numeric values of RefuseType: 0 to 3 refuse the funfair, 4 to 7 the
// mini games, both in the order hunger, hygiene, toilet, sleep. Inserting a row shifts the later
// ones.
constexpr std::array<RefuseTexts, 10> kTexts{{
    {"饥饿值低于20%，不能去游乐场玩耍，带小猫去吃饭吧", "Kitten is too hungry to go to the funfair. Take it to eat."},
    {"卫生值低于20%，不能去游乐场玩耍，带小猫去洗个澡",
     "Kitten is too dirty to go to the funfair.Take it to take a bath."},
    {"便意值低于20%，不能去游乐场玩耍，带小猫去上厕所",
     "Puppy needs to poo.Can't go to the funfair. Take it to the bathroom."},
    {"睡眠值低于20%，不能去游乐场玩耍，带小猫去睡觉",
     "Kitten is too sleepy to go to the funfair.Take it to go to bed."},
    {"饥饿值低于20%，不能去玩小游戏，带小猫去吃饭吧", "Kitten is too hungry to play mini games. Take it to eat."},
    {"卫生值低于20%，不能去玩小游戏，带小猫去洗个澡", "Kitten is too dirty to play mini games.Take it to take a bath."},
    {"便意值低于20%，不能去玩小游戏，带小猫去上厕所",
     "Puppy needs to poo.Can't play mini games.Take it to the bathroom."},
    {"睡眠值低于20%，不能去玩小游戏，带小猫去睡觉", "Kitten is too sleepy to play mini games. Take it to go to bed."},
    {"小猫正忙着呢，等一会儿再带它去吧", "Kitten is busy right now. Try again in a moment."},
    {"礼物盒在等着小猫，先打开礼物盒吧", "A gift box is waiting for the kitten. Open it first."},
}};

}  // namespace

// The returned view points into a string literal, so it stays valid for the program's lifetime.
std::string_view refuseText(RefuseType type, bool chinese) {
  auto index = static_cast<int>(type);
  // A value outside 0 to 9 yields an empty view instead of an out-of-bounds read; 5 with chinese
  // false gives the "too dirty to play mini games" text.
  if (index < 0 || index >= static_cast<int>(kTexts.size())) return {};
  return chinese ? kTexts[index].chinese : kTexts[index].english;
}

}  // namespace mp
