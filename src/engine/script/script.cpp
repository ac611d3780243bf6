/*
 * Turns script text into numbered word lists and runs them one by one against a world. parseScript
 * does the splitting alone, so a badly quoted script fails before any command has run. runScript
 * gives each line to one Runner, which picks the command by its first word and acts through the
 * Driver, the world's preferences, the clock or the window hooks. A command fails by throwing, and
 * runScript also compares the world's error counts around each line, so a fault inside the game
 * fails the line that caused it. The first failure ends the run.
 */
#include "engine/script/script.h"

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/host/host_activity.h"
#include "engine/prefs/prefs_store.h"
#include "engine/script/driver.h"
#include "engine/script/ui_probe.h"

namespace engine {

// Reads character by character with two flags, `quoted` and `inWord`. For example, click "Main
// Menu/Play" # start becomes the two words click and Main Menu/Play. Quotes have no escape, so a
// word cannot contain a double quote.
std::vector<ScriptLine> parseScript(const std::string& text, const std::string& fileName) {
  std::vector<ScriptLine> lines;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    ScriptLine line{number, {}};
    std::string word;
    bool quoted = false, inWord = false;
    for (size_t i = 0; i < raw.size(); ++i) {
      char c = raw[i];
      if (quoted) {
        if (c == '"') {
          quoted = false;
        } else {
          word += c;
        }
      } else if (c == '"') {
        // Setting inWord here makes "" an empty word instead of nothing, which is how a script
        // passes an empty value. Quotes may also open in the middle of a word: a"b c" gives the
        // single word ab c.
        quoted = inWord = true;
      } else if (c == '#' && !inWord) {
        // Only a '#' at the start of a word opens a comment; in item#2 it is an ordinary
        // character.
        break;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        // '\r' counts as a blank so that files with Windows line ends parse the same way.
        if (inWord) line.words.push_back(word);
        word.clear();
        inWord = false;
      } else {
        word += c;
        inWord = true;
      }
    }
    if (quoted) throw EngineError(fileName + ":" + std::to_string(number) + ": unclosed quote");
    if (inWord) line.words.push_back(word);
    // Blank and comment lines are dropped but still counted, so the numbers match the file. It
    // also guarantees that each kept line has a words[0], which Runner::run and needArgs rely on.
    if (!line.words.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

namespace {

// A command's own failure, kept apart from EngineError, which comes from the engine. runScript
// catches both and prints them alike.
struct Failure {
  std::string what;
};

[[noreturn]] void failWith(const std::string& what) { throw Failure{what}; }

// The limits count the arguments without the command word, so they also guard the w[1], w[2] and
// later accesses that follow a call.
void needArgs(const ScriptLine& l, size_t min, size_t max, const char* usage) {
  size_t n = l.words.size() - 1;
  if (n < min || n > max) failWith(std::string("usage: ") + usage);
}

// The whole word must be a finite number: 12x stops strtod at the x and is refused, and so are
// inf, nan and 1e999, which overflows to infinity.
double number(const std::string& text, const char* what) {
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !std::isfinite(v))
    failWith(std::string(what) + " must be a number, not \"" + text + "\"");
  return v;
}

// The text that print and the failure messages show. A float uses the stream's default six
// significant digits, so the printed value can be shorter than the stored one.
std::string valueText(const PrefsStore::Value& v) {
  if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
  if (auto* f = std::get_if<float>(&v)) {
    std::ostringstream s;
    s << *f;
    return s.str();
  }
  return std::get<std::string>(v);
}

// Compares by the stored kind: strings must match exactly, while numbers compare by value, so an
// int 1 equals both 1 and 1.0. A text that is not a number never equals a stored number.
bool valueEquals(const PrefsStore::Value& v, const std::string& expected) {
  if (auto* s = std::get_if<std::string>(&v)) return *s == expected;
  char* end = nullptr;
  double e = std::strtod(expected.c_str(), &end);
  if (expected.empty() || *end != '\0') return false;
  if (auto* i = std::get_if<int>(&v)) return static_cast<double>(*i) == e;
  float f = std::get<float>(v);
  // A stored float is seldom the exact decimal in the script: 0.1f differs from 0.1 by about
  // 1.5e-9. The tolerance is 1e-5 up to a magnitude of 1 and grows with the expected value, so it
  // is 0.01 at 1000.
  return std::abs(static_cast<double>(f) - e) <= 1e-5 * std::max(1.0, std::abs(e));
}

// Runs single commands and keeps what must last between them: the driver and the place reached in
// the host's calls. One Runner therefore has to serve the whole script.
class Runner {
 public:
  Runner(ScriptContext& c) : c_(c), driver_(c.world) {}

  void run(const ScriptLine& l) {
    const std::string& cmd = l.words[0];
    const auto& w = l.words;
    World& world = c_.world;
    if (cmd == "scene") {
      needArgs(l, 1, 1, "scene NAME");
      world.scenes().loadNow(w[1]);
    } else if (cmd == "frames") {
      needArgs(l, 1, 1, "frames N");
      double n = number(w[1], "N");
      // The count must fit the frame counter, or a huge one would run nothing and pass.
      if (n < 0 || n != std::floor(n) || n > 2147483647.0)
        failWith("frames takes a whole number of frames from 0 to 2147483647");
      driver_.frames(static_cast<int>(n));
    } else if (cmd == "wait") {
      needArgs(l, 1, 1, "wait SECONDS");
      // Zero or a negative number of seconds still runs one frame, as the driver's loop tests its
      // end after the frame.
      driver_.wait(number(w[1], "SECONDS"));
    } else if (cmd == "tap") {
      needArgs(l, 1, 1, "tap NAME");
      driver_.tap(w[1]);
    } else if (cmd == "click") {
      needArgs(l, 1, 1, "click PATH");
      driver_.click(w[1]);
    } else if (cmd == "drag") {
      needArgs(l, 3, 4, "drag PATH DX DY [SECONDS]");
      driver_.drag(w[1], static_cast<float>(number(w[2], "DX")), static_cast<float>(number(w[3], "DY")),
                   w.size() > 4 ? number(w[4], "SECONDS") : 0.25);
    } else if (cmd == "back") {
      needArgs(l, 0, 0, "back");
      driver_.back();
    } else if (cmd == "pause" || cmd == "resume") {
      needArgs(l, 0, 0, "pause | resume");
      world.sendApplicationPause(cmd == "pause");
    } else if (cmd == "clock") {
      needArgs(l, 1, 2, "clock YYYY-MM-DD HH:MM:SS");
      // The date and time may come as two words or as one quoted word; both give the same text to
      // parse.
      std::string text = w.size() == 3 ? w[1] + " " + w[2] : w[1];
      DateTime d;
      if (!parseDateTime(text, d)) failWith("clock takes a local time YYYY-MM-DD HH:MM:SS, not \"" + text + "\"");
      c_.clock.setLocal(d);
    } else if (cmd == "advance") {
      needArgs(l, 1, 1, "advance SECONDS");
      c_.clock.advance(number(w[1], "SECONDS"));
    } else if (cmd == "message") {
      needArgs(l, 2, 3, "message OBJECT OPERATION [TEXT]");
      world.postMessage(w[1], w[2], w.size() > 3 ? w[3] : "");
      driver_.frames(1);  // messages are delivered between frames
    } else if (cmd == "set") {
      needArgs(l, 3, 3, "set KEY int|float|string VALUE");
      if (w[2] == "int") {
        double v = number(w[3], "VALUE");
        // The range is checked while the value is still a double, because converting an
        // out-of-range double to int is undefined.
        if (v != std::floor(v) || v < -2147483648.0 || v > 2147483647.0) failWith("not a 32-bit whole number: " + w[3]);
        world.prefs().setInt(w[1], static_cast<int>(v));
      } else if (w[2] == "float") {
        world.prefs().setFloat(w[1], static_cast<float>(number(w[3], "VALUE")));
      } else if (w[2] == "string") {
        world.prefs().setString(w[1], w[3]);
      } else {
        failWith("set takes a kind int, float or string, not \"" + w[2] + "\"");
      }
    } else if (cmd == "expect") {
      needArgs(l, 2, 2, "expect KEY VALUE");
      auto snap = world.prefs().snapshot();
      auto it = snap.find(w[1]);
      // The word absent is tested before values are compared, so it asks for a missing key
      // whatever kind the key would hold.
      if (w[2] == "absent") {
        if (it != snap.end()) failWith("expected " + w[1] + " absent, but it is " + valueText(it->second));
      } else if (it == snap.end()) {
        failWith("expected " + w[1] + " = " + w[2] + ", but it is absent");
      } else if (!valueEquals(it->second, w[2])) {
        failWith("expected " + w[1] + " = " + w[2] + ", but it is " + valueText(it->second));
      }
    } else if (cmd == "expect-active") {
      needArgs(l, 2, 2, "expect-active PATH true|false");
      if (w[2] != "true" && w[2] != "false") failWith("expect-active takes true or false");
      Object& o = world.at(w[1]);
      bool want = w[2] == "true";
      if (o.activeInHierarchy() != want)
        failWith(
            "expected " + w[1] + (want ? " active" : " inactive") + ", but it is " +
            (o.activeInHierarchy() ? "active" : (o.activeSelf() ? "inactive (a parent is inactive)" : "inactive")));
    } else if (cmd == "expect-text") {
      needArgs(l, 2, 2, "expect-text PATH TEXT");
      std::string text = textOf(world.at(w[1]));
      if (text != w[2])
        failWith("expected the text at " + w[1] + " to be \"" + w[2] + "\", but it is \"" + text + "\"");
    } else if (cmd == "expect-scene") {
      needArgs(l, 1, 1, "expect-scene NAME");
      if (world.scenes().current() != w[1])
        failWith("expected scene " + w[1] + ", but it is " + world.scenes().current());
    } else if (cmd == "expect-host") {
      if (w.size() < 2) failWith("usage: expect-host METHOD [ARGS...]");
      // Without ARGS a call matches by method name alone; with them the whole list must be equal
      // in number and order.
      std::vector<std::string> args(w.begin() + 2, w.end());
      const auto& calls = c_.host.calls;
      for (size_t i = hostCursor_; i < calls.size(); ++i) {
        if (calls[i].method == w[1] && (args.empty() || calls[i].args == args)) {
          // The cursor moves past the match and so past the calls skipped on the way. If the host
          // received A, B, C, then expecting C passes and leaves the cursor at 3, and expecting A
          // afterwards fails. Expectations must follow the order of the calls.
          hostCursor_ = i + 1;
          return;
        }
      }
      // Lists only the calls from the cursor on, the ones this expectation could have matched. The
      // cursor stays where it is.
      std::string seen;
      for (size_t i = hostCursor_; i < calls.size(); ++i) {
        seen += "\n  " + calls[i].method;
        for (auto& a : calls[i].args) seen += " " + a;
      }
      failWith("expected the host to receive " + w[1] + (args.empty() ? "" : " with those arguments") +
               "; since the last expect-host it received:" + (seen.empty() ? " nothing" : seen));
    } else if (cmd == "print") {
      needArgs(l, 1, 1, "print KEY");
      auto snap = world.prefs().snapshot();
      auto it = snap.find(w[1]);
      // A missing key is printed as absent and is no failure; `expect` is the command that checks.
      if (it == snap.end())
        c_.out << w[1] << " absent\n";
      else
        c_.out << w[1] << "=" << valueText(it->second) << "\n";
    } else if (cmd == "find") {
      needArgs(l, 1, 1, "find PATH");
      c_.out << (world.find(w[1]) ? "found " : "missing ") << w[1] << "\n";
    } else if (cmd == "mouse") {
      needArgs(l, 2, 2, "mouse X Y");
      double x = number(w[1], "X"), y = number(w[2], "Y");
      if (x < 0 || y < 0 || x != std::floor(x) || y != std::floor(y) || x > 100000 || y > 100000)
        failWith("mouse takes whole window pixels from the top left");
      // A test that meant the window's mouse must not pass headless without it.
      if (!c_.mouse) failWith("mouse X Y clicks the window; a headless run has none (tap or click instead)");
      // The window's input code gets a way to run frames through this driver, so they have the
      // same frame time as the script's other frames.
      c_.mouse(static_cast<int>(x), static_cast<int>(y), [this] { driver_.frames(1); });
    } else if (cmd == "window") {
      needArgs(l, 1, 1, "window blur|focus|hide|show|f11");
      if (!c_.windowEvent) failWith("window " + w[1] + " needs the window; a headless run has none (pause instead)");
      if (!c_.windowEvent(w[1], [this] { driver_.frames(1); }))
        failWith("window takes blur, focus, hide, show or f11, not \"" + w[1] + "\"");
    } else if (cmd == "screenshot") {
      needArgs(l, 1, 1, "screenshot FILE");
      // A missing window only skips the picture, whereas `mouse` and `window` fail: later lines
      // depend on their input but not on a picture.
      if (c_.screenshot)
        c_.screenshot(w[1]);
      else
        logInfo("screenshot " + w[1] + ": skipped, a headless run has no window");
    } else {
      failWith("unknown command \"" + cmd + "\"");
    }
  }

 private:
  ScriptContext& c_;
  Driver driver_;
  // Index of the first recorded host call that no expect-host has passed yet.
  size_t hostCursor_ = 0;
};

}  // namespace

// A line's own failure message takes precedence over errors the game reported while it ran.
// Exceptions other than Failure and EngineError are not caught here and reach the caller.
int runScript(ScriptContext& context, const std::vector<ScriptLine>& lines, const std::string& fileName,
              std::ostream& err) {
  Runner runner(context);
  for (const auto& line : lines) {
    // Taken anew for each line, so errors from the start-up or from earlier lines are not blamed
    // on this one.
    size_t errorsBefore = context.world.errors().size(), reportsBefore = context.world.reportCount();
    std::string what;
    try {
      runner.run(line);
    } catch (const Failure& f) {
      what = f.what;
    } catch (const EngineError& e) {
      what = e.what();
    }
    // A new fault is in the log already and is not printed twice; a known one that came
    // back is not logged again, so it is named here.
    if (what.empty() && context.world.errors().size() > errorsBefore)
      what = "the game reported the error above";
    else if (what.empty() && context.world.reportCount() > reportsBefore)
      what = "the game reported again: " + context.world.lastError();
    if (!what.empty()) {
      err << fileName << ":" << line.number << ": " << printableText(what) << "\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace engine
