/*
 * Turns sorting layer names into ranks, a rank being the name's index in one shared list. A mutex
 * guards the lookups and the replacement of the list, and replacing it marks the draw order as
 * changed because ranks may move.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/VisibleChanges.h"

namespace engine {

namespace {
struct LayerState {
    std::mutex mu;
    std::vector<std::string> names{"Default", "Cover", "Effect", "UI", "UIEffect", "Top"};
    std::set<std::string> warned;
};
LayerState& L() {
    // Allocated once and not freed, so it stays usable while other statics are destroyed at exit.
    static LayerState* s = new LayerState();
    return *s;
}
}  // namespace

int SortingLayer::GetLayerValueFromName(const std::string& name) {
    auto& s = L();
    std::lock_guard lk(s.mu);
    auto it = std::find(s.names.begin(), s.names.end(), name);
    if (it != s.names.end()) return static_cast<int>(it - s.names.begin());
    // The insert succeeds just the first time a name is seen, which limits the warning to once per
    // name. An empty name falls back silently.
    if (!name.empty() && s.warned.insert(name).second)
        Log::Warning(Format("Render: unknown sorting layer \"{0}\"; drawn as \"Default\"", name));
    // Default need not be first: with the list "Back", "Default" this returns 1.
    return static_cast<int>(std::find(s.names.begin(), s.names.end(), "Default") - s.names.begin());
}

bool SortingLayer::Exists(const std::string& name) {
    std::lock_guard lk(L().mu);
    return std::find(L().names.begin(), L().names.end(), name) != L().names.end();
}

const std::vector<std::string>& SortingLayer::layers() { return L().names; }

void SortingLayer::Define(std::vector<std::string> names) {
    std::lock_guard lk(L().mu);
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
    L().names = std::move(names);
    VisibleChanges::MarkOrder();
}

void SortingLayer::ResetForTests() {
    std::lock_guard lk(L().mu);
    L().names = {"Default", "Cover", "Effect", "UI", "UIEffect", "Top"};
    VisibleChanges::MarkOrder();
    L().warned.clear();
}

}  // namespace engine
