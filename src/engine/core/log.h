// Plain logging for the engine and the game: one line per message on standard error.
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// The text with control characters (terminal escapes, line breaks) written as \xNN, so
// that one log line stays one line and cannot steer the terminal.
std::string printableText(std::string_view text);

void logInfo(const std::string& message);
void logWarning(const std::string& message);
void logError(const std::string& message);

// Raised for faults a caller must not run past: a bad scene file, a missing path,
// an unreadable asset. The message names the file or object and, where it can, the fix.
class EngineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
