#pragma once
// A content host for package tests: HTTPS on the loopback with a certificate
// made for the run, serving files by URL path. Files can be replaced, cut off
// midway or held back while a test looks at the client.

#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

#include "support/LoopbackServer.h"
#include "support/PackageSources.h"
#include "support/TestCertificates.h"

namespace support {

class PackageHost {
public:
    explicit PackageHost(const TestCertificates& pki) : m_server(pki.certFile, pki.keyFile) {}
    ~PackageHost() {
        Release();
        m_server.Stop();
    }

    std::string Url() const { return m_server.Url(); }
    LoopbackServer& server() { return m_server; }

    // Every file of a folder under a URL folder ("/CDN/PC/DefaultPackage/1").
    void ServeFolder(const std::filesystem::path& dir, const std::string& urlFolder) {
        for (auto& e : std::filesystem::directory_iterator(dir))
            if (e.is_regular_file()) Serve(urlFolder + "/" + e.path().filename().string(), ReadBytes(e.path()));
    }
    void Serve(const std::string& urlPath, std::string bytes, long cutAfter = -1) {
        {
            std::lock_guard lk(m_mu);
            m_files[urlPath] = Entry{std::move(bytes), cutAfter, false};
        }
        m_server.On("GET", urlPath, [this, urlPath](const ReceivedRequest&) { return Answer(urlPath); });
    }
    std::string Served(const std::string& urlPath) {
        std::lock_guard lk(m_mu);
        return m_files[urlPath].bytes;
    }
    // Replies to this path wait until Release (or 10 seconds).
    void Hold(const std::string& urlPath) {
        std::lock_guard lk(m_mu);
        m_files[urlPath].held = true;
    }
    void Release() {
        std::lock_guard lk(m_mu);
        for (auto& [path, e] : m_files) e.held = false;
        m_cv.notify_all();
    }
    // Requests whose path starts with the prefix.
    size_t RequestsTo(const std::string& prefix) const {
        size_t n = 0;
        for (auto& r : m_server.Requests())
            if (r.path.compare(0, prefix.size(), prefix) == 0) ++n;
        return n;
    }

private:
    struct Entry {
        std::string bytes;
        long cutAfter = -1;
        bool held = false;
    };
    Reply Answer(const std::string& urlPath) {
        std::unique_lock lk(m_mu);
        m_cv.wait_for(lk, std::chrono::seconds(10), [&] { return !m_files[urlPath].held; });
        const Entry& e = m_files[urlPath];
        Reply r(200, e.bytes, "application/octet-stream");
        r.cutAfter = e.cutAfter;
        return r;
    }

    LoopbackServer m_server;
    std::mutex m_mu;
    std::condition_variable m_cv;
    std::map<std::string, Entry> m_files;
};

}  // namespace support
