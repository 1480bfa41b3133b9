#include "foundation/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Framework::Util {

double MathUtil::Round(double value, int digit) {
    const double p = std::pow(10.0, digit);
    return std::floor(value * p + 0.5) / p;
}
double MathUtil::Ceiling(double value) { return std::ceil(value); }
double MathUtil::Floor(double value) { return std::floor(value); }
double MathUtil::Truncate(double value) { return std::trunc(value); }

bool MathUtil::IsEqual(float f1, float f2) { return std::fabs(f1 - f2) < 0.00001f; }

bool MathUtil::IsEqual(engine::Vector3 a, engine::Vector3 b) {
    return IsEqual(a.x, b.x) && IsEqual(a.y, b.y) && IsEqual(a.z, b.z);
}

int MathUtil::draw(int range, bool isSeed, int first, int second) {
    if (isSeed) {
        const int params[] = {first, second};
        return RandomBattleDraw::GetRandomValue(range, RandomBattleDraw::RANDOMIZE, params);
    }
    return engine::EngineRandom::Range(0, range);
}

std::vector<std::int32_t> MathUtil::RandomInt(int length, bool isSeed) {
    std::vector<std::int32_t> list;
    if (length <= 0) return list;
    std::vector<bool> seen(static_cast<std::size_t>(length), false);
    for (int k = 0; static_cast<int>(list.size()) < length; ++k) {
        const int r = draw(length, isSeed, k, length);
        if (r < 0 || r >= length) throw std::out_of_range("draw outside the range");
        if (!seen[static_cast<std::size_t>(r)]) {
            seen[static_cast<std::size_t>(r)] = true;
            list.push_back(r);
        }
    }
    return list;
}

std::vector<std::string> MathUtil::MergerArray(const std::vector<std::string>& First, const std::vector<std::string>& Second) {
    std::vector<std::string> out(First);
    out.insert(out.end(), Second.begin(), Second.end());
    return out;
}

std::vector<std::string> MathUtil::MergerArray(const std::vector<std::string>& Source, const std::string& str) {
    std::vector<std::string> out(Source);
    out.push_back(str);
    return out;
}

std::vector<std::string> MathUtil::MergerArray(const std::vector<std::string>& First, int byteLen) {
    if (byteLen < 0) throw std::invalid_argument("byteLen is negative");
    const auto len = static_cast<std::size_t>(byteLen);
    if (First.size() > len) return std::vector<std::string>(First.end() - static_cast<std::ptrdiff_t>(len), First.end());
    std::vector<std::string> out(len, " ");
    std::copy(First.begin(), First.end(), out.end() - static_cast<std::ptrdiff_t>(First.size()));
    return out;
}

std::vector<std::string> MathUtil::SplitArray(const std::vector<std::string>& Source, int StartIndex, int EndIndex) {
    const long long count = static_cast<long long>(EndIndex) - StartIndex + 1;
    if (count <= 0 || StartIndex < 0 || static_cast<long long>(StartIndex) + count > static_cast<long long>(Source.size()))
        return {};
    return std::vector<std::string>(Source.begin() + StartIndex, Source.begin() + StartIndex + count);
}

}  // namespace Framework::Util

bool Line::GetCrossPointY(engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3, engine::Vector3 p4,
                          engine::Vector3& point) {
    point = engine::Vector3::zero();
    const float d = (p1.z - p2.z) * (p4.x - p3.x) - (p1.x - p2.x) * (p4.z - p3.z);
    if (d == 0.0f) return false;
    const float t = ((p4.x - p3.x) * (p4.z - p2.z) - (p4.x - p2.x) * (p4.z - p3.z)) / d;
    point = p2 + t * (p1 - p2);
    return true;
}
