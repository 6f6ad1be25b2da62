#pragma once
// The program's frame loop and command line, shared by the windowed game and
// headless runs (tests, bots, screenshots). A platform backend (the SDL window,
// or the headless one) pumps events and presents frames.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

struct RunOptions {
    bool help = false;  // --help: print the usage and exit
    bool headless = false;
    int frames = -1;    // -1: until quit; otherwise at least 1
    uint64_t seed = 0;  // 0: from the clock
    bool seedGiven = false;
    std::string dataDir;      // empty: the default player data folder
    std::string screenshot;   // written after the last frame
    std::string assetsDir;    // empty: the built-in default
    std::string inputScript;  // a JSON list of scripted input steps (ScriptedInput.h)
    std::string devScene;     // a developer scene to start in; the game decides whether it allows it
    float headlessStep = 1.0f / 60.0f;
};

// Parses the command line; false with a message for bad arguments.
bool ParseRunOptions(int argc, char** argv, RunOptions& out, std::string& error);
// The usage line and what each option does.
std::string RunOptionsUsage();

class PlatformBackend {
public:
    virtual ~PlatformBackend() = default;
    virtual bool Init(const RunOptions& options) = 0;
    // Handles window and input events; false once the player closed the window.
    virtual bool PumpEvents() = 0;
    virtual void Present() {}
    virtual bool SaveScreenshot(const std::string& path) { return false; }
    virtual void Shutdown() {}
    virtual bool IsHeadless() const = 0;
    // How often the display shows a new picture, in frames a second; 0 when unknown.
    virtual int DisplayRefreshRate() const { return 0; }
    // Waits between frames until `at` seconds on the steady clock (FramePacer::SteadySeconds).
    virtual void SleepUntil(double at);
};

// The windowed loop's rate: the target, but no faster than the display refreshes
// (as vertical sync would pace it). A target of 0 or less means no pacing.
int PacedFrameRate(int target, int displayRefresh);

// A window that has drawn nothing for a while ticks at no more than
// kIdleFrameRate: each wake costs about as much as the frame's logic, and the
// first change or input brings the full rate back (a drawn frame ends the
// stillness). stillFrames counts the frames in a row that drew nothing.
inline constexpr int kIdleFrameRate = 60;
inline constexpr int kStillFramesBeforeIdle = 30;
int IdleFrameRate(int paced, int stillFrames);

// A backend with no window and no input: frames run at a fixed step and, as
// nobody sees them, are not drawn (the level bot).
class NullBackend : public PlatformBackend {
public:
    bool Init(const RunOptions&) override;
    bool PumpEvents() override { return true; }
    void Shutdown() override;
    bool IsHeadless() const override { return true; }
};

// Runs frames until the frame budget is spent, the window closes or the game
// quits. onStart runs once before the first frame; false from it ends the run
// before any frame. Returns the exit code: 0, or 1 when the backend cannot
// start, onStart fails or the screenshot cannot be written (each logged).
int RunApp(const RunOptions& options, PlatformBackend& backend, const std::function<bool()>& onStart);

}  // namespace engine
