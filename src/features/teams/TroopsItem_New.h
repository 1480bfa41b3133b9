#pragma once
// The card of one troop: picture, element frame, class, level, stars, the normal teams it serves
// in, a blocked overlay with its reason and a selection light. The caller says where the card
// stands; that decides the light, the reasons and the click.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "features/teams/EditTeamModes.h"

class ScrollViewLoop;
class TroopData;
namespace engine {
class SceneObject;
}

class TroopsItem_New : public engine::Copyable<TroopsItem_New> {
public:
    using Action = std::function<void(const std::shared_ptr<TroopData>&)>;
    static constexpr const char* TemplateName = "Window_EditTeam/TroopsItem_New";
    static constexpr std::int32_t NoLimit = 2147483647;

    static TroopsItem_New* GetTroopsItem(engine::SceneObject* parent, const std::string& path);
    // A recycling grid of `count` troop cards in lines of `columns`: at most `cells` cards are made
    // (existing ones are reused), filled by `update` and started at `startIndex` (the first entry
    // unless told), at the top when asked. A line wider than the grid's view is drawn smaller to fit it.
    static void FillGrid(ScrollViewLoop* grid, int count, int columns, int cells, float spacing,
                         std::function<void(int index, engine::SceneObject* row)> update, int startIndex = 0,
                         bool startTop = false, float cellWidth = 218);
    // Each card of the grid that shows the troop.
    static void EachShowing(ScrollViewLoop* grid, std::int32_t troopId, const std::function<void(TroopsItem_New&)>& visit);

    void InitUI(std::shared_ptr<TroopData> data, OpenTroopItemType type, bool isShowTeam, std::int32_t limitStar,
                std::int32_t position, Action action);
    void SetItemBright(bool on);
    // The picker's current choice: a tap on it has nothing to change, so the card takes none.
    void SetChosen(bool chosen);
    // The card's click; refused while the blocked overlay covers the card.
    void onHandleClick();
    bool IsBlocked() const;
    std::int32_t troopID() const { return troopID_; }
    const std::shared_ptr<TroopData>& troopData() const { return troopData_; }

private:
    void bind();
    engine::SceneObject* child(const char* path) const;
    void block(const char* key);

    OpenTroopItemType openTroopItemType_ = OpenTroopItemType::None;
    std::int32_t troopID_ = 0;
    std::shared_ptr<TroopData> troopData_;
    bool isShowTeam_ = false;
    Action action_;
    bool bound_ = false;
};
