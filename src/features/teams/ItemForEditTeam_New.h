#pragma once
// One of the four battle item slots under the team editor's page: the item's icon, stars and the
// count the team carries, or an empty face; a tap opens the item picker for the slot.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Component.h"

class ItemData;
namespace engine {
class SceneObject;
}

class ItemForEditTeam_New : public engine::Copyable<ItemForEditTeam_New> {
public:
    using Action = std::function<void(std::int32_t index, const std::shared_ptr<ItemData>& item)>;
    static constexpr const char* TemplateName = "Window_EditTeam/ItemForEditTeam_New";

    static ItemForEditTeam_New* GetItemForEdit(engine::SceneObject* parent);
    void InitUI(std::int32_t index, std::shared_ptr<ItemData> item, Action onClick);
    void OnClick();

    std::int32_t index() const { return index_; }
    const std::shared_ptr<ItemData>& item() const { return item_; }

private:
    std::int32_t index_ = 0;
    std::shared_ptr<ItemData> item_;
    Action onClick_;
    bool bound_ = false;
};
