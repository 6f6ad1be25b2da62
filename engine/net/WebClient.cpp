/*
 * Runs HTTP transfers on one worker thread over a libcurl multi handle and hands their results to
 * the main thread. Send queues a Transfer and wakes the worker; Run sets it up, drives it and,
 * once libcurl reports the end, takes it through Finish, RunWorkerStep, PlaceDownload and
 * CompleteLocked, which posts the callback. An abort only marks the request's live entry, and the
 * worker acts on the mark in a later pass. The queues, live entries and start/stop flags are
 * shared under m_mu, while the map of active transfers belongs to Run alone.
 */
#include "engine/net/WebClient.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/net/CurlApi.h"
#include "engine/run/MainThread.h"

namespace engine {

const char* HttpMethodName(HttpMethod m) {
    switch (m) {
        case HttpMethod::Get: return "GET";
        case HttpMethod::Post: return "POST";
        case HttpMethod::Put: return "PUT";
        case HttpMethod::Delete: return "DELETE";
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return "GET";
}

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Folds A to Z only, so the result does not depend on the locale; other bytes must match
        // exactly.
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

std::string WebResponse::Header(std::string_view name) const {
    for (const auto& [k, v] : headers)
        if (EqualsIgnoreCase(k, name)) return v;
    return {};
}

// Tells a header that arrived with an empty value from one that is missing; Header returns an
// empty string for both.
bool WebResponse::HasHeader(std::string_view name) const {
    return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return EqualsIgnoreCase(h.first, name); });
}

namespace {

constexpr const char* kAbortedText = "Request aborted";
// A long because easy_setopt is variadic and reads a long for this option; an int could be
// misread. The casts in Setup have the same reason.
constexpr long kMaxRedirects = 8;

// Everything one request needs from Send to completion. libcurl holds raw pointers to this object,
// its error buffer, its header list and the request body, so it stays at one heap address and only
// the unique_ptr to it moves.
struct Transfer {
    WebRequestId id = 0;
    WebRequest request;
    WebClient::Completion done;
    WebResponse response;
    const CurlApi* curl = nullptr;  // set with the handle
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::FILE* file = nullptr;
    std::string tempPath;
    bool writeFailed = false;
    size_t maxBody = 0;   // 0: no limit
    size_t received = 0;  // body bytes after decoding
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // An easy handle must leave the multi handle before it is cleaned up here; Run removes it on
    // both paths that end an active transfer. curl is set before the handle and the list, so it is
    // valid whenever either exists.
    ~Transfer() {
        if (headerList) curl->slist_free_all(headerList);
        if (easy) curl->easy_cleanup(easy);
        DiscardFile();
    }
    // May be called repeatedly. After Finish has closed the file, tempPath still names it, so it
    // is removed; after a successful rename tempPath is empty and nothing is deleted.
    void DiscardFile() {
        if (file) {
            std::fclose(file);
            file = nullptr;
        }
        if (!tempPath.empty()) {
            std::error_code ec;
            std::filesystem::remove(tempPath, ec);
            tempPath.clear();
        }
    }
};

bool HasLineBreakOrNul(std::string_view s) {
    // The length of 3 keeps the NUL in the search set; without it the view would end after the
    // line feed.
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// A line break would let a value start a header line of its own, a NUL would cut the C string
// given to libcurl short, and a colon in the name would move the point where the value begins.
bool ValidHeaders(const HttpHeaders& headers) {
    for (const auto& [name, value] : headers) {
        if (Trim(name).empty() || name.find(':') != std::string::npos) return false;
        if (HasLineBreakOrNul(name) || HasLineBreakOrNul(value)) return false;
    }
    return true;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Compares with the room left, so no sum can overflow: with a limit of 100 and 90 received, a
    // block of 10 passes and one of 11 aborts. The min keeps the subtraction from wrapping below
    // zero.
    if (t->maxBody > 0 && n > t->maxBody - std::min(t->received, t->maxBody)) {
        t->tooLarge = true;
        return 0;  // aborts the transfer: nothing past the limit is kept
    }
    t->received += n;
    if (t->file) {
        if (std::fwrite(data, 1, n, t->file) != n) {
            t->writeFailed = true;
            return 0;  // makes the transfer fail with a write error
        }
        return n;
    }
    // An exception must not unwind through libcurl's C frames, so a failed allocation becomes a
    // short return, which libcurl treats as a write error.
    try {
        std::string& body = t->response.body;
        if (body.size() + n > body.capacity()) {
            // Room up to the limit at once: a large block is mapped lazily, so
            // memory follows what arrives, and no old copy of the body sits
            // beside a new one (Finish gives back what was not used).
            body.reserve(t->maxBody > 0 ? t->maxBody : std::max(body.size() + n, body.capacity() * 2));
        }
        body.append(data, n);
    } catch (...) {
        t->writeFailed = true;
        return 0;
    }
    return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    try {
        std::string_view line(data, n);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
        if (StartsWith(line, "HTTP/")) {
            t->response.headers.clear();  // a new reply: after a redirect or an interim 1xx
        } else if (auto colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
            t->response.headers.emplace_back(std::string(Trim(line.substr(0, colon))),
                                             std::string(Trim(line.substr(colon + 1))));
        }
    } catch (...) {
        // Differs from the size passed in, so the transfer fails rather than finishing with a
        // header lost.
        return 0;
    }
    return n;
}

// Owns the worker thread and the multi handle. Methods ending in Locked, and AbortRequested as
// well, expect the caller to hold m_mu. That mutex is not recursive, so code called under it must
// not come back into this class.
class Worker {
public:
    static Worker& Get() {
        static Worker w;
        return w;
    }

    // Destroying a std::thread that is still joinable ends the process, so the worker is joined
    // first.
    ~Worker() { Stop(false); }

    WebRequestId Send(WebRequest request, WebClient::Completion done) {
        auto t = std::make_unique<Transfer>();
        t->id = m_nextId.fetch_add(1);
        t->request = std::move(request);
        t->done = std::move(done);
        t->response.id = t->id;
        t->response.tag = t->request.tag;
        // Copied now because t is moved away before the return.
        const WebRequestId id = t->id;

        std::lock_guard lk(m_mu);
        // Entered before the start attempt, so CompleteLocked finds the entry on the failure path
        // too. That failure is also posted, so the callback never runs inside Send.
        m_live[id] = Live{t->request.tag, false};
        if (!StartLocked()) {
            t->response.error = "Web requests are unavailable";
            CompleteLocked(std::move(t));
            return id;
        }
        // During a stop m_running is still true and the request is queued all the same; either
        // Run's last pass or the sweep at the end of Stop completes it as aborted.
        m_incoming.push_back(std::move(t));
        m_curl->multi_wakeup(m_multi);
        return id;
    }

    // Stays true for a repeated call until the worker has completed the request, because the live
    // entry remains until then.
    bool Abort(WebRequestId id) {
        std::lock_guard lk(m_mu);
        auto it = m_live.find(id);
        if (it == m_live.end()) return false;
        MarkAbortLocked(it->second);
        return true;
    }

    // The match function runs under m_mu and must not call back into the client.
    int AbortWhere(const std::function<bool(const std::string& tag)>& match) {
        std::lock_guard lk(m_mu);
        int n = 0;
        for (auto& [id, live] : m_live) {
            if (!match(live.tag)) continue;
            MarkAbortLocked(live);
            ++n;
        }
        return n;
    }

    int InFlight() {
        std::lock_guard lk(m_mu);
        return static_cast<int>(m_live.size());
    }

    void Discard(std::shared_ptr<const void> value) {
        std::unique_lock lk(m_mu);
        // With no worker to take it, the value is released on the calling thread, after unlocking,
        // because its destructor may be slow or may use the client itself.
        if (!m_running || m_stopping) {
            lk.unlock();
            value.reset();
            return;
        }
        m_garbage.push_back(std::move(value));
        m_curl->multi_wakeup(m_multi);
    }

    void SetMaxHost(int n) {
        // Negative counts become 0, meaning no limit. The value is only stored here; Run applies
        // it, since the multi handle must not be used from two threads at once and multi_wakeup is
        // the exception.
        m_maxHost.store(std::max(0, n));
        std::lock_guard lk(m_mu);
        if (m_multi) m_curl->multi_wakeup(m_multi);
    }

    // post=false at process exit: the main loop is gone, nobody would drain.
    void Stop(bool post) {
        std::lock_guard stopLock(m_stopMu);  // one stop at a time
        std::thread worker;
        {
            std::lock_guard lk(m_mu);
            // Covers a client that never started and a second Stop that waited for the first to
            // finish.
            if (!m_running) return;
            m_stopping = true;
            m_postOnStop = post;
            m_curl->multi_wakeup(m_multi);
            worker = std::move(m_thread);
        }
        // Joined with m_mu released: Run needs that lock in its last pass and could not exit
        // otherwise.
        if (worker.joinable()) worker.join();
        std::lock_guard lk(m_mu);
        // Requests queued while the worker was stopping never reached it.
        for (auto& t : m_incoming) {
            t->response.aborted = true;
            t->response.error = kAbortedText;
            CompleteLocked(std::move(t), post);
        }
        m_incoming.clear();
        m_garbage.clear();
        // Only valid after the join, when Run has removed its transfers and no longer touches the
        // handle. The null pointer then tells SetMaxHost that there is nobody to wake.
        m_curl->multi_cleanup(m_multi);
        m_multi = nullptr;
        m_running = false;
        m_stopping = false;
    }

private:
    struct Live {
        std::string tag;
        bool abortRequested = false;
    };

    void MarkAbortLocked(Live& live) {
        // One wake is enough, as the mark stays set until the worker sees it.
        if (live.abortRequested) return;
        live.abortRequested = true;
        if (m_multi) m_curl->multi_wakeup(m_multi);
    }

    // Returns with m_mu still held and either a running worker or m_running false, so the next
    // Send tries again. The outcome of the global initialisation is kept for the whole process:
    // once it has failed, later calls fail too.
    bool StartLocked() {
        if (m_running) return true;
        m_curl = Curl();
        if (!m_curl) return false;  // logged once by the loader
        static std::once_flag s_global;
        static bool s_globalOk = false;
        std::call_once(s_global, [api = m_curl] { s_globalOk = api->global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
        if (!s_globalOk) {
            Log::Error("Web requests: transport initialisation failed");
            return false;
        }
        m_multi = m_curl->multi_init();
        if (!m_multi) {
            Log::Error("Web requests: transport initialisation failed");
            return false;
        }
        m_running = true;
        m_stopping = false;
        try {
            // The new thread blocks on m_mu until Send releases it, so its first pass already
            // finds the request that started it.
            m_thread = std::thread([this] { Run(); });
        } catch (const std::exception& e) {
            Log::Error(Format("Web requests: worker thread could not start: {0}", e.what()));
            m_curl->multi_cleanup(m_multi);
            m_multi = nullptr;
            m_running = false;
            return false;
        }
        return true;
    }

    // Erases the live entry and queues the completion; an abort asked for in
    // the meantime wins over the transfer's own result.
    void CompleteLocked(std::unique_ptr<Transfer> t, bool post = true) {
        // The response is rebuilt from scratch for a late abort, so no status, body or prepared
        // result of the finished transfer reaches a caller who was told it was aborted.
        auto it = m_live.find(t->id);
        if (it != m_live.end()) {
            if (it->second.abortRequested && !t->response.aborted) {
                t->response = WebResponse{};
                t->response.id = t->id;
                t->response.tag = t->request.tag;
                t->response.aborted = true;
                t->response.error = kAbortedText;
            }
            m_live.erase(it);
        }
        if (t->file || !t->tempPath.empty()) {
            if (t->response.aborted || !t->response.error.empty()) t->DiscardFile();
        }
        // Without a callback nothing is posted, though the live entry is gone and the request no
        // longer counts as in flight. The response is moved because the transfer is destroyed on
        // return.
        if (post && t->done) {
            MainThread::Post([done = std::move(t->done), response = std::move(t->response)]() mutable {
                done(response);
                // A large parsed reply is freed on the worker, not in the frame.
                if (response.prepared) Get().Discard(std::move(response.prepared));
            });
        }
    }

    // Needs m_mu held. An id without a live entry counts as not aborted.
    bool AbortRequested(WebRequestId id) {
        auto it = m_live.find(id);
        return it != m_live.end() && it->second.abortRequested;
    }

    // Worker thread from here on.

    bool Setup(Transfer& t) {
        // On false, Run completes the transfer with the error set here, and ~Transfer frees
        // whatever was created up to that point.
        WebRequest& r = t.request;
        if (!ValidHeaders(r.headers)) {
            t.response.error = "Invalid request header";
            return false;
        }
        t.curl = m_curl;
        t.easy = m_curl->easy_init();
        if (!t.easy) {
            t.response.error = "Could not create a transfer";
            return false;
        }
        CURL* e = t.easy;
        // Lets Run get from a finished easy handle back to its transfer.
        m_curl->easy_setopt(e, CURLOPT_PRIVATE, &t);
        m_curl->easy_setopt(e, CURLOPT_URL, r.url.c_str());
        m_curl->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect never leaves TLS once the request started on it.
        const bool secure = EqualsIgnoreCase(std::string_view(r.url).substr(0, 8), "https://");
        m_curl->easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
        m_curl->easy_setopt(e, CURLOPT_FOLLOWLOCATION, r.followRedirects ? 1L : 0L);
        m_curl->easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
        // Keeps libcurl from using signals for timeouts, which would disturb a process with
        // several threads.
        m_curl->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        m_curl->easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        m_curl->easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        m_curl->easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");  // whatever the build decodes
        m_curl->easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
        if (!r.caFile.empty()) m_curl->easy_setopt(e, CURLOPT_CAINFO, r.caFile.c_str());
        if (r.connectTimeoutMs > 0)
            m_curl->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.connectTimeoutMs));
        if (r.timeoutMs > 0) m_curl->easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeoutMs));
        // With maxBodyBytes at 0 or below, a reply kept in memory gets 16 MiB (16777216 bytes) and
        // a download gets 0, no limit.
        t.maxBody = r.maxBodyBytes > 0 ? static_cast<size_t>(r.maxBodyBytes)
                                       : (r.downloadPath.empty() ? WebClient::kDefaultMaxBodyBytes : 0);
        // A declared length past the limit fails before any body arrives.
        if (t.maxBody > 0) m_curl->easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBody));
        // Counts decoded bytes, so it also catches a reply that declares no length or only its
        // smaller compressed one.
        m_curl->easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
        m_curl->easy_setopt(e, CURLOPT_WRITEDATA, &t);
        m_curl->easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
        m_curl->easy_setopt(e, CURLOPT_HEADERDATA, &t);

        const bool sendsBody = r.method == HttpMethod::Post || r.method == HttpMethod::Put ||
                               (r.method == HttpMethod::Delete && !r.body.empty());
        switch (r.method) {
            case HttpMethod::Get: m_curl->easy_setopt(e, CURLOPT_HTTPGET, 1L); break;
            case HttpMethod::Post: m_curl->easy_setopt(e, CURLOPT_POST, 1L); break;
            case HttpMethod::Put:
            // Changes the verb alone. Whether a body goes along depends on POSTFIELDS below, so a
            // DELETE with an empty body is sent without one.
            case HttpMethod::Delete: m_curl->easy_setopt(e, CURLOPT_CUSTOMREQUEST, HttpMethodName(r.method)); break;
        }
        if (sendsBody) {
            // The body lives in the transfer until it completes.
            m_curl->easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
            // libcurl keeps this pointer and does not copy. The size set before it lets a body
            // containing zero bytes go out whole instead of being measured as a C string.
            m_curl->easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
        }

        bool hasContentType = false;
        for (const auto& [name, value] : r.headers) {
            if (EqualsIgnoreCase(Trim(name), "Content-Type")) hasContentType = true;
            // "Name;" is how an empty value is sent; "Name:" would remove the header.
            std::string line = value.empty() ? std::string(Trim(name)) + ";" : std::string(Trim(name)) + ": " + value;
            // The text is copied, so line may be a temporary. A failed append returns null and
            // leaves the old list intact, so headerList is replaced only on success and ~Transfer
            // can still free it.
            curl_slist* next = m_curl->slist_append(t.headerList, line.c_str());
            if (!next) {
                t.response.error = "Out of memory";
                return false;
            }
            t.headerList = next;
        }
        if (sendsBody) {
            // No form content type of the transport's own, and no 100-continue round trip.
            const char* extra[] = {"Expect:", hasContentType ? nullptr : "Content-Type:"};
            for (const char* line : extra) {
                // Null when the caller named a content type, which must then not be removed.
                if (!line) continue;
                curl_slist* next = m_curl->slist_append(t.headerList, line);
                if (!next) {
                    t.response.error = "Out of memory";
                    return false;
                }
                t.headerList = next;
            }
        }
        if (t.headerList) m_curl->easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);

        if (!r.downloadPath.empty()) {
            std::error_code ec;
            const std::filesystem::path target(r.downloadPath);
            if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
            // The id keeps two downloads to one path apart: "a/b.zip" with id 7 is written to
            // "a/b.zip.7.part". Being in the target's directory, it can be renamed into place
            // without a copy.
            t.tempPath = Format("{0}.{1}.part", r.downloadPath, static_cast<int64_t>(t.id));
            t.file = std::fopen(t.tempPath.c_str(), "wb");
            if (!t.file) {
                // No file was opened, so DiscardFile must have nothing to remove.
                t.tempPath.clear();
                t.response.error = Format("Cannot write {0}", r.downloadPath);
                return false;
            }
        }
        return true;
    }

    // Turns libcurl's result into the response once the handle has left the multi handle. Later
    // checks overwrite earlier error texts, so the most specific cause is the one reported.
    void Finish(Transfer& t, CURLcode code) {
        WebResponse& resp = t.response;
        // A body much smaller than the room made for it gives the rest back.
        if (resp.body.capacity() - resp.body.size() > (size_t{1} << 20)) resp.body.shrink_to_fit();
        long status = 0;
        m_curl->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        resp.status = static_cast<int>(status);
        if (code != CURLE_OK) {
            resp.error = t.errorBuffer[0] ? std::string(t.errorBuffer) : std::string(m_curl->easy_strerror(code));
            // writeFailed is also set when memory runs out; only with an open file does it mean
            // the disk.
            if (t.writeFailed && t.file) resp.error = Format("Cannot write {0}", t.request.downloadPath);
            if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
                resp.tooLarge = true;
                resp.error = Format("Reply larger than {0} bytes", static_cast<int64_t>(t.maxBody));
                std::string().swap(resp.body);  // give the memory back at once
            }
            if (code == CURLE_OPERATION_TIMEDOUT) {
                resp.timedOut = true;
                curl_off_t connectUs = 0;
                m_curl->easy_getinfo(t.easy, CURLINFO_CONNECT_TIME_T, &connectUs);
                resp.connectTimedOut = connectUs == 0;
            }
        }
        if (t.file) {
            // Buffered data may reach the disk only now, so a full disk can first show here. An
            // earlier error is kept, and tempPath stays set for PlaceDownload.
            const bool flushed = std::fflush(t.file) == 0;
            const bool closed = std::fclose(t.file) == 0;
            t.file = nullptr;
            if (resp.error.empty() && (!flushed || !closed))
                resp.error = Format("Cannot write {0}", t.request.downloadPath);
        }
    }

    // The request's own step on this thread; outside the lock, so a long parse
    // holds up no Send.
    static void RunWorkerStep(Transfer& t) {
        // Runs for failed transfers too, but not for ones that were aborted or never started. A
        // download still has its temporary name at this point, and a step that sets response.error
        // keeps it from being moved into place. If the step throws, only the prepared result is
        // lost and the completion still goes out.
        if (!t.request.onWorker) return;
        try {
            t.request.onWorker(t.response);
        } catch (const std::exception& e) {
            t.response.prepared.reset();
            Log::Error(Format("Web requests: the worker step of a request failed: {0}", e.what()));
        } catch (...) {
            t.response.prepared.reset();
            Log::Error("Web requests: the worker step of a request failed");
        }
    }

    // Moves a finished download into place; only for a whole 2xx body.
    void PlaceDownload(Transfer& t) {
        if (t.tempPath.empty()) return;
        if (t.response.ok()) {
            std::error_code ec;
            // Replaces an existing file at the target in one step, so readers see either the old
            // file or the whole new one.
            std::filesystem::rename(t.tempPath, t.request.downloadPath, ec);
            if (ec) {
                t.response.error = Format("Cannot move download to {0}: {1}", t.request.downloadPath, ec.message());
            } else {
                t.tempPath.clear();
            }
        }
        // Does nothing after a successful rename; otherwise it removes the partial file.
        t.DiscardFile();
    }

    void Run() {
        std::unordered_map<WebRequestId, std::unique_ptr<Transfer>> active;
        // No stored limit is negative, so the first pass of each new worker always applies the
        // current one to its fresh multi handle.
        int appliedMaxHost = -1;
        for (;;) {
            std::vector<std::unique_ptr<Transfer>> incoming;
            std::vector<std::shared_ptr<const void>> garbage;
            bool stopping = false;
            {
                std::lock_guard lk(m_mu);
                incoming.swap(m_incoming);
                garbage.swap(m_garbage);
                stopping = m_stopping;
            }
            // Freed outside the lock, so a large value holds up no Send.
            garbage.clear();
            if (int maxHost = m_maxHost.load(); maxHost != appliedMaxHost) {
                m_curl->multi_setopt(m_multi, CURLMOPT_MAX_HOST_CONNECTIONS, static_cast<long>(maxHost));
                appliedMaxHost = maxHost;
            }
            for (auto& t : incoming) {
                // A transfer enters the active map only once libcurl has accepted its handle; in
                // the other cases t still owns it and is completed below.
                if (!stopping && Setup(*t) && m_curl->multi_add_handle(m_multi, t->easy) == CURLM_OK) {
                    const WebRequestId id = t->id;
                    active.emplace(id, std::move(t));
                    continue;
                }
                if (stopping) {
                    t->response.aborted = true;
                    t->response.error = kAbortedText;
                } else if (t->response.error.empty()) {
                    t->response.error = "Could not start the transfer";
                }
                std::lock_guard lk(m_mu);
                // A normal failure is always posted. While stopping, m_postOnStop decides:
                // Shutdown still delivers, process exit does not.
                CompleteLocked(std::move(t), !stopping || m_postOnStop);
            }

            // Aborts asked for since the last pass, or everything when stopping.
            {
                std::lock_guard lk(m_mu);
                std::vector<WebRequestId> gone;
                for (auto& [id, t] : active) {
                    if (!stopping && !AbortRequested(id)) continue;
                    // Must come first, because CompleteLocked destroys the transfer and its easy
                    // handle.
                    m_curl->multi_remove_handle(m_multi, t->easy);
                    t->DiscardFile();
                    t->response.aborted = true;
                    t->response.error = kAbortedText;
                    t->response.status = 0;
                    t->response.body.clear();
                    t->response.headers.clear();
                    CompleteLocked(std::move(t), !stopping || m_postOnStop);
                    // Erasing here would invalidate the loop's iterator, so the ids are collected
                    // and the emptied entries dropped afterwards.
                    gone.push_back(id);
                }
                for (auto id : gone) active.erase(id);
            }
            // Leaves only after the pass above has emptied the active map, which Stop relies on
            // when it cleans up the multi handle.
            if (stopping) return;

            int running = 0;
            m_curl->multi_perform(m_multi, &running);
            int left = 0;
            while (CURLMsg* msg = m_curl->multi_info_read(m_multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                char* priv = nullptr;
                m_curl->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
                if (!priv) continue;
                const CURLcode code = msg->data.result;  // msg is invalid once the handle is removed
                auto it = active.find(reinterpret_cast<Transfer*>(priv)->id);
                if (it == active.end()) continue;
                // Ownership leaves the map before the entry is erased; otherwise the transfer
                // would be destroyed while still attached.
                std::unique_ptr<Transfer> t = std::move(it->second);
                active.erase(it);
                m_curl->multi_remove_handle(m_multi, t->easy);
                Finish(*t, code);
                RunWorkerStep(*t);
                std::lock_guard lk(m_mu);
                // The check and the rename share one hold of m_mu, so an abort cannot slip in
                // between and leave a file in place for a request reported as aborted.
                if (!AbortRequested(t->id)) PlaceDownload(*t);
                CompleteLocked(std::move(t));
            }
            // Sleeps until a socket is ready, a wakeup arrives or a second has passed. A wakeup
            // sent before this call is remembered, so a request queued during the pass is picked
            // up without delay.
            m_curl->multi_poll(m_multi, nullptr, 0, 1000, nullptr);
        }
    }

    // Taken before m_mu and held across the join, so a second Stop returns only when the first is
    // done.
    std::mutex m_stopMu;
    std::mutex m_mu;
    std::thread m_thread;
    const CurlApi* m_curl = nullptr;  // from the first start on
    CURLM* m_multi = nullptr;
    // Stays true until the worker has been joined, which keeps a Send during a stop from starting
    // a second thread.
    bool m_running = false;
    bool m_stopping = false;
    bool m_postOnStop = true;
    std::vector<std::unique_ptr<Transfer>> m_incoming;
    std::vector<std::shared_ptr<const void>> m_garbage;  // freed by the worker
    // One entry from Send until CompleteLocked; its size is the in-flight count.
    std::unordered_map<WebRequestId, Live> m_live;
    // Atomic because Send draws the id before it takes m_mu.
    std::atomic<WebRequestId> m_nextId{1};
    std::atomic<int> m_maxHost{0};
};

}  // namespace

WebRequestId WebClient::Send(WebRequest request, Completion done) {
    return Worker::Get().Send(std::move(request), std::move(done));
}
bool WebClient::Abort(WebRequestId id) { return Worker::Get().Abort(id); }
int WebClient::AbortTag(const std::string& tag) {
    // Untagged requests carry an empty tag, so without this check an empty argument would abort
    // every one of them.
    if (tag.empty()) return 0;
    return Worker::Get().AbortWhere([&](const std::string& t) { return t == tag; });
}
int WebClient::AbortAll() {
    return Worker::Get().AbortWhere([](const std::string&) { return true; });
}
// Blocks until the worker has ended, including a step it is running. It must not be called from an
// onWorker step, where the thread would be joining itself.
void WebClient::Shutdown() { Worker::Get().Stop(true); }
int WebClient::InFlightCount() { return Worker::Get().InFlight(); }
void WebClient::SetMaxConnectionsPerHost(int count) { Worker::Get().SetMaxHost(count); }

}  // namespace engine
