/*
 * Builds a throwaway certificate chain with OpenSSL: a self-signed root and a server certificate
 * signed by it, each on its own P-256 key. The constructor does the making, root first, because
 * the server certificate takes its issuer name, key identifier and signature from the root. The
 * PEM text and the file written from it carry just the root certificate.
 */
#include "contentserver/TestAuthority.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace contentserver {
namespace {

EVP_PKEY* MakeKey() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (!key) throw std::runtime_error("test authority: no key");
    return key;
}

// The context names both certificates because some values are computed from them: "hash" digests
// the subject's public key and "keyid" copies the issuer's subject key identifier. So the public
// key must be set before this is called.
void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension) throw std::runtime_error("test authority: bad extension");
    // X509_add_ext appends a copy at -1, so the extension made here is still ours to free.
    X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
}

X509* MakeCert(EVP_PKEY* key, const char* commonName, long serial, X509* issuer, EVP_PKEY* issuerKey) {
    X509* cert = X509_new();
    // The version field counts from zero: 2 means X.509 v3, which extensions require.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    // Starting a minute in the past lets a clock that runs slightly behind accept the certificate.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    // Without an issuer the certificate names itself as issuer and is signed with its own key.
    X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
    X509* signer = issuer ? issuer : cert;
    if (!issuer) {
        AddExtension(cert, signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
        AddExtension(cert, signer, NID_subject_key_identifier, "hash");
    } else {
        AddExtension(cert, signer, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(cert, signer, NID_key_usage, "critical,digitalSignature");
        AddExtension(cert, signer, NID_ext_key_usage, "serverAuth");
        AddExtension(cert, signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
        AddExtension(cert, signer, NID_authority_key_identifier, "keyid");
    }
    if (X509_sign(cert, issuerKey ? issuerKey : key, EVP_sha256()) == 0) throw std::runtime_error("test authority: sign");
    return cert;
}

}  // namespace

TestAuthority::TestAuthority() {
    authorityKey_ = MakeKey();
    authorityCert_ = MakeCert(authorityKey_, "Loopback Test Authority", 1, nullptr, nullptr);
    serverKey_ = MakeKey();
    serverCert_ = MakeCert(serverKey_, "127.0.0.1", 2, authorityCert_, authorityKey_);
}

TestAuthority::~TestAuthority() {
    X509_free(serverCert_);
    EVP_PKEY_free(serverKey_);
    X509_free(authorityCert_);
    EVP_PKEY_free(authorityKey_);
}

std::string TestAuthority::AuthorityPem() const {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, authorityCert_);
    char* data = nullptr;
    long length = BIO_get_mem_data(bio, &data);
    // The memory BIO owns `data`, so the text is copied before BIO_free.
    std::string pem(data, static_cast<std::size_t>(length));
    BIO_free(bio);
    return pem;
}

bool TestAuthority::WriteAuthority(const std::filesystem::path& file, std::string* why) const {
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    // Cleared so that a failure left by an earlier call is not reported as the reason.
    errno = 0;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // The flush makes a failed write show in the stream state that the next line tests.
    if (out) out << AuthorityPem() << std::flush;
    if (out) return true;
    if (why) *why = errno != 0 ? std::strerror(errno) : error ? error.message() : "the write failed";
    return false;
}

}  // namespace contentserver
