#include "engine/net/CurlApi.h"

#include <atomic>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/SharedLibrary.h"

namespace engine {

namespace {
std::atomic<const char*> g_soname{kCurlLibrary};
}  // namespace

std::unique_ptr<const CurlApi> LoadCurlApi(const char* soname) {
    SharedLibrary lib(soname);
    auto api = std::make_unique<CurlApi>();
    const bool found =
        lib.Find(api->global_init, "curl_global_init") && lib.Find(api->easy_init, "curl_easy_init") &&
        lib.Find(api->easy_setopt, "curl_easy_setopt") && lib.Find(api->easy_getinfo, "curl_easy_getinfo") &&
        lib.Find(api->easy_strerror, "curl_easy_strerror") && lib.Find(api->easy_cleanup, "curl_easy_cleanup") &&
        lib.Find(api->slist_append, "curl_slist_append") && lib.Find(api->slist_free_all, "curl_slist_free_all") &&
        lib.Find(api->multi_init, "curl_multi_init") && lib.Find(api->multi_setopt, "curl_multi_setopt") &&
        lib.Find(api->multi_add_handle, "curl_multi_add_handle") &&
        lib.Find(api->multi_remove_handle, "curl_multi_remove_handle") &&
        lib.Find(api->multi_perform, "curl_multi_perform") && lib.Find(api->multi_info_read, "curl_multi_info_read") &&
        lib.Find(api->multi_poll, "curl_multi_poll") && lib.Find(api->multi_wakeup, "curl_multi_wakeup") &&
        lib.Find(api->multi_cleanup, "curl_multi_cleanup");
    if (!found) {
        Log::Error(Format("Web requests: cannot load the transport ({0}); requests fail", lib.error()));
        return nullptr;
    }
    lib.Keep();
    return api;
}

const CurlApi* Curl() {
    // Never freed: the worker still calls it while statics are destroyed at exit.
    static std::once_flag s_once;
    static const CurlApi* s_api = nullptr;
    std::call_once(s_once, [] { s_api = LoadCurlApi(g_soname.load()).release(); });
    return s_api;
}

void SetCurlLibrary(const char* soname) { g_soname.store(soname); }

}  // namespace engine
