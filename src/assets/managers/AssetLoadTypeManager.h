#pragma once
// The names of downloaded files per asset type, kept in "AssetLoadTypeData.txt" in the persistent
// data folder. In the local-archive load mode only these files are read from the persistent data
// folder; every other file comes from the archives packaged with the application.

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/managers/AssetType.h"
#include "engine/JsonParse.h"
#include "engine/WebRequest.h"
#include "foundation/EventHelper.h"

struct AssetLoadTypeItem {
    ::AssetType AssetType = ::AssetType::YouXianJiaZai;
    std::vector<std::string> StringNames;
};

struct AssetLoadTypeData {
    std::vector<AssetLoadTypeItem> AssetLoadTypeItemList;

    // None for a document that is not a record.
    static std::optional<AssetLoadTypeData> FromJson(const nlohmann::json& json);
};

// A record kind that downObjectForJson can read.
template <class T>
concept JsonRecord = requires(const nlohmann::json& json) {
    { T::FromJson(json) } -> std::same_as<std::optional<T>>;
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

    // Fetches the address with the engine's web fetch and reads the reply as a record of the kind:
    // the record goes to onObject through the guarded invoker, a failed fetch's error text (or a
    // reply that is no such record) to onError. Both run on the main thread, never inside the call.
    // The fetch is returned for a caller that must wait for it or abort it.
    template <JsonRecord T>
    static std::shared_ptr<engine::WebRequest> downObjectForJson(const std::string& url, std::function<void(const T&)> onObject,
                                  std::function<void(const std::string&)> onError) {
        auto request = engine::WebRequest::Get(url);
        request->Send([onObject = std::move(onObject), onError = std::move(onError)](engine::WebRequest& r) {
            if (r.result() != engine::WebResult::Success) return EventHelper::Instance.Do(onError, r.error());
            std::string error;
            const nlohmann::json json = engine::ParseJson(r.body(), &error);
            std::optional<T> object;
            if (!json.is_discarded()) object = T::FromJson(json);
            if (!object) return EventHelper::Instance.Do(onError, r.url() + " is not a record: " + (error.empty() ? r.body().substr(0, 64) : error));
            EventHelper::Instance.Do(onObject, *object);
        });
        return request;
    }

    // Forgets the record in memory, for a new engine run (tests).
    void ResetRun() { assetLoadTypeData.reset(); }

private:
    std::optional<AssetLoadTypeData> assetLoadTypeData;
};
