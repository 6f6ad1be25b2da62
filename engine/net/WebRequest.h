#pragma once
// One HTTP request as the caller describes it. Sent by WebClient::Send.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct WebResponse;

enum class HttpMethod { Get, Post, Put, Delete };

const char* HttpMethodName(HttpMethod m);

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct WebRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;  // http:// or https:// only
    // Sent in this order. Names and values must not hold line breaks (such a
    // request fails without being sent). A request without "Content-Type"
    // goes without one.
    HttpHeaders headers;
    std::string body;              // raw bytes; POST and PUT always send it, even empty
    int connectTimeoutMs = 10000;  // <= 0: the transport's default
    int timeoutMs = 30000;         // whole request; <= 0: no limit
    std::string tag;               // for WebClient::AbortTag; empty means untagged
    // At most 8, to http(s) only, never from https down to http. Off by default:
    // the headers above (identities included) go along to whatever host is named.
    bool followRedirects = false;
    // When set, the reply body is written to "<path>.<id>.part" and renamed to
    // this path once the whole body arrived with a 2xx status; otherwise the
    // partial file is removed. The response body then stays empty.
    std::string downloadPath;
    // Largest reply body taken, counted after content decoding (a small
    // compressed reply may inflate to gigabytes). Past it the transfer is
    // aborted and fails with tooLarge; nothing more is buffered. 0: the
    // client's default for bodies kept in memory, no limit for a download.
    int64_t maxBodyBytes = 0;
    // Runs on the worker thread when the transfer ran to its end (any status),
    // before the completion goes to the main thread: parse or check the reply
    // there and leave the result in WebResponse::prepared.
    std::function<void(WebResponse&)> onWorker;
    // Certificates to trust instead of the system store (a PEM file); empty: the system store.
    std::string caFile;

    static WebRequest Get(std::string url, HttpHeaders headers = {}) {
        WebRequest r;
        r.url = std::move(url);
        r.headers = std::move(headers);
        return r;
    }
    static WebRequest Post(std::string url, std::string body, HttpHeaders headers = {}) {
        WebRequest r;
        r.method = HttpMethod::Post;
        r.url = std::move(url);
        r.body = std::move(body);
        r.headers = std::move(headers);
        return r;
    }
};

}  // namespace engine
