#pragma once
// The hero break-up (2803): one slot per class item with the owned count and what the picks add,
// the food and iron the picks cost against what the player has, and every hero to pick from, the
// ones that may be broken up first. Disenchant asks the alliance-war confirm, then sends the
// break-up, or offers what is short for gems and sends the exchange instead.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Delegate.h"
#include "ui/CommonUtil.h"
#include "ui/DialogWindow.h"
#include "ui/NotificationManager.h"

class ConfItem;
class HeroData;
class HeroItem_New;
class ScrollViewLoop;

// One class item's slot: its icon, the owned count and the count the picks add.
class HeroBreakUpItem : public engine::Copyable<HeroBreakUpItem> {
public:
    static constexpr const char* TemplateName = "Window_Talent/HeroBreakUpItem";
    static HeroBreakUpItem* GetItem(engine::SceneObject* parent);

    void SetData(std::shared_ptr<const ::ConfItem> item);
    void ShowInfo();
    void ChangeItemNum(std::int64_t num);
    void OnClick();
    std::int64_t addNum() const { return addNum_; }

private:
    std::shared_ptr<const ::ConfItem> confItem_;
    std::int32_t itemNum_ = 0;
    std::int64_t addNum_ = 0;
};

class Window_HeroBreakUp : public DialogWindow {
public:
    static constexpr int Id = 2803;
    static constexpr int kColumns = 5, kCells = 20;
    static constexpr const char* CostWhite = "<color=#A1CAEC>X</color> {0}";
    static constexpr const char* CostGreen = "<color=#A1CAEC>X</color> <color=#ADFF31>{0}</color>";
    static constexpr const char* CostRed = "<color=#A1CAEC>X</color> <color=#F65356>{0}</color>";

    ~Window_HeroBreakUp() override;
    bool IsFullScreen() override { return true; }
    bool isScreenfFit() override { return true; }

    // A hero row changed the picks.
    void ClickHero(const std::shared_ptr<HeroData>& hero);
    void ClickDisenchant();
    void sortByPower();
    void sortByElement();
    void sortByName();
    void closeUI();

    const std::vector<std::shared_ptr<HeroData>>& heroes() const { return heroDataList_; }
    HeroBreakUpItem* slot(std::int32_t itemSn) const;
    std::int64_t costFood() const { return costFood_; }
    std::int64_t costIron() const { return costIron_; }

protected:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;
    void OnBack() override { closeUI(); }

private:
    void SetItemInfo();
    void SetHeroInfo();
    void sortAndFill(HeroListSortType type);
    void initHeroList();
    void UpdateHeroItemInfo(int index, engine::SceneObject* row);
    void refreshPicks();
    void RefreshTokenUI();
    void SetDisenchantBtnState();
    void SendDisenchant();
    void RefreshShow();
    void refreshUI(const std::shared_ptr<HeroData>& hero);
    void onHandleTips(bool food);

    std::map<std::int32_t, HeroBreakUpItem*> itemDict_;
    std::vector<std::shared_ptr<HeroData>> heroDataList_;
    HeroListSortType heroListSortType_ = HeroListSortType::Power;
    std::int64_t costFood_ = 0, costIron_ = 0;
    bool openView_ = false;
    bool checkInAllianceWarDefTeam_ = false;
    ScrollViewLoop* grid_ = nullptr;
    engine::Delegate<void(const std::shared_ptr<HeroData>&)> onHeroUpdate_{this, &Window_HeroBreakUp::refreshUI};
    MsgCallbackForVoid onToken_{this, &Window_HeroBreakUp::RefreshTokenUI};
    MsgCallbackForVoid onRefresh_{this, &Window_HeroBreakUp::RefreshShow};
};
