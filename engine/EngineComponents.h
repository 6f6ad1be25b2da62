#pragma once
// The engine's own components, registered by type name so that prefab and
// scene files can name them. The one list of them, kept above every module so
// that core/ needs none of them. Programs call it once at start-up, before the
// first prefab or scene is read; later calls do nothing.

namespace engine {

void RegisterEngineComponents();

}  // namespace engine
