#pragma once
// One stat row of the equipment level-up result: the stat's icon, its base value after the
// level-up with the gain, and its affix value after with the gain. Grown rows are green; rows that
// did not grow are white, with their gains hidden or in gray.
#include <string>

#include "engine/Component.h"
#include "state/WindowParams.h"

namespace engine {
class SceneObject;
}

class EquipBuffScript : public engine::Copyable<EquipBuffScript> {
public:
    static constexpr const char* TemplateName = "Window_Equip/EquipBuff";

    static EquipBuffScript* GetBuffItem(engine::SceneObject* parent);

    void InitBuff(const std::string& iconName, int buffNum, int addNum, bool isShowGray, bool isAdd, bool percent,
                  const WindowParams::LevelUpResult& param, int oldbuffNum, int baseValue, int affixValue);
};
