#pragma once
#include <string_view>

#include "engine/Component.h"

namespace engine {
class Animation;
class Text;
}  // namespace engine

// The victory, defeat or titan caption of a battle's end, with its white copy drawn over it.
class BattleEndTextUI : public engine::Copyable<BattleEndTextUI> {
public:
    static constexpr const char* TemplatePath = "Battle/BattleEndTextUI";
    static constexpr const char* kVictory = "UI_battle_report_effect_001";
    static constexpr const char* kDefeat = "UI_battle_report_effect_002";
    static constexpr const char* kTitan = "titan_battle_result_desc_001";

    engine::Animation* anim = nullptr;
    engine::Text* text = nullptr;
    engine::Text* textW = nullptr;

    void SetText(std::string_view keyId);
    void PlayAnim();

protected:
    void Awake() override;
};
