/*
 * Keeps a process-wide set of the notes already written, so that a repeated note is logged just
 * once until the set is cleared.
 */
#include "game/framework/FrameworkStandIns.h"

#include <set>

#include "engine/core/Log.h"

namespace game::standin {

namespace {
std::set<std::string>& Said() {
    static auto* s = new std::set<std::string>();
    return *s;
}
}  // namespace

void NoteOnce(const std::string& what) {
    if (Said().insert(what).second) engine::Log::Info("[stand-in] " + what);
}

void ResetFrameworkStandInsForTests() { Said().clear(); }

}  // namespace game::standin
