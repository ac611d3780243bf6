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
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/scheduler.h"
#include "engine/core/slot_table.h"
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
  // operation name, a missing sprite): logged and kept for tests to check.
  void reportError(const std::string& message);
  const std::vector<std::string>& errors() const { return errors_; }
  void clearErrors() { errors_.clear(); }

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
  void setScreenSize(glm::ivec2 size) { screenSize_ = size; }

  // The slots behind handles to objects and components.
  SlotTable<Object>& objectSlots() { return objectSlots_; }
  SlotTable<Component>& componentSlots() { return componentSlots_; }

  // Components in creation order (the update order).
  const std::vector<Component*>& components() const { return components_; }

 private:
  friend class Object;
  friend class Component;
  void registerComponent(Component& c);
  template <class F>
  void guarded(Component& c, const char* phase, F&& call);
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
