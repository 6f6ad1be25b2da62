#pragma once
// A count of changes to any transform's placement or hierarchy. When it has not
// moved since a reader last looked, no transform's world placement has changed.

#include <cstdint>

namespace engine {

uint64_t TransformChangeCount();

}  // namespace engine
