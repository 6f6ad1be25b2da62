#pragma once
// Appends an item unless it is a null pointer. It is a plain pointer test: an
// object that was destroyed but is still pointed to is appended. Plain values
// (cells) are always appended.

#include <memory>
#include <type_traits>
#include <vector>

namespace game {

class ListExtensions {
public:
    template <class T> static void AddIfNotNull(std::vector<T>& list, const std::type_identity_t<T>& item) {
        if constexpr (std::is_pointer_v<T>) {
            if (item == nullptr) return;
        }
        list.push_back(item);
    }
    template <class T> static void AddIfNotNull(std::vector<std::shared_ptr<T>>& list,
                                                const std::type_identity_t<std::shared_ptr<T>>& item) {
        if (item) list.push_back(item);
    }
};

}  // namespace game
