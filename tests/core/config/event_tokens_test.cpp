// The event-token table: read with and without "roots", bad entries named, and every
// event the game raises listed in the real resource.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/config/config_error.h"
#include "core/config/data_helper.h"

namespace {

using mp::DataHelper;

// Checks the reader of the event table at three levels: JSON text given inline, a file in a
// content folder, and the game's own resource. ParseEventTable turns text into a Root whose list
// is optional, ReadEventTable takes a folder and returns that optional list, and FindEvent
// searches a list by flag. Faulty input throws a ConfigError, while a table without "roots" is a
// valid result with no value.
const std::filesystem::path kFixtures = std::filesystem::path(MP_SOURCE_DIR) / "tests/core/config/fixtures";
const std::filesystem::path kContent = std::filesystem::path(MP_SOURCE_DIR) / "content";

// The two entries give their members in different orders, and the first has an unknown one, so a
// reader that went by position would fail here. An unknown flag gives a null pointer from
// FindEvent, not an error.
TEST(EventTokens, ReadsRootsByMemberName) {
  mp::Root root = DataHelper::ParseEventTable(
      R"({"roots": [{"tokenid": "abc123", "eventType": 1, "flag": "rank_2", "note": "ignored"},
                    {"flag": "cardopen", "eventType": 0, "tokenid": "k9x2mq"}]})",
      "memory");
  ASSERT_TRUE(root.roots.has_value());
  ASSERT_EQ(root.roots->size(), 2u);
  EXPECT_EQ((*root.roots)[0].flag, "rank_2");
  EXPECT_EQ((*root.roots)[0].eventType, 1);
  EXPECT_EQ((*root.roots)[0].tokenid, "abc123");
  const mp::EventInfo* card = DataHelper::FindEvent(*root.roots, "cardopen");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->tokenid, "k9x2mq");
  EXPECT_EQ(DataHelper::FindEvent(*root.roots, "rank_3"), nullptr);
}

// Callers can tell an absent table from an empty one: no "roots" member and a null one both give
// no value, while [] gives a list of size 0.
TEST(EventTokens, WithoutRootsTheTableIsAbsentAndEmptyRootsIsEmpty) {
  EXPECT_FALSE(DataHelper::ParseEventTable(R"({"events": []})", "memory").roots.has_value());
  EXPECT_FALSE(DataHelper::ParseEventTable(R"({"roots": null})", "memory").roots.has_value());
  auto empty = DataHelper::ParseEventTable(R"({"roots": []})", "memory").roots;
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->empty());
}

TEST(EventTokens, ReadsTheFileFromTheContentFolder) {
  // The reader takes a content folder; put each fixture there under the resource's name.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "mp_config_tokens_test";
  // Creating a folder that already exists is no error, and the copies overwrite, so files left by
  // an interrupted run do no harm. The second copy needs the overwrite anyway, as both fixtures
  // take the same name.
  std::filesystem::create_directories(dir);
  std::filesystem::copy_file(kFixtures / "tokens_no_roots.json", dir / DataHelper::kEventTokensFile,
                             std::filesystem::copy_options::overwrite_existing);
  EXPECT_FALSE(DataHelper::ReadEventTable(dir).has_value());
  std::filesystem::copy_file(kFixtures / "tokens_small.json", dir / DataHelper::kEventTokensFile,
                             std::filesystem::copy_options::overwrite_existing);
  auto table = DataHelper::ReadEventTable(dir);
  ASSERT_TRUE(table.has_value());
  EXPECT_EQ(table->size(), 2u);
  // The removal cleans up and also sets up the last check: a missing file must throw and not pass
  // for a table without "roots".
  std::filesystem::remove_all(dir);
  EXPECT_THROW(DataHelper::ReadEventTable(dir), mp::ConfigError);
}

// Rows count from 1 within "roots", and 0 means a fault of the whole text. An empty member means
// that the entry itself is wrong, such as the bare 7 in second place, which gives row 2.
struct BadTokens {
  const char* json;
  int row;
  const char* member;
  const char* problem;
};

TEST(EventTokens, BadEntriesAreNamed) {
  // 4294967297 is 2^32 + 1, which would become the valid value 1 if cut to 32 bits, so the range
  // must be checked before narrowing. 1e999 is too large even for a double and is refused as not
  // JSON, hence row 0. A null tokenid is a wrong type, unlike a null "roots". A repeated flag is
  // reported at its second entry.
  const BadTokens cases[] = {
      {R"({"roots": [)", 0, "", "not JSON"},
      {R"({"roots": [{"flag": "a", "eventType": 1e999, "tokenid": "t"}]})", 0, "", "not JSON"},
      {R"([1, 2])", 0, "", "top level must be an object"},
      {R"({"roots": {"flag": "a"}})", 0, "", "must be an array"},
      {R"({"roots": [{"flag": "a", "eventType": 0, "tokenid": "t"}, 7]})", 2, "", "must be an object"},
      {R"({"roots": [{"eventType": 0, "tokenid": "t"}]})", 1, "flag", "missing"},
      {R"({"roots": [{"flag": 3, "eventType": 0, "tokenid": "t"}]})", 1, "flag", "must be a text"},
      {R"({"roots": [{"flag": "a", "eventType": "1", "tokenid": "t"}]})", 1, "eventType", "whole number"},
      {R"({"roots": [{"flag": "a", "eventType": 1.5, "tokenid": "t"}]})", 1, "eventType", "whole number"},
      {R"({"roots": [{"flag": "a", "eventType": 4294967297, "tokenid": "t"}]})", 1, "eventType", "out of range"},
      {R"({"roots": [{"flag": "a", "eventType": -4294967297, "tokenid": "t"}]})", 1, "eventType", "out of range"},
      {R"({"roots": [{"flag": "a", "eventType": 0}]})", 1, "tokenid", "missing"},
      {R"({"roots": [{"flag": "a", "eventType": 0, "tokenid": null}]})", 1, "tokenid", "must be a text"},
      {R"({"roots": [{"flag": "a", "eventType": 0, "tokenid": "t"},
                     {"flag": "a", "eventType": 1, "tokenid": "u"}]})",
       2, "flag", "listed twice"},
  };
  for (const BadTokens& c : cases) {
    try {
      DataHelper::ParseEventTable(c.json, "eventtokens.json");
      // This failure does not leave the test, so one accepted text does not hide the results of
      // the cases after it.
      ADD_FAILURE() << c.json << " was accepted";
    } catch (const mp::ConfigError& e) {
      std::string message = e.what();
      EXPECT_NE(message.find("eventtokens.json"), std::string::npos) << message;
      EXPECT_EQ(e.row(), c.row) << message;
      EXPECT_EQ(e.attribute(), c.member) << message;
      EXPECT_NE(message.find(c.problem), std::string::npos) << message;
    }
  }
}

TEST(EventTokens, TheRealTableListsEveryEventTheGameRaises) {
  auto table = DataHelper::ReadEventTable(kContent);
  ASSERT_TRUE(table.has_value());
  std::set<std::string> flags, tokens;
  // Tokens must be unique across the whole table: insert reports false in second when the set
  // already holds the token. The flags are gathered here for the lookups below.
  for (const mp::EventInfo& e : *table) {
    flags.insert(e.flag);
    EXPECT_FALSE(e.tokenid.empty()) << e.flag;
    EXPECT_TRUE(tokens.insert(e.tokenid).second) << "token of " << e.flag << " is used twice";
    EXPECT_TRUE(e.eventType == 0 || e.eventType == 1) << e.flag;
  }
  // The 16 fixed names are joined by 98 ranks (2 to 99), 6 rooms, 6 tasks and 7 sign-in days, 133
  // in all. A new event has to be added both here and to the resource.
  std::vector<std::string> expected = {
      "loginfor_1d",      "loginfor_2d",       "loginfor_3d",        "enter_guidesuc",
      "enter_loadsuc",    "cardopen",          "storepage_gemsopen", "ad_inter_inter",
      "ad_inter_video",   "pay_gems_01_0-99",  "pay_gems_02_1-99",   "pay_gems_03_4-99",
      "pay_gems_04_9-99", "pay_gems_05_19-99", "pay_pack_02_0-99",   "pay_pack_03_0-99"};
  for (int level = 2; level <= 99; ++level) expected.push_back("rank_" + std::to_string(level));
  for (int n = 1; n <= 6; ++n) expected.push_back("room_" + std::to_string(n) + "_enter");
  for (int n = 1; n <= 6; ++n) expected.push_back("task_" + std::to_string(n) + "_done");
  for (int n = 1; n <= 7; ++n) expected.push_back("signin_" + std::to_string(n) + "d");
  // The check runs one way only: each expected flag must be in the table, but further flags in the
  // table pass unnoticed.
  for (const std::string& flag : expected) EXPECT_EQ(flags.count(flag), 1u) << flag;
  // Level-ups and first logins are counted once per installation.
  EXPECT_EQ(DataHelper::FindEvent(*table, "rank_2")->eventType, 1);
  EXPECT_EQ(DataHelper::FindEvent(*table, "loginfor_1d")->eventType, 1);
  EXPECT_EQ(DataHelper::FindEvent(*table, "cardopen")->eventType, 0);
}

}  // namespace
