// The headless script: one command a line, '#' starts a comment, arguments with blanks in
// double quotes. The commands are a contract that tests, benchmarks and bug reports use.
#pragma once
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace engine {

class World;
class RecordingHost;
class ManualClock;

struct ScriptLine {
  int number = 0;
  std::vector<std::string> words;
};

// Splits a script into command lines; a line with an unclosed quote is an EngineError
// naming the file and line.
std::vector<ScriptLine> parseScript(const std::string& text, const std::string& fileName);

struct ScriptContext {
  World& world;
  RecordingHost& host;
  ManualClock& clock;
  std::ostream& out;  // print and find write here
  // Writes what the window shows; empty in a build without a window.
  std::function<void(const std::filesystem::path&)> screenshot;
};

// Runs every line; returns 0, or 1 after printing "FILE:LINE: what differed" to err at the
// first failed expectation, unknown command, missing path or error the game reported.
int runScript(ScriptContext& context, const std::vector<ScriptLine>& lines, const std::string& fileName,
              std::ostream& err);

}  // namespace engine
