#pragma once
// The argument list of a game event: typed values in order. Reading a value as
// another type, or past the end, throws EventArgError with a message naming the
// position and both types, so a listener that misreads its event fails loudly.
// A list can also be "none" (the event was sent with no list at all), which
// reads like an empty one.

#include <any>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace game {

class EventArgError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EventArgs {
public:
    EventArgs() = default;  // an empty list

    template <typename... A> static EventArgs Of(A&&... values) {
        EventArgs args;
        args.m_values.reserve(sizeof...(A));
        (args.Add(std::forward<A>(values)), ...);
        return args;
    }
    static EventArgs None() {
        EventArgs args;
        args.m_none = true;
        return args;
    }

    bool isNone() const { return m_none; }
    size_t size() const { return m_values.size(); }
    bool empty() const { return m_values.empty(); }
    bool Has(size_t index) const { return index < m_values.size(); }

    // Text is kept as std::string, so literals and views never dangle.
    template <typename T> EventArgs& Add(T&& value) {
        m_none = false;
        m_values.emplace_back(Stored(std::forward<T>(value)));
        return *this;
    }

    template <typename T> bool Is(size_t index) const {
        return Has(index) && m_values[index].type() == typeid(std::decay_t<T>);
    }

    template <typename T> const std::decay_t<T>& Get(size_t index) const { return *Find<std::decay_t<T>>(index); }
    template <typename T> std::decay_t<T>& Get(size_t index) {
        return *const_cast<std::decay_t<T>*>(Find<std::decay_t<T>>(index));
    }
    // The value when it is there with this type; otherwise the fallback.
    template <typename T> std::decay_t<T> GetOr(size_t index, std::decay_t<T> fallback) const {
        if (!Is<T>(index)) return fallback;
        return *std::any_cast<std::decay_t<T>>(&m_values[index]);
    }

    // Replaces a value (the list is shared by every listener of one dispatch).
    template <typename T> void Set(size_t index, T&& value) {
        if (!Has(index)) throw EventArgError(OutOfRange(index));
        m_values[index] = Stored(std::forward<T>(value));
    }

    // Readable type of the value at index ("int", "std::string"...).
    std::string TypeNameAt(size_t index) const;
    // "(int, bool)", "()" or "none".
    std::string Describe() const;
    static std::string TypeName(const std::type_info& t);

private:
    template <typename T> static auto Stored(T&& value) {
        using D = std::decay_t<T>;
        if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*> ||
                      std::is_same_v<D, std::string_view>) {
            return std::string(value);
        } else {
            return D(std::forward<T>(value));
        }
    }

    template <typename T> const T* Find(size_t index) const {
        if (!Has(index)) throw EventArgError(OutOfRange(index));
        const T* p = std::any_cast<T>(&m_values[index]);
        if (!p) throw EventArgError(WrongType(index, typeid(T)));
        return p;
    }
    std::string OutOfRange(size_t index) const;
    std::string WrongType(size_t index, const std::type_info& wanted) const;

    std::vector<std::any> m_values;
    bool m_none = false;
};

}  // namespace game
