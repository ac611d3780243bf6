// The preference store: every saved quantity of the game, one row per key in SQLite,
// read from memory and written through at once.
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace engine {

class PrefsStore {
 public:
  virtual ~PrefsStore() = default;
  // Missing keys read as the default (0, 0.0 or "").
  virtual int getInt(const std::string& key, int def = 0) const = 0;
  virtual float getFloat(const std::string& key, float def = 0.0f) const = 0;
  virtual std::string getString(const std::string& key, const std::string& def = "") const = 0;
  virtual bool hasKey(const std::string& key) const = 0;
  // Every write is committed when the call returns.
  virtual void setInt(const std::string& key, int value) = 0;
  virtual void setFloat(const std::string& key, float value) = 0;
  virtual void setString(const std::string& key, const std::string& value) = 0;
  virtual void deleteKey(const std::string& key) = 0;
  // A quiet moment (pause, scene change, exit): the store may tidy its files now.
  virtual void quietMoment() {}
  // Called once a frame has ended: the store may do here what must not wait inside a write.
  virtual void betweenFrames() {}

  using Value = std::variant<int, float, std::string>;
  // Every key with its value, for inspection and tests.
  virtual std::map<std::string, Value> snapshot() const = 0;
};

// A store that lives only in memory, for tests that do not care about the file.
class MemoryPrefsStore : public PrefsStore {
 public:
  int getInt(const std::string& key, int def = 0) const override;
  float getFloat(const std::string& key, float def = 0.0f) const override;
  std::string getString(const std::string& key, const std::string& def = "") const override;
  bool hasKey(const std::string& key) const override { return values_.count(key) > 0; }
  void setInt(const std::string& key, int value) override { values_[key] = value; }
  void setFloat(const std::string& key, float value) override { values_[key] = value; }
  void setString(const std::string& key, const std::string& value) override { values_[key] = value; }
  void deleteKey(const std::string& key) override { values_.erase(key); }
  std::map<std::string, Value> snapshot() const override { return values_; }

 private:
  std::map<std::string, Value> values_;
};

}  // namespace engine
