#pragma once
// How the tour opens each panel asset. By default a panel by its name through
// the panel manager on the popup layer, as the game opens a popup; a panel
// that needs data gets a fixture here with what the game would give a fresh
// player. An issue that adds such a panel adds its fixture.

#include <string>

#include "engine/core/GameObject.h"

namespace tools {

// The root of what opened (watched until it settles), or null (logged) when
// the panel cannot open.
engine::GameObject* OpenPanelForTour(const std::string& name);

}  // namespace tools
