#pragma once
// Hashes and signatures of asset packages (OpenSSL's libcrypto): SHA-256 of
// files and bytes, Ed25519 signatures of manifests, and key handling for the
// package tool. Keys travel as text: a public key is the Base64 of its 32 raw
// bytes; a private key is a PEM file (PKCS #8). Safe from any thread.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;
    void Update(const void* data, size_t size);
    // Lower-case hex of the 32-byte digest; the hash cannot be updated afterwards.
    std::string FinishHex();

    static std::string OfBytes(std::string_view bytes);
    // Nothing when the file cannot be read.
    static std::optional<std::string> OfFile(const std::string& file);

private:
    void* m_ctx = nullptr;
};

struct Ed25519KeyPair {
    std::string privatePem;
    std::string publicBase64;
};

namespace PackageCrypto {
std::string Base64Encode(std::string_view bytes);
// Nothing for text that is not Base64 (whitespace around is allowed).
std::optional<std::string> Base64Decode(std::string_view text);

// A fresh key pair; nothing when the library cannot make one.
std::optional<Ed25519KeyPair> GenerateKeyPair();
// The Base64 public key of a PEM private key; nothing when it is not an Ed25519 key.
std::optional<std::string> PublicKeyOf(const std::string& privatePem);
// The 64-byte signature of the message; nothing when the key is not a usable Ed25519 key.
std::optional<std::string> Sign(const std::string& privatePem, std::string_view message);
// True only for a valid signature of exactly these bytes under that key.
bool Verify(std::string_view publicBase64, std::string_view message, std::string_view signature);
}  // namespace PackageCrypto

}  // namespace engine
