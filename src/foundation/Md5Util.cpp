/*
 * Computes MD5 digests in two ways. Whole files and texts go as streams to SysUtil, which returns
 * text, while an MD5 object runs its own OpenSSL context and returns raw bytes. In the object, the
 * ComputeHash and Transform calls feed HashCore, and HashFinal closes the digest and starts a new
 * context, so one instance can serve again and again. After Dispose that context is gone, and
 * calls that need it throw std::logic_error.
 */
#include "foundation/Md5Util.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "foundation/SysUtil.h"

namespace {

// The deleter is a function pointer, not a class of this file: MD5::State holds a context, and a
// class seen by every unit must not hold a member whose type only this file knows.
using MdCtx = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

MdCtx newMd5() {
    MdCtx ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) throw std::runtime_error("MD5 unavailable");
    return ctx;
}

std::vector<std::uint8_t> finish(EVP_MD_CTX* ctx) {
    // The buffer has room for the largest digest OpenSSL makes. The final call reports the real
    // length, 16 bytes for MD5, and the resize drops the rest.
    std::vector<std::uint8_t> out(EVP_MAX_MD_SIZE);
    unsigned int len = 0;
    if (EVP_DigestFinal_ex(ctx, out.data(), &len) != 1) throw std::runtime_error("MD5 failed");
    out.resize(len);
    return out;
}

}  // namespace

namespace CsUtil::Util {

// Plain character ranges keep the locale out of the test; an empty text already fails on its
// length.
bool Md5Util::IsMd5Text(std::string_view text) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

std::string Md5Util::Md5SumFile(const std::string& path) {
    std::error_code ec;
    // The error_code form does not throw, so a missing path, a directory and a failed lookup all
    // give "".
    if (!std::filesystem::is_regular_file(path, ec)) return "";
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::system_error(errno, std::generic_category(), path);
    std::string digest = Utils::SysUtil::GetMD5Str(file);
    // A read error ends the stream much as the end of the file does, so the digest may cover only
    // part of the data; bad() tells the two apart.
    if (file.bad()) throw std::system_error(EIO, std::generic_category(), path);
    std::transform(digest.begin(), digest.end(), digest.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return digest;
}

}  // namespace CsUtil::Util

namespace Framework::Util {

struct MD5::State {
    MdCtx ctx = newMd5();
};

MD5::MD5() : state_(std::make_unique<State>()) {}
// Defined here because destroying the unique_ptr needs the complete State, which the header only
// declares.
MD5::~MD5() = default;

std::unique_ptr<MD5> MD5::Create() { return std::make_unique<MD5>(); }

std::unique_ptr<MD5> MD5::Create(std::string_view name) {
    if (name != "MD5") throw std::invalid_argument("Specified method is not supported.");
    return Create();
}

std::string MD5::GetMd5String(std::string_view text) {
    // The stream form digests the bytes as they are, so UTF-8 texts keep their encoding.
    std::istringstream bytes{std::string(text)};
    return Utils::SysUtil::GetMD5Str(bytes);
}

void MD5::Dispose() {
    state_.reset();
    hash_.clear();
}

// Discards the bytes fed so far; hash_ keeps the last finished digest.
void MD5::Initialize() {
    if (!state_) throw std::logic_error("Cannot access a disposed object.");
    state_->ctx = newMd5();
}

const MD5::Bytes& MD5::Hash() const {
    if (!state_) throw std::logic_error("Cannot access a disposed object.");
    return hash_;
}

void MD5::HashCore(const std::uint8_t* data, std::size_t count) {
    if (!state_) throw std::logic_error("Cannot access a disposed object.");
    if (count > 0) EVP_DigestUpdate(state_->ctx.get(), data, count);
}

MD5::Bytes MD5::HashFinal() {
    if (!state_) throw std::logic_error("Cannot access a disposed object.");
    auto out = finish(state_->ctx.get());
    // A finalised context takes no more data, so a new one must be in place before the next
    // HashCore.
    Initialize();
    return out;
}

MD5::Bytes MD5::ComputeHash(const Bytes& buffer) { return ComputeHash(buffer, 0, static_cast<int>(buffer.size())); }

MD5::Bytes MD5::ComputeHash(const Bytes& buffer, int offset, int count) {
    // Negative values are rejected before the casts would turn them into huge ones, and the sum is
    // taken in size_t so that it cannot overflow int. In 5 bytes, offset 3 with count 2 passes and
    // count 3 throws.
    if (offset < 0 || count < 0 || static_cast<std::size_t>(offset) + static_cast<std::size_t>(count) > buffer.size())
        throw std::out_of_range("offset and count outside the buffer");
    HashCore(buffer.data() + offset, static_cast<std::size_t>(count));
    hash_ = HashFinal();
    return hash_;
}

MD5::Bytes MD5::ComputeHash(std::istream& input) {
    std::vector<char> chunk(4096);
    // The last short read sets the fail state but still delivers bytes, hence the gcount test:
    // 5000 bytes arrive as 4096 and then 904, and the next read delivers 0 and ends the loop.
    while (input.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || input.gcount() > 0)
        HashCore(reinterpret_cast<const std::uint8_t*>(chunk.data()), static_cast<std::size_t>(input.gcount()));
    hash_ = HashFinal();
    return hash_;
}

int MD5::TransformBlock(const Bytes& input, int offset, int count, Bytes* output, int outputOffset) {
    if (offset < 0 || count < 0 || static_cast<std::size_t>(offset) + static_cast<std::size_t>(count) > input.size())
        throw std::out_of_range("offset and count outside the input");
    HashCore(input.data() + offset, static_cast<std::size_t>(count));
    // The copy is optional: with a null output, or the input itself, the block is only hashed.
    if (output && output != &input) {
        if (outputOffset < 0 || static_cast<std::size_t>(outputOffset) + static_cast<std::size_t>(count) > output->size())
            throw std::out_of_range("output too small");
        std::copy(input.begin() + offset, input.begin() + offset + count, output->begin() + outputOffset);
    }
    return count;
}

MD5::Bytes MD5::TransformFinalBlock(const Bytes& input, int offset, int count) {
    if (offset < 0 || count < 0 || static_cast<std::size_t>(offset) + static_cast<std::size_t>(count) > input.size())
        throw std::out_of_range("offset and count outside the input");
    HashCore(input.data() + offset, static_cast<std::size_t>(count));
    hash_ = HashFinal();
    // The caller gets the block back, not the digest, which is read through Hash().
    return Bytes(input.begin() + offset, input.begin() + offset + count);
}

}  // namespace Framework::Util
