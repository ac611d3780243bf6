/*
 * Reads an object's Text component for the script, naming the object's path when it has none.
 */
#include "engine/script/ui_probe.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace engine {

std::string textOf(Object& object) {
  if (auto* t = object.get<Text>()) return t->text();
  throw EngineError("\"" + object.path() + "\" has no Text component");
}

}  // namespace engine
