#pragma once
// A shared library opened at run time. The optional parts of the engine (web
// requests, the SDL mixer) open theirs at first use, so a run that never uses
// them never maps those libraries nor everything they pull in.

#include <string>

namespace engine {

class SharedLibrary {
public:
    // Opens the library and binds all of its symbols at once: a missing
    // dependency fails here rather than on some later call.
    explicit SharedLibrary(const char* soname);
    ~SharedLibrary();  // closes it, unless kept
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool loaded() const { return m_handle != nullptr; }
    // Why the open or the last lookup failed.
    const std::string& error() const { return m_error; }

    // Points fn at the named function; false (error() names it) when the library lacks it.
    template <class Fn> bool Find(Fn& fn, const char* name) {
        fn = reinterpret_cast<Fn>(Symbol(name));
        return fn != nullptr;
    }

    // Leaves the library open for the rest of the process: the functions found stay valid.
    void Keep() { m_keep = true; }

private:
    void* Symbol(const char* name);

    std::string m_soname;
    void* m_handle = nullptr;
    bool m_keep = false;
    std::string m_error;
};

}  // namespace engine
