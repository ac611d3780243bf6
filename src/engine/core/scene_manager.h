// Scenes by name from content/scenes/NAME.json: loaded at once, or read in the background
// with a progress value and an activation that can be held back. A scene replaces every
// object of the one before, except the persistent roots.
#pragma once
#include <atomic>
#include <future>
#include <memory>
#include <string>

#include "engine/core/scene_file.h"

namespace engine {

class World;

class AsyncLoad {
 public:
  // 0 to 0.9 while reading; 0.9 while activation is held; 1 once active.
  float progress() const;
  bool isDone() const { return done_; }
  // Whether the read failed (the error was reported and the old scene stays).
  bool failed() const { return failed_; }
  bool allowSceneActivation = true;
  const std::string& sceneName() const { return name_; }

 private:
  friend class SceneManager;
  std::string name_;
  std::future<SceneFile> reading_;
  std::atomic<bool> read_{false};
  std::atomic<float> readProgress_{0.0f};
  bool done_ = false;
  bool failed_ = false;
};

class SceneManager {
 public:
  explicit SceneManager(World& world);
  ~SceneManager();
  // Replaces the current scene now. On an error nothing of the new scene runs and the
  // EngineError names the file and the object.
  void loadNow(const std::string& name);
  // Replaces the current scene at the end of this frame (the game's "load scene").
  void load(const std::string& name);
  // Starts reading in the background; the scene replaces the current one once read and
  // allowed, at the end of a frame.
  std::shared_ptr<AsyncLoad> loadAsync(const std::string& name);
  const std::string& current() const { return current_; }
  std::filesystem::path pathOf(const std::string& name) const;

  // The world calls it at the end of each frame.
  void endOfFrame();
  // Headless runs step frames far faster than a disk reads: with this set, a frame ends
  // only once a background read has finished, so a script sees the same frames each run.
  void setFinishReadsEachFrame(bool finish) { finishReadsEachFrame_ = finish; }

 private:
  void activate(const std::string& name, const SceneFile& file);
  World& world_;
  std::string current_;
  std::string pendingLoad_;
  std::shared_ptr<AsyncLoad> async_;
  bool finishReadsEachFrame_ = false;
};

}  // namespace engine
