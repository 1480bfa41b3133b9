#pragma once
#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

typedef struct evp_cipher_st EVP_CIPHER;

namespace CsUtil::Crypto {

using Bytes = std::vector<std::uint8_t>;

// The cipher a Crypter runs: CBC with PKCS #7 padding, and the sizes that keys and vectors
// derived from texts take (the cipher's smallest legal key and block size).
struct AesCipher {
    static const EVP_CIPHER* Cipher();
    static constexpr int KeySize = 16;
    static constexpr int BlockSize = 16;
};
struct DesCipher {
    static const EVP_CIPHER* Cipher();
    static constexpr int KeySize = 8;
    static constexpr int BlockSize = 8;
};

namespace detail {
// The cipher-independent work of every Crypter; the template only picks the cipher.
class CrypterCore {
public:
    CrypterCore(const EVP_CIPHER* cipher, int keySize, int blockSize);
    ~CrypterCore();
    CrypterCore(const CrypterCore&) = delete;
    CrypterCore& operator=(const CrypterCore&) = delete;

    const Bytes& Key() const { return key_; }
    const Bytes& IV() const { return iv_; }
    void RandomKey();
    void SetKey(const Bytes& key, const Bytes& iv);
    void SetKey(std::string_view key, std::string_view iv);

    std::optional<Bytes> Encrypt(const Bytes& data) const;
    std::optional<Bytes> Decrypt(const Bytes& data) const;
    bool Encrypt(std::istream& in, std::ostream& out) const;
    bool Decrypt(std::istream& in, std::ostream& out) const;
    void Dispose();

    // PBKDF1 over SHA-1 with two rounds and the salt setting, cut to `size` bytes (at most 20).
    static Bytes GetPasswordBytes(std::string_view password, int size);

private:
    Bytes run(const Bytes& input, bool encrypt) const;
    void streamRun(std::istream& in, std::ostream& out, bool encrypt) const;

    const EVP_CIPHER* cipher_;
    int keySize_;
    int blockSize_;
    Bytes key_;
    Bytes iv_;
    bool disposed_ = false;
};
}  // namespace detail

// Symmetric encryption of byte arrays (length-prefixed) and of streams (as they are).
template <class T>
class Crypter {
public:
    Crypter() : core_(T::Cipher(), T::KeySize, T::BlockSize) { core_.RandomKey(); }
    Crypter(const Bytes& key, const Bytes& iv) : Crypter() { core_.SetKey(key, iv); }
    Crypter(std::string_view key, std::string_view iv) : Crypter() { core_.SetKey(key, iv); }
    virtual ~Crypter() { core_.Dispose(); }

    const Bytes& Key() const { return core_.Key(); }
    const Bytes& IV() const { return core_.IV(); }
    void RandomKey() { core_.RandomKey(); }
    void SetKey(const Bytes& key, const Bytes& iv) { core_.SetKey(key, iv); }
    void SetKey(std::string_view key, std::string_view iv) { core_.SetKey(key, iv); }
    std::optional<Bytes> Encrypt(const Bytes& data) const { return core_.Encrypt(data); }
    std::optional<Bytes> Decrypt(const Bytes& data) const { return core_.Decrypt(data); }
    bool Encrypt(std::istream& in, std::ostream& out) const { return core_.Encrypt(in, out); }
    bool Decrypt(std::istream& in, std::ostream& out) const { return core_.Decrypt(in, out); }
    void Dispose() { core_.Dispose(); }

private:
    detail::CrypterCore core_;
};

class CrypterAES : public Crypter<AesCipher> {};
class CrypterDES : public Crypter<DesCipher> {};

// The settings-store key of the key-derivation salt text; its default is the built-in salt.
inline constexpr const char* SaltSettingKey = "Crypter.SaltText";
std::string SaltText();

}  // namespace CsUtil::Crypto
