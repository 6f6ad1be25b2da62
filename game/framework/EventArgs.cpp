/*
 * Builds the readable type names and error texts that the argument list's reading and replacing
 * templates put into EventArgError, with every type name coming from TypeName.
 */
#include "game/framework/EventArgs.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Format.h"

namespace game {

std::string EventArgs::TypeName(const std::type_info& t) {
    // Demangled, this type would read as a long basic_string template name.
    if (t == typeid(std::string)) return "std::string";
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so it is released with free; when it fails, the
    // raw name is returned.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(t.name());
}

std::string EventArgs::TypeNameAt(size_t index) const {
    return Has(index) ? TypeName(m_values[index].type()) : std::string();
}

std::string EventArgs::Describe() const {
    // A none list is empty as well, so without this test it would read "()".
    if (m_none) return "none";
    std::string out = "(";
    for (size_t i = 0; i < m_values.size(); ++i) {
        if (i) out += ", ";
        out += TypeNameAt(i);
    }
    return out + ")";
}

std::string EventArgs::OutOfRange(size_t index) const {
    if (m_none) return engine::Format("event argument {0} read, but the event was sent without arguments", index);
    return engine::Format("event argument {0} read, but only {1} sent {2}", index, m_values.size(), Describe());
}

std::string EventArgs::WrongType(size_t index, const std::type_info& wanted) const {
    return engine::Format("event argument {0} is {1}, read as {2}", index, TypeNameAt(index), TypeName(wanted));
}

}  // namespace game
