#include "config/ReadStream.h"

#include <bit>
#include <cstring>

#include "foundation/SysUtil.h"

namespace Utils {
namespace {

constexpr char kOutOfBound[] = "stream read out of bound";

// Appends text as valid UTF-8: each invalid sequence becomes U+FFFD, as a lenient decoder would.
void appendUtf8(std::string& out, const std::uint8_t* p, std::size_t n) {
    static constexpr char kReplacement[] = "\xEF\xBF\xBD";
    std::size_t i = 0;
    while (i < n) {
        const std::uint8_t c = p[i];
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        std::size_t len = 0;
        std::uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) len = 2;
        else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;  // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        }
        if (len == 0) {
            out += kReplacement;
            ++i;
            continue;
        }
        std::size_t good = 1;
        while (good < len && i + good < n) {
            const std::uint8_t b = p[i + good];
            const bool ok = good == 1 ? (b >= lo && b <= hi) : (b >= 0x80 && b <= 0xBF);
            if (!ok) break;
            ++good;
        }
        if (good == len) out.append(reinterpret_cast<const char*>(p + i), len);
        else out += kReplacement;  // the maximal valid prefix is replaced as one
        i += good;
    }
}

}  // namespace

void ReadStream::CheckOutOfBound(std::int64_t len) {
    if (static_cast<std::int64_t>(pos) + len <= static_cast<std::int64_t>(buffer.size())) return;
    SysUtil::Assert(false, kOutOfBound);
    throw ReadStreamError(kOutOfBound);
}

template <class T>
T ReadStream::ReadRaw() {
    CheckOutOfBound(sizeof(T));
    T value;
    std::memcpy(&value, buffer.data() + pos, sizeof(T));
    if constexpr (std::endian::native == std::endian::big && sizeof(T) > 1) {
        auto* b = reinterpret_cast<unsigned char*>(&value);
        for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(b[i], b[sizeof(T) - 1 - i]);
    }
    pos += static_cast<std::int32_t>(sizeof(T));
    return value;
}

void ReadStream::ReadBytes(std::span<std::uint8_t> dest, std::int32_t start, std::int32_t length) {
    if (start < 0 || length < 0 || static_cast<std::int64_t>(start) + length > static_cast<std::int64_t>(dest.size()))
        throw ReadStreamError("destination range outside the array");
    CheckOutOfBound(length);
    if (length > 0) std::memcpy(dest.data() + start, buffer.data() + pos, static_cast<std::size_t>(length));
    pos += length;
}

std::uint8_t ReadStream::ReadByte() { return ReadRaw<std::uint8_t>(); }
std::int16_t ReadStream::ReadShort() { return ReadRaw<std::int16_t>(); }
std::int32_t ReadStream::ReadInt() { return ReadRaw<std::int32_t>(); }
std::int64_t ReadStream::ReadLong() { return ReadRaw<std::int64_t>(); }
float ReadStream::ReadFloat() { return ReadRaw<float>(); }
double ReadStream::ReadDouble() { return ReadRaw<double>(); }

engine::Vector3 ReadStream::ReadVector3() {
    const float x = ReadFloat(), y = ReadFloat(), z = ReadFloat();
    return {x, y, z};
}

engine::Quaternion ReadStream::ReadQuat() {
    const float x = ReadFloat(), y = ReadFloat(), z = ReadFloat(), w = ReadFloat();
    return {x, y, z, w};
}

std::array<std::array<float, 4>, 4> ReadStream::ReadMatrix3x3() {
    std::array<std::array<float, 4>, 4> m{};
    for (int i = 0; i < 4; ++i) m[i][i] = 1.0f;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) m[row][col] = ReadFloat();
    return m;
}

std::int32_t ReadStream::ReadCount() {
    const std::int16_t n = ReadShort();
    // Refused before anything is read or allocated for it.
    if (n < 0) throw ReadStreamError("negative length or count " + std::to_string(n));
    return n;
}

std::string ReadStream::ReadString(bool translate) {
    const std::int32_t len = ReadCount();
    std::string out;
    if (len == 0) return out;
    CheckOutOfBound(len);
    const std::uint8_t* p = buffer.data() + pos;
    pos += len;
    const auto n = static_cast<std::size_t>(len);
    std::uint8_t high = 0;
    for (std::size_t i = 0; i < n; ++i) high |= p[i];
    if (high < 0x80) {
        out.assign(reinterpret_cast<const char*>(p), n);
    } else {
        out.reserve(n);
        appendUtf8(out, p, n);
    }
    if (translate && std::memchr(out.data(), '\\', out.size()) && out.find("\\n") != std::string::npos) {
        std::string t;
        t.reserve(out.size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            if (out[i] == '\\' && i + 1 < out.size() && out[i + 1] == 'n') {
                t.push_back('\n');
                ++i;
            } else {
                t.push_back(out[i]);
            }
        }
        out = std::move(t);
    }
    return out;
}

std::vector<std::int32_t> ReadStream::ReadIntArray() {
    const std::int32_t n = ReadCount();
    CheckOutOfBound(static_cast<std::int64_t>(n) * 4);
    std::vector<std::int32_t> v(static_cast<std::size_t>(n));
    if constexpr (std::endian::native == std::endian::little) {
        if (n > 0) std::memcpy(v.data(), buffer.data() + pos, static_cast<std::size_t>(n) * 4);
        pos += n * 4;
    } else {
        for (auto& x : v) x = ReadInt();
    }
    return v;
}

std::vector<float> ReadStream::ReadFloatArray() {
    const std::int32_t n = ReadCount();
    CheckOutOfBound(static_cast<std::int64_t>(n) * 4);
    std::vector<float> v(static_cast<std::size_t>(n));
    if constexpr (std::endian::native == std::endian::little) {
        if (n > 0) std::memcpy(v.data(), buffer.data() + pos, static_cast<std::size_t>(n) * 4);
        pos += n * 4;
    } else {
        for (auto& x : v) x = ReadFloat();
    }
    return v;
}

std::vector<std::string> ReadStream::ReadStringArray() {
    const std::int32_t n = ReadCount();
    std::vector<std::string> v;
    v.reserve(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) v.push_back(ReadString(true));
    return v;
}

}  // namespace Utils
