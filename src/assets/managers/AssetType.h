#pragma once
// The thirteen asset types the client loads by short file name, each with its path pattern and
// extension (`{0}` stands for the file name).

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Asset.h"

enum class AssetType : std::int32_t {
    YouXianJiaZai = 0,
    ExcelDataBytesFile = 1,
    IconObjectDictionary = 2,
    HeroPic = 3,
    MonsterPic = 4,
    SummonAddPic = 5,
    GameUI = 6,
    BattleScreen = 7,
    ZDTeXiao = 8,
    UITeXiao = 9,
    Spine = 10,
    Music = 11,
    Sound = 12,
};

// The annotation of each value.
struct AssetTypeInfoAttribute {
    std::string AssetPath;
    std::string Extension;
};

struct AssetTypeRow {
    AssetType type;
    const char* name;
    AssetTypeInfoAttribute info;
    engine::AssetKind kind;  // what the type's manager asks the loader for
};

// Every type in declaration order.
const std::array<AssetTypeRow, 13>& AssetTypeRows();
const char* AssetTypeName(AssetType type);
// The type of a name, A to Z compared without case.
std::optional<AssetType> AssetTypeParse(const std::string& name);
