/*
 * Builds object paths from names, logs warnings once per key through one process-wide set, and
 * looks for a path below a transform, then below its parent.
 */
#include "engine/ui/UIUtility.h"

#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
std::set<std::string>& Seen() {
    static std::set<std::string> s;
    return s;
}
}  // namespace

std::string ObjectPath(const GameObject* go) {
    if (!go) return "(none)";
    std::vector<const std::string*> names;
    for (const Transform* t = go->transform(); t; t = t->parent()) names.push_back(&t->gameObject()->name());
    std::string out;
    // The names were gathered from the object up to the root, hence the backward walk.
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += **it;
    }
    return out;
}

void WarnOnce(const std::string& key, const std::string& message) {
    if (Seen().insert(key).second) Log::Warning(message);
}

void ResetWarnOnceForTests() { Seen().clear(); }

Transform* FindNear(const Transform* t, const std::string& path) {
    if (!t || path.empty()) return nullptr;
    if (Transform* f = t->Find(path)) return f;
    // A sibling search can find t itself; that counts as no match.
    if (t->parent())
        if (Transform* f = t->parent()->Find(path); f && f != t) return f;
    return nullptr;
}

}  // namespace engine
