// What the photo and the rate prompt say, in both languages.
#pragma once

namespace mp::photo_words {

struct Words {
  const char* chinese;
  const char* english;
};

inline constexpr Words kSaved{"你创建的照片已被保存到相册！",
                              "Succeeded! The created picture has been added into your Photos Album!"};
// Followed by the place the host put the photo, when it says.
inline constexpr Words kSavedWhere{"\n保存在：", "\nSaved in: "};
// Followed by the reason.
inline constexpr Words kNotSaved{"照片没能保存，你的其他照片都还在。\n",
                                 "The photo could not be saved; your other photos are safe.\n"};
inline constexpr Words kNoSocialData{"没有数据！", "NO Social Data！"};

}  // namespace mp::photo_words
