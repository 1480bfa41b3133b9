#pragma once
// A node of the talent tree and the line that joins it to a node of the row above. A node knows
// its cell by tree, row and column; its look follows whether the hero learned the cell, its
// prerequisite, or the other side of its row.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Vector3.h"

class ConfTalentGrid;
class ConfTalent;
class TalentTreeLogic;
namespace engine {
class Image;
class Text;
}  // namespace engine

class TalentLineItem : public engine::Copyable<TalentLineItem> {
public:
    static constexpr const char* TemplateName = "Window_Talent/TalentLineItem";

    static TalentLineItem* GetItem(engine::SceneObject* parent);
    void Init();
    void SetData(engine::Vector3 localPos, int nodePos, int lastNode);
    void SetLineState(bool isActive, bool mutexIsActive, bool preIsActive);

    int angle = 0;
    std::string sprite;  // the talent set's picture the line shows
    engine::WeakRef<engine::Image> lineImage;
    engine::WeakRef<engine::SceneObject> lineBgGo;
};

class TalentItem : public engine::Copyable<TalentItem> {
public:
    static constexpr const char* TemplateName = "Window_Talent/TalentItem";
    static constexpr float SelectedScale = 1.1f;

    static TalentItem* GetHeroItem(engine::SceneObject* parent);
    void Init();
    void SetData(TalentTreeLogic* logic, int treeId, int row, int nodePos, int lastNodeCount);
    void ShowInfo();
    // After a refresh: the look again, the highlight on the newest learned cell, the lines' states.
    void RefreshShow(std::int32_t learnTalentId);
    void SetPos(float height);
    void SetLine(engine::SceneObject* lineContainer);
    void Select(bool isSelect);
    void HideEffect();
    void Dispose();
    void OnClick();

    // Tree id, row with at least two digits, column: tree 7, row 3, column 1 make 7031; 0 when the
    // digits name no cell.
    static std::int32_t GridId(int treeId, int row, int column);
    std::int32_t TalentGridId() const { return GridId(treeId, row, nodePos); }
    const std::shared_ptr<const ConfTalentGrid>& confTalentGrid() const { return grid_; }

    int treeId = 0, row = 0, nodePos = 0, lastNodeCount = 0;
    bool isActive = false, preIsActive = false, mutexIsActive = false;
    engine::WeakRef<TalentLineItem> lineItem1, lineItem2;

private:
    std::vector<int> learnedCells() const;
    bool requireLearned(int which) const;

    TalentTreeLogic* talentTreeLogic = nullptr;
    std::shared_ptr<const ConfTalentGrid> grid_;
    std::shared_ptr<const ConfTalent> confTalent;
    engine::WeakRef<engine::Image> buttonImage, iconImage;
    engine::WeakRef<engine::SceneObject> imageLight, eftGo;
    engine::WeakRef<engine::Text> addText;
    bool clickBound_ = false;
};
