#pragma once
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

#include "engine/Bounds.h"
#include "engine/Input.h"
#include "engine/Matrix4x4.h"
#include "engine/Plane.h"
#include "engine/SceneObject.h"
#include "engine/UiGeometry.h"
#include "engine/Vector3.h"

namespace Utils {

// Small system helpers: the debug assertion that the table reader relies on, unit conversions,
// digests and text normalisation.
class SysUtil {
public:
    // Switches the assertion, the debug break and the debug drawing on.
    inline static bool isDebug = true;

    // A failed condition writes "assert failed:\n<message>" to the engine log as a plain entry and
    // requests a debug break; it never throws, so the caller carries on with its next statement.
    static void Assert(bool condition, std::string_view message);
    static void DebugBreak();

    static std::string CreateGUID();

    static int MilliSecToFps(std::int64_t milliseconds);
    static std::int64_t FpsToMilliSec(int fps);
    static std::int64_t TickToMilliSec(std::int64_t ticks);
    static std::int64_t MilliSecToTick(std::int64_t milliseconds);
    static float MilliSecToSec(std::int64_t milliseconds);
    static std::int64_t SecToMilliSec(float seconds);

    static std::string GetAddr(std::string_view address, int port);

    // MD5 as 32 lower-case hex digits. The text form digests the text as ASCII: every character
    // outside ASCII counts as one '?'.
    static std::string GetMD5Str(std::string_view text);
    static std::string GetMD5Str(std::istream& stream);

    static std::string GetPureStr(std::string_view text);
    static bool StrPureEqual(std::string_view a, std::string_view b);
    static bool DetectEnterKeyInStr(std::string_view text);
    static std::string RmEnterKeyInStr(std::string_view text);

    // When isDebug is set, the box's twelve edges as debug lines in the colour, every corner
    // through the matrix as a point.
    static void DrawDebugBounds(const engine::Bounds& bounds, const engine::Matrix4x4& matrix, engine::Color color);

    static bool IsEqual(float a, float b);
    static bool IsEqualXZ(engine::Vector3 a, engine::Vector3 b);
    static bool IsEqual(engine::Vector3 a, engine::Vector3 b);

    static engine::KeyCode TransKeyToKeyCode(int key) { return static_cast<engine::KeyCode>(key); }
    static int TransKeyCodeToKey(engine::KeyCode key) { return static_cast<int>(key); }

    // A new empty scene object with that name, kept across scene changes.
    static engine::SceneObject* CreateEmptyGameObj(const std::string& name);
    // The direction from origin to target on the horizontal plane, unit length; zero when the two
    // share x and z.
    static engine::Vector3 MakeOrientation(engine::Vector3 target, engine::Vector3 origin);

    // Where the ray meets the plane at or ahead of its start; false, with the zero vector, for a
    // ray parallel to the plane or one that meets it behind its start. The direction need not be
    // unit length.
    static bool RaycastPlane(engine::Vector3 start, engine::Vector3 direction, const engine::Plane& plane,
                             engine::Vector3& position);
    static bool RaycastPlane(const engine::Ray& ray, const engine::Plane& plane, engine::Vector3& position);
};

}  // namespace Utils
