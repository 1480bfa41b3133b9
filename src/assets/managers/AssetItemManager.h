#pragma once
// One manager per asset type: loads files of the type by short name, caches each loaded object
// once under its lower-cased name, counts the references callers hold, merges concurrent
// asynchronous requests for one file and unloads what nobody holds when a sweep runs.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/loading/LoadTypes.h"
#include "assets/managers/IconType.h"
#include "assets/managers/LoadAssetItem.h"
#include "engine/Delegate.h"
#include "engine/Material.h"
#include "foundation/Hook.h"

class ObjectDictionary;

using RemoveAssetListener = engine::Delegate<void(AssetType, const std::string&)>;
// Callers keep the delegate they passed, so that they can withdraw exactly that one.
using AssetItemCallback = engine::Delegate<void(const LoadAssetItemPtr&)>;

class IAssetItemManager {
public:
    virtual ~IAssetItemManager() = default;
    virtual void AddEvent(const RemoveAssetListener& listener) = 0;
    virtual void RemoveEvent(const RemoveAssetListener& listener) = 0;
    virtual void StrategyRelease() = 0;
    virtual void FixedRelease() = 0;
    virtual bool HasAssetItem(const std::string& fileName) const = 0;
    virtual engine::AssetPtr GetAssetItem(const std::string& fileName) = 0;
    virtual void LoadAssetItems(const std::vector<std::string>& fileNames) = 0;
    virtual std::vector<std::string> LoadAssetItemsAsync(const std::vector<std::string>& fileNames,
                                                         const AssetItemCallback& cb) = 0;
    virtual void UnloadAsset(const std::string& fileName, bool forceClear) = 0;
    virtual void UnloadAsset(const engine::AssetPtr& obj, bool forceClear) = 0;
    virtual std::optional<std::vector<std::string>> DontRemoveByUseTimeFileNames() const = 0;
    virtual int LoadOneAssetItemAsync(const std::string& fileName, const AssetItemCallback& cb, AssetLoadedEvents evt) = 0;
    virtual void DebugPrint() const = 0;
    virtual void CancelAsyncLoad(const std::string& fileName, const AssetItemCallback& cb) = 0;
};

class AssetItemManagerBase : public IAssetItemManager {
public:
    struct AssetItem {
        std::string FileName;
        engine::AssetPtr Obj;
        int m_referenceCnt = 0;
        int getReferenceCount() const { return m_referenceCnt; }
        int increaseReferenceCount() { return ++m_referenceCnt; }
        int decreaseReferenceCount() { return m_referenceCnt = std::max(0, m_referenceCnt - 1); }
        void clearReferenceCount() { m_referenceCnt = 0; }
    };

    AssetItemManagerBase(AssetType type, int maxCount) : type_(type), maxCount_(maxCount) {}

    AssetType TargetAssetType() const { return type_; }
    virtual engine::AssetKind targetLoadAssetObjectType() const;
    int maxCount() const { return maxCount_; }

    void AddEvent(const RemoveAssetListener& listener) override { OnRemoveAseetItem.push_back(listener); }
    void RemoveEvent(const RemoveAssetListener& listener) override;
    void StrategyRelease() override;
    void FixedRelease() override { clearAssetItems(); }
    bool HasAssetItem(const std::string& fileName) const override;
    engine::AssetPtr GetAssetItem(const std::string& fileName) override;
    engine::AssetPtr LoadOneAssetItem(const std::string& fileName, AssetLoadedEvents evt);
    void LoadAssetItems(const std::vector<std::string>& fileNames) override;
    std::vector<std::string> LoadAssetItemsAsync(const std::vector<std::string>& fileNames,
                                                 const AssetItemCallback& cb) override;
    void UnloadAsset(const std::string& fileName, bool forceClear) override;
    void UnloadAsset(const engine::AssetPtr& obj, bool forceClear) override;
    std::optional<std::vector<std::string>> DontRemoveByUseTimeFileNames() const override { return std::nullopt; }
    int LoadOneAssetItemAsync(const std::string& fileName, const AssetItemCallback& cb, AssetLoadedEvents evt) override;
    void DebugPrint() const override;
    void CancelAsyncLoad(const std::string& fileName, const AssetItemCallback& cb) override;

    // Forgets the cache and the pending callbacks, for a new engine run (tests).
    void ResetRun() {
        clearAssetItems();
        onLoadCBDic.clear();
    }
    // The reference count of a cached name, or -1 when it is not cached (tests, debug dumps).
    int ReferenceCount(const std::string& fileName) const;

protected:
    virtual AssetItem* addAssetItem(const std::string& fileName, const engine::AssetPtr& obj);
    virtual void destoryAsset(const engine::AssetPtr& obj);
    void clearAssetItems();
    AssetItem* record(const std::string& fileName, const engine::AssetPtr& cached, const engine::AssetPtr& key);
    engine::AssetPtr GetFromCache(const std::string& fileName);
    void onAsyncAssetItemLoaded(const LoadAssetItemPtr& item);

    std::vector<RemoveAssetListener> OnRemoveAseetItem;
    std::map<std::string, std::unique_ptr<AssetItem>> _fileNameToItem;
    std::map<engine::Asset*, AssetItem*> _objToItem;
    std::map<std::string, std::vector<AssetItemCallback>> onLoadCBDic;

private:
    AssetType type_;
    int maxCount_;
};

// The thirteen managers, each with its single instance.
#define GAME_ASSET_ITEM_MANAGER(Name, Max)                                             \
    class AssetItemManager_##Name : public AssetItemManagerBase {                    \
    public:                                                                          \
        static AssetItemManager_##Name& Instance() {                                 \
            static AssetItemManager_##Name manager;                                  \
            return manager;                                                          \
        }                                                                            \
                                                                                     \
    private:                                                                         \
        AssetItemManager_##Name() : AssetItemManagerBase(AssetType::Name, Max) {}    \
    };
GAME_ASSET_ITEM_MANAGER(MonsterPic, 2147483647)
GAME_ASSET_ITEM_MANAGER(HeroPic, 15)
GAME_ASSET_ITEM_MANAGER(SummonAddPic, 50)
GAME_ASSET_ITEM_MANAGER(GameUI, 25)
GAME_ASSET_ITEM_MANAGER(BattleScreen, 150)
GAME_ASSET_ITEM_MANAGER(ZDTeXiao, 150)
GAME_ASSET_ITEM_MANAGER(UITeXiao, 20)
GAME_ASSET_ITEM_MANAGER(Spine, 150)
GAME_ASSET_ITEM_MANAGER(Music, 2147483647)
GAME_ASSET_ITEM_MANAGER(Sound, 60)
#undef GAME_ASSET_ITEM_MANAGER

class AssetItemManager_ExcelDataBytesFile : public AssetItemManagerBase {
public:
    static AssetItemManager_ExcelDataBytesFile& Instance();

protected:
    // Config table assets go with their archive.
    void destoryAsset(const engine::AssetPtr& obj) override;

private:
    AssetItemManager_ExcelDataBytesFile() : AssetItemManagerBase(AssetType::ExcelDataBytesFile, 2147483647) {}
};

class AssetItemManager_YouXianJiaZai : public AssetItemManagerBase {
public:
    static AssetItemManager_YouXianJiaZai& Instance();
    // The grey interface material; null (and sought again next time) while its shader is unknown.
    std::shared_ptr<engine::Material> GrayMaterial();
    // The interface's shader search, which also knows the shaders of the shader holder asset.
    inline static Hook<std::shared_ptr<engine::Shader>(const std::string&)> ShaderManagerFindShader{"ShaderManager.FindShader"};

private:
    AssetItemManager_YouXianJiaZai() : AssetItemManagerBase(AssetType::YouXianJiaZai, 2147483647) {}
    std::shared_ptr<engine::Material> grayMaterial;
};

class AssetItemManager_IconObjectDictionary : public AssetItemManagerBase {
public:
    static AssetItemManager_IconObjectDictionary& Instance();

    engine::AssetKind targetLoadAssetObjectType() const override { return engine::AssetKind::Object; }
    std::optional<std::vector<std::string>> DontRemoveByUseTimeFileNames() const override {
        return _dontRemoveByUseTimeFileNames;
    }
    // The named sprite of the set, else the set's "<IconType name>_common" sprite.
    engine::SpritePtr GetIconSprite(IconType type, const std::string& spriteName);
    engine::SpritePtr GetIconSprite1(IconType type, const std::string& spriteName);
    std::shared_ptr<ObjectDictionary> GetIconSpriteDictionary(IconType type);
    // "<IconType name>/<sprite name>" of each picture GetIconSprite was asked for and its set lacks
    // (or the set itself is missing): what the sample data still has no picture for.
    const std::set<std::string>& MissingSprites() const { return missingSprites_; }

protected:
    AssetItem* addAssetItem(const std::string& fileName, const engine::AssetPtr& obj) override;
    void destoryAsset(const engine::AssetPtr& obj) override;

private:
    AssetItemManager_IconObjectDictionary();
    std::vector<std::string> _dontRemoveByUseTimeFileNames;
    std::map<IconType, std::string> iconTypeNameDictionary;
    // The loaded template of each recorded set, to unload with it.
    std::map<engine::Asset*, engine::AssetPtr> setToTemplate_;
    std::set<std::string> missingSprites_;
};
