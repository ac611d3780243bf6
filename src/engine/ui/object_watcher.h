// For interface components that hold other objects (a scroll view's content, a
// slider's fill): the event system tells them when such an object is destroyed, so
// they never reach into freed memory.
#pragma once

namespace engine {

class Object;

class ObjectWatcher {
 public:
  virtual ~ObjectWatcher() = default;
  virtual void objectGone(Object& object) = 0;
};

}  // namespace engine
