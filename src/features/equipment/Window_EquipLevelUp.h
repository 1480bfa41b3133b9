#pragma once
// The equipment level-up (1841): the piece to raise, its level and experience, the player's iron,
// a grid of every other piece as material, and the preview of what the chosen pieces give: the
// levels and experience, the six stats and affix values at the level reached with the gains of
// the piece's own class, and the iron they cost. The level-up asks the three-star and alliance-war
// confirms in turn, then sends the level-up, or offers the missing iron for gems.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Delegate.h"
#include "features/equipment/EquipPreview.h"
#include "state/HeroWindowParams.h"
#include "ui/CommonUtil.h"
#include "ui/DialogWindow.h"

class EquipmentItem;
class HeroData;
class ScrollViewLoop;
class SliderJinduScript;

class Window_EquipLevelUp : public DialogWindow {
public:
    struct Param {
        std::shared_ptr<::EquipData> EquipData;
        std::shared_ptr<::HeroData> heroData;
        OpenEquipItemType OpenEquipType = OpenEquipItemType::FromEquipLevelUp;
        ::IsFromWhere isFromWhere = ::IsFromWhere::None;
    };
    static constexpr int Id = 1841;
    static constexpr int canEatNums = 10;
    static constexpr int kColumns = 4, kCells = 28;
    static constexpr std::int32_t ExchangeFuncType = 15;

    // Shared with the rows, the upgrade reply and the result window (one for the whole program).
    static std::vector<std::shared_ptr<::EquipData>> ReturnEquipDatas;
    static bool IsMax;
    static std::shared_ptr<::EquipData> oldEquipData;

    // Orders the candidates by the saved hero list order: team rank first, ties in model order.
    static void SortCandidates(std::vector<std::shared_ptr<::EquipData>>& pieces, HeroListSortType order);

    ~Window_EquipLevelUp() override;

    void ClickEquipItem(const std::shared_ptr<::EquipData>& piece);
    void OnClickHeroUpgrade();
    void closeUI();

    const std::shared_ptr<::EquipData>& target() const { return param_.EquipData; }
    const std::vector<std::shared_ptr<::EquipData>>& candidates() const { return equipDatasNoMy_; }
    const equip_preview::LevelUp& preview() const { return preview_; }
    ::IsFromWhere isFromWhere() const { return isFromWhere_; }

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnBack() override;

private:
    void setData();
    void initEquipList();
    void UpdateEquipItemInfo(int index, engine::SceneObject* row);
    void initUI();
    void setEquipInfo();
    void setProperty();
    void showValues(const equip_preview::Values& values, bool withAffix);
    void sendHeroUpgrade();
    void heroUpgrade();
    void cSExchangeEquipUpdateFunc();
    void redConfirm(const char* infoKey);
    void refreshUI(const std::shared_ptr<::EquipData>& piece);
    void onEquipRemoved(const std::shared_ptr<::EquipData>& piece);
    void follow(bool on);
    void onRefused();

    Param param_;
    std::vector<std::shared_ptr<::EquipData>> equipDatasNoMy_;
    std::int64_t haveTok_ = 0;
    std::int32_t levelUpNum_ = 0;
    equip_preview::LevelUp preview_;
    bool checkHaveThree_ = false, checkInAllianceWarDefTeam_ = false;
    bool isFirst_ = true, isFirstOpen_ = false, following_ = false;
    std::shared_ptr<::HeroData> heroData_;
    ::IsFromWhere isFromWhere_ = ::IsFromWhere::None;
    std::vector<engine::WeakRef<EquipmentItem>> equipmentPool_;
    ScrollViewLoop* grid_ = nullptr;
    SliderJinduScript* slider_ = nullptr;
    engine::Delegate<void(const std::shared_ptr<::EquipData>&)> onEquipUpdate_{this, &Window_EquipLevelUp::refreshUI};
    engine::Delegate<void(const std::shared_ptr<::EquipData>&)> onEquipRemoved_{this, &Window_EquipLevelUp::onEquipRemoved};
    engine::Delegate<void()> onRefused_{this, &Window_EquipLevelUp::onRefused};
};
