#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/EngineRandom.h"

namespace CsUtil::Util {

class Utility {
public:
    static constexpr float FLOAT_PRECISION = 1e-7f;
    static constexpr double DOUBLE_PRECISION = 1e-15;

    template <class T>
    using MergeDelegate = std::function<void(T&, const T&)>;

    static bool IsEqualZero(float value) { return -FLOAT_PRECISION < value && value < FLOAT_PRECISION; }
    static bool IsEqualZero(double value) { return -DOUBLE_PRECISION < value && value < DOUBLE_PRECISION; }
    static bool IsEqual(float a, float b) { return IsEqualZero(static_cast<float>(a - b)); }
    static bool IsEqual(double a, double b) { return IsEqualZero(a - b); }
    template <class T>
    static bool IsEqual(const std::vector<T>& a, const std::vector<T>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if ((a[i] <=> b[i]) != 0) return false;
        return true;
    }

    // The first 8 bytes of a random 128-bit identifier, little-endian.
    static std::int64_t GenLongGUID();
    // UTF-16 code units equal to c.
    static int GetCharCount(std::string_view utf8, char16_t c);

    template <class T>
    static void Swap(T& a, T& b) { std::swap(a, b); }

    template <class T>
    static void CopyArray(const std::optional<std::vector<T>>& source, std::optional<std::vector<T>>& target) {
        if (!source) {
            target.reset();
            return;
        }
        if (!target) throw std::invalid_argument("target is absent");
        if (target->size() != source->size()) target = std::vector<T>(source->size());
        std::copy(source->begin(), source->end(), target->begin());
    }

    // Fisher-Yates from the end; rng(n) draws in [0, n).
    template <class T, class Rng>
    static void RandomOrder(std::vector<T>& list, Rng&& rng) {
        for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
            const int j = rng(i + 1);
            std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
    }

    // Folds later duplicates into the first of each group, from the back, keeping the order.
    template <class T, class Eq>
    static void MergeList(std::vector<T>& list, Eq&& equal, const MergeDelegate<T>& merge) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            T current = list[i];
            for (std::size_t j = list.size() - 1; j > i; --j) {
                if (equal(current, list[j])) {
                    if (merge) merge(current, list[j]);
                    list.erase(list.begin() + static_cast<std::ptrdiff_t>(j));
                }
            }
            // The element is a value here, not a shared object changed in place: what the merges
            // made of it goes back into the list, or they would be lost with the duplicates.
            list[i] = std::move(current);
        }
    }
};

}  // namespace CsUtil::Util
