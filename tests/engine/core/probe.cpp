/*
 * Gives Probe its named operations and keeps the journal, a single list shared by the whole test
 * program, so tests clear it before comparing.
 */
#include "probe.h"

namespace probe {

std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

Probe::Probe() {
  bind("Ping", [this] {
    ++pings;
    journal().push_back("ping " + label);
  });
  bindWithArgument("Say", [this](const std::string& a) { lastArgument = a; });
}

void Probe::awake() {
  journal().push_back("awake " + label);
  if (!mustFind.empty() && !world().find(mustFind)) journal().push_back("awake could not find " + mustFind);
}

MP_REGISTER_COMPONENT(Probe)

}  // namespace probe
