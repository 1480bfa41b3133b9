/*
 * Holds a record of file names grouped by asset type in memory and mirrors it as JSON text through
 * the persistent-data file helper. Reading runs from the file's bytes through parse and FromJson,
 * which accept or reject the document as a whole. Init, or the first GetAssetLoadTypeDataList
 * call, fills the shared optional; the const lookups never load it and find nothing until then.
 * Each accepted addition writes the complete record back.
 */
#include "assets/managers/AssetLoadTypeManager.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "assets/loading/AssetBundleLoadUtility.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "foundation/FileHelper.h"

namespace {
bool sameName(const std::string& a, const std::string& b) {
    return AssetBundleLoadUtility::ToLower(a) == AssetBundleLoadUtility::ToLower(b);
}

// The type is written by name; a number is read as well.
std::optional<AssetType> typeOf(const nlohmann::json& value) {
    if (value.is_string()) return AssetTypeParse(value.get<std::string>());
    if (value.is_number_integer()) {
        const int n = value.get<int>();
        // A number counts only when a row of the type table carries it, so no unlisted value is
        // ever cast into the enum.
        for (const auto& row : AssetTypeRows())
            if (static_cast<int>(row.type) == n) return row.type;
    }
    return std::nullopt;
}

std::optional<AssetLoadTypeData> parse(const std::vector<std::uint8_t>& bytes) {
    const auto json = engine::ParseJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (json.is_discarded()) return std::nullopt;
    return AssetLoadTypeData::FromJson(json);
}
}  // namespace

std::optional<AssetLoadTypeData> AssetLoadTypeData::FromJson(const nlohmann::json& json) {
    // The order of the tests matters: indexing a const JSON object with an absent key is
    // undefined, so contains must pass before operator[] runs.
    if (!json.is_object() || !json.contains("AssetLoadTypeItemList") || !json["AssetLoadTypeItemList"].is_array())
        return std::nullopt;
    AssetLoadTypeData data;
    for (const auto& entry : json["AssetLoadTypeItemList"]) {
        // One entry without a known type rejects the whole document, not just that entry.
        if (!entry.is_object() || !entry.contains("AssetType")) return std::nullopt;
        const auto type = typeOf(entry["AssetType"]);
        if (!type) return std::nullopt;
        AssetLoadTypeItem item;
        item.AssetType = *type;
        // The names are optional: a missing or non-array StringNames leaves the item with an empty
        // list, and elements that are not strings are skipped.
        if (const auto names = entry.find("StringNames"); names != entry.end() && names->is_array())
            for (const auto& name : *names)
                if (name.is_string()) item.StringNames.push_back(name.get<std::string>());
        data.AssetLoadTypeItemList.push_back(std::move(item));
    }
    return data;
}

AssetLoadTypeManager& AssetLoadTypeManager::Instance() {
    static AssetLoadTypeManager manager;
    return manager;
}

void AssetLoadTypeManager::Init() {
    // Set before any early return, so the optional is engaged however the read ends;
    // GetAssetLoadTypeDataList dereferences it straight after.
    assetLoadTypeData = AssetLoadTypeData{};
    const auto bytes = AppPersistentDataPathFileHelper::GetLocalFile(assetLoadTypeDataName);
    if (!bytes) return;
    if (auto data = parse(*bytes))
        assetLoadTypeData = std::move(*data);
    else
        engine::EngineLog::Warning(std::string(assetLoadTypeDataName) + " is not a load-type record; it starts empty");
}

const std::vector<AssetLoadTypeItem>& AssetLoadTypeManager::GetAssetLoadTypeDataList() {
    if (!assetLoadTypeData) Init();
    return assetLoadTypeData->AssetLoadTypeItemList;
}

void AssetLoadTypeManager::AddAssetLoadTypeItem(const std::string& path) {
    std::vector<std::string> parts;
    // Splits at each slash and keeps empty parts. "root/Sound/x/hit" gives four parts: index 1,
    // "Sound", picks the type and the last, "hit", is the name recorded.
    for (std::size_t from = 0;;) {
        const std::size_t at = path.find('/', from);
        parts.push_back(path.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + 1;
    }
    if (path.empty() || parts.size() < 3) {
        engine::EngineLog::Error(engine::Format("下载的资源路径错误===={0}", path));
        return;
    }
    const std::optional<AssetType> type =
        parts[1] == "excelbyte" ? std::optional<AssetType>(AssetType::ExcelDataBytesFile) : AssetTypeParse(parts[1]);
    if (!type) {
        engine::EngineLog::Error(engine::Format("下载的资源路径错误===={0}", path));
        return;
    }
    // Called for its effect: it loads the record if memory holds none, so the dereference below is
    // valid and the save keeps the names already on file.
    GetAssetLoadTypeDataList();
    const std::string& name = parts.back();
    auto& list = assetLoadTypeData->AssetLoadTypeItemList;
    const auto item = std::find_if(list.begin(), list.end(), [&](const auto& i) { return i.AssetType == *type; });
    if (item != list.end()) {
        // A name that differs only in letter case counts as present, and the spelling stored first
        // stays.
        if (std::none_of(item->StringNames.begin(), item->StringNames.end(), [&](const auto& n) { return sameName(n, name); }))
            item->StringNames.push_back(name);
    } else {
        list.push_back({*type, {name}});
    }
    SaveAssetLoadTypeData();
}

const std::vector<std::string>* AssetLoadTypeManager::GetAssetLoadTypeItemNames(AssetType type) const {
    // Null means either that no record is loaded or that the type has no entry. A returned pointer
    // refers into the record, so it must not be kept across Init, ResetRun or an addition.
    if (!assetLoadTypeData) return nullptr;
    for (const auto& item : assetLoadTypeData->AssetLoadTypeItemList)
        if (item.AssetType == type) return &item.StringNames;
    return nullptr;
}

bool AssetLoadTypeManager::GetIsBeAssetLoadTypeItemName(AssetType type, const std::string& fileName) const {
    const auto* names = GetAssetLoadTypeItemNames(type);
    return names && std::any_of(names->begin(), names->end(), [&](const auto& n) { return sameName(n, fileName); });
}

void AssetLoadTypeManager::SaveAssetLoadTypeData() {
    // Created as an array so that an empty record is written as [] and not null, which FromJson
    // would refuse.
    nlohmann::json items = nlohmann::json::array();
    if (assetLoadTypeData)
        for (const auto& item : assetLoadTypeData->AssetLoadTypeItemList)
            items.push_back({{"AssetType", AssetTypeName(item.AssetType)}, {"StringNames", item.StringNames}});
    const std::string text = nlohmann::json{{"AssetLoadTypeItemList", items}}.dump();
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    AppPersistentDataPathFileHelper::CreateLocalFile(assetLoadTypeDataName, &bytes);
}
