#pragma once
// Hands an address to the desktop's opener (the user's browser or mail
// program). Only http, https and mailto addresses go out, each as the one
// argument of the opener program, started without a shell.
//
// Nothing is launched until the app enables it for a windowed run; headless
// runs and tests record the addresses instead and may script the outcome.

#include <optional>
#include <string>
#include <vector>

namespace platform {

struct OpenResult {
    bool opened = false;
    std::string reason;  // why not, when not opened
};

class UrlOpener {
public:
    // The check alone: empty when the address may go out, else why not.
    static std::string Refusal(const std::string& url);
    static OpenResult Open(const std::string& url);

    // A windowed run turns launching on; off, addresses are only recorded.
    static void SetLaunchEnabled(bool on);
    static bool LaunchEnabled();
    // With launching off: the outcome of the next opens (default: opened).
    static void ScriptOutcome(std::optional<OpenResult> outcome);
    // Addresses that passed the check, in order (recorded with launching off).
    static const std::vector<std::string>& Recorded();
    static void ResetForTests();
};

}  // namespace platform
