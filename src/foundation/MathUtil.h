#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineRandom.h"
#include "engine/Vector3.h"
#include "foundation/RandomBattleDraw.h"

namespace Framework::Util {

class MathUtil {
public:
    // Half up toward positive infinity: 2.5 -> 3, -2.5 -> -2.
    static double Round(double value, int digit);
    static double Ceiling(double value);
    static double Floor(double value);
    static double Truncate(double value);
    static bool IsEqual(float f1, float f2);
    static bool IsEqual(engine::Vector3 a, engine::Vector3 b);
    // On the bits: the lowest int (the sign bit alone) has no int below it to subtract into.
    static bool IsPowerOfTwo(std::int32_t v) {
        const auto bits = static_cast<std::uint32_t>(v);
        return (bits & (bits - 1u)) == 0;
    }

    // A permutation of 0 .. length-1 by drawing until every value came up; every draw counts.
    static std::vector<std::int32_t> RandomInt(int length, bool isSeed);

    // Shuffles from the end, one draw per element (the last over a range of 1). Seeded draws go
    // through the battle stream so that the server replays the same order.
    template <class T>
    static std::vector<T>& randomize(std::vector<T>& list, bool isSeed) {
        const int n = static_cast<int>(list.size());
        for (int a = n; a >= 1; --a) {
            const int index = a - 1;
            const int j = draw(a, isSeed, index, n);
            if (j != index) std::swap(list[static_cast<std::size_t>(index)], list[static_cast<std::size_t>(j)]);
        }
        return list;
    }

    static std::vector<std::string> MergerArray(const std::vector<std::string>& First, const std::vector<std::string>& Second);
    static std::vector<std::string> MergerArray(const std::vector<std::string>& Source, const std::string& str);
    // Exactly byteLen entries: the last byteLen of First, or First right-aligned after " " entries.
    static std::vector<std::string> MergerArray(const std::vector<std::string>& First, int byteLen);
    // Entries StartIndex..EndIndex inclusive; empty on any fault.
    static std::vector<std::string> SplitArray(const std::vector<std::string>& Source, int StartIndex, int EndIndex);

private:
    static int draw(int range, bool isSeed, int first, int second);
};

}  // namespace Framework::Util

class Line {
public:
    // The crossing, seen from above (x and z), of the unbounded lines p1-p2 and p3-p4; its height
    // follows p1-p2. False and the zero point for parallel lines.
    static bool GetCrossPointY(engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3, engine::Vector3 p4,
                               engine::Vector3& point);
};
