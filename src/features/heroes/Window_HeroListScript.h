#pragma once
// The hero list (1202), the player's collection: the owned heroes in a recycling grid, the album of
// every hero grouped by star, and the owned equipment in a recycling grid. A hero tap opens the
// hero's info or, while the list serves as a picker, the level-up, talent or equipment flow.
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "state/HeroWindowParams.h"
#include "features/viewparts/EquipmentItem.h"
#include "features/viewparts/HeroItem_New.h"
#include "ui/CommonUtil.h"
#include "ui/DialogWindow.h"
#include "ui/NotificationManager.h"

class HeroData;
class EquipData;
class HeroAlbumItem;
class HeroItem_New;
class EquipmentItem;
class ScrollViewLoop;
class UTweenPosition;
class HongDian;

class Window_HeroListScript : public DialogWindow, public HeroListClassValues {
public:
    using Param = WindowParams::HeroList;
    // A window taken down without closing (a new engine run) must not stay on the stores' updates.
    ~Window_HeroListScript() override { listen(false); }
    enum class ToggleEnumType : int { None = 0, Hero = 1, HandBook = 2, Equipment = 3 };

    static constexpr int Id = 1202, HeroInfoId = 1204, LevelUpId = 1205, TalentId = 2801, EquipInfoId = 1840,
                         EditTeamId = 1209;
    static constexpr int kHeroBadge = 301, kAlbumBadge = 302, kEquipBadge = 303;
    static constexpr int kGuideFirstCell = 1060006, kGuideHeroStep = 150003;
    // Both grids keep at most this many cells, whatever the collection's size.
    static constexpr int kCells = 30;

    bool IsFullScreen() override { return true; }
    bool isScreenfFit() override { return true; }

    // State the tests and the tour read.
    const std::vector<std::shared_ptr<HeroData>>& heroDatas() const { return heroDatas_; }
    const std::vector<std::shared_ptr<EquipData>>& equipDatas() const { return equipDatas_; }
    const std::vector<HeroAlbumItem*>& heroAlbumItems() const { return heroAlbumItems_; }
    OnClickHeroType clickHeroType() const { return clickHeroType_; }
    ToggleEnumType toggleEnumType() const { return toggleEnumType_; }
    HeroListSortType heroListSortType() const { return heroListSortType_; }
    std::size_t heroRows() const { return heroPool_.size(); }

    // The tabs as the toggles turn them on.
    void ShowHeroList(bool on);
    void ShowAlbum(bool on);
    void ShowEquipment(bool on);
    void SelectTab(ToggleEnumType tab);

    void sortPower();
    void sortElement();
    void sortName();
    void sortList();
    void closeSort();
    void startLevelUp();
    void StartConsume();
    void startCancelUp();
    void showEditTeam();
    void closeUI();
    void ClickHero(const std::shared_ptr<HeroData>& hero);
    void ClickEquip(const std::shared_ptr<EquipData>& piece);

    void refreshHeroListUI(const std::shared_ptr<HeroData>& hero);
    void refreshEquipListUI(const std::shared_ptr<EquipData>& piece);
    void RefreshEquipList();

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void InitAlbum();
    void CreateAlbum(std::vector<std::shared_ptr<const class ConfHero>> group, engine::SceneObject* parent);
    void UpdateHeroAlbum();
    void SortHeroList();
    void sortGuide();
    void sortByPower();
    void sortByElement();
    void sortByName();
    void DefaultSort();
    // A sort button: the hero part while the hero tab is current, the equipment part while the
    // album or equipment tab is.
    void sortButton(HeroListSortType type);
    bool heroPartRuns() const;
    bool equipPartRuns() const;
    void initHeroList();
    void InitEquipList();
    void UpdateHeroItemInfo(int index, engine::SceneObject* row);
    void UpdateEquipItemInfo(int index, engine::SceneObject* cell);
    void setBottonState();
    void setNums();
    void slideToCancel();
    void rect_BottomDown();
    void rect_CancelDown();
    void clearRedPoint();
    void RecycleHeros();
    void listen(bool on);
    bool guideRuns() const;

    Param param_;
    bool onData_ = false;
    std::vector<std::shared_ptr<HeroData>> heroDatas_;
    std::vector<std::shared_ptr<EquipData>> equipDatas_;
    std::vector<HeroAlbumItem*> heroAlbumItems_;
    HeroListSortType heroListSortType_ = HeroListSortType::Power;
    OnClickHeroType clickHeroType_ = OnClickHeroType::ShowInfo;
    ToggleEnumType toggleEnumType_ = ToggleEnumType::None;
    std::vector<engine::WeakRef<HeroItem_New>> heroPool_;
    std::vector<engine::WeakRef<EquipmentItem>> equipItemPool_;

    ScrollViewLoop* heroGrid_ = nullptr;
    ScrollViewLoop* equipGrid_ = nullptr;
    UTweenPosition* bottomTween_ = nullptr;
    UTweenPosition* cancelTween_ = nullptr;
    HongDian* equipBadge_ = nullptr;

    engine::Delegate<void(const std::shared_ptr<HeroData>&)> onHeroUpdate_{this, &Window_HeroListScript::refreshHeroListUI};
    engine::Delegate<void(const std::shared_ptr<EquipData>&)> onEquipUpdate_{this, &Window_HeroListScript::refreshEquipListUI};
    MsgCallbackForVoid onEquipHeroUp_{this, &Window_HeroListScript::RefreshEquipList};
    engine::Delegate<void()> onBottomDown_{this, &Window_HeroListScript::rect_BottomDown};
    engine::Delegate<void()> onCancelDown_{this, &Window_HeroListScript::rect_CancelDown};
};
