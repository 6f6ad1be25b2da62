#pragma once
// The libcurl functions the web client calls, looked up in the library at the
// first request instead of linked: a run that sends none never maps libcurl nor
// the TLS, HTTP/2, LDAP, SSH... libraries it pulls in. Types and constants come
// from the real header.

#include <curl/curl.h>

#include <memory>

namespace engine {

struct CurlApi {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_setopt) multi_setopt = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
};

inline constexpr const char* kCurlLibrary = "libcurl.so.4";

// Opens the library and finds every function; null, with one logged line
// saying what is missing, when it cannot. A table it returns stays valid.
std::unique_ptr<const CurlApi> LoadCurlApi(const char* soname);

// The process's libcurl, loaded on the first call from any thread; null when it
// cannot be (logged once).
const CurlApi* Curl();
// Names the library Curl() opens; only before its first call (tests name a missing one).
void SetCurlLibrary(const char* soname);

}  // namespace engine
