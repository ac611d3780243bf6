// The values of the flags the window and the headless runner share, checked one way.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>

namespace engine {

// Each returns false with `problem` set when the text is not a value of its flag.
bool readLanguageFlag(const char* text, std::string& out, std::string& problem);  // zh | en
bool readSeedFlag(const char* text, uint64_t& out, std::string& problem);         // a whole number
// WIDTHxHEIGHT within [min, max].
bool readSizeFlag(const char* flag, const char* text, glm::ivec2 min, glm::ivec2 max, glm::ivec2& out,
                  std::string& problem);

}  // namespace engine
