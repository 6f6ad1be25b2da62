/*
 * Holds the state behind the templates of ExecuteEvents: a nesting depth and one scratch list per
 * depth, so a handler that sends another event does not overwrite the list its caller is still
 * walking.
 */
#include "engine/ui/ExecuteEvents.h"

#include <deque>

#include "engine/core/Log.h"

namespace engine {

namespace detail {
std::vector<Ref<Component>>& HandlerScratch(int depth) {
    static std::deque<std::vector<Ref<Component>>> lists;  // a deque keeps outer levels in place
    while (static_cast<int>(lists.size()) <= depth) lists.emplace_back();
    return lists[static_cast<size_t>(depth)];
}
int& HandlerDepth() {
    static int depth = 0;
    return depth;
}
}  // namespace detail

void ExecuteEvents::LogFailure(Component* c, const char* what) {
    Log::Exception(Format("UI event handler {0} on '{1}' failed: {2}", c->TypeName(), c->name(), what));
}

}  // namespace engine
