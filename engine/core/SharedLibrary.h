#pragma once
// A shared library opened at run time. The optional parts of the engine (web
// requests, the SDL mixer) open theirs at first use, so a run that never uses
// them never maps those libraries nor everything they pull in.

#include <atomic>
#include <memory>
#include <mutex>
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

// Opens the library and fills a table of its functions with findAll(lib, table),
// which stops at the first one missing. Null, with why set, when either fails;
// a table returned keeps its library open.
template <class Api, class FindAll>
std::unique_ptr<const Api> OpenApi(const char* soname, FindAll findAll, std::string& why) {
    SharedLibrary lib(soname);
    auto api = std::make_unique<Api>();
    if (!findAll(lib, *api)) {
        why = lib.error();
        return nullptr;
    }
    lib.Keep();
    return api;
}

// A library's table, loaded by the first Get from any thread and never freed:
// callers still use it while the process exits.
template <class Api> class LazyApi {
public:
    using Loader = std::unique_ptr<const Api> (*)(const char* soname);
    LazyApi(const char* soname, Loader load) : m_soname(soname), m_load(load) {}

    const Api* Get() {
        std::call_once(m_once, [this] { m_api = m_load(m_soname.load()).release(); });
        return m_api;
    }
    // Names the library Get opens; only before its first call (tests name a missing one).
    void SetLibrary(const char* soname) { m_soname.store(soname); }

private:
    std::atomic<const char*> m_soname;
    Loader m_load;
    std::once_flag m_once;
    const Api* m_api = nullptr;
};

}  // namespace engine
