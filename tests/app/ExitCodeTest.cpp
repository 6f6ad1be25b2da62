// The game executable as a user runs it: what it prints and the exit code it
// ends with, for help, bad arguments and each way a run can fail.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The code stays -1 when the run did not exit normally, which no expected code matches.
struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Counts matches that don't overlap: "aa" is found twice in "aaaa". The part must not be empty, or
// the search position would never advance.
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

class ExitCodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name together keep tests that run at the same time out of each
        // other's folders.
        m_dir = fs::temp_directory_path() / ("bubble-app-" + std::to_string(getpid()) + "-" + info->name());
        // Clears what an earlier process with the same id may have left behind.
        fs::remove_all(m_dir);
        // Serves as an asset folder without any scene in it.
        fs::create_directories(m_dir / "empty");
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code form doesn't throw on a file system error, so a failed cleanup cannot
        // fail the test.
        fs::remove_all(m_dir, ec);
    }

    // Runs the game with a data folder of its own; env goes before the program.
    Outcome Game(const std::string& args, const std::string& env = "SDL_VIDEODRIVER=dummy") const {
        // Each call overwrites both files, so their text is read into the Outcome before the next
        // run.
        const fs::path out = m_dir / "out.txt", err = m_dir / "err.txt";
        // The two -u options remove any display of the desktop session, so a run behaves the same
        // there as on a machine without one. Paths are in single quotes, while args and env go in
        // bare for the shell to split into words.
        const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy " + env + " '" +
                                std::string(BUBBLE_APP_PATH) + "' --data-dir '" + (m_dir / "data").string() + "' " +
                                args + " >'" + out.string() + "' 2>'" + err.string() + "'";
        const int status = std::system(cmd.c_str());
        Outcome r;
        // std::system returns a wait status, not the exit code: on Linux an exit with 2 arrives as
        // 512, and WEXITSTATUS turns it back into 2.
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = ReadAll(out);
        r.err = ReadAll(err);
        return r;
    }

    fs::path m_dir;
};

// Requested help belongs on standard output with code 0 and a silent error stream; a bad argument
// prints the usage on the error stream and ends with 2. Counting the usage line also catches a
// text printed twice.
TEST_F(ExitCodeTest, HelpAndBadArguments) {
    const Outcome help = Game("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(Count(help.out, "usage: bubbleshooter"), 1) << help.out;
    EXPECT_NE(help.out.find("--frames N"), std::string::npos);
    EXPECT_TRUE(help.err.empty()) << help.err;

    struct Case {
        const char* args;
        const char* said;
    } cases[] = {
        {"--frames 0", "1 or more"},
        {"--frames 99999999999", "too large"},
        {"--frames", "needs a value"},
        {"--bogus", "unknown argument --bogus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome r = Game(std::string("--headless ") + c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_EQ(Count(r.err, "usage: bubbleshooter"), 1) << r.err;
    }
}

// Failures during a run end with 1, apart from the 2 for bad arguments. The successful first row
// shows that the base arguments work, so the failures below it come from what each row changes.
TEST_F(ExitCodeTest, EachFailedRunEndsNonZeroWithItsMessage) {
    struct Case {
        const char* name;
        std::string args;
        std::string env;
        int code;
        const char* said;
    } cases[] = {
        {"a short headless run", "--headless --frames 3", "", 0, ""},
        {"the first scene is missing", "--headless --frames 3 --assets '" + (m_dir / "empty").string() + "'", "", 1,
         "The first scene \"Launch\" could not be loaded"},
        {"the screenshot cannot be written", "--headless --frames 3 --screenshot /proc/no/such/dir/shot.png", "", 1,
         "Could not write the screenshot /proc/no/such/dir/shot.png"},
        {"a window without a display", "--frames 3", "SDL_VIDEODRIVER=dummy", 1, "no display"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty env in a row replaces Game's default argument, so no video driver is set on
        // that command line.
        const Outcome r = Game(c.args, c.env);
        EXPECT_EQ(r.code, c.code) << r.err;
        // For the first row the expected text is empty; find then returns 0, so only the exit code
        // is really tested.
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
}

}  // namespace
