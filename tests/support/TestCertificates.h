/*
 * Builds a two-link certificate chain with OpenSSL, a self-signed root and a server certificate
 * signed with the root's key, and writes three PEM files into one directory. Each certificate gets
 * its names and extensions before it is signed, because the signature covers them. The root is
 * finished first, since the server certificate takes its issuer name and key identifier from it.
 * The root's private key is not written to disk, so nothing more can be signed by it after the
 * call. The helpers in detail report a failed key, extension or file by throwing
 * std::runtime_error.
 */
#pragma once
// Certificates made for one test run: a throw-away certificate authority and a
// server certificate it signed for 127.0.0.1 and localhost. Clients trust the
// authority through a CA file; nothing turns TLS verification off.
//
//   auto pki = support::MakeTestCertificates(dir);
//   support::LoopbackServer server(pki.certFile, pki.keyFile);  // https://127.0.0.1:<port>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace support {

struct TestCertificates {
    std::string caFile;    // PEM: the authority to trust
    std::string certFile;  // PEM: the server's certificate
    std::string keyFile;   // PEM: the server's key
};

namespace detail {

inline EVP_PKEY* NewKey() {
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    if (!key) throw std::runtime_error("TestCertificates: no key");
    return key;
}

// The context names both certificates so that values such as "hash" and "keyid" can be computed
// from their keys. For the self-signed root, cert and issuer are the same object. X509_add_ext
// appends a copy (-1 means at the end), so the extension is freed here.
inline void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) throw std::runtime_error("TestCertificates: bad extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

inline X509* NewCertificate(EVP_PKEY* key, const char* commonName, long serial) {
    X509* cert = X509_new();
    // The version field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    // Valid from an hour ago, which tolerates a slightly slow clock, until 7 * 24 * 3600 = 604800
    // seconds from now.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 7L * 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    return cert;
}

inline void WritePem(const std::string& file, X509* cert, EVP_PKEY* key) {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) throw std::runtime_error("TestCertificates: cannot write " + file);
    // A non-null cert selects the certificate form and key is ignored; otherwise the key is
    // written without encryption, as no cipher is given.
    bool ok =
        cert ? PEM_write_X509(f, cert) == 1 : PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    std::fclose(f);
    if (!ok) throw std::runtime_error("TestCertificates: cannot write " + file);
}

}  // namespace detail

inline TestCertificates MakeTestCertificates(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    EVP_PKEY* caKey = detail::NewKey();
    X509* ca = detail::NewCertificate(caKey, "Bubble test authority", 1);
    X509_set_issuer_name(ca, X509_get_subject_name(ca));
    detail::AddExtension(ca, ca, NID_basic_constraints, "critical,CA:TRUE");
    detail::AddExtension(ca, ca, NID_key_usage, "critical,keyCertSign,cRLSign");
    // Hashes the public key already set in the root. It must be added before the server
    // certificate's "keyid" below, which refers to this identifier.
    detail::AddExtension(ca, ca, NID_subject_key_identifier, "hash");
    X509_sign(ca, caKey, EVP_sha256());

    EVP_PKEY* key = detail::NewKey();
    X509* cert = detail::NewCertificate(key, "127.0.0.1", 2);
    X509_set_issuer_name(cert, X509_get_subject_name(ca));
    detail::AddExtension(cert, ca, NID_basic_constraints, "critical,CA:FALSE");
    detail::AddExtension(cert, ca, NID_key_usage, "critical,digitalSignature,keyEncipherment");
    detail::AddExtension(cert, ca, NID_ext_key_usage, "serverAuth");
    // Clients match the host they connect to against these entries; an address in the URL needs an
    // IP entry, a DNS one does not match it.
    detail::AddExtension(cert, ca, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    detail::AddExtension(cert, ca, NID_authority_key_identifier, "keyid");
    X509_sign(cert, caKey, EVP_sha256());

    TestCertificates out{(dir / "ca.pem").string(), (dir / "server.pem").string(), (dir / "server.key").string()};
    detail::WritePem(out.caFile, ca, nullptr);
    detail::WritePem(out.certFile, cert, nullptr);
    detail::WritePem(out.keyFile, nullptr, key);
    X509_free(cert);
    X509_free(ca);
    EVP_PKEY_free(key);
    EVP_PKEY_free(caKey);
    return out;
}

}  // namespace support
