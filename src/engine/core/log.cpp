// Logging goes to standard error so that a script's standard output stays clean.
#include "engine/core/log.h"

#include <cstdio>

namespace engine {

void logInfo(const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); }
void logWarning(const std::string& message) { std::fprintf(stderr, "warning: %s\n", message.c_str()); }
void logError(const std::string& message) { std::fprintf(stderr, "error: %s\n", message.c_str()); }

}  // namespace engine
