#pragma once
// The tip beside a picked equipment slot of the hero info window: details of the piece, and wear
// (picked in the bag) or take off (picked among the worn pieces). Which of the two the second
// button does follows its label, which the tip manager writes as the tip opens.
#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "ui/TipManager.h"

class HeroEquipItemTips : public engine::Copyable<HeroEquipItemTips> {
public:
    static constexpr int HeroInfoId = 1204;

    void OnOpen(const tip_args::HeroEquipItem& args);
    void EquipHeroUp();
    void EquipHeroDown();
    // After the tip manager hid the tip: the hero info panel forgets its slot selection.
    static void OnClose();

    std::int64_t heroid = 0, equipid = 0;
    std::string buttonTextUnLoad;

private:
    std::any equipData;
    std::function<void(const std::any&)> action;
    bool bound_ = false;
};
