// Builds the messages of configuration errors.
#include "core/config/config_error.h"

#include <utility>

namespace mp {
namespace {

std::string describe(const std::string& file, const std::string& list, int row, int line, const std::string& attribute,
                     const std::string& problem) {
  std::string where = file;
  if (!list.empty()) where += ": list \"" + list + "\"";
  if (row > 0) where += ", row " + std::to_string(row);
  if (line > 0) where += " (line " + std::to_string(line) + ")";
  if (!attribute.empty()) where += ", attribute \"" + attribute + "\"";
  return where + ": " + problem;
}

}  // namespace

// The base class is built before the members, so describe reads the strings while they are still
// whole; the moves come after.
ConfigError::ConfigError(std::string file, std::string list, int row, int line, std::string attribute,
                         const std::string& problem)
    : engine::EngineError(describe(file, list, row, line, attribute, problem)),
      file_(std::move(file)),
      list_(std::move(list)),
      row_(row),
      line_(line),
      attribute_(std::move(attribute)) {}

ConfigError::ConfigError(std::string file, const std::string& problem)
    : engine::EngineError(file + ": " + problem), file_(std::move(file)) {}

}  // namespace mp
