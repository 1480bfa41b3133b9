#pragma once
// The shared equipment cell of the bag grids: icon, frame by star, level, star marks and, in the
// bag list, the "new" mark; an empty cell without a piece. Cells come from one pool.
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
    static constexpr const char* TemplateName = "Window_Hero/EquipmentItem";

    static EquipmentItem* GetEquipItemByPool(engine::SceneObject* parent);
    static void Recycle(EquipmentItem* cell);

    void InitUI(std::shared_ptr<EquipData> piece, OpenEquipItemType openType, bool showTeam, std::int32_t starLimit,
                int position, Action tapAction);
    std::int32_t ID() const;
    const std::shared_ptr<EquipData>& equipData() const { return piece_; }
    void OnTap();

private:
    std::shared_ptr<EquipData> piece_;
    Action tapAction_;
    bool clickBound_ = false;
};
