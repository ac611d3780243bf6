/*
 * Swaps one scene for another, at once or at the end of a frame, and both ways pass through
 * activate. A background read leaves its document in a future; endOfFrame takes it from there, on
 * the thread that steps the world, once it is read and allowed. A load asked for by name runs
 * after that, so it has the last word when both fall in one frame.
 */
#include "engine/core/scene_manager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"

namespace engine {

float AsyncLoad::progress() const {
  if (done_) return 1.0f;
  if (read_) return 0.9f;
  return readProgress_;
}

SceneManager::SceneManager(World& world) : world_(world) {}

SceneManager::~SceneManager() {
  if (async_ && async_->reading_.valid()) async_->reading_.wait();
}

std::filesystem::path SceneManager::pathOf(const std::string& name) const {
  return world_.contentDir() / "scenes" / (name + ".json");
}

void SceneManager::activate(const std::string& name, const SceneFile& file) {
  // Build everything first: an error leaves the current scene as it was.
  auto roots = buildScene(world_, file);
  world_.clearScene();
  world_.prefs().quietMoment();
  current_ = name;
  world_.adoptRoots(std::move(roots));
}

void SceneManager::loadNow(const std::string& name) { activate(name, readSceneFile(pathOf(name))); }

void SceneManager::load(const std::string& name) { pendingLoad_ = name; }

std::shared_ptr<AsyncLoad> SceneManager::loadAsync(const std::string& name) {
  auto op = std::make_shared<AsyncLoad>();
  op->name_ = name;
  auto path = pathOf(name);
  AsyncLoad* raw = op.get();
  op->reading_ = std::async(std::launch::async, [path, raw] {
    SceneFile f;
    try {
      raw->readProgress_ = 0.1f;
      f = readSceneFile(path);
    } catch (...) {
      // Set on failure too: endOfFrame acts only once read_ is true, and the get() there rethrows
      // what was caught here.
      raw->read_ = true;
      throw;
    }
    raw->read_ = true;
    return f;
  });
  async_ = op;
  return op;
}

void SceneManager::endOfFrame() {
  if (async_ && finishReadsEachFrame_ && !async_->read_ && async_->reading_.valid()) async_->reading_.wait();
  if (async_ && async_->read_ && async_->allowSceneActivation && !async_->done_) {
    auto op = async_;
    // Let go before activation, so a loadAsync made by an object that wakes is not lost.
    async_.reset();
    try {
      SceneFile f = op->reading_.get();
      activate(op->name_, f);
    } catch (const EngineError& e) {
      op->failed_ = true;
      world_.reportError(std::string("loading scene \"") + op->name_ + "\" failed: " + e.what());
    }
    op->done_ = true;
  }
  if (!pendingLoad_.empty()) {
    // Emptied before loading, so a load() made by a waking object is kept for the next frame's
    // end.
    std::string name;
    name.swap(pendingLoad_);
    try {
      loadNow(name);
    } catch (const EngineError& e) {
      world_.reportError(std::string("loading scene \"") + name + "\" failed: " + e.what());
    }
  }
}

}  // namespace engine
