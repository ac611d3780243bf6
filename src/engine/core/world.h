// The world: the objects of the current scene and the persistent ones, the services the
// game reaches (store, host, clock, random, platform, audio) and the frame loop that
// calls every component in a fixed order.
#pragma once
#include <deque>
#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/scheduler.h"
#include "engine/core/slot_table.h"
#include "engine/core/string_hash.h"
#include "engine/core/time.h"

namespace engine {

class Component;
class PrefsStore;
class HostActivity;
class Platform;
class Resources;
class SceneManager;
class Physics;
class EventSystem;
class TweenSystem;
class AudioSystem;
class RenderBackend;

// content/ of the game: $MP_CONTENT, or the source tree's content/ folder.
std::filesystem::path defaultContentDir();

// The services a world runs with. Whatever is left null gets a harmless stand-in
// (memory store, recording host, fixed platform, manual clock).
struct WorldServices {
  std::filesystem::path contentDir;  // default: $MP_CONTENT or the source tree's content/
  PrefsStore* prefs = nullptr;
  HostActivity* host = nullptr;
  Platform* platform = nullptr;
  Clock* clock = nullptr;
  RenderBackend* renderer = nullptr;
  uint64_t seed = 1;
  glm::ivec2 screenSize{1920, 1080};
};

class World {
 public:
  explicit World(WorldServices services = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Runs one frame of dt seconds of real time.
  void step(double dt);
  // One frame inside the guard the window and the headless run share: a fault that
  // escapes every handler is reported, the frame's input is let go so the same press
  // does not fault again, and the game plays on. False when the frame faulted; the
  // fault is then lastError(), and timesReported(lastError()) == 1 the first time.
  bool runFrame(double dt);

  // Objects. New roots join the current scene unless marked persistent.
  Object& createObject(std::string name, Object* parent = nullptr);
  // Puts a built object (from a template or a scene entry) under parent, or as a root,
  // and wakes its components.
  Object& adopt(std::unique_ptr<Object> object, Object* parent = nullptr);
  // Adds several roots at once; none wakes before all of them are in the world (a scene).
  void adoptRoots(std::vector<std::unique_ptr<Object>> roots);
  Object* findRoot(std::string_view name) const;
  // "Canvas/MainUI/eat": a root name, then child names; nullptr when missing.
  Object* find(std::string_view path) const;
  // Like find, but a missing path is an EngineError naming the path.
  Object& at(std::string_view path) const;
  std::vector<Object*> roots() const;
  // Keeps a root object alive across scene changes ("GameMusic", "AndroidCallBack").
  void keepAcrossScenes(Object& root);
  bool isPersistent(const Object& root) const;
  // Destroys every non-persistent root (a scene change does this).
  void clearScene();

  // Host answers and other messages by name: queued, delivered between frames to every
  // component of the root object that has the operation.
  void postMessage(std::string objectName, std::string operation, std::string argument = {});
  size_t pendingMessages() const { return messages_.size(); }
  // The app's pause (true) and resume (false) reports to every component.
  void sendApplicationPause(bool paused);

  // Faults that must not crash the game but must not pass silently either (an unknown
  // operation name, a missing sprite): logged and kept for tests to check. A fault that
  // comes back every frame is counted, not kept again, so it cannot grow memory.
  void reportError(const std::string& message);
  // Each different fault once, in the order they first came.
  const std::vector<std::string>& errors() const { return errors_; }
  size_t timesReported(std::string_view message) const;
  // Every report, repeats included, and the latest one.
  size_t reportCount() const { return reportCount_; }
  const std::string& lastError() const { return lastError_; }
  void clearErrors();

  // Runs one of the game's callbacks (a handler, a listener, a routine's step, a tween's
  // completion): a fault ends that callback and is reported with the object's path and
  // what was running, and the caller goes on. False when it faulted.
  // `where` is the component or the object the callback belongs to.
  template <class Where, class F>
  bool guard(const Where& where, const char* what, F&& call) {
    try {
      call();
      return true;
    } catch (const std::exception& e) {
      reportFault(where, what, e);
      return false;
    }
  }

  Time& time() { return time_; }
  Clock& clock() { return *clock_; }
  Random& random() { return random_; }
  Input& input() { return input_; }
  Scheduler& scheduler() { return scheduler_; }
  PrefsStore& prefs() { return *prefs_; }
  HostActivity& host() { return *host_; }
  Platform& platform() { return *platform_; }
  Resources& resources() { return *resources_; }
  SceneManager& scenes() { return *scenes_; }
  Physics& physics() { return *physics_; }
  EventSystem& events() { return *events_; }
  TweenSystem& tweens() { return *tweens_; }
  AudioSystem& audio() { return *audio_; }
  RenderBackend* renderer() { return renderer_; }
  void setRenderer(RenderBackend* r) { renderer_ = r; }
  const std::filesystem::path& contentDir() const { return contentDir_; }
  glm::ivec2 screenSize() const { return screenSize_; }
  // A new size tells every started component at once, so the frame drawn next is laid
  // out like a game started at that size.
  void setScreenSize(glm::ivec2 size);

  // The slots behind handles to objects and components.
  SlotTable<Object>& objectSlots() { return objectSlots_; }
  SlotTable<Component>& componentSlots() { return componentSlots_; }

  // Components in creation order (the update order).
  const std::vector<Component*>& components() const { return components_; }

 private:
  friend class Object;
  friend class Component;
  void registerComponent(Component& c);
  void reportFault(const Component& c, const char* what, const std::exception& e);
  void reportFault(const Object& o, const char* what, const std::exception& e);
  void callOnDisable(Component& c);
  static void markInWorld(Object& o, std::vector<Object*>& order);
  void wake(Object& o);  // awake + onEnable for an object that became active
  void activityChanged(Object& o, bool nowActive);
  void componentEnabledChanged(Component& c);
  void runStarts();
  void fixedStep();
  void deliverMessages();
  void flushDestroyed();
  void collectDestroyed(Object& o);

  std::filesystem::path contentDir_;
  glm::ivec2 screenSize_;
  Time time_;
  Random random_;
  Input input_;
  Scheduler scheduler_;
  // Declared before the objects, so they are still there while the last objects go.
  SlotTable<Object> objectSlots_;
  SlotTable<Component> componentSlots_;
  std::vector<std::unique_ptr<Object>> roots_;
  std::vector<Object*> persistent_;
  std::vector<Component*> components_;
  std::vector<Component*> startQueue_;
  std::vector<Object*> destroyQueue_;
  struct Message {
    std::string object, operation, argument;
  };
  std::deque<Message> messages_;
  std::vector<std::string> errors_;
  std::unordered_map<std::string, size_t, StringHash, std::equal_to<>> errorCounts_;
  size_t reportCount_ = 0;
  std::string lastError_;
  double fixedAccumulator_ = 0;
  bool compactComponents_ = false;

  // Stand-ins for services not given.
  std::unique_ptr<PrefsStore> ownPrefs_;
  std::unique_ptr<HostActivity> ownHost_;
  std::unique_ptr<Platform> ownPlatform_;
  std::unique_ptr<Clock> ownClock_;
  PrefsStore* prefs_;
  HostActivity* host_;
  Platform* platform_;
  Clock* clock_;
  RenderBackend* renderer_;

  std::unique_ptr<Resources> resources_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<Physics> physics_;
  std::unique_ptr<EventSystem> events_;
  std::unique_ptr<TweenSystem> tweens_;
  std::unique_ptr<AudioSystem> audio_;
};

}  // namespace engine
