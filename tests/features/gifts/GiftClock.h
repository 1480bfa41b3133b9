#pragma once
// The server time the gift and activity tests stand at.
#include <cstdint>

constexpr std::int64_t kNowMs = 1'000'000'000'000;
constexpr std::int32_t kNow = 1'000'000'000;  // the same in seconds
