#include "engine/script/ui_probe.h"

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {

std::string textOf(Object& object) {
  throw EngineError("\"" + object.path() + "\": reading texts waits for the interface model");
}

}  // namespace engine
