// Mirroring a record's fields into the store and back.
#include "core/saved_state/prefs_store_extend.h"

#include <gtest/gtest.h>

namespace {

// The tests' sample record. Its fields() pairs each stored name with a member pointer, and Save
// and GetValue take both the key suffix and the member to read or fill from there.
struct Pet {
  std::string name;
  int32_t level = 0;
  float speed = 0;
  double weight = 0;  // not a mirrored type: skipped both ways
  // Skipped both ways like weight: saved as true, it leaves no key and reads back as false.
  bool happy = false;
  static constexpr auto fields() {
    return std::make_tuple(mp::field("name", &Pet::name), mp::field("level", &Pet::level),
                           mp::field("speed", &Pet::speed), mp::field("weight", &Pet::weight),
                           mp::field("happy", &Pet::happy));
  }
};

TEST(PrefsStoreExtend, SavesStringIntAndFloatFieldsUnderNameDotField) {
  engine::MemoryPrefsStore prefs;
  Pet p{"Mimi", 7, 1.5f, 3.25, true};
  mp::PrefsStoreExtend::Save(prefs, "pet", p);
  // Comparing the whole snapshot also shows that no pet.weight or pet.happy key was written.
  std::map<std::string, engine::PrefsStore::Value> expected{
      {"pet.name", std::string("Mimi")}, {"pet.level", 7}, {"pet.speed", 1.5f}};
  EXPECT_EQ(prefs.snapshot(), expected);

  Pet back = mp::PrefsStoreExtend::GetValue<Pet>(prefs, "pet");
  EXPECT_EQ(back.name, "Mimi");
  EXPECT_EQ(back.level, 7);
  EXPECT_EQ(back.speed, 1.5f);
  EXPECT_EQ(back.weight, 0.0);
  EXPECT_FALSE(back.happy);
}

TEST(PrefsStoreExtend, MissingKeysGiveEmptyZeroAndZero) {
  engine::MemoryPrefsStore prefs;
  // Covers both ways to be missing: name and speed have no key at all, level has one holding text.
  prefs.setString("pet.level", "not an int");  // a key of another kind reads as missing
  Pet back = mp::PrefsStoreExtend::GetValue<Pet>(prefs, "pet");
  EXPECT_EQ(back.name, "");
  EXPECT_EQ(back.level, 0);
  EXPECT_EQ(back.speed, 0.0f);
}

}  // namespace
