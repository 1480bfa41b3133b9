#pragma once
// The talent window's tree: one node a cell of the hero's talent tree, rows of one to three nodes
// (centre, left, right) going down the scroll content, each joined by lines to the row above.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Object.h"

namespace engine {
class SceneObject;
class RectTransform;
}  // namespace engine
class HeroData;
class TalentItem;
class TalentTreeData;

class TalentTreeLogic {
public:
    static constexpr float FirstRowY = 150, SameCountStep = 460, OtherCountStep = 280, BottomMargin = 200;

    explicit TalentTreeLogic(engine::SceneObject* content);

    void OnOpen(const std::shared_ptr<HeroData>& hero);
    void RefreshShow(const std::shared_ptr<HeroData>& hero);
    void HideEffect();
    void OnClose();
    void SelectTalentItem(std::int32_t gridId, bool isSelect);
    bool IsActiveTalent(std::int32_t gridId) const;
    // The cells the shown hero learned; none without a hero.
    std::vector<int> learnedCells() const;

    // The hero shown, read by the talent tips.
    const std::shared_ptr<HeroData>& heroData() const { return hero_; }
    std::vector<TalentItem*> talentItems() const;

private:
    void SetTreeNode();

    engine::WeakRef<engine::RectTransform> containerTf;
    engine::WeakRef<engine::SceneObject> itemContainerGo, lineContainerGo;
    const TalentTreeData* treeData = nullptr;
    std::vector<engine::WeakRef<TalentItem>> talentItemList;
    std::shared_ptr<HeroData> hero_;
};
