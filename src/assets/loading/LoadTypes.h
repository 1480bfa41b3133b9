#pragma once
// The enumerations of loading, stored as 32-bit integers.

#include <cstdint>

// LoadAssetMode is the foundation's, beside the configuration that names the default mode.
#include "foundation/GameConfigManager.h"

// Order of asynchronous loads in the loaders' wait lists: higher first.
enum class LoadPriority : std::int32_t { eLow = 0, eNormal = 1, eHigh = 2 };

// The key under which a finished download-and-load is announced; `none` is a real slot, `count`
// the number of slots.
enum class AssetLoadedEvents : std::int32_t { none = 0, e_HDHeroInfo = 1, count = 2 };

const char* AssetLoadedEventsName(AssetLoadedEvents key);
