// Logging goes to standard error so that a script's standard output stays clean.
#include "engine/core/log.h"

#include <cstdio>

namespace engine {

std::string printableText(std::string_view text) {
  // Texts from outside (a host message, a saved value) may hold terminal escapes.
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", u);
      out += buf;
    } else {
      out += c;
    }
  }
  return out;
}

void logInfo(const std::string& message) { std::fprintf(stderr, "%s\n", printableText(message).c_str()); }
void logWarning(const std::string& message) { std::fprintf(stderr, "warning: %s\n", printableText(message).c_str()); }
void logError(const std::string& message) { std::fprintf(stderr, "error: %s\n", printableText(message).c_str()); }

}  // namespace engine
