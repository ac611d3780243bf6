/*
 * Turns a message id into one fixed sentence in English or Chinese. words() asks pairOf for both
 * texts of the id and hands back the one its flag selects. No state is kept between calls and
 * nothing is allocated, so calls may come in any order.
 */
#include "desktop/window_words.h"

namespace desktop {

namespace {

// Both pointers refer to string literals, which live as long as the program, so a Pair can be
// copied and dropped while its texts stay valid.
struct Pair {
  // The cases fill this struct by position, English first. Two swapped strings would still compile
  // and show the wrong language.
  const char* english;
  const char* chinese;
};

// The switch has no default, so a compiler that warns about unhandled enum values can point out an
// id added to Words without a text here.
Pair pairOf(Words id) {
  switch (id) {
    case Words::NoSound:
      return {"No speakers or headphones were found, so the game plays without sound.",
              "没有找到扬声器或耳机，游戏会在没有声音的情况下进行。"};
    case Words::SaveKeptAside:
      return {
          "Your saved game could not be read, so a new game begins. The old save is kept safe in the game's folder.",
          "存档无法读取，所以开始了新游戏。旧存档已经安全地保留在游戏的文件夹里。"};
    case Words::SecondCopyTitle:
      return {"Meadow Purrs is already open", "草地喵喵已经打开了"};
    case Words::SecondCopyBody:
      return {"The game is already running in another window. Close that one first, then start the game again.",
              "游戏已经在另一个窗口里运行了。请先关掉那个窗口，再重新打开游戏。"};
    case Words::SaveFailTitle:
      return {"The game can't be saved", "现在无法保存游戏"};
    // The text quotes the TryAgain label in both languages, so a new wording of that button has to
    // be repeated here.
    case Words::SaveFailFull:
      return {
          "The disk is full. Free some space, then press Try again. You can keep playing: nothing is lost while "
          "the game stays open.",
          "磁盘已经满了。请腾出一些空间，然后点“再试一次”。你可以继续玩：只要游戏开着，进度就不会丢。"};
    case Words::SaveFailReadOnly:
      return {
          "The game's folder can't be written to (it is read-only). You can keep playing: nothing is lost while "
          "the game stays open.",
          "游戏的文件夹是只读的，无法写入。你可以继续玩：只要游戏开着，进度就不会丢。"};
    case Words::SaveFailOther:
      return {"The computer refused to save the game. You can keep playing: nothing is lost while the game stays open.",
              "电脑拒绝保存游戏。你可以继续玩：只要游戏开着，进度就不会丢。"};
    case Words::TryAgain:
      return {"Try again", "再试一次"};
    case Words::KeepPlaying:
      return {"Keep playing", "继续玩"};
    case Words::SavedAgain:
      return {"Your game is saved again.", "游戏又能保存了。"};
    case Words::Paused:
      return {"Paused. Click the window to play on.", "已暂停。点一下窗口就能继续玩。"};
    case Words::StartTitle:
      return {"The game can't start", "游戏无法启动"};
    case Words::StartGameFiles:
      return {"Some of the game's own files are damaged. Installing the game again should fix it.",
              "游戏自带的一些文件损坏了。重新安装游戏应该就能解决。"};
    case Words::StartDataFolder:
      return {"The game can't make its folder for saved games. The disk may be full or read-only.",
              "游戏无法创建存档文件夹。磁盘可能已满，或者是只读的。"};
    case Words::StartStore:
      return {"The saved game can't be opened. The disk may be full or read-only.",
              "无法打开存档。磁盘可能已满，或者是只读的。"};
    case Words::StartFont:
      return {"The game's letters (its font) can't be read. Installing the game again should fix it.",
              "游戏的字体无法读取。重新安装游戏应该就能解决。"};
    case Words::Close:
      return {"Close", "关闭"};
    case Words::SomethingWrong:
      return {"Something went wrong, but the game goes on.", "出了点小问题，不过游戏会继续。"};
    case Words::SettingsBroken:
      return {"The game's settings could not be read, so the test shop stays closed.",
              "游戏的设置无法读取，所以测试商店不开放。"};
    case Words::PurchasesNotAvailable:
      return {"Buying things is not possible in this version of the game.", "这个版本的游戏不能购买东西。"};
    case Words::Bought:
      return {"Bought! Enjoy it.", "买好了！好好享受吧。"};
    case Words::PurchaseCancelled:
      return {"Nothing was bought.", "没有买任何东西。"};
    case Words::TestStoreTitle:
      return {"Test shop", "测试商店"};
    case Words::TestStoreBody:
      return {"Buy this item? This is the test shop: no money is taken.", "要买这件东西吗？这是测试商店，不会花钱。"};
    case Words::Buy:
      return {"Buy", "购买"};
    case Words::Cancel:
      return {"Cancel", "取消"};
    case Words::VideoTitle:
      return {"Reward video", "奖励视频"};
    // The Chinese text quotes the FinishVideo label, so the two have to change together.
    case Words::VideoBody:
      return {"A short video would play here. This test version shows none: finish it to get the reward.",
              "这里会播放一段小视频。这个测试版本不放视频：点“看完了”就能领取奖励。"};
    case Words::FinishVideo:
      return {"Finish", "看完了"};
  }
  // Reached only by a value outside the enum's names, such as a number cast to Words. Empty
  // strings rather than null keep the result usable as text.
  return {"", ""};
}

}  // namespace

// The caller must not free the result and may keep it. For Words::Buy, false gives "Buy" and true
// gives "购买".
const char* words(Words id, bool chinese) {
  Pair p = pairOf(id);
  return chinese ? p.chinese : p.english;
}

}  // namespace desktop
