/*
 * Keeps a capped list of draw-order changes in one function-local static vector, filled by Note
 * and emptied by Clear.
 */
#include "engine/core/OrderNotes.h"

#include "engine/core/GameObject.h"
#include "engine/core/VisibleChanges.h"

namespace engine {

namespace {
constexpr size_t kMaxNotes = 256;
std::vector<OrderNotes::Entry>& Notes() {
    static std::vector<OrderNotes::Entry> notes;
    return notes;
}
}  // namespace

void OrderNotes::Note(const GameObject* go) {
    // Comes first so the entry records the count right after this change.
    VisibleChanges::MarkOrder();
    auto& notes = Notes();
    if (go && notes.size() < kMaxNotes) notes.push_back({go->lifeToken(), VisibleChanges::orderChanges()});
}

const std::vector<OrderNotes::Entry>& OrderNotes::entries() { return Notes(); }

void OrderNotes::Clear() { Notes().clear(); }

}  // namespace engine
