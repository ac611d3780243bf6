// Enciphered saved values, DES itself, and where its key comes from.
#include "core/saved_state/save_load.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <fstream>

#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace {

// Key and IV are eight bytes each, the only length the constructor accepts.
const mp::DesSettings kSettings{"k3y-8chr", "iv-8char"};

// A round trip alone would also pass for a cipher that is wrong the same way in both directions,
// so the output is checked against a published result.
TEST(StringEncryption, MatchesTheStandardDesCbcExample) {
  // The DES-CBC example of FIPS 81: key 0123456789abcdef, IV 1234567890abcdef.
  const unsigned char key[] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef};
  const unsigned char iv[] = {0x12, 0x34, 0x56, 0x78, 0x90, 0xab, 0xcd, 0xef};
  // The byte arrays have no terminator, so the length 8 must be given.
  mp::StringEncryption des(
      {std::string(reinterpret_cast<const char*>(key), 8), std::string(reinterpret_cast<const char*>(iv), 8)});
  // The text is 24 bytes, three blocks. The 32 base64 characters compared below carry exactly
  // those 24 bytes, so the padding block stays out of the comparison.
  std::string cipher = des.EncryptDES("Now is the time for all ");
  // Three full blocks and one block of padding, in base64.
  EXPECT_EQ(cipher.substr(0, 32), "5cfN3ocr8nxD6TQAjDicD2g3iEmafAX2");
  EXPECT_EQ(des.DecryptDES(cipher), "Now is the time for all ");
}

TEST(StringEncryption, RoundTripsAndRejectsWhatItDidNotWrite) {
  mp::StringEncryption des(kSettings);
  // These cover an empty text, multi-byte characters, a text of many blocks and one with a zero
  // byte inside, whose explicit length 3 keeps the part after the zero.
  for (std::string text :
       {std::string(""), std::string("7"), std::string("喵喵 meow"), std::string(1000, 'z'), std::string("a\0b", 3)})
    EXPECT_EQ(des.DecryptDES(des.EncryptDES(text)), text);

  mp::StringEncryption other({"0therkey", "iv-8char"});
  struct Case {
    const char* name;
    std::string text;
  };
  // Each text fails at a different point: a foreign alphabet, a length that is no multiple of
  // four, "=" before the end, and valid base64 that yields three bytes where a block needs eight.
  std::vector<Case> bad{
      {"not base64", "@@@@"}, {"length", "abc"}, {"padding inside", "ab==cdef"}, {"half a block", "QUJD"}};
  for (auto& c : bad) EXPECT_THROW(des.DecryptDES(c.text), engine::EngineError) << c.name;
  // A text enciphered with another key does not come back as the original.
  std::string foreign = other.EncryptDES("1234");
  // The wrong key usually leaves broken padding, which throws, but by chance the padding can look
  // valid and garbage comes back. Both outcomes are accepted.
  try {
    EXPECT_NE(des.DecryptDES(foreign), "1234");
  } catch (const engine::EngineError&) {
  }
}

// One case has a bad key and the other a bad IV, so each length is checked separately. The message
// must state the rule without repeating the key.
TEST(StringEncryption, KeyAndIvMustBeEightBytes) {
  for (auto s : {mp::DesSettings{"short", "iv-8char"}, mp::DesSettings{"k3y-8chr", "much too long"}}) {
    try {
      mp::StringEncryption des(s);
      FAIL() << "accepted a key of " << s.key.size() << " and an IV of " << s.iv.size();
    } catch (const engine::EngineError& e) {
      EXPECT_NE(std::string(e.what()).find("exactly 8"), std::string::npos) << e.what();
      EXPECT_EQ(std::string(e.what()).find(s.key), std::string::npos) << "the error shows the key";
    }
  }
}

// Gives each test its own directory and clears both variables before and after it. The environment
// wins over the file, so a leftover variable would hide what a test writes to settings.json.
class DesSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "mp-des-XXXXXX").string();
    // mkdtemp replaces the X's in place, so dir can be taken from tmpl only after this call.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    unsetenv(mp::kDesKeyVariable);
    unsetenv(mp::kDesIvVariable);
  }
  void TearDown() override {
    unsetenv(mp::kDesKeyVariable);
    unsetenv(mp::kDesIvVariable);
    fs::remove_all(dir);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next read.
  void settingsFile(const std::string& text) { std::ofstream(dir / "settings.json") << text; }
  fs::path dir;
};

TEST_F(DesSettingsTest, EnvironmentFirstThenTheSettingsFile) {
  settingsFile(R"({"des_key": "filekey1", "des_iv": "fileiv12"})");
  auto s = mp::readDesSettings(dir);
  EXPECT_EQ(s.key, "filekey1");
  EXPECT_EQ(s.iv, "fileiv12");
  // Only the key is overridden: each setting is looked up separately, so the IV still comes from
  // the file.
  setenv(mp::kDesKeyVariable, "envkey12", 1);
  s = mp::readDesSettings(dir);
  EXPECT_EQ(s.key, "envkey12");
  EXPECT_EQ(s.iv, "fileiv12");
}

TEST_F(DesSettingsTest, MissingOrBrokenSettingsNameTheSetting) {
  struct Case {
    const char* name;
    const char* file;  // nullptr: no settings file
    const char* mentions;
  };
  std::vector<Case> cases{{"nothing set", nullptr, "MEADOWPURRS_DES_KEY"},
                          {"no iv", R"({"des_key": "filekey1"})", "MEADOWPURRS_DES_IV"},
                          {"not json", "{des_key: ", "is not a JSON object"},
                          {"not a text", R"({"des_key": 12345678, "des_iv": "fileiv12"})", "\"des_key\" must be"}};
  for (auto& c : cases) {
    // Clears the previous case's file, which a case with nullptr would otherwise read.
    fs::remove(dir / "settings.json");
    if (c.file) settingsFile(c.file);
    try {
      mp::StringEncryption::fromSettings(dir);
      FAIL() << c.name << ": no error";
    } catch (const engine::EngineError& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

TEST(SaveLoad, StoresEncipheredAndReadsBackDeciphered) {
  engine::MemoryPrefsStore prefs;
  mp::StringEncryption des(kSettings);
  mp::SaveLoad saves(prefs, des);
  saves.SaveString("secret", "meow");
  saves.SaveInt("coins", -42);
  // The magnitude of INT_MIN does not fit in an int, so parsing the digits first and negating
  // afterwards would fail here.
  saves.SaveInt("lowest", INT_MIN);
  EXPECT_NE(prefs.getString("secret"), "meow");
  EXPECT_NE(prefs.getString("coins"), "-42");
  EXPECT_EQ(saves.LoadString("secret"), "meow");
  EXPECT_EQ(saves.LoadInt("coins"), -42);
  EXPECT_EQ(saves.LoadInt("lowest"), INT_MIN);
  EXPECT_EQ(saves.LoadString("never saved"), "");
  EXPECT_EQ(saves.LoadInt("never saved"), 0);
}

TEST(SaveLoad, ValuesThatCannotBeReadThrowNamingTheKey) {
  engine::MemoryPrefsStore prefs;
  mp::StringEncryption des(kSettings);
  mp::SaveLoad saves(prefs, des);
  saves.SaveString("word", "twelve");
  prefs.setString("plain", "42");  // written around SaveLoad: not enciphered
  // The number picks the call: 1 for LoadInt, 0 for LoadString. "word" deciphers well but is no
  // number, so only LoadInt is tried; "plain" cannot be deciphered, so both must throw.
  for (auto [key, call] : std::vector<std::pair<std::string, int>>{{"word", 1}, {"plain", 0}, {"plain", 1}}) {
    try {
      // The casts to void give both branches one type, which the conditional operator needs.
      call ? (void)saves.LoadInt(key) : (void)saves.LoadString(key);
      FAIL() << key << " read without an error";
    } catch (const engine::EngineError& e) {
      EXPECT_NE(std::string(e.what()).find("\"" + key + "\""), std::string::npos) << e.what();
    }
  }
}

}  // namespace
