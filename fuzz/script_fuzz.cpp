// Feeds arbitrary text to the headless script reader and runs what it reads on a bare
// world: every line must run, fail with "FILE:LINE: what", or be rejected as unreadable,
// never crash or let another exception out.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/host/host_activity.h"
#include "engine/script/script.h"

namespace {

// Commands that play frames or time run only briefly here, so an input cannot stall the
// fuzzer on purpose ("frames 99999999" is a long script, not a fault).
bool tooLong(const engine::ScriptLine& l) {
  const std::string& cmd = l.words[0];
  if (cmd != "frames" && cmd != "wait" && cmd != "drag") return false;
  for (size_t i = 1; i < l.words.size(); ++i) {
    double v = std::strtod(l.words[i].c_str(), nullptr);
    if (!std::isfinite(v) || std::abs(v) > (cmd == "drag" ? 1e6 : 100)) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<engine::ScriptLine> lines;
  try {
    lines = engine::parseScript(text, "fuzz.txt");
  } catch (const engine::EngineError&) {
    return 0;  // an unclosed quote
  }
  std::erase_if(lines, tooLong);
  engine::RecordingHost host;
  engine::ManualClock clock;
  engine::WorldServices services;
  services.host = &host;
  services.clock = &clock;
  engine::World world(services);
  std::ostringstream out, err;
  engine::ScriptContext context{world, host, clock, out, {}};
  int status = engine::runScript(context, lines, "fuzz.txt", err);
  if (status != 0 && err.str().rfind("fuzz.txt:", 0) != 0) std::abort();  // a failure names its line
  return 0;
}
