// What the script reads from interface objects.
#pragma once
#include <string>

namespace engine {

class Object;

// The text shown by the object's Text component; an EngineError when it has none.
std::string textOf(Object& object);

}  // namespace engine
