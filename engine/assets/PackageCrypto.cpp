/*
 * Wraps libcrypto for streaming SHA-256, Base64, and Ed25519 keys and signatures. A hash is fed
 * through Update and closed by FinishHex, and the one-call forms for bytes and files run that same
 * path. Signing and reading a public key parse the PEM on each call, so no loaded key is kept
 * between calls. Library failures come back as an empty string, an empty optional or false, so
 * callers must check the result.
 */
#include "engine/assets/PackageCrypto.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace engine {

namespace {

struct PkeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
struct BioFree {
    void operator()(BIO* b) const { BIO_free(b); }
};
using PkeyPtr = std::unique_ptr<EVP_PKEY, PkeyFree>;
using MdCtxPtr = std::unique_ptr<EVP_MD_CTX, MdCtxFree>;
using BioPtr = std::unique_ptr<BIO, BioFree>;

constexpr size_t kEd25519KeySize = 32;
constexpr size_t kEd25519SignatureSize = 64;

// The high nibble goes first: byte 0xAF gives "af". Package hashes are compared as text, so the
// lower-case digits matter to callers.
std::string Hex(const unsigned char* bytes, size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string out(n * 2, '0');
    for (size_t i = 0; i < n; ++i) {
        out[i * 2] = digits[bytes[i] >> 4];
        out[i * 2 + 1] = digits[bytes[i] & 15];
    }
    return out;
}

// Refuses key types other than Ed25519, so an RSA key fails here and not later in Sign or
// PublicKeyOf. The BIO borrows the PEM's memory, so pem must outlive the parse.
PkeyPtr ReadPrivate(const std::string& pem) {
    BioPtr bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    if (!bio) return nullptr;
    PkeyPtr key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
    if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519) return nullptr;
    return key;
}

std::optional<std::string> RawPublic(EVP_PKEY* key) {
    unsigned char raw[kEd25519KeySize];
    size_t len = sizeof(raw);
    if (EVP_PKEY_get_raw_public_key(key, raw, &len) != 1 || len != kEd25519KeySize) return std::nullopt;
    return PackageCrypto::Base64Encode(std::string_view(reinterpret_cast<const char*>(raw), len));
}

}  // namespace

// A context that cannot be made or initialised leaves m_ctx null. Update then does nothing and
// FinishHex returns an empty string, which equals no real digest.
Sha256::Sha256() {
    auto* ctx = EVP_MD_CTX_new();
    if (ctx && EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr) != 1) {
        EVP_MD_CTX_free(ctx);
        ctx = nullptr;
    }
    m_ctx = ctx;
}

Sha256::~Sha256() { EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(m_ctx)); }

void Sha256::Update(const void* data, size_t size) {
    if (m_ctx && size > 0) EVP_DigestUpdate(static_cast<EVP_MD_CTX*>(m_ctx), data, size);
}

// Clearing m_ctx closes the hash: a later Update is ignored and a second call returns an empty
// string. If the final step fails, the context stays for the destructor to free.
std::string Sha256::FinishHex() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (!m_ctx || EVP_DigestFinal_ex(static_cast<EVP_MD_CTX*>(m_ctx), digest, &len) != 1) return {};
    EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(m_ctx));
    m_ctx = nullptr;
    return Hex(digest, len);
}

std::string Sha256::OfBytes(std::string_view bytes) {
    Sha256 h;
    h.Update(bytes.data(), bytes.size());
    return h.FinishHex();
}

std::optional<std::string> Sha256::OfFile(const std::string& file) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!f) return std::nullopt;
    Sha256 h;
    std::vector<char> buf(1 << 16);
    for (;;) {
        // Reads 64 KiB at a time, so a large bundle is not held in memory. A short count means end
        // of file or a read error; without the ferror check below, the hash of a partial read
        // would pass as the file's.
        size_t n = std::fread(buf.data(), 1, buf.size(), f.get());
        h.Update(buf.data(), n);
        if (n < buf.size()) break;
    }
    if (std::ferror(f.get())) return std::nullopt;
    return h.FinishHex();
}

namespace PackageCrypto {

std::string Base64Encode(std::string_view bytes) {
    // Four characters for each three bytes, rounded up, plus the NUL that EVP_EncodeBlock writes.
    // For a 32-byte key that is 4 * 11 + 1 = 45, and the returned count of 44 trims the NUL.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    while (!text.empty() &&
           (text.front() == ' ' || text.front() == '\n' || text.front() == '\r' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\r' || text.back() == '\t'))
        text.remove_suffix(1);
    if (text.size() % 4 != 0) return std::nullopt;
    for (char c : text) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
                  c == '=';
        if (!ok) return std::nullopt;
    }
    // Empty input decodes to no bytes and is not an error. Returning here also keeps text.back()
    // below off an empty view.
    if (text.empty()) return std::string();
    std::string out(text.size() / 4 * 3, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // The block decoder counts padding as zero bytes.
    size_t pad = 0;
    // A 32-byte key is 44 characters ending in one '='. The decoder reports 33 bytes, and taking
    // off pad = 1 leaves the 32 that Verify insists on.
    if (text.back() == '=') ++pad;
    if (text.size() > 1 && text[text.size() - 2] == '=') ++pad;
    out.resize(static_cast<size_t>(n) - pad);
    return out;
}

std::optional<Ed25519KeyPair> GenerateKeyPair() {
    PkeyPtr key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
    if (!key) return std::nullopt;
    BioPtr bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        return std::nullopt;
    char* data = nullptr;
    // data points into the BIO's own buffer, so it has to be copied into the string before bio is
    // destroyed.
    long len = BIO_get_mem_data(bio.get(), &data);
    auto pub = RawPublic(key.get());
    if (!pub || len <= 0) return std::nullopt;
    return Ed25519KeyPair{std::string(data, static_cast<size_t>(len)), *pub};
}

std::optional<std::string> PublicKeyOf(const std::string& privatePem) {
    PkeyPtr key = ReadPrivate(privatePem);
    if (!key) return std::nullopt;
    return RawPublic(key.get());
}

std::optional<std::string> Sign(const std::string& privatePem, std::string_view message) {
    PkeyPtr key = ReadPrivate(privatePem);
    if (!key) return std::nullopt;
    MdCtxPtr ctx(EVP_MD_CTX_new());
    // The digest argument is null because Ed25519 does its own hashing; the message then goes in
    // whole, in one EVP_DigestSign call.
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return std::nullopt;
    std::string sig(kEd25519SignatureSize, '\0');
    size_t len = sig.size();
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(sig.data()), &len,
                       reinterpret_cast<const unsigned char*>(message.data()), message.size()) != 1)
        return std::nullopt;
    sig.resize(len);
    return sig;
}

// The key comes as Base64 but the signature as its 64 raw bytes, so a signature stored as Base64
// must be decoded by the caller.
bool Verify(std::string_view publicBase64, std::string_view message, std::string_view signature) {
    auto raw = Base64Decode(publicBase64);
    if (!raw || raw->size() != kEd25519KeySize || signature.size() != kEd25519SignatureSize) return false;
    PkeyPtr key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                            reinterpret_cast<const unsigned char*>(raw->data()), raw->size()));
    if (!key) return false;
    MdCtxPtr ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
    // Only 1 means valid. Errors can be negative, which a plain conversion to bool would turn into
    // true.
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                            reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
}

}  // namespace PackageCrypto

}  // namespace engine
