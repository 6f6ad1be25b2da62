#pragma once
// dynamic_cast for engine objects, remembered by most-derived type. Component lookups run
// by the hundred each frame, and a cast that fails walks the whole class tree
// comparing type names; here each type pairing is worked out once per thread.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

template <typename T, typename From> T* ObjectCast(From* from) {
    static_assert(std::is_polymorphic_v<From>);
    if constexpr (std::is_base_of_v<T, From>) {
        return from;
    } else {
        if (!from) return nullptr;
        // Per most-derived type: where its T part lies from a From pointer, or kNotA.
        struct Entry {
            const std::type_info* type;
            std::ptrdiff_t offset;
        };
        constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
        constexpr std::size_t kSize = 32;
        thread_local Entry table[kSize] = {};
        const std::type_info* type = &typeid(*from);
        std::size_t h = (reinterpret_cast<std::uintptr_t>(type) >> 4) & (kSize - 1);
        for (std::size_t probe = 0; probe < kSize; ++probe, h = (h + 1) & (kSize - 1)) {
            Entry& e = table[h];
            if (e.type == type) {
                if (e.offset == kNotA) return nullptr;
                using Bytes = std::conditional_t<std::is_const_v<From>, const char*, char*>;
                return reinterpret_cast<T*>(reinterpret_cast<Bytes>(from) + e.offset);
            }
            if (!e.type) {
                T* to = dynamic_cast<T*>(from);
                e.type = type;
                e.offset = to ? reinterpret_cast<const char*>(to) - reinterpret_cast<const char*>(from) : kNotA;
                return to;
            }
        }
        return dynamic_cast<T*>(from);  // more types than the table holds
    }
}

}  // namespace engine
