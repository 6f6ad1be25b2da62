/*
 * Makes signing keys, builds signed package versions and checks them, writing messages to the two
 * streams passed in. RunPackageTool answers help itself, has Parse sort the arguments into an
 * Options value, and hands that to one command function, whose return value becomes the exit code.
 * A result of 2 from any of them also prints the usage text. The commands meet through files: the
 * private key KeyGen writes is what Pack signs with, and Verify needs the matching public key.
 */
#include "tools/packagetool/PackageTool.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/assets/PackageBuilder.h"
#include "engine/assets/PackageCrypto.h"
#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "game/startup/BundleDecryptStream.h"

namespace tools {

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: packagetool <command> ...\n"
    "  keygen <name>                 a new Ed25519 key pair: <name>.key (private, keep it out of the\n"
    "                                repository) and <name>.pub (the public key for the game's settings)\n"
    "  pack <srcdir> <outdir> --name N --version V --key <file.key> [--offset] [--per-file] [--tag TAG=FOLDER/]...\n"
    "                                packs a folder of assets into one signed package version: bundles\n"
    "                                (scrambled, or after a 32-byte lead-in with --offset; one per folder,\n"
    "                                or one per file with --per-file), the manifest, its signature and the\n"
    "                                version file; serve <outdir> as <host>/.../CDN/<platform>/N/<folder>/\n"
    "  verify <dir> --name N --public <file.pub>\n"
    "                                checks a package folder: signature, package, version, sizes, hashes\n"
    "Exit code: 0 done, 1 failed, 2 bad usage.\n";

// Values are keyed by the flag with its dashes, such as "--name". Tags have a list of their own
// because --tag may be repeated, while a repeated value flag keeps the last one given.
struct Options {
    std::vector<std::string> positional;
    std::map<std::string, std::string> values;
    std::vector<std::string> tags;
    bool offset = false;
    bool perFile = false;
};

// Starts at 1 because args[0] is the command. It does not know which flags a command uses: keygen
// with --offset parses, and the flag has no effect there.
bool Parse(const std::vector<std::string>& args, Options& o) {
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--offset") o.offset = true;
        else if (a == "--per-file") o.perFile = true;
        else if (a == "--name" || a == "--version" || a == "--key" || a == "--public" || a == "--tag") {
            // A value flag at the very end has nothing to take, which is a usage error.
            if (i + 1 >= args.size()) return false;
            if (a == "--tag") o.tags.push_back(args[++i]);
            else o.values[a] = args[++i];
        } else if (a.rfind("--", 0) == 0) {
            // rfind from position 0 tests for a prefix only, so unknown double-dash flags are
            // refused while "a--b" counts as positional.
            return false;
        } else {
            o.positional.push_back(a);
        }
    }
    return true;
}

// An unreadable file and an empty one both return an empty string, but only the first prints a
// message. Callers test for empty to stop.
std::string Text(const std::string& file, std::ostream& err) {
    auto text = engine::ReadFileText(file);
    if (!text) err << "cannot read " << file << "\n";
    return text.value_or("");
}

int KeyGen(const Options& o, std::ostream& out, std::ostream& err) {
    if (o.positional.size() != 1) return 2;
    const std::string keyFile = o.positional[0] + ".key";
    const std::string pubFile = o.positional[0] + ".pub";
    std::error_code ec;
    // An existing private key is kept, since it cannot be made again from the public one. Only the
    // .key file is checked; an existing .pub is replaced.
    if (fs::exists(keyFile, ec)) {
        err << keyFile << " exists; not overwritten\n";
        return 1;
    }
    auto pair = engine::PackageCrypto::GenerateKeyPair();
    if (!pair) {
        err << "the crypto library made no key\n";
        return 1;
    }
    {
        // Private from the first byte on: created with owner-only rights.
        const mode_t old = ::umask(077);
        // The mask 077 strips the group and other bits, so the new file gets 0600. The mask
        // belongs to the whole process, so the old one is put back right after the write.
        std::ofstream key(keyFile, std::ios::binary);
        key << pair->privatePem;
        ::umask(old);
        if (!key) {
            err << "cannot write " << keyFile << "\n";
            return 1;
        }
    }
    if (!engine::WriteFileText(pubFile, pair->publicBase64 + "\n")) {
        err << "cannot write " << pubFile << "\n";
        return 1;
    }
    out << "wrote " << keyFile << " (private) and " << pubFile << ": " << pair->publicBase64 << "\n";
    return 0;
}

int Pack(const Options& o, std::ostream& out, std::ostream& err) {
    if (o.positional.size() != 2 || !o.values.count("--name") || !o.values.count("--version") ||
        !o.values.count("--key"))
        return 2;
    engine::PackageBuildOptions b;
    b.packageName = o.values.at("--name");
    b.version = o.values.at("--version");
    b.packing = o.offset ? engine::BundlePacking::Offset : engine::BundlePacking::Stream;
    b.scramble = game::BundleDecryptStream::Scramble;
    b.bundlePerFile = o.perFile;
    b.privateKeyPem = Text(o.values.at("--key"), err);
    // Text has already reported a file it could not read.
    if (b.privateKeyPem.empty()) return 1;
    // Splits at the first '=': "ui=art/" files the folder "art/" under "ui", and a second "ui=..."
    // adds to the same list. "=art/" has no tag name and is refused.
    for (auto& t : o.tags) {
        const size_t eq = t.find('=');
        if (eq == std::string::npos || eq == 0) {
            err << "a tag is TAG=FOLDER/: " << t << "\n";
            return 2;
        }
        b.tags[t.substr(0, eq)].push_back(t.substr(eq + 1));
    }
    std::string error;
    auto built = engine::BuildPackage(o.positional[0], o.positional[1], b, error);
    if (!built) {
        err << error << "\n";
        return 1;
    }
    int64_t bytes = 0;
    for (auto& f : built->manifest.files) bytes += f.size;
    out << engine::Format("{0} version {1}: {2} assets in {3} bundles, {4} bytes, in {5}\n", b.packageName, b.version,
                          static_cast<int64_t>(built->manifest.assets.size()),
                          static_cast<int64_t>(built->manifest.files.size()), bytes, o.positional[1]);
    return 0;
}

int Verify(const Options& o, std::ostream& out, std::ostream& err) {
    if (o.positional.size() != 1 || !o.values.count("--name") || !o.values.count("--public")) return 2;
    const fs::path dir = o.positional[0];
    const std::string name = o.values.at("--name");
    // KeyGen ends the public key file with a newline, which must not become part of the key.
    const std::string pub(engine::Trim(Text(o.values.at("--public"), err)));
    // The version must be read first, as the manifest and signature file names are built from it.
    const std::string version(engine::Trim(Text((dir / engine::PackageFiles::VersionFile(name)).string(), err)));
    const std::string manifestText = Text((dir / engine::PackageFiles::ManifestFile(name, version)).string(), err);
    auto sig = engine::PackageCrypto::Base64Decode(
        Text((dir / engine::PackageFiles::SignatureFile(name, version)).string(), err));
    if (pub.empty() || version.empty() || manifestText.empty()) return 1;
    // The signature covers the manifest's raw text and is checked before parsing, so the hashes
    // used below come from signed text. A signature that is not valid Base64 fails here too.
    if (!sig || !engine::PackageCrypto::Verify(pub, manifestText, *sig)) {
        err << "the signature does not verify\n";
        return 1;
    }
    std::string error;
    auto m = engine::PackageManifest::Parse(manifestText, error);
    if (!m) {
        err << error << "\n";
        return 1;
    }
    // A valid signature does not show that the manifest belongs under this name: one from another
    // package signed with the same key would pass the check above.
    if (m->package != name || m->version != version) {
        err << "the manifest names " << m->package << " version " << m->version << "\n";
        return 1;
    }
    // Bad files are counted rather than ending the loop, so one run lists them all.
    int bad = 0;
    for (auto& f : m->files) {
        const std::string file = (dir / f.path).string();
        std::error_code ec;
        auto size = fs::file_size(file, ec);
        auto sha = engine::Sha256::OfFile(file);
        if (ec || static_cast<int64_t>(size) != f.size || !sha || *sha != f.sha256) {
            err << f.path << ": missing, or its size or SHA-256 differs from the manifest\n";
            ++bad;
        }
    }
    if (bad) return 1;
    out << name << " version " << version << ": signature and " << m->files.size() << " files check out\n";
    return 0;
}

}  // namespace

int RunPackageTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << kUsage;
        return 2;
    }
    const std::string& cmd = args[0];
    if (cmd == "-h" || cmd == "--help" || cmd == "help") {
        out << kUsage;
        return 0;
    }
    Options o;
    // Starting at 2 lets a failed Parse and an unknown command share the usage exit below with
    // commands that return 2 themselves.
    int code = 2;
    if (Parse(args, o)) {
        if (cmd == "keygen") code = KeyGen(o, out, err);
        else if (cmd == "pack") code = Pack(o, out, err);
        else if (cmd == "verify") code = Verify(o, out, err);
    }
    if (code == 2) err << kUsage;
    return code;
}

}  // namespace tools
