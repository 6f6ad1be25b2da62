#pragma once
// Where the live events' packages live: the configured content host plus a
// folder. The A/B-test record may pick another folder on that host, never
// another host: its override must be a relative path (no "..", "//" or scheme).

#include <string>

namespace game::HotUpdateHost {

constexpr const char* kReleaseFolder = "/CDN/Game_Resource/vrk";
constexpr const char* kTestFolder = "/CDN/Game_Resource_Test/html/vrk";

// The content-delivery base address of the events' packages (what the live
// events' activity base answers): content host + the A/B-test folder when it
// is usable, else the release folder in production and the test folder otherwise.
std::string ResourceBaseUrl();
// "/CDN/Other/vrk" or "CDN/Other/vrk" is a folder; "https://x", "a/../b", "a//b" are not.
bool IsFolderOnHost(const std::string& path);

}  // namespace game::HotUpdateHost
