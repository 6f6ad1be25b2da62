#pragma once
// Registers the events page, the decline challenge's panels and the
// golden-league announcement with the component registry.

namespace game {

void RegisterEventPageComponents();

}  // namespace game
