// The error of a bad configuration asset. It names the file, the list, the row and the
// attribute, so whoever edits the content can go straight to the fault.
#pragma once
#include <string>

#include "engine/core/log.h"

namespace mp {

class ConfigError : public engine::EngineError {
 public:
  // row: 1-based position of the item in its list, 0 when the fault is not in a row.
  // line: line of the item in the file, 0 when unknown.
  ConfigError(std::string file, std::string list, int row, int line, std::string attribute, const std::string& problem);
  // A fault of the whole file (unreadable, not XML or JSON).
  ConfigError(std::string file, const std::string& problem);

  const std::string& file() const { return file_; }
  const std::string& list() const { return list_; }
  int row() const { return row_; }
  int line() const { return line_; }
  const std::string& attribute() const { return attribute_; }

 private:
  std::string file_;
  std::string list_;
  int row_ = 0;
  int line_ = 0;
  std::string attribute_;
};

}  // namespace mp
