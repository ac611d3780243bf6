// The layers' arrows point one way: the engine includes no game code, a game folder's
// headers include no other game folder's headers (a part reaches the others through the
// root, in its .cpp), and only the desktop layer includes SDL or OpenGL.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The lists of the parts: the one header per assembled controller that includes its
// parts from every area.
const std::set<std::string> kPartLists = {"src/core/game_root.h"};

// Without a slash find gives npos and the whole string comes back, so an include such as "x.h"
// names no folder and passes the folder rules.
std::string topFolder(const std::string& relative) {  // "core" of "core/needs/x.h"
  return relative.substr(0, relative.find('/'));
}

// Every break of the layering rules below root, one line each.
std::vector<std::string> layeringFaults(const fs::path& root) {
  std::vector<std::string> faults;
  const fs::path src = root / "src";
  // Game folders are read from the disk, so a new directory under src falls under the rules
  // without being listed here. A missing src makes the iterator throw.
  std::set<std::string> gameFolders;
  for (const auto& entry : fs::directory_iterator(src)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_directory() && name != "engine" && name != "desktop") gameFolders.insert(name);
  }
  // Group 1 is the opening quote or bracket, group 2 the path. The anchor at the line start passes
  // over includes that are commented out with slashes or sit inside a string, such as the samples
  // written further down.
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  static const std::regex kWindowLibrary(R"(^(SDL2?/|SDL[_.]|GL/|GLES|EGL/|epoxy/))");
  for (const char* tree : {"src", "tests", "bench", "fuzz"}) {
    // The sample tree below has neither bench nor fuzz.
    if (!fs::exists(root / tree)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / tree)) {
      const fs::path& p = entry.path();
      if (!entry.is_regular_file() || (p.extension() != ".h" && p.extension() != ".cpp")) continue;
      // The generic form has forward slashes on every platform, which the prefix tests and
      // kPartLists rely on.
      const std::string file = fs::relative(p, root).generic_string();
      const bool inSrc = file.rfind("src/", 0) == 0;
      const std::string folder = inSrc ? topFolder(file.substr(4)) : "";
      std::ifstream in(p);
      std::string line;
      int lineNo = 0;
      while (std::getline(in, line)) {
        ++lineNo;
        std::smatch m;
        if (!std::regex_search(line, m, kInclude)) continue;
        const std::string included = m[2];
        const std::string where = file + ":" + std::to_string(lineNo) + " includes " + included;
        // This rule covers all four trees, and tests/desktop/ is let through along with
        // src/desktop/.
        if (std::regex_search(included, kWindowLibrary) && !(inSrc && folder == "desktop") &&
            file.rfind("tests/desktop/", 0) != 0)
          faults.push_back(where + ": only src/desktop/ may include SDL or OpenGL");
        // The folder rules look only at quoted includes inside src; tests may include whatever
        // game header they need.
        if (m[1] != "\"" || !inSrc) continue;
        const std::string target = topFolder(included);
        // Targets in engine or desktop are not in the set, so including them ends here.
        if (!gameFolders.count(target)) continue;
        // The engine rule holds for headers and sources alike. The one for game folders concerns
        // headers alone and spares the part lists.
        if (folder == "engine")
          faults.push_back(where + ": the engine includes no game code");
        else if (gameFolders.count(folder) && target != folder && p.extension() == ".h" && !kPartLists.count(file))
          faults.push_back(where + ": a header of src/" + folder +
                           "/ includes no other game folder's header; declare the type forward and include it "
                           "in the .cpp");
      }
    }
  }
  return faults;
}

void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // scan reads it.
  std::ofstream(file) << text;
}

TEST(Layering, TheTreeKeepsItsLayers) {
  const std::vector<std::string> faults = layeringFaults(MP_SOURCE_DIR);
  // One failure for each fault, so a single run lists them all.
  for (const std::string& f : faults) ADD_FAILURE() << f;
}

TEST(Layering, EachKindOfBreakIsFound) {
  // The process id keeps parallel runs apart; the removal that follows clears what an earlier
  // process with the same id may have left.
  const fs::path root = fs::temp_directory_path() / ("mp_layering_" + std::to_string(::getpid()));
  fs::remove_all(root);
  write(root / "src/engine/core/world.h", "#include \"core/game_root.h\"\n");
  write(root / "src/core/game_root.h", "#include \"economy/wallet_part.h\"\n");  // the list of parts
  write(root / "src/core/needs/needs_part.h", "#include \"engine/core/part.h\"\n#include \"cat/cat_controller.h\"\n");
  write(root / "src/core/needs/needs_part.cpp", "#include \"cat/cat_controller.h\"\n");  // a .cpp may
  write(root / "src/economy/wallet_part.h", "#include \"economy/wallet_store.h\"\n");    // its own folder
  write(root / "src/cat/cat_controller.h", "#include <SDL2/SDL.h>\n");
  write(root / "src/desktop/app.cpp", "#include <SDL2/SDL.h>\n#include <epoxy/gl.h>\n#include \"core/game_root.h\"\n");
  write(root / "tests/core/x_test.cpp", "#include <GL/gl.h>\n");
  const std::vector<std::string> faults = layeringFaults(root);
  // Removed before the assertion, which would otherwise return early and leave the tree behind.
  fs::remove_all(root);
  // The exact count also proves that the permitted includes in the sample raise nothing.
  ASSERT_EQ(faults.size(), 4u) << ::testing::PrintToString(faults);
  // Directory iteration has no fixed order, so faults are looked up by their beginning instead of
  // by index.
  auto found = [&](const std::string& start) {
    for (const std::string& f : faults)
      if (f.rfind(start, 0) == 0) return true;
    return false;
  };
  EXPECT_TRUE(found("src/engine/core/world.h:1 includes core/game_root.h: the engine includes no game code"));
  EXPECT_TRUE(found("src/core/needs/needs_part.h:2 includes cat/cat_controller.h: a header of src/core/"));
  EXPECT_TRUE(found("src/cat/cat_controller.h:1 includes SDL2/SDL.h: only src/desktop/"));
  EXPECT_TRUE(found("tests/core/x_test.cpp:1 includes GL/gl.h: only src/desktop/"));
}

}  // namespace
