/*
 * Encrypts and decrypts byte arrays and streams with AES or DES in CBC mode through OpenSSL's EVP
 * interface. CrypterCore holds the key and IV, which RandomKey or SetKey must set before the first
 * operation; text passwords are first turned into bytes of the right size with a salted hash. Each
 * operation starts its own CipherRun, so nothing carries over from one message to the next. Key
 * setters throw on failure, while the public Encrypt and Decrypt calls catch everything, log it
 * and report failure through their result.
 */
#include "foundation/Crypter.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/crypto.h>
#include <openssl/provider.h>

#include <array>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "engine/EngineLog.h"
#include "engine/SettingsStore.h"
#include "foundation/EventHelper.h"

namespace CsUtil::Crypto {

const EVP_CIPHER* AesCipher::Cipher() { return EVP_aes_128_cbc(); }
const EVP_CIPHER* DesCipher::Cipher() {
    // Single DES lives in the legacy provider; loading it makes the default one explicit too.
    struct Providers {
        OSSL_PROVIDER* legacy = OSSL_PROVIDER_load(nullptr, "legacy");
        OSSL_PROVIDER* standard = OSSL_PROVIDER_load(nullptr, "default");
        ~Providers() {
            if (standard) OSSL_PROVIDER_unload(standard);
            if (legacy) OSSL_PROVIDER_unload(legacy);
        }
    };
    // Loaded once, at the first request for DES, and unloaded at program exit. A failed load is
    // kept as a null pointer and not retried, so every later call throws as well.
    static const Providers providers;
    if (!providers.legacy || !providers.standard) throw std::runtime_error("DES is not available");
    return EVP_des_cbc();
}

// The salt is part of every key derived from text. If the setting changes, the same password gives
// another key, and data encrypted before can no longer be decrypted with it.
std::string SaltText() {
    return engine::SettingsStore::GetString(SaltSettingKey, "5f3c9a1e7b2d4086c1e9f07a3b6d8e24");
}

namespace detail {
namespace {

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

Bytes randomBytes(int n) {
    Bytes out(static_cast<std::size_t>(n));
    if (RAND_bytes(out.data(), n) != 1) throw std::runtime_error("random bytes unavailable");
    return out;
}

// Must be called from inside a catch block, since it reads the exception being handled.
void logError() {
    engine::EngineLog::Error(EventHelper::ExceptionText(std::current_exception()));
}

// One pass of a cipher in one direction: construct it, call Update for each piece of input in
// order, then Final once. Output is appended to the caller's buffer, and a failed step throws.
class CipherRun {
public:
    // EVP reads as many key and IV bytes as the cipher needs and never sees the vector sizes, so
    // both must already have the full length.
    CipherRun(const EVP_CIPHER* cipher, const Bytes& key, const Bytes& iv, bool encrypt)
        : ctx_(EVP_CIPHER_CTX_new()) {
        if (!ctx_ || EVP_CipherInit_ex(ctx_.get(), cipher, nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
            throw std::runtime_error("cipher could not start");
    }
    void Update(const std::uint8_t* in, std::size_t n, Bytes& out) {
        const std::size_t at = out.size();
        // Output can exceed the input of this call by up to a block, because bytes held back
        // earlier may come out now. With 16-byte blocks, 20 bytes in give 16 out and 4 held; the
        // buffer is then cut to what was written.
        out.resize(at + n + EVP_MAX_BLOCK_LENGTH);
        int written = 0;
        if (EVP_CipherUpdate(ctx_.get(), out.data() + at, &written, in, static_cast<int>(n)) != 1)
            throw std::runtime_error("cipher failed");
        out.resize(at + static_cast<std::size_t>(written));
    }
    // Encrypting always adds padding, so 16 bytes of input with 16-byte blocks become 32.
    // Decrypting checks and removes it, which is where a wrong key or damaged data usually shows;
    // a wrong key can still pass by chance, so success here does not prove the data intact.
    void Final(Bytes& out) {
        const std::size_t at = out.size();
        out.resize(at + EVP_MAX_BLOCK_LENGTH);
        int written = 0;
        if (EVP_CipherFinal_ex(ctx_.get(), out.data() + at, &written) != 1)
            throw std::runtime_error("Padding is invalid and cannot be removed.");
        out.resize(at + static_cast<std::size_t>(written));
    }

private:
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx_;
};

}  // namespace

CrypterCore::CrypterCore(const EVP_CIPHER* cipher, int keySize, int blockSize)
    : cipher_(cipher), keySize_(keySize), blockSize_(blockSize) {}

CrypterCore::~CrypterCore() { Dispose(); }

void CrypterCore::RandomKey() {
    if (disposed_) throw std::logic_error("Cannot access a disposed object.");
    key_ = randomBytes(keySize_);
    iv_ = randomBytes(blockSize_);
}

void CrypterCore::SetKey(const Bytes& key, const Bytes& iv) {
    if (disposed_) throw std::logic_error("Cannot access a disposed object.");
    if (static_cast<int>(key.size()) != EVP_CIPHER_key_length(cipher_))
        throw std::invalid_argument("Specified key is not a valid size for this algorithm.");
    key_ = key;
    if (static_cast<int>(iv.size()) != blockSize_)
        throw std::invalid_argument("Specified initialization vector (IV) does not match the block size for this algorithm.");
    iv_ = iv;
}

// Derives exactly as many bytes as the sizes given to the constructor, so the length checks of the
// other overload see full-size values.
void CrypterCore::SetKey(std::string_view key, std::string_view iv) {
    SetKey(GetPasswordBytes(key, keySize_), GetPasswordBytes(iv, blockSize_));
}

// Hashes password plus salt with SHA-1, hashes that digest again, and returns its first size
// bytes. The same text and salt give the same result each time, as decrypting needs. A digest has
// 20 bytes, so a size of 16 works and 21 throws.
Bytes CrypterCore::GetPasswordBytes(std::string_view password, int size) {
    const std::string salt = SaltText();
    Bytes input(password.begin(), password.end());
    input.insert(input.end(), salt.begin(), salt.end());
    std::array<std::uint8_t, EVP_MAX_MD_SIZE> digest{};
    unsigned int len = 0;
    if (EVP_Digest(input.data(), input.size(), digest.data(), &len, EVP_sha1(), nullptr) != 1 ||
        EVP_Digest(digest.data(), len, digest.data(), &len, EVP_sha1(), nullptr) != 1)
        throw std::runtime_error("SHA-1 failed");
    if (size < 0 || static_cast<unsigned>(size) > len) throw std::invalid_argument("derived key too long");
    return Bytes(digest.begin(), digest.begin() + size);
}

Bytes CrypterCore::run(const Bytes& input, bool encrypt) const {
    if (disposed_) throw std::logic_error("Cannot access a disposed object.");
    CipherRun cipher(cipher_, key_, iv_, encrypt);
    Bytes out;
    cipher.Update(input.data(), input.size(), out);
    cipher.Final(out);
    return out;
}

// The plaintext gets a 4-byte length in front, lowest byte first: 300 bytes start with 2C 01 00
// 00. With 16-byte blocks these 304 bytes are padded to 320. Failure gives nullopt; empty input is
// valid and still produces output.
std::optional<Bytes> CrypterCore::Encrypt(const Bytes& data) const {
    try {
        const auto length = static_cast<std::int32_t>(data.size());
        Bytes plain(4 + data.size());
        for (int i = 0; i < 4; ++i) plain[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(length) >> (8 * i));
        if (!data.empty()) std::memcpy(plain.data() + 4, data.data(), data.size());
        Bytes out = run(plain, true);
        OPENSSL_cleanse(plain.data(), plain.size());
        return out;
    } catch (...) {
        logError();
        return std::nullopt;
    }
}

std::optional<Bytes> CrypterCore::Decrypt(const Bytes& data) const {
    try {
        const Bytes plain = run(data, false);
        if (plain.size() < 4) throw std::runtime_error("data corrupted.");
        std::uint32_t raw = 0;
        for (int i = 0; i < 4; ++i) raw |= static_cast<std::uint32_t>(plain[static_cast<std::size_t>(i)]) << (8 * i);
        const auto length = static_cast<std::int32_t>(raw);
        // A negative length must be refused first, because the cast would turn it into a huge
        // size. The check above keeps size() - 4 from wrapping around. Bytes after the stated
        // length are ignored.
        if (length < 0 || plain.size() - 4 < static_cast<std::size_t>(length)) throw std::runtime_error("data corrupted.");
        return Bytes(plain.begin() + 4, plain.begin() + 4 + length);
    } catch (...) {
        logError();
        return std::nullopt;
    }
}

// Works in pieces of ten blocks, so memory use does not grow with the stream. No length is put in
// front, unlike the byte-array form, so data written by one form must be read back by the same
// form.
void CrypterCore::streamRun(std::istream& in, std::ostream& out, bool encrypt) const {
    if (disposed_) throw std::logic_error("Cannot access a disposed object.");
    CipherRun cipher(cipher_, key_, iv_, encrypt);
    std::vector<char> chunk(static_cast<std::size_t>(blockSize_) * 10);
    Bytes produced;
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        // The last read is usually short and sets eof and fail, but its bytes still count; testing
        // the stream instead of gcount here would lose them.
        const auto got = in.gcount();
        if (got <= 0) break;
        produced.clear();
        cipher.Update(reinterpret_cast<const std::uint8_t*>(chunk.data()), static_cast<std::size_t>(got), produced);
        out.write(reinterpret_cast<const char*>(produced.data()), static_cast<std::streamsize>(produced.size()));
    }
    // Only bad() means a real read error; fail() is also set by a normal end of input.
    if (in.bad()) throw std::runtime_error("input stream failed");
    produced.clear();
    cipher.Final(produced);
    out.write(reinterpret_cast<const char*>(produced.data()), static_cast<std::streamsize>(produced.size()));
    // Flushing before the test lets an error in writing buffered data still be reported.
    out.flush();
    if (!out) throw std::runtime_error("output stream failed");
}

bool CrypterCore::Encrypt(std::istream& in, std::ostream& out) const {
    try {
        streamRun(in, out, true);
        return true;
    } catch (...) {
        logError();
        return false;
    }
}

// Output is written as it is produced, and the padding is checked only at the end, so after false
// the output may already hold part of the result and must be discarded.
bool CrypterCore::Decrypt(std::istream& in, std::ostream& out) const {
    try {
        streamRun(in, out, false);
        return true;
    } catch (...) {
        logError();
        return false;
    }
}

void CrypterCore::Dispose() {
    // clear() alone would leave the key bytes in memory, and a plain memset before it could be
    // optimised away. A repeated call, such as the destructor's, finds both vectors empty and does
    // no more.
    if (!key_.empty()) OPENSSL_cleanse(key_.data(), key_.size());
    if (!iv_.empty()) OPENSSL_cleanse(iv_.data(), iv_.size());
    key_.clear();
    iv_.clear();
    disposed_ = true;
}

}  // namespace detail
}  // namespace CsUtil::Crypto
