/*
 * Collects static helpers that keep no state between calls; the one shared setting is isDebug,
 * which gates the assertion and the box drawing. GUIDs and digests both end in toHex, and each MD5
 * call feeds its own Md5 object. The vector comparisons build on the float one, and the text
 * comparison on GetPureStr.
 */
#include "foundation/SysUtil.h"

#include "engine/DebugDraw.h"
#include "engine/EngineLog.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cmath>
#include <stdexcept>

namespace Utils {
namespace {

// Writes the high half of each byte first, so 0x3F becomes "3f".
std::string toHex(const unsigned char* bytes, std::size_t n) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out(n * 2, '0');
    for (std::size_t i = 0; i < n; ++i) {
        out[2 * i] = digits[bytes[i] >> 4];
        out[2 * i + 1] = digits[bytes[i] & 15];
    }
    return out;
}

// Owns one OpenSSL context for one digest: update any number of times, then call hex once, since
// that finalises the context. Copying is deleted because two owners would free the same context
// twice.
class Md5 {
public:
    Md5() : ctx_(EVP_MD_CTX_new()) {
        if (!ctx_ || EVP_DigestInit_ex(ctx_, EVP_md5(), nullptr) != 1) throw std::runtime_error("md5 init failed");
    }
    ~Md5() { EVP_MD_CTX_free(ctx_); }
    Md5(const Md5&) = delete;
    Md5& operator=(const Md5&) = delete;
    void update(const void* data, std::size_t n) { EVP_DigestUpdate(ctx_, data, n); }
    std::string hex() {
        std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
        unsigned int len = 0;
        EVP_DigestFinal_ex(ctx_, digest.data(), &len);
        return toHex(digest.data(), len);
    }

private:
    EVP_MD_CTX* ctx_;
};

// Length of the UTF-8 sequence that starts with lead byte c (1 for a stray byte).
std::size_t utf8Length(unsigned char c) {
    if (c >= 0xF0 && c < 0xF8) return 4;
    // Bytes from 0xF8 up also arrive here and count as 1, so the caller still advances.
    if (c >= 0xE0) return c < 0xF0 ? 3 : 1;
    if (c >= 0xC0) return 2;
    return 1;
}

// The range from tab to carriage return also covers line feed, vertical tab and form feed.
bool isTrimmedSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

void SysUtil::Assert(bool condition, std::string_view message) {
    if (!isDebug || condition) return;
    std::string text = "assert failed:\n";
    text += message;
    engine::EngineLog::Log(text);
    DebugBreak();
}

void SysUtil::DebugBreak() {
    // The headless engine has no debugger to stop; the request is a no-op until it offers one.
}

std::string SysUtil::CreateGUID() {
    std::array<unsigned char, 16> b{};
    // On failure the buffer may still be all zeros, so this throws rather than returning a
    // repeated identifier.
    if (RAND_bytes(b.data(), static_cast<int>(b.size())) != 1) throw std::runtime_error("no random bytes for a GUID");
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // version 4
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);  // variant 1
    // The result is 32 lower-case digits without dashes or braces.
    return toHex(b.data(), b.size());
}

int SysUtil::MilliSecToFps(std::int64_t milliseconds) {
    const auto ms = static_cast<std::int32_t>(milliseconds);
    // The zero test is on the narrowed value, the actual divisor: 4294967296 narrows to 0 and
    // gives 0. The division truncates, so 16 gives 62 and anything above 1000 gives 0.
    return ms == 0 ? 0 : 1000 / ms;
}

// Truncates too, so the pair does not round-trip: 60 gives 16, which converts back to 62.
std::int64_t SysUtil::FpsToMilliSec(int fps) { return fps == 0 ? 0 : 1000 / fps; }

// A tick is 100 nanoseconds, 10000 to the millisecond; 19999 ticks give 1.
std::int64_t SysUtil::TickToMilliSec(std::int64_t ticks) { return ticks / 10000; }

std::int64_t SysUtil::MilliSecToTick(std::int64_t milliseconds) {
    // Wraps like the unchecked 64-bit product the callers were written against.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(milliseconds) * 10000u);
}

float SysUtil::MilliSecToSec(std::int64_t milliseconds) { return static_cast<float>(milliseconds) / 1000.0f; }

std::int64_t SysUtil::SecToMilliSec(float seconds) {
    const float ms = seconds * 1000.0f;
    // The negated comparison also catches NaN, which then fails the test for positive and gives
    // INT64_MIN. The limit lies just below 2^63, so the cast that follows stays in range.
    if (!(std::fabs(ms) < 9.2e18f)) return ms > 0 ? INT64_MAX : INT64_MIN;  // NaN or out of range
    return static_cast<std::int64_t>(ms);
}

std::string SysUtil::GetAddr(std::string_view address, int port) {
    std::string out(address);
    out += ':';
    out += std::to_string(port);
    return out;
}

std::string SysUtil::GetMD5Str(std::string_view text) {
    std::string ascii;
    ascii.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ascii += static_cast<char>(c);
            ++i;
        } else {
            ascii += '?';
            // Skips the whole sequence so that one character gives one '?': "aé" is three bytes
            // but is digested as "a?". A sequence cut off at the end moves i past the size, which
            // simply ends the loop.
            i += utf8Length(c);
        }
    }
    Md5 md5;
    md5.update(ascii.data(), ascii.size());
    return md5.hex();
}

// Digests the raw bytes from the stream's current position, with no '?' replacement, so non-ASCII
// content gives a different result from the text form.
std::string SysUtil::GetMD5Str(std::istream& stream) {
    Md5 md5;
    std::array<char, 8192> buf{};
    while (stream) {
        stream.read(buf.data(), buf.size());
        // The last read usually comes up short and sets the fail state but still delivers bytes,
        // so gcount decides how many are hashed.
        md5.update(buf.data(), static_cast<std::size_t>(stream.gcount()));
    }
    return md5.hex();
}

std::string SysUtil::GetPureStr(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (char c : text) s += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    std::size_t b = 0, e = s.size();
    while (b < e && isTrimmedSpace(s[b])) ++b;
    while (e > b && isTrimmedSpace(s[e - 1])) --e;
    // Trimming comes before the replacement, or outer blanks would turn into underscores: "
    // Foo-Bar " gives "foo_bar". Line breaks inside the text are kept.
    s = s.substr(b, e - b);
    for (char& c : s)
        if (c == '\t' || c == ' ' || c == '-') c = '_';
    return s;
}

bool SysUtil::StrPureEqual(std::string_view a, std::string_view b) { return GetPureStr(a) == GetPureStr(b); }

// Looks only for a final line feed; a text ending in a lone carriage return gives false, although
// RmEnterKeyInStr would strip it.
bool SysUtil::DetectEnterKeyInStr(std::string_view text) { return !text.empty() && text.back() == '\n'; }

std::string SysUtil::RmEnterKeyInStr(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    return std::string(text);
}

// The tolerance is absolute. From 128 upward neighbouring floats lie further apart than this, so
// only identical values match. NaN equals nothing, itself included.
bool SysUtil::IsEqual(float a, float b) { return std::fabs(a - b) < 0.00001f; }

bool SysUtil::IsEqualXZ(engine::Vector3 a, engine::Vector3 b) { return IsEqual(a.x, b.x) && IsEqual(a.z, b.z); }

bool SysUtil::IsEqual(engine::Vector3 a, engine::Vector3 b) { return IsEqual(a.x, b.x) && IsEqual(a.y, b.y) && IsEqual(a.z, b.z); }

engine::SceneObject* SysUtil::CreateEmptyGameObj(const std::string& name) {
    auto* object = engine::SceneObject::Create(name);
    engine::SceneObject::DontDestroyOnLoad(object);
    return object;
}

void SysUtil::DrawDebugBounds(const engine::Bounds& bounds, const engine::Matrix4x4& matrix, engine::Color color) {
    if (!isDebug) return;
    // The loops below need corners numbered with one bit per axis: corner 5 (101) joins corner 7
    // (111) along the axis of bit 2. Starting only where the bit is clear draws each of the twelve
    // edges once.
    std::array<engine::Vector3, 8> corners = bounds.Corners();
    for (engine::Vector3& corner : corners) corner = matrix.MultiplyPoint(corner);
    // An edge joins two corners that differ in one axis.
    for (int from = 0; from < 8; ++from)
        for (int axis = 1; axis < 8; axis <<= 1)
            if (!(from & axis)) engine::DebugDraw::DrawLine(corners[from], corners[from | axis], color);
}

bool SysUtil::RaycastPlane(engine::Vector3 start, engine::Vector3 direction, const engine::Plane& plane,
                           engine::Vector3& position) {
    return RaycastPlane(engine::Ray(start, direction), plane, position);
}

bool SysUtil::RaycastPlane(const engine::Ray& ray, const engine::Plane& plane, engine::Vector3& position) {
    position = engine::Vector3::zero();
    float distance = 0.0f;
    if (!plane.Raycast(ray, distance)) return false;
    position = ray.GetPoint(distance);
    return true;
}

engine::Vector3 SysUtil::MakeOrientation(engine::Vector3 target, engine::Vector3 origin) {
    // Height is dropped before measuring: from (1, 5, 1) to (4, 9, 5) the difference is (3, 0, 4),
    // its length 5 and the result (0.6, 0, 0.8).
    engine::Vector3 d{target.x - origin.x, 0.0f, target.z - origin.z};
    const float length = d.magnitude();
    if (length == 0.0f) return engine::Vector3::zero();
    return {d.x / length, 0.0f, d.z / length};
}

}  // namespace Utils
