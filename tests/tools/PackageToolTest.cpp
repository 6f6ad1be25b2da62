// The package tool: key pairs, packing with a key file, checking what it packed.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "engine/assets/PackageCrypto.h"
#include "support/PackageSources.h"
#include "tools/packagetool/PackageTool.h"

namespace fs = std::filesystem;

namespace {

// Calls the tool in this process through RunPackageTool, with string streams in place of the
// console, so exit code, output and error text can all be checked.
class PackageToolTest : public ::testing::Test {
protected:
    // The name holds only the process id, so both tests of one process use the same folder. The
    // removal in SetUp gives each a clean start.
    fs::path m_dir = fs::temp_directory_path() / ("bubble-packagetool-" + std::to_string(getpid()));
    std::string m_out, m_err;
    void SetUp() override {
        fs::remove_all(m_dir);
        // Two assets, matching the "2 assets in 2 bundles" expected later. Only the second lies
        // under Assets/Modules_Res/, the path given to --tag.
        support::WriteTree(m_dir / "src", {{"Assets/Resources/Configs/LevelChange.csv", "x\nlevel\n1\n"},
                                           {"Assets/Modules_Res/Bundles/PearlRush/Prefabs/Panel.prefab.json", "{}"}});
    }
    void TearDown() override { fs::remove_all(m_dir); }
    // Each run replaces m_out and m_err, so check a run's text before starting the next.
    int Run(std::vector<std::string> args) {
        std::ostringstream out, err;
        int code = tools::RunPackageTool(args, out, err);
        m_out = out.str();
        m_err = err.str();
        return code;
    }
    std::string P(const char* name) const { return (m_dir / name).string(); }
};

TEST_F(PackageToolTest, MakesAKeyPairPacksWithItAndChecksThePackage) {
    ASSERT_EQ(Run({"keygen", P("release")}), 0) << m_err;
    struct stat st {};
    ASSERT_EQ(::stat(P("release.key").c_str(), &st), 0);
    // The mask keeps the group and other bits: mode 0600 gives 0, while 0640 would give 040 and
    // fail.
    EXPECT_EQ(st.st_mode & 077, 0u);  // the private key is the owner's alone
    auto pub = support::ReadBytes(m_dir / "release.pub");
    // The .pub file must hold the key derived from the private one, plus a newline.
    EXPECT_EQ(engine::PackageCrypto::PublicKeyOf(support::ReadBytes(m_dir / "release.key")).value_or("") + "\n", pub);
    EXPECT_EQ(Run({"keygen", P("release")}), 1);  // never overwrites a key

    ASSERT_EQ(Run({"pack", P("src"), P("out"), "--name", "DefaultPackage", "--version", "2", "--key", P("release.key"),
                   "--tag", "Panels=Assets/Modules_Res/"}),
              0)
        << m_err;
    EXPECT_NE(m_out.find("DefaultPackage version 2: 2 assets in 2 bundles"), std::string::npos) << m_out;
    for (const char* f : {"out/DefaultPackage.version", "out/DefaultPackage_2.json", "out/DefaultPackage_2.sig"})
        EXPECT_TRUE(fs::exists(m_dir / f)) << f;
    EXPECT_NE(support::ReadBytes(m_dir / "out/DefaultPackage_2.json").find("\"Panels\""), std::string::npos);
    ASSERT_EQ(Run({"verify", P("out"), "--name", "DefaultPackage", "--public", P("release.pub")}), 0) << m_err;

    // One flipped byte in a bundle, or another key: the check fails.
    for (auto& e : fs::directory_iterator(m_dir / "out")) {
        if (e.path().extension() != ".bundle") continue;
        std::string bytes = support::ReadBytes(e.path());
        // Flips the lowest bit of the last byte. The size stays the same, so only the hash can
        // give the change away.
        bytes[bytes.size() - 1] ^= 1;
        support::WriteBytes(e.path(), bytes);
        // Directory order is not fixed, so this damages whichever bundle comes first; one is
        // enough.
        break;
    }
    EXPECT_EQ(Run({"verify", P("out"), "--name", "DefaultPackage", "--public", P("release.pub")}), 1);
    EXPECT_NE(m_err.find("size or SHA-256 differs"), std::string::npos);
    ASSERT_EQ(Run({"keygen", P("other")}), 0);
    EXPECT_EQ(Run({"verify", P("out"), "--name", "DefaultPackage", "--public", P("other.pub")}), 1);
    // The bundle is still damaged here, yet the signature must be the fault reported under the
    // wrong key.
    EXPECT_NE(m_err.find("signature does not verify"), std::string::npos);
}

TEST_F(PackageToolTest, RefusesBadUsageAndUnusableInput) {
    // Exit code 2 stands for a wrong command line, 1 for a well-formed command that fails.
    EXPECT_EQ(Run({}), 2);
    EXPECT_EQ(Run({"pack", P("src"), P("out"), "--name", "DefaultPackage", "--version", "2"}), 2);  // no key
    EXPECT_EQ(Run({"pack", P("src"), P("out"), "--name", "DefaultPackage", "--version", "2", "--key", P("none.key")}),
              1);
    EXPECT_NE(m_err.find("cannot read"), std::string::npos);
    support::WriteBytes(m_dir / "bad.key", "not a key");
    // Name and key are both bad. Expecting the message about the name fixes the order of the
    // checks; the next run has a good name and so reaches the key.
    EXPECT_EQ(Run({"pack", P("src"), P("out"), "--name", "Default/Package", "--version", "2", "--key", P("bad.key")}),
              1);
    EXPECT_NE(m_err.find("package name and version"), std::string::npos);
    EXPECT_EQ(Run({"pack", P("src"), P("out"), "--name", "DefaultPackage", "--version", "2", "--key", P("bad.key")}),
              1);
    EXPECT_NE(m_err.find("not an Ed25519 private key"), std::string::npos);
    EXPECT_EQ(Run({"help"}), 0);
    EXPECT_NE(m_out.find("usage: packagetool"), std::string::npos);
}

}  // namespace
