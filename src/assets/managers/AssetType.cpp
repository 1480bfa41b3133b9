/*
 * Ties each asset type to its name, path pattern, extension and load kind in one table, and
 * converts between type and name by reading that table.
 */
#include "assets/managers/AssetType.h"

#include "assets/loading/AssetBundleLoadUtility.h"

using engine::AssetKind;

// Row order matters: AssetTypeName uses the enum value as an index, so row 3 has to be HeroPic
// because HeroPic is 3. The table is built on the first call and lives until the program ends, so
// the returned reference can be kept.
const std::array<AssetTypeRow, 13>& AssetTypeRows() {
    static const std::array<AssetTypeRow, 13> rows{{
        {AssetType::YouXianJiaZai, "YouXianJiaZai", {"TavoskAssets/YouXianJiaZai/{0}", ""}, AssetKind::Archive},
        {AssetType::ExcelDataBytesFile, "ExcelDataBytesFile", {"TavoskAssets/ExcelByte/{0}", ".bytes"}, AssetKind::Text},
        {AssetType::IconObjectDictionary, "IconObjectDictionary", {"TavoskAssets/IconObjectDictionary/{0}", ".prefab"},
         AssetKind::Object},
        {AssetType::HeroPic, "HeroPic", {"TavoskAssets/HeroPic/{0}", ".png"}, AssetKind::Texture},
        {AssetType::MonsterPic, "MonsterPic", {"TavoskAssets/MonsterPic/{0}", ".png"}, AssetKind::Texture},
        {AssetType::SummonAddPic, "SummonAddPic", {"TavoskAssets/SummonAddPic/{0}", ".png"}, AssetKind::Texture},
        {AssetType::GameUI, "GameUI", {"TavoskAssets/GameUIPrefab/{0}", ".prefab"}, AssetKind::Object},
        {AssetType::BattleScreen, "BattleScreen", {"TavoskAssets/BattleScreen/{0}", ".png"}, AssetKind::Texture},
        {AssetType::ZDTeXiao, "ZDTeXiao", {"TavoskAssets/ZDTeXiao/{0}", ".prefab"}, AssetKind::Object},
        {AssetType::UITeXiao, "UITeXiao", {"TavoskAssets/UITeXiao/{0}", ".prefab"}, AssetKind::Object},
        {AssetType::Spine, "Spine", {"TavoskAssets/Spine/{0}", ".prefab"}, AssetKind::Object},
        {AssetType::Music, "Music", {"TavoskAssets/Music/{0}", ".ogg"}, AssetKind::AudioClip},
        {AssetType::Sound, "Sound", {"TavoskAssets/Sound/{0}", ".ogg"}, AssetKind::AudioClip},
    }};
    return rows;
}

const char* AssetTypeName(AssetType type) {
    // A negative value turns into a huge unsigned index, so the single bound check below rejects
    // both -1 and 13.
    const auto i = static_cast<std::size_t>(type);
    return i < AssetTypeRows().size() ? AssetTypeRows()[i].name : "";
}

std::optional<AssetType> AssetTypeParse(const std::string& name) {
    const std::string lower = AssetBundleLoadUtility::ToLower(name);
    // Both sides are lowered, so "gameui" finds GameUI.
    for (const auto& row : AssetTypeRows())
        if (AssetBundleLoadUtility::ToLower(row.name) == lower) return row.type;
    return std::nullopt;
}
