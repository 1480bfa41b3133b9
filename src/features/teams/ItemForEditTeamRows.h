#pragma once
// The item picker's rows: an owned battle item of the list below (a tap puts it in the team, its
// info button shows its tip) and one of the four slot cards above (the item with its carried count,
// or an empty face; its button takes the item out).
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Component.h"

class ItemData;
namespace engine {
class SceneObject;
}

class ItemForEditTeamListItem_New : public engine::Copyable<ItemForEditTeamListItem_New> {
public:
    using Action = std::function<void(const std::shared_ptr<ItemData>&)>;
    static constexpr const char* TemplateName = "Window_EditTeam/ItemForEditTeamListItem_New";
    static constexpr std::int32_t GuideItemId = 601;
    static constexpr int GuideStep = 1020002;

    static ItemForEditTeamListItem_New* GetItemForBag(engine::SceneObject* parent);
    // `inTeam`: the count shown is what the team leaves of the item.
    void InitUI(std::shared_ptr<ItemData> item, bool inTeam, Action clickCallback);
    void OnClick();
    void OnClickTip();

    std::int32_t ID = 0;
    const std::shared_ptr<ItemData>& itemData() const { return itemData_; }

private:
    void bind();

    std::shared_ptr<ItemData> itemData_;
    Action clickCallback_;
    bool bound_ = false;
};

class ItemForEditTeamTop_New : public engine::Copyable<ItemForEditTeamTop_New> {
public:
    using Action = std::function<void(int position)>;
    static constexpr const char* TemplateName = "Window_EditTeam/ItemForEditTeamTop_New";

    static ItemForEditTeamTop_New* GetItemForEdit(engine::SceneObject* parent);
    void InitUI(std::shared_ptr<ItemData> item, int position, Action onClickDown);
    void downItem();

    const std::shared_ptr<ItemData>& itemData() const { return itemData_; }
    int position() const { return position_; }

private:
    std::shared_ptr<ItemData> itemData_;
    int position_ = 0;
    Action onClickDown_;
};
