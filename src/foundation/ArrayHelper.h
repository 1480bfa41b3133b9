#pragma once
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

class ArrayHelper {
public:
    // A missing array is left alone.
    template <class T>
    static void ArrayReverse(std::vector<T>* array) {
        if (array) ArrayReverse(*array, 0, static_cast<int>(array->size()));
    }
    // Reverses array[index .. index+length) in place; checks everything before moving anything.
    template <class T>
    static void ArrayReverse(std::vector<T>& array, int index, int length) {
        if (index < 0 || length < 0) throw std::invalid_argument("参数错误");
        if (static_cast<long long>(index) + length > static_cast<long long>(array.size()))
            throw std::out_of_range("超过数组长度");
        for (int i = 0; i < length / 2; ++i)
            std::swap(array[static_cast<std::size_t>(index + i)], array[static_cast<std::size_t>(index + length - 1 - i)]);
    }
};

class ArrayUtils {
public:
    // first, then bonus when given, then second; the inputs stay as they are.
    template <class T>
    static std::vector<T> ListPlus(const std::vector<T>& first, const std::vector<T>& second,
                                   const std::optional<T>& bonus) {
        std::vector<T> out;
        out.reserve(first.size() + second.size() + 1);
        out.insert(out.end(), first.begin(), first.end());
        if (bonus) out.push_back(*bonus);
        out.insert(out.end(), second.begin(), second.end());
        return out;
    }
};
