/*
 * Wraps dlopen and dlsym and keeps the reason for a failure in m_error.
 */
#include "engine/core/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(const char* soname) : m_soname(soname) {
    m_handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        // dlerror returns null when it has nothing to report, and a std::string cannot be built
        // from null.
        const char* why = dlerror();
        m_error = why ? why : m_soname + ": cannot be opened";
    }
}

SharedLibrary::~SharedLibrary() {
    if (m_handle && !m_keep) dlclose(m_handle);
}

void* SharedLibrary::Symbol(const char* name) {
    if (!m_handle) return nullptr;
    dlerror();  // clears an older error
    void* p = dlsym(m_handle, name);
    if (!p) m_error = m_soname + " has no " + name;
    return p;
}

}  // namespace engine
