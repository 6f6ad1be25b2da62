#pragma once
// A count of changes to any transform's placement or hierarchy. When it has not
// moved since a reader last looked, no transform's world placement has changed.
// Each transform also keeps the count at its own last change or its ancestors'
// (Transform::changeStamp): a reader that reads every transform stamped after
// its last look sees every move, and may skip the rest.

#include <cstdint>

namespace engine {

uint64_t TransformChangeCount();
// Changes of any parent link alone (a subset of the count above).
uint64_t HierarchyChangeCount();

}  // namespace engine
