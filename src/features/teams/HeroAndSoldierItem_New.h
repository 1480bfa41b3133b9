/*
 * A row starts out empty, takes its content from initUI, which may run again on the same row, and
 * reports clicks through the callbacks given there. It shares ownership of the hero and troop
 * data, but only points at the card and cell views beneath its own holders.
 */
#pragma once
// One of the five slots of a team: the hero card, its team cost, the troop it carries with the
// troop's name and buff values. Clicks come back to the window by slot position.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Component.h"
#include "features/teams/EditTeamModes.h"

class HeroData;
class TroopData;
class HeroItem_New;
class TroopsItem_New;
namespace engine {
class SceneObject;
}

class HeroAndSoldierItem_New : public engine::Copyable<HeroAndSoldierItem_New> {
public:
    using SlotAction = std::function<void(std::int32_t position)>;
    static constexpr const char* TemplateName = "Window_EditTeam/HeroAndSoldierItem_New";

    static HeroAndSoldierItem_New* CreateItem(engine::SceneObject* parent);

    void initUI(std::shared_ptr<HeroData> heroData, std::shared_ptr<TroopData> troopData, SlotAction onClickHero,
                SlotAction onClickTroop, ShowHeroAndSoldierType type, std::int32_t position, std::function<void()> updateTeam);

    void OperateHero(const std::shared_ptr<HeroData>& hero);
    void OperaterEquip(const std::shared_ptr<HeroData>& hero);
    void onHandleClickTroop(const std::shared_ptr<TroopData>& troop);
    void OnClickNoData();

    std::int32_t position() const { return position_; }
    const std::shared_ptr<HeroData>& heroData() const { return heroData_; }
    const std::shared_ptr<TroopData>& troopData() const { return troopData_; }
    HeroItem_New* heroItem() const { return heroItem_; }
    TroopsItem_New* troopsItem() const { return troopsItem_; }

private:
    void bind();
    engine::SceneObject* child(const char* path) const;
    void fillHero();
    void fillTroop();

    // A null heroData_ makes the slot empty; troopData_ may be null by itself, for a hero without
    // a troop.
    std::shared_ptr<HeroData> heroData_;
    std::shared_ptr<TroopData> troopData_;
    SlotAction onClickHero_, onClickTroop_;
    std::function<void()> updateTeam_;
    // The slot pickers number their rows from 1 to 5; 0 is the value before the first initUI.
    std::int32_t position_ = 0;
    // Both views are found or made by the first fill that needs them and stay null until then.
    HeroItem_New* heroItem_ = nullptr;
    TroopsItem_New* troopsItem_ = nullptr;
    bool bound_ = false;
};
