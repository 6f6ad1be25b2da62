/*
 * Loads libcurl at run time and fills a table of its functions, which the process shares through
 * one lazily opened instance. Curl hands out that table, and SetCurlLibrary changes which library
 * it will open.
 */
#include "engine/net/CurlApi.h"

#include "engine/core/Log.h"
#include "engine/core/SharedLibrary.h"

namespace engine {

namespace {
// A function-local static is built on first use and only once, even when several threads arrive
// together.
LazyApi<CurlApi>& Lazy() {
    static LazyApi<CurlApi> lazy(kCurlLibrary, &LoadCurlApi);
    return lazy;
}
}  // namespace

std::unique_ptr<const CurlApi> LoadCurlApi(const char* soname) {
    std::string why;
    auto api = OpenApi<CurlApi>(
        soname,
        [](SharedLibrary& lib, CurlApi& a) {
            // The chain stops at the first name that is not found, and one missing function
            // rejects the whole table, so callers need not check single pointers. A function added
            // to CurlApi needs a lookup here too.
            return lib.Find(a.global_init, "curl_global_init") && lib.Find(a.easy_init, "curl_easy_init") &&
                   lib.Find(a.easy_setopt, "curl_easy_setopt") && lib.Find(a.easy_getinfo, "curl_easy_getinfo") &&
                   lib.Find(a.easy_strerror, "curl_easy_strerror") && lib.Find(a.easy_cleanup, "curl_easy_cleanup") &&
                   lib.Find(a.slist_append, "curl_slist_append") && lib.Find(a.slist_free_all, "curl_slist_free_all") &&
                   lib.Find(a.multi_init, "curl_multi_init") && lib.Find(a.multi_setopt, "curl_multi_setopt") &&
                   lib.Find(a.multi_add_handle, "curl_multi_add_handle") &&
                   lib.Find(a.multi_remove_handle, "curl_multi_remove_handle") &&
                   lib.Find(a.multi_perform, "curl_multi_perform") &&
                   lib.Find(a.multi_info_read, "curl_multi_info_read") && lib.Find(a.multi_poll, "curl_multi_poll") &&
                   lib.Find(a.multi_wakeup, "curl_multi_wakeup") && lib.Find(a.multi_cleanup, "curl_multi_cleanup");
        },
        why);
    if (!api) Log::Error(Format("Web requests: cannot load the transport ({0}); requests fail", why));
    return api;
}

const CurlApi* Curl() { return Lazy().Get(); }

void SetCurlLibrary(const char* soname) { Lazy().SetLibrary(soname); }

}  // namespace engine
