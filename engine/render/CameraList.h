#pragma once
// The enabled cameras into a list the caller keeps (no allocation once it has room).

#include <vector>

namespace engine {
class Camera;
void AllCamerasInto(std::vector<Camera*>& out);
}  // namespace engine
