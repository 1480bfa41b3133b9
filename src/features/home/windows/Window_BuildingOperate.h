#pragma once
// The ring menu (1501) under a tapped building: its name and level, the buttons the operations
// logic chose laid out in a row, and the pressed button and the closing reported back.
#include <map>
#include <memory>
#include <vector>

#include "engine/Vector3.h"
#include "features/home/models/HomeWindowParams.h"
#include "ui/DialogWindow.h"

class Window_BuildingOperate : public DialogWindow {
public:
    using Param = Window_BuildingOperateParam;
    static constexpr int Id = 1501;
    static constexpr float buttonHeight = -160.0f;

    // The local positions of a row of `count` buttons, left to right; empty without a layout.
    static std::vector<engine::Vector2> ButtonPositions(std::size_t count);
    // Highest operation first.
    static bool SortSelectList(eBuildSelect a, eBuildSelect b) { return static_cast<int>(a) > static_cast<int>(b); }

    void SetData(std::vector<eBuildSelect> selectList, std::function<void(eBuildSelect)> clickAction,
                 std::function<void(std::shared_ptr<HomeBuildingData>)> closeAction, engine::RectTransform* target,
                 std::shared_ptr<HomeBuildingData> buildingData);
    void SetPointion();
    void OnClickBtn(engine::SceneObject* button);
    engine::SceneObject* Button(eBuildSelect kind) const;
    // The row as it was last laid out (sorted).
    const std::vector<eBuildSelect>& SelectList() const { return selectList_; }

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void SetButtonInfo(eBuildSelect kind);
    static void SetButtonTween(engine::SceneObject* button, int index);
    void OnUpdate();

    std::map<eBuildSelect, engine::SceneObject*> buttons;
    engine::Transform* container = nullptr;
    engine::Text* nameText = nullptr;
    engine::Image* FunctionSpeedUpIcon = nullptr;
    engine::Image* collectIconImage = nullptr;
    std::vector<eBuildSelect> selectList_;
    std::function<void(eBuildSelect)> clickAction;
    std::function<void(std::shared_ptr<HomeBuildingData>)> closeWindowAction;
    engine::RectTransform* target = nullptr;
    std::shared_ptr<HomeBuildingData> buildingData;
    engine::Delegate<void()> onUpdate{this, &Window_BuildingOperate::OnUpdate};
};
