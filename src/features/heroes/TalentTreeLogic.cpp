/*
 * Builds the node tree for one hero and keeps it in step with what the hero has learned. Opening
 * looks up the tree through the hero's class relation and creates nodes row by row, giving each a
 * pointer back to this object. A refresh replaces the hero and passes the newest learned cell to
 * the nodes, and closing destroys them. Nodes are held weakly, so callers go through a list of
 * those still alive.
 */
#include "features/heroes/TalentTreeLogic.h"

#include <algorithm>

#include "config/tables/ConfTalentClassRelation.h"
#include "config/tables/ConfTalentGrid.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "features/viewparts/ViewElements.h"
#include "features/heroes/TalentItem.h"
#include "state/HeroData.h"
#include "state/TalentModel.h"

TalentTreeLogic::TalentTreeLogic(engine::SceneObject* content) {
    if (!content) return;
    containerTf = content->GetComponent<engine::RectTransform>();
    itemContainerGo = hero_view::Find(content, "ItemContainer");
    lineContainerGo = hero_view::Find(content, "LineContainer");
    // Rows go down from the content's top: both containers stand at it, whatever its height.
    for (engine::SceneObject* container : {itemContainerGo.get(), lineContainerGo.get()})
        if (auto* rect = container ? container->GetComponent<engine::RectTransform>() : nullptr) rect->SetAnchoredPosition({0, 0});
}

// Returns a snapshot without the destroyed nodes, so a loop over it does not depend on the member
// list.
std::vector<TalentItem*> TalentTreeLogic::talentItems() const {
    std::vector<TalentItem*> items;
    for (const auto& item : talentItemList)
        if (TalentItem* i = item.get()) items.push_back(i);
    return items;
}

std::vector<int> TalentTreeLogic::learnedCells() const {
    if (!hero_) return {};
    const auto& learnt = hero_->Dhero.talents();
    return {learnt.begin(), learnt.end()};
}

bool TalentTreeLogic::IsActiveTalent(std::int32_t gridId) const { return ConfTalentGrid::IsLearned(gridId, learnedCells()); }

// Nodes are appended and none are removed here, so OnClose has to run between two openings. A hero
// without a class relation gets no nodes.
void TalentTreeLogic::OnOpen(const std::shared_ptr<::HeroData>& hero) {
    hero_ = hero;
    treeData = nullptr;
    if (hero_ && hero_->ConfTalentClassRelation)
        treeData = TalentModel::Instance().GetTreeData(hero_->ConfTalentClassRelation->talentGridId);
    // Puts the content back to its starting height, so a scroll left from the last tree does not
    // carry over.
    if (engine::RectTransform* rect = containerTf.get()) {
        engine::Vector3 p = rect->localPosition();
        rect->SetLocalPosition({p.x, 0, p.z});
    }
    if (treeData) SetTreeNode();
}

// Rows count from 1 and the first missing one ends the tree, so a gap would cut off what follows.
// Rows of 1, 3 and 3 nodes stand at 150, 430 and 890: the step is 280 where the count changes and
// 460 where it stays. The content is then 890 + 200 = 1090 high.
void TalentTreeLogic::SetTreeNode() {
    float height = FirstRowY;
    const std::vector<std::int32_t>* previous = nullptr;
    for (int row = 1;; ++row) {
        const std::vector<std::int32_t>* columns = treeData->GetTreeRowNodeList(row);
        if (!columns) break;
        if (previous) height += previous->size() == columns->size() ? SameCountStep : OtherCountStep;
        const int lastCount = previous ? static_cast<int>(previous->size()) : 0;
        for (std::int32_t column : *columns) {
            TalentItem* item = TalentItem::GetHeroItem(itemContainerGo.get());
            if (!item) continue;
            talentItemList.emplace_back(item);
            item->SetData(this, treeData->treeId, row, column, lastCount);
            item->SetPos(height);
            item->SetLine(lineContainerGo.get());
        }
        previous = columns;
    }
    // A tree without a first row draws nothing and takes no room.
    if (engine::RectTransform* rect = containerTf.get()) rect->SetSizeDelta({0, previous ? height + BottomMargin : 0});
}

// The hero is replaced before the nodes refresh, so learnedCells already answers for the new one.
// The highest id counts as the newest: ids grow with the row, so 7031 wins over 7021. Without
// talents it stays 0.
void TalentTreeLogic::RefreshShow(const std::shared_ptr<::HeroData>& hero) {
    hero_ = hero;
    std::int32_t learnTalentId = 0;
    if (hero_)
        for (std::int32_t id : hero_->Dhero.talents()) learnTalentId = std::max(learnTalentId, id);
    for (TalentItem* item : talentItems()) item->RefreshShow(learnTalentId);
}

void TalentTreeLogic::HideEffect() {
    for (TalentItem* item : talentItems()) item->HideEffect();
}

// Stops at the first match; an id with no live node, as after OnClose, changes nothing.
void TalentTreeLogic::SelectTalentItem(std::int32_t gridId, bool isSelect) {
    for (TalentItem* item : talentItems())
        if (item->confTalentGrid() && item->confTalentGrid()->sn == gridId) {
            item->Select(isSelect);
            return;
        }
}

void TalentTreeLogic::OnClose() {
    hero_.reset();
    treeData = nullptr;
    for (TalentItem* item : talentItems()) {
        // Dispose has to come first, while the node still exists; the list then holds only dead
        // references and is emptied.
        item->Dispose();
        engine::Object::DestroyImmediate(&item->gameObject());
    }
    talentItemList.clear();
}
