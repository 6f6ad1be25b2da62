// The screen tour as CI runs it: a few panels that must open and be pictured,
// and panels missing from or broken in the assets, reported while the tour goes on.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class ScreenTourTest : public ::testing::Test {
protected:
    fs::path m_out;
    std::string m_output;
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_out = fs::temp_directory_path() / ("bubble-screentour-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(m_out);
    }
    void TearDown() override { fs::remove_all(m_out); }
    // The tour's exit code; what it printed is kept in m_output.
    int Tour(const std::string& args) {
        const std::string command = std::string(SCREENTOUR_EXE) + " --out " + m_out.string() + " " + args + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return -1;
        m_output.clear();
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) m_output.append(buffer, n);
        int status = pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Index() const {
        std::ifstream in(m_out / "index.html");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool Pictured(const std::string& file) const { return fs::file_size(m_out / file) > 1000; }
};

TEST_F(ScreenTourTest, SubsetOpensThroughTheSceneFlowAndThePanelManager) {
    ASSERT_EQ(Tour("--only LoadingUIPanel Level Home WaitingUIPanel GuidanceUIPanel GuidePanel/ButClickGuid"), 0)
        << m_output;
    for (const char* file : {"LoadingUIPanel.png", "Level.png", "Home.png", "WaitingUIPanel.png", "GuidanceUIPanel.png",
                             "GuidePanel.ButClickGuid.png", "contact-sheet.png"}) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(fs::exists(m_out / file) && Pictured(file));
        EXPECT_NE(Index().find(file), std::string::npos);
    }
    EXPECT_NE(m_output.find("6 screens"), std::string::npos) << m_output;
}

TEST_F(ScreenTourTest, MissingAndBrokenPanelsAreReportedAndTheTourGoesOn) {
    const std::string overlay = std::string(BUBBLE_TEST_DIR) + "/tools/fixtures/screentour";
    // BrokenPanel comes before WaitingUIPanel, the unknown name last.
    EXPECT_EQ(Tour("--overlay " + overlay + " --only NoSuchPanel BrokenPanel WaitingUIPanel"), 1) << m_output;
    EXPECT_NE(m_output.find("did not open: NoSuchPanel"), std::string::npos) << m_output;
    EXPECT_NE(m_output.find("did not open: BrokenPanel"), std::string::npos) << m_output;
    EXPECT_EQ(m_output.find("did not open: WaitingUIPanel"), std::string::npos) << m_output;
    EXPECT_TRUE(Pictured("WaitingUIPanel.png"));
    EXPECT_TRUE(Pictured("contact-sheet.png"));
    // The index names each failure with its log line, safely quoted.
    const std::string index = Index();
    EXPECT_NE(index.find("no panel asset &quot;Prefabs/Panel/NoSuchPanel&quot;"), std::string::npos) << index;
    EXPECT_NE(index.find("Prefabs/Panel/BrokenPanel"), std::string::npos) << index;
}

}  // namespace
