// The pieces of a package: hashes, signatures, manifests and bundles.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/PackageCrypto.h"
#include "engine/assets/PackageManifest.h"

using namespace engine;

namespace {

std::string ValidSha() { return std::string(64, 'a'); }

std::string ManifestWith(const std::string& filesJson, const std::string& assetsJson = "[]",
                         const std::string& package = "DefaultPackage", const std::string& version = "2") {
    return R"({"package":")" + package + R"(","version":")" + version + R"(","files":)" + filesJson + R"(,"assets":)" +
           assetsJson + "}";
}

std::string FileEntry(const std::string& path, int64_t size = 10, const std::string& sha = ValidSha()) {
    return R"({"path":")" + path + R"(","size":)" + std::to_string(size) + R"(,"sha256":")" + sha +
           R"(","packing":"stream"})";
}

}  // namespace

TEST(PackageCryptoTest, Sha256MatchesKnownDigestsForBytesAndFiles) {
    EXPECT_EQ(Sha256::OfBytes(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256::OfBytes("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    const auto file =
        std::filesystem::temp_directory_path() / ("bubble-sha-test-" + std::to_string(::getpid()) + ".bin");
    std::string big(3 << 16, 'x');  // crosses the reader's chunks
    big[70000] = 'y';
    std::ofstream(file, std::ios::binary) << big;
    EXPECT_EQ(Sha256::OfFile(file.string()), Sha256::OfBytes(big));
    std::filesystem::remove(file);
    EXPECT_FALSE(Sha256::OfFile(file.string()));
}

TEST(PackageCryptoTest, SignatureVerifiesOnlyTheSignedBytesUnderItsKey) {
    auto pair = PackageCrypto::GenerateKeyPair();
    auto other = PackageCrypto::GenerateKeyPair();
    ASSERT_TRUE(pair && other);
    EXPECT_EQ(PackageCrypto::PublicKeyOf(pair->privatePem), pair->publicBase64);
    const std::string message = R"({"package":"DefaultPackage"})";
    auto sig = PackageCrypto::Sign(pair->privatePem, message);
    ASSERT_TRUE(sig);
    EXPECT_TRUE(PackageCrypto::Verify(pair->publicBase64, message, *sig));

    std::string flipped = message;
    flipped[3] ^= 1;
    std::string badSig = *sig;
    badSig[10] ^= 1;
    EXPECT_FALSE(PackageCrypto::Verify(pair->publicBase64, flipped, *sig));
    EXPECT_FALSE(PackageCrypto::Verify(pair->publicBase64, message, badSig));
    EXPECT_FALSE(PackageCrypto::Verify(other->publicBase64, message, *sig));
    EXPECT_FALSE(PackageCrypto::Verify("not a key", message, *sig));
    EXPECT_FALSE(PackageCrypto::Verify("", message, *sig));
    EXPECT_FALSE(PackageCrypto::Sign("-----BEGIN PRIVATE KEY-----\nxx\n-----END PRIVATE KEY-----\n", message));
}

TEST(PackageCryptoTest, Base64RoundTripsAndRefusesOtherText) {
    for (std::string bytes :
         {std::string(), std::string("a"), std::string("ab"), std::string("abc"), std::string("\0\xff\x10", 3)}) {
        SCOPED_TRACE(bytes.size());
        EXPECT_EQ(PackageCrypto::Base64Decode(PackageCrypto::Base64Encode(bytes)), bytes);
    }
    EXPECT_EQ(PackageCrypto::Base64Decode(" YWJj\n"), "abc");
    EXPECT_FALSE(PackageCrypto::Base64Decode("YWJ"));
    EXPECT_FALSE(PackageCrypto::Base64Decode("YW!j"));
}

TEST(PackageManifestTest, PathsStayInsideThePackage) {
    struct Case {
        const char* path;
        bool safe;
    };
    const Case cases[] = {
        {"Configs.bundle", true},
        {"Assets/Resources/Configs/LevelChange.csv", true},
        {"a/b~c-d_e.f", true},
        {"", false},
        {"../x.bundle", false},
        {"a/../b", false},
        {"a/./b", false},
        {"/etc/passwd", false},
        {"a//b", false},
        {"a/", false},
        {"https://evil/x", false},
        {"C:/x", false},
        {"a\\b", false},
        {"a b", false},
        {"a?b", false},
        {"%2e%2e/x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(PackagePaths::IsSafeRelative(c.path), c.safe);
    }
    EXPECT_TRUE(PackagePaths::IsSafeName("DefaultPackage"));
    EXPECT_TRUE(PackagePaths::IsSafeName("2024.05-1"));
    for (const char* bad : {"", ".", "..", "a/b", "a b", "a~b"}) EXPECT_FALSE(PackagePaths::IsSafeName(bad)) << bad;
    EXPECT_FALSE(PackagePaths::IsSafeName(std::string(65, 'a')));
}

TEST(PackageManifestTest, RefusesWhatItCannotTrust) {
    const std::string file = FileEntry("a.bundle");
    struct Case {
        const char* name;
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"not JSON", "{nope", "not a JSON object"},
        {"no package", R"({"version":"1","files":[]})", "package name"},
        {"empty package", ManifestWith("[" + file + "]", "[]", ""), "package name"},
        {"empty version", ManifestWith("[" + file + "]", "[]", "DefaultPackage", ""), "version"},
        {"version with a slash", ManifestWith("[" + file + "]", "[]", "DefaultPackage", "1/2"), "version"},
        {"no files", R"({"package":"P","version":"1"})", "no files"},
        {"path escape", ManifestWith("[" + FileEntry("../../x.bundle") + "]"), "leaves the package folder"},
        {"absolute path", ManifestWith("[" + FileEntry("/x.bundle") + "]"), "leaves the package folder"},
        {"negative size", ManifestWith("[" + FileEntry("a.bundle", -1) + "]"), "bad size"},
        {"short hash", ManifestWith("[" + FileEntry("a.bundle", 1, "abc") + "]"), "bad SHA-256"},
        {"upper-case hash", ManifestWith("[" + FileEntry("a.bundle", 1, std::string(64, 'A')) + "]"), "bad SHA-256"},
        {"file twice", ManifestWith("[" + file + "," + file + "]"), "listed twice"},
        {"asset in no file", ManifestWith("[" + file + "]", R"([{"path":"x","name":"x.txt","file":1}])"),
         "names no listed file"},
        {"asset path escape", ManifestWith("[" + file + "]", R"([{"path":"../x","name":"x.txt","file":0}])"),
         "leaves the package folder"},
        {"unknown packing", ManifestWith(R"([{"path":"a","size":1,"sha256":")" + ValidSha() + R"(","packing":"zip"}])"),
         "unknown packing"},
        {"over 1 MiB", ManifestWith("[" + file + "]") + std::string(PackageManifest::kMaxBytes, ' '), "over the limit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(PackageManifest::Parse(c.text, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(PackageManifestTest, WrittenManifestReadsBack) {
    PackageManifest m;
    m.package = "VenomRace";
    m.version = "3";
    m.files.push_back({"Prefabs.0123.bundle", 42, ValidSha(), BundlePacking::Offset});
    m.assets.push_back({"Assets/Prefabs/Panel", "Assets/Prefabs/Panel.prefab.json", 0, {"Panels", "Race"}});
    std::string error;
    auto back = PackageManifest::Parse(m.ToJson(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->package, "VenomRace");
    EXPECT_EQ(back->version, "3");
    ASSERT_EQ(back->files.size(), 1u);
    EXPECT_EQ(back->files[0].size, 42);
    EXPECT_EQ(back->files[0].packing, BundlePacking::Offset);
    ASSERT_NE(back->FindAsset("Assets/Prefabs/Panel.prefab.json"), nullptr);
    EXPECT_EQ(back->FindAsset("Assets/Prefabs/Panel.prefab.json")->tags, (std::vector<std::string>{"Panels", "Race"}));
}

namespace {

// The stream way's counterpart in tests: a reader that undoes a xor.
class XorStream : public FileStream {
public:
    XorStream(const std::string& path) : FileStream(path, FileMode::Open) {}
    size_t Read(char* buffer, size_t count) override {
        size_t n = FileStream::Read(buffer, count);
        for (size_t i = 0; i < n; ++i) buffer[i] ^= 0x33;
        return n;
    }
};

class AssetBundleTest : public ::testing::Test {
protected:
    // Its own name per test and process: builds that run their tests at once share the folder.
    std::filesystem::path m_file =
        std::filesystem::temp_directory_path() /
        ("bubble-bundle-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
         std::to_string(::getpid()) + ".bundle");
    void TearDown() override { std::filesystem::remove(m_file); }
    void Write(const std::string& bytes) { std::ofstream(m_file, std::ios::binary) << bytes; }
    std::unique_ptr<AssetBundleReader> Open(BundlePacking packing, std::string& error) {
        const std::string file = m_file.string();
        if (packing == BundlePacking::Stream)
            return AssetBundleReader::Open([file] { return std::make_unique<XorStream>(file); }, 0, 7, error);
        return AssetBundleReader::Open([file] { return std::make_unique<FileStream>(file, FileMode::Open); },
                                       AssetBundleReader::kLeadIn, 4096, error);
    }
    static std::string Data() {
        return AssetBundleWriter::BuildData(
            {{"Assets/a.txt", "first"}, {"Assets/b.prefab.json", std::string(5000, 'b')}, {"c", ""}});
    }
};

}  // namespace

TEST_F(AssetBundleTest, BothPackingsReadBackEveryEntry) {
    for (BundlePacking packing : {BundlePacking::Offset, BundlePacking::Stream}) {
        SCOPED_TRACE(BundlePackingName(packing));
        const std::string file = AssetBundleWriter::BuildFile(Data(), packing, [](char c) { return char(c ^ 0x33); });
        if (packing == BundlePacking::Offset) EXPECT_EQ(file.size(), Data().size() + 32);
        else EXPECT_EQ(file.find("first"), std::string::npos);  // scrambled
        Write(file);
        std::string error;
        auto reader = Open(packing, error);
        ASSERT_TRUE(reader) << error;
        EXPECT_EQ(reader->entries().size(), 3u);
        EXPECT_EQ(reader->Read("Assets/a.txt", error), "first");
        EXPECT_EQ(reader->Read("Assets/b.prefab.json", error), std::string(5000, 'b'));
        EXPECT_EQ(reader->Read("c", error), "");
        EXPECT_FALSE(reader->Read("missing", error));
    }
}

TEST_F(AssetBundleTest, BrokenBundlesAreRefusedWithAReason) {
    const std::string good = AssetBundleWriter::BuildFile(Data(), BundlePacking::Offset, {});
    std::string badMagic = good;
    badMagic[32] = 'X';
    std::string pastEnd = good;
    pastEnd[32 + 8 + 2 + 12 + 7] = '\x7f';  // the top byte of the first entry's offset
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
    };
    const Case cases[] = {
        {"empty file", "", "shorter than its lead-in"},
        {"lead-in only", good.substr(0, 32), "no bundle header"},
        {"bad magic", badMagic, "no bundle header"},
        {"table cut short", good.substr(0, 32 + 20), "cut short"},
        {"entry past the end", pastEnd, "outside the bundle"},
        {"data cut short", good.substr(0, good.size() - 100), "outside the bundle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.bytes);
        std::string error;
        EXPECT_FALSE(Open(BundlePacking::Offset, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}
