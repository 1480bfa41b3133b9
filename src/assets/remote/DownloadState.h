#pragma once
// The state of a task of the download queue, and of an on-demand download request.

#include <cstdint>

enum class DownloadState : std::int32_t { None = 0, Downloading = 1, Retry = 2, Succeed = 3, Fail = 4 };
