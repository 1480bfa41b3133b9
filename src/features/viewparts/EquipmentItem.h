#pragma once
// The list row of one equipment piece: icon on a star-coloured frame, stars, rank marks, level and,
// by where it is used, the "new" mark, the selection light, the wearer's team numbers and a cover
// that blocks the piece. It serves the hero list's equipment tab and the level-up window (the
// levelled piece and its materials). Rows come from one pool and go back to it.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Component.h"
#include "state/HeroWindowParams.h"

class EquipData;
namespace engine {
class SceneObject;
}

class EquipmentItem : public engine::Copyable<EquipmentItem> {
public:
    using Action = std::function<void(const std::shared_ptr<EquipData>&)>;
    static constexpr const char* TemplateName = "Window_Equip/EquipsItem";
    static constexpr int InfoWindowId = 1840, ConfirmDialogId = 1114;
    static constexpr std::int32_t NoLimit = 2147483647;

    // A parked row moved under the parent (at its origin), or a new one.
    static EquipmentItem* GetEquipItemByPool(engine::SceneObject* parent);
    // A new row under the parent, 18 units below its origin.
    static EquipmentItem* GetHeroItem(engine::SceneObject* parent);
    static void RecycleEquipmentItem(EquipmentItem* row);
    static std::size_t PooledCount();
    static engine::SceneObject* GetObj();

    void InitUI(std::shared_ptr<EquipData> data, OpenEquipItemType type, bool isShowTeam, std::int32_t limitStar,
                int position, Action action);
    std::int32_t ID() const { return equipID_; }
    const std::shared_ptr<EquipData>& equipData() const { return equipData_; }
    void SetItemBright(bool isShow);
    void OnHandleClickEdit(bool value);

    // The background button and the info button.
    void onHandleClick();
    void showInfo();
    bool covered() const;

private:
    engine::SceneObject* child(const char* path) const;
    void bind();
    void selectthis();
    void limitDialog() const;
    void runAction();

    std::shared_ptr<EquipData> equipData_;
    std::int32_t equipID_ = 0;
    OpenEquipItemType openEquipItemType_ = OpenEquipItemType::None;
    bool IsShowTeam_ = false;
    Action action_;
    bool bound_ = false;
};
