/*
 * Writes the log lines for table misses and builds int keys from numbers. Both key builders work
 * in 64 bits and return nothing, after logging, rather than a wrapped key.
 */
#include "config/rules/RuleMiss.h"

#include <limits>

#include "config/ConfigUtil.h"

void RuleMiss::Log(const std::string& text) {
    ConfigUtil::LogWarning(text);
}

void RuleMiss::LogIndex(std::string_view what, std::int64_t index, std::size_t size) {
    Log(std::string(what) + ": index " + std::to_string(index) + " outside a list of " + std::to_string(size));
}

std::optional<int> DigitKey::Compose(std::initializer_list<Part> parts, std::string_view what) {
    std::string digits;
    for (const Part& part : parts) {
        if (part.value < 0) {
            RuleMiss::Log(std::string(what) + ": negative key part " + std::to_string(part.value));
            return std::nullopt;
        }
        std::string text = std::to_string(part.value);
        if (static_cast<int>(text.size()) < part.minDigits) {
            // Padding only widens short parts: 12 then 3 with two digits gives "1203", while 123
            // with two digits stays "123".
            text.insert(0, static_cast<std::size_t>(part.minDigits) - text.size(), '0');
        }
        digits += text;
    }
    // Leading zeros never make a key longer than it reads, so compare by value.
    std::int64_t value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        // Checked after every digit, so `value` stops just past the int range and cannot overflow
        // 64 bits however long the text is.
        if (value > std::numeric_limits<int>::max()) {
            RuleMiss::Log(std::string(what) + ": key " + digits + " does not fit");
            return std::nullopt;
        }
    }
    return static_cast<int>(value);
}

std::optional<int> DigitKey::Hundreds(std::int64_t a, std::int64_t b, std::string_view what) {
    constexpr std::int64_t lo = std::numeric_limits<int>::min();
    constexpr std::int64_t hi = std::numeric_limits<int>::max();
    // Bounding both parts first keeps a * 100 + b exact in 64 bits. Negative parts are accepted
    // here, unlike in Compose: -1 and 5 give -95.
    if (a < lo || a > hi || b < lo || b > hi) {
        RuleMiss::Log(std::string(what) + ": key part does not fit");
        return std::nullopt;
    }
    const std::int64_t value = a * 100 + b;
    if (value < lo || value > hi) {
        RuleMiss::Log(std::string(what) + ": key " + std::to_string(value) + " does not fit");
        return std::nullopt;
    }
    return static_cast<int>(value);
}
