#pragma once
// A certificate authority made on the spot, and a server certificate it signs
// for 127.0.0.1 and localhost. The client trusts the authority through its
// trusted-authority setting, so certificate checks stay on against the
// loopback server. Keys and certificates live in memory; only the authority's
// certificate is written out, for the client to read.

#include <filesystem>
#include <memory>
#include <string>

typedef struct evp_pkey_st EVP_PKEY;
typedef struct x509_st X509;

namespace contentserver {

class TestAuthority {
public:
    // Makes the authority and the server's certificate (valid for one day).
    TestAuthority();
    ~TestAuthority();
    TestAuthority(const TestAuthority&) = delete;
    TestAuthority& operator=(const TestAuthority&) = delete;

    // The authority's certificate as PEM.
    std::string AuthorityPem() const;
    // Writes AuthorityPem() to `file` (folders made as needed); false on failure, with the system's
    // reason in `why`.
    bool WriteAuthority(const std::filesystem::path& file, std::string* why = nullptr) const;

    EVP_PKEY* serverKey() const { return serverKey_; }
    X509* serverCert() const { return serverCert_; }

private:
    EVP_PKEY* authorityKey_ = nullptr;
    X509* authorityCert_ = nullptr;
    EVP_PKEY* serverKey_ = nullptr;
    X509* serverCert_ = nullptr;
};

}  // namespace contentserver
