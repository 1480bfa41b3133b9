/*
 * Decodes the table cells that take more than one raw read: strings, arrays, vectors and a matrix.
 * Counted cells go through ReadCounted, which checks the bound and moves the cursor before the
 * bytes are used. String bytes then pass through Utf8Text and, when translation is asked for,
 * TranslateInto; both are static and leave the cursor alone. The cursor only moves forward, so
 * callers must read cells in the order they are stored.
 */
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
        // The narrowed ranges below refuse overlong forms and code points past U+10FFFF: E0 80 80
        // fails at its second byte, because E0 needs A0 or higher.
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
        // A stray continuation byte, C0, C1 or anything from F5 up starts no sequence, so just
        // that byte is replaced.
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
        // good is at least 1, so the loop advances. The byte that broke a sequence is read again
        // as a possible start: E2 82 41 gives one U+FFFD, then "A".
        i += good;
    }
}

}  // namespace

void ReadStream::OutOfBound() {
    SysUtil::Assert(false, kOutOfBound);
    // Keeps the [[noreturn]] promise even if the assertion returns.
    throw ReadStreamError(kOutOfBound);
}

void ReadStream::ReadBytes(std::span<std::uint8_t> dest, std::int32_t start, std::int32_t length) {
    // Summed in 64 bits, since start + length could overflow an int32 and pass the test.
    if (start < 0 || length < 0 || static_cast<std::int64_t>(start) + length > static_cast<std::int64_t>(dest.size()))
        throw ReadStreamError("destination range outside the array");
    CheckOutOfBound(length);
    if (length > 0) std::memcpy(dest.data() + start, buffer.data() + pos, static_cast<std::size_t>(length));
    pos += length;
}

engine::Vector3 ReadStream::ReadVector3() {
    // Declarators initialise left to right; as arguments of one function call, the reads would
    // have no fixed order.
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

void ReadStream::NegativeCount(std::int16_t n) { throw ReadStreamError("negative length or count " + std::to_string(n)); }

std::string_view ReadStream::Utf8Text(std::span<const std::uint8_t> bytes, std::string& scratch) {
    const std::uint8_t* p = bytes.data();
    const std::size_t n = bytes.size();
    // The OR stays below 0x80 only when all bytes are ASCII; the view then shows the caller's
    // bytes and scratch is untouched.
    std::uint8_t high = 0;
    for (std::size_t i = 0; i < n; ++i) high |= p[i];
    if (high < 0x80) return {reinterpret_cast<const char*>(p), n};
    scratch.clear();
    scratch.reserve(n);
    appendUtf8(scratch, p, n);
    return scratch;
}

std::size_t ReadStream::TranslateInto(std::string_view text, char* out) {
    std::size_t written = 0;
    while (!text.empty()) {
        const void* hit = std::memchr(text.data(), '\\', text.size());
        const std::size_t plain = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text.data()) : text.size();
        std::memcpy(out + written, text.data(), plain);
        written += plain;
        text.remove_prefix(plain);
        if (text.empty()) break;
        // A backslash without an 'n' is copied alone and the next byte is examined afresh, so two
        // backslashes and an 'n' give a backslash and a line feed.
        const bool lineFeed = text.size() > 1 && text[1] == 'n';
        out[written++] = lineFeed ? '\n' : '\\';
        text.remove_prefix(lineFeed ? 2 : 1);
    }
    return written;
}

std::string ReadStream::ReadString(bool translate) {
    std::int32_t len = 0;
    const auto bytes = ReadCounted(1, len);
    std::string out;
    if (len == 0) return out;
    std::string scratch;
    const std::string_view text = Utf8Text(bytes, scratch);
    if (!translate) return std::string(text);
    out.resize(text.size());
    // Translation never lengthens text, so the first resize gives enough room and this one trims
    // the rest.
    out.resize(TranslateInto(text, out.data()));
    return out;
}

template <class T>
std::vector<T> ReadStream::ReadNumberArray() {
    std::int32_t n = 0;
    const auto bytes = ReadCounted(4, n);
    // Allocated after ReadCounted's bound check, so a count larger than the remaining bytes throws
    // first.
    std::vector<T> v(static_cast<std::size_t>(n));
    CopyWords(bytes, v.data());
    return v;
}

std::vector<std::int32_t> ReadStream::ReadIntArray() { return ReadNumberArray<std::int32_t>(); }
std::vector<float> ReadStream::ReadFloatArray() { return ReadNumberArray<float>(); }

std::vector<std::string> ReadStream::ReadStringArray() {
    const std::int32_t n = ReadCount();
    std::vector<std::string> v;
    // The count is an int16, so this reserves at most 32767 strings; each ReadString checks its
    // own bounds.
    v.reserve(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) v.push_back(ReadString(true));
    return v;
}

}  // namespace Utils
