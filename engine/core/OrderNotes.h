#pragma once
// Changes of the draw order that touch one object's subtree alone: it came in
// (activated, attached while active, a renderer added or enabled) or moved among
// its siblings. Each marks the order changed (VisibleChanges::MarkOrder) and is
// noted, so the render system can patch its kept order for that subtree instead
// of walking the whole scene. A change that comes without a note (a destroy, a
// sorting change, a group) still has the order built again. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class GameObject;
struct LifeToken;

class OrderNotes {
public:
    static void Note(const GameObject* go);

    struct Entry {
        std::shared_ptr<LifeToken> object;  // empty once the object is freed
        uint64_t change = 0;                // VisibleChanges::orderChanges() right after it
    };
    // The notes since the last Clear (at most a few hundred; later ones are dropped,
    // which shows as changes without notes).
    static const std::vector<Entry>& entries();
    static void Clear();
};

}  // namespace engine
