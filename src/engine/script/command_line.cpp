/*
 * Turns the text of command-line flags into checked values. Each reader either stores its result
 * and returns true, or explains the trouble in problem and returns false with out untouched.
 */
#include "engine/script/command_line.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace engine {

bool readLanguageFlag(const char* text, std::string& out, std::string& problem) {
  std::string lang = text;
  if (lang != "zh" && lang != "en") {
    problem = "--lang takes zh or en";
    return false;
  }
  out = lang;
  return true;
}

bool readSeedFlag(const char* text, uint64_t& out, std::string& problem) {
  // Digits only: strtoull would take "-1" as the largest number and an overflow as its limit.
  errno = 0;
  char* end = nullptr;
  uint64_t seed = std::strtoull(text, &end, 10);
  // The first character must be a digit because strtoull also skips leading spaces and accepts
  // signs; *end catches trailing text such as "12x".
  if (!*text || *end || !std::isdigit(static_cast<unsigned char>(*text)) || errno == ERANGE) {
    problem = "--seed takes a whole number from 0 to 18446744073709551615";
    return false;
  }
  out = seed;
  return true;
}

bool readSizeFlag(const char* flag, const char* text, glm::ivec2 min, glm::ivec2 max, glm::ivec2& out,
                  std::string& problem) {
  int w = 0, h = 0;
  char tail = 0;
  // The extra %c catches trailing text: "1280x720" converts two items, "1280x720p" three.
  if (std::sscanf(text, "%dx%d%c", &w, &h, &tail) != 2 || w < min.x || h < min.y || w > max.x || h > max.y) {
    problem = std::string(flag) + " takes WIDTHxHEIGHT, for example 1280x720";
    return false;
  }
  out = {w, h};
  return true;
}

}  // namespace engine
