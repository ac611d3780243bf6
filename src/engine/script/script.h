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
  // A frame of the script's world, for the window's input below.
  using Frame = std::function<void()>;
  // A left click of the window's mouse at a window pixel (from the top left), through the
  // window's own event handling: the pointer arrives, the button goes down and comes up, a
  // frame after each. Empty without a window.
  std::function<void(int x, int y, const Frame& frame)> mouse = {};
  // A window event by name (blur, focus, hide, show, f11) through the window's own event
  // handling, then a frame; false for a name it does not know. Empty without a window.
  std::function<bool(const std::string& name, const Frame& frame)> windowEvent = {};
};

// Runs every line; returns 0, or 1 after printing "FILE:LINE: what differed" to err at the
// first failed expectation, unknown command, missing path or error the game reported.
int runScript(ScriptContext& context, const std::vector<ScriptLine>& lines, const std::string& fileName,
              std::ostream& err);

}  // namespace engine
