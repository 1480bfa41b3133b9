#pragma once
// The names of downloaded files per asset type, kept in "AssetLoadTypeData.txt" in the persistent
// data folder. In the local-archive load mode only these files are read from the persistent data
// folder; every other file comes from the archives packaged with the application.

#include <optional>
#include <string>
#include <vector>

#include "assets/managers/AssetType.h"

struct AssetLoadTypeItem {
    ::AssetType AssetType = ::AssetType::YouXianJiaZai;
    std::vector<std::string> StringNames;
};

struct AssetLoadTypeData {
    std::vector<AssetLoadTypeItem> AssetLoadTypeItemList;
};

class AssetLoadTypeManager {
public:
    static constexpr const char* assetLoadTypeDataName = "AssetLoadTypeData.txt";
    static AssetLoadTypeManager& Instance();

    // Reads the record; an absent file gives an empty record, and so does one that is not a record
    // (with a warning: the next download writes a fresh one).
    void Init();
    const std::vector<AssetLoadTypeItem>& GetAssetLoadTypeDataList();
    // Records the last part of "<root>/<type>/.../<name>" under the type named by the second part
    // ("excelbyte" is the table bytes) and saves the record.
    void AddAssetLoadTypeItem(const std::string& path);
    const std::vector<std::string>* GetAssetLoadTypeItemNames(AssetType type) const;
    // Whether the type's names hold the file name, letter case aside.
    bool GetIsBeAssetLoadTypeItemName(AssetType type, const std::string& fileName) const;
    void SaveAssetLoadTypeData();

    // Forgets the record in memory, for a new engine run (tests).
    void ResetRun() { assetLoadTypeData.reset(); }

private:
    std::optional<AssetLoadTypeData> assetLoadTypeData;
};
