#pragma once
// One stat line of the troop level-up and result windows: the stat's icon, its value and the gain
// of the level-up beside it.
#include <string>

#include "engine/Component.h"

namespace engine {
class SceneObject;
}

class TroopBuffScript : public engine::Copyable<TroopBuffScript> {
public:
    static constexpr const char* TemplateName = "Window_Troop/TroopBuff";
    // The icons of the six stat columns, in column order.
    static const char* IconOf(int column);

    static TroopBuffScript* GetBuffItem(engine::SceneObject* parent);

    // `showGrey`: a stat without a gain still shows its "+0" in grey. `addToValue`: a stat with a
    // gain shows the value it will have. `percent`: the value carries "%".
    void InitBuff(const std::string& icon, int value, int gain, bool showGrey, bool addToValue, bool percent);
};
