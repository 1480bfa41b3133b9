#pragma once
// The bag (1201): the owned troops and the owned items by page (troops, battle items, materials
// with two sub-pages, general with two sub-pages), each with its new-item badge. A page is chosen
// through its toggle; the sub-page chosen last is kept within a showing. From here the player
// opens a troop's card, an item's tip or its use, the team editor, the forge, the summon window
// or the shop.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Delegate.h"
#include "ui/DialogWindow.h"

class HongDian;
class ItemData;
class ScrollViewLoop;
class TroopData;
namespace engine {
class Toggle;
}

enum class BagPage : std::int32_t { Troops = 0, BattleItems = 1, Materials = 2, General = 3 };

class Window_BagScript : public DialogWindow {
public:
    struct Param {
        BagPage type = BagPage::Troops;
    };
    enum class MaterialsType : std::int32_t { Ascension = 0, Crafting = 1 };
    enum class GeneralType : std::int32_t { Utility = 0, Emblems = 1 };
    static constexpr int Id = 1201;
    static constexpr int kColumns = 3, kRows = 15;
    static constexpr int kBagButtonBadge = 201;

    ~Window_BagScript() override;
    bool IsFullScreen() override { return true; }
    bool isScreenfFit() override { return true; }

    void setPage(BagPage page);
    void closeUI();
    void showEditteam();
    void OnClickCraft();
    void onHandleClickGetMore();
    // The sub-page toggles, as the player taps them.
    void ShowSubPage(MaterialsType type);
    void ShowSubPage(GeneralType type);

    BagPage bagPage() const { return bagPage_; }
    MaterialsType materialsType() const { return materialsType_; }
    GeneralType generalType() const { return generalType_; }
    const std::vector<std::shared_ptr<ItemData>>& items() const { return itemDatas_; }
    const std::vector<std::shared_ptr<TroopData>>& troops() const { return troopDatas_; }

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    struct Toggles;
    engine::Toggle* toggle(int index) const;
    void initData();
    void setRedPoint();
    void onTroops(bool on);
    void onBattleItems(bool on);
    void onMaterials(bool on);
    void onGeneral(bool on);
    void onAscension(bool on);
    void onCrafting(bool on);
    void onUtility(bool on);
    void onEmblems(bool on);
    void pageFrame(float top, float bottom, bool materials, bool general, bool bottomBar, bool equip, bool craft);
    void takeItems(std::initializer_list<int> types);
    void initTroopList();
    void initItemList(BagPage page);
    void RecycleAll();
    void startList(int count);
    void UpdateTroopsItemForBag(int index, engine::SceneObject* row);
    void UpdateItemForBag(int index, engine::SceneObject* row);
    void refreshItem(const std::shared_ptr<ItemData>& item);
    void refreshTroop(const std::shared_ptr<TroopData>& troop);
    void RemoveItem(const std::shared_ptr<ItemData>& item);
    void rebuildShownPage();

    Param param_;
    bool hasParam_ = false;
    BagPage bagPage_ = BagPage::Troops;
    MaterialsType materialsType_ = MaterialsType::Ascension;
    GeneralType generalType_ = GeneralType::Utility;
    std::vector<std::shared_ptr<ItemData>> itemDatas_;
    std::vector<std::shared_ptr<TroopData>> troopDatas_;
    ScrollViewLoop* list_ = nullptr;
    std::vector<HongDian*> badges_;
    bool listening_ = false;
    engine::Delegate<void(const std::shared_ptr<TroopData>&)> onTroop_{this, &Window_BagScript::refreshTroop};
    engine::Delegate<void(const std::shared_ptr<ItemData>&)> onItem_{this, &Window_BagScript::refreshItem};
    engine::Delegate<void(const std::shared_ptr<ItemData>&)> onItemGone_{this, &Window_BagScript::RemoveItem};
};
