// Bad configuration assets stop the load with an error naming the file, the list, the
// row and the attribute, and leave the tables exactly as they were.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/config/res.h"

namespace {

// Loads broken assets and checks that the ConfigError thrown carries the expected list, row, line,
// attribute and message. The parameterized test runs each fixture file through Res::LoadOnce,
// which fills the static tables of mp::Res, so tests using those tables reset them before and
// after. The remaining tests call ReadConfigFile and ReadConfigText directly, which hand back
// tables of their own or throw.
const std::filesystem::path kFixtures = std::filesystem::path(MP_SOURCE_DIR) / "tests/core/config/fixtures";

// Rows count from 1, and row 0 stands for a fault outside any row. A missing list has row 0 but
// still names its list. Empty texts are compared too, so an error that names an attribute where
// none is expected fails the case.
struct BadCase {
  const char* file;
  const char* list;  // "" when the fault is in the whole file
  int row;
  int line;  // 0: any
  const char* attribute;
  const char* problem;  // a part of the message
};

class BadConfig : public ::testing::TestWithParam<BadCase> {
 protected:
  // A finished load makes LoadOnce return false without reading the file, so tables left by
  // another test would keep the bad asset from being read at all.
  void SetUp() override { mp::Res::resetForTests(); }
  void TearDown() override { mp::Res::resetForTests(); }
};

TEST_P(BadConfig, NamesFileListRowAndAttribute) {
  const BadCase& c = GetParam();
  try {
    mp::Res::LoadOnce(kFixtures, c.file);
    // FAIL returns from the test body, so the checks on the empty tables below run only after a
    // ConfigError was caught.
    FAIL() << c.file << " loaded";
  } catch (const mp::ConfigError& e) {
    std::string message = e.what();
    EXPECT_NE(message.find(c.file), std::string::npos) << message;
    EXPECT_EQ(e.list(), c.list) << message;
    EXPECT_EQ(e.row(), c.row) << message;
    if (c.line > 0) {
      EXPECT_EQ(e.line(), c.line) << message;
    }
    if (c.row > 0) {
      EXPECT_GT(e.line(), 0) << message;
    }
    EXPECT_EQ(e.attribute(), c.attribute) << message;
    EXPECT_NE(message.find(c.problem), std::string::npos) << message;
    // The first character is the terminator when no list is expected, which skips the check.
    // Otherwise the name must stand quoted in the message as well as in list(), so the two cannot
    // drift apart.
    if (*c.list) {
      EXPECT_NE(message.find(std::string("list \"") + c.list + "\""), std::string::npos) << message;
    }
    if (*c.attribute) {
      EXPECT_NE(message.find(std::string("attribute \"") + c.attribute + "\""), std::string::npos) << message;
    }
  }
  // Nothing of the bad asset is kept, and the next start-up tries again.
  EXPECT_FALSE(mp::Res::loaded());
  // In repeated_key.xml the fault comes only at row 3 of the rewards, so an empty RewardInfos also
  // shows that rows read before the fault are dropped.
  EXPECT_TRUE(mp::Res::TaskInfos.empty());
  EXPECT_TRUE(mp::Res::FoodInfos.empty());
  EXPECT_TRUE(mp::Res::RewardInfos.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, BadConfig,
    ::testing::Values(BadCase{"not_xml.xml", "", 0, 0, "", "not XML"},
                      BadCase{"empty_file.xml", "", 0, 0, "", "not XML"},
                      BadCase{"no_such_file.xml", "", 0, 0, "", "cannot be opened"},
                      BadCase{"missing_list.xml", "rewards", 0, 0, "", "the list is missing"},
                      BadCase{"missing_attribute.xml", "tasks", 2, 4, "count", "missing"},
                      BadCase{"trailing_junk.xml", "tasks", 1, 3, "count", "\"12x\" is not a whole number"},
                      BadCase{"int_out_of_range.xml", "foods", 2, 0, "gold", "out of range"},
                      BadCase{"bad_real.xml", "states", 1, 0, "eat", "\"fast\" is not a decimal number"},
                      BadCase{"real_not_finite.xml", "states", 1, 0, "sleep", "not a decimal number"},
                      BadCase{"empty_value.xml", "unlockprops", 1, 0, "propid", "not a whole number"},
                      BadCase{"repeated_key.xml", "rewards", 3, 0, "rid", "key 2 is already in the table"}),
    [](const ::testing::TestParamInfo<BadCase>& info) {
      // The test framework accepts only letters, digits and underscores in these names and needs
      // them unique, so two cases on one file would clash. The cast matters because isalnum is
      // undefined for a negative char.
      std::string name = std::filesystem::path(info.param.file).stem().string();
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(BadConfig, ATextCutShortIsReportedAtItsLastLine) {
  std::string text = "<config>\n<tasks>\n<task id=\"1\" count=\"3";
  try {
    mp::ReadConfigText(text, "cut.xml");
    FAIL() << "a cut text loaded";
  } catch (const mp::ConfigError& e) {
    EXPECT_NE(std::string(e.what()).find("at line 3"), std::string::npos) << e.what();
  }
}

TEST(BadConfigKeepsTables, ABadAssetLeavesTheLoadedTablesAlone) {
  mp::Res::resetForTests();
  // A true result proves that this call did the load. It fills the tables whose size is compared
  // after the bad read.
  ASSERT_TRUE(mp::Res::LoadOnce(std::filesystem::path(MP_SOURCE_DIR) / "content"));
  size_t rewards = mp::Res::RewardInfos.size();
  // Reading a bad file builds its own tables and throws before anything is installed.
  EXPECT_THROW(mp::ReadConfigFile(kFixtures / "repeated_key.xml"), mp::ConfigError);
  EXPECT_EQ(mp::Res::RewardInfos.size(), rewards);
  EXPECT_TRUE(mp::Res::loaded());
  mp::Res::resetForTests();
}

TEST(ConfigValues, WholeNumbersAndRealsAreReadStrictly) {
  // A missing list is an error by itself, so the text holds all the lists, most of them empty.
  // Only the task and state rows passed in can then cause a throw.
  auto tables = [](const std::string& task, const std::string& state) {
    return "<c><tasks>" + task + "</tasks><items/><states>" + state +
           "</states><propertys/><rewards/><foods/><toys/><clothes/><furnitures/><signrewards/>"
           "<goodsgolds/><goodsmoneys/><promotions/><unlockprops/></c>";
  };
  // A sign, an exponent and blanks around the number are all accepted in a real: 1e-1 reads as 0.1
  // and " 2.5 " as 2.5.
  std::string okState = R"(<state type="1" play="0.3" eat="-30" bathe="1e-1" shit=" 2.5 " sleep="+4"/>)";
  mp::ConfigTables t = mp::ReadConfigText(
      tables(R"(<task id="-2147483648" type="+6" minlevel=" 1" maxlevel="99 " count="2147483647" rewardid="0"/>)",
             okState),
      "memory");
  // The id and the count sit on the two ends of the int range, so both limits must be accepted.
  // The lowest one also has to work as a table key.
  const mp::TaskInfo& task = t.TaskInfos.at(-2147483648);
  EXPECT_EQ(task.Type, 6);
  EXPECT_EQ(task.Minlevel, 1);
  EXPECT_EQ(task.Maxlevel, 99);
  EXPECT_EQ(task.Count, 2147483647);
  const mp::StateInfo& s = t.StateInfos.at(1);
  EXPECT_FLOAT_EQ(s.Play, 0.3f);
  EXPECT_FLOAT_EQ(s.Eat, -30.f);
  EXPECT_FLOAT_EQ(s.Bathe, 0.1f);
  EXPECT_FLOAT_EQ(s.Shit, 2.5f);
  EXPECT_FLOAT_EQ(s.Sleep, 4.f);

  // 2147483648 is one above the largest int. The others have a fraction, a hex prefix, a blank
  // between digits, no digits, a double sign or an exponent, which a real may have but a whole
  // number may not.
  for (const char* bad : {"2147483648", "1.5", "0x10", "1 2", "", "--1", "1e3"}) {
    std::string task =
        std::string(R"(<task id="0" type="1" minlevel="1" maxlevel="1" count=")") + bad + R"(" rewardid="0"/>)";
    EXPECT_THROW(mp::ReadConfigText(tables(task, okState), "memory"), mp::ConfigError) << bad;
  }
  // 1e39 would fit a double but exceeds the largest float, about 3.4e38, so the range that counts
  // is that of float. The task list is empty here, which leaves play as the only bad value.
  for (const char* bad : {"1e39", "inf", "0.3.1", ".", "3,5"}) {
    std::string state = std::string(R"(<state type="1" play=")") + bad + R"(" eat="0" bathe="0" shit="0" sleep="0"/>)";
    EXPECT_THROW(mp::ReadConfigText(tables("", state), "memory"), mp::ConfigError) << bad;
  }
}

}  // namespace
