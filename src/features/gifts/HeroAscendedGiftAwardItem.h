#pragma once
// A row of the scrolling reward list of 2505 and 2506: the reward's picture, its name from its
// table and "x count".
#include <cstdint>

#include "engine/Component.h"

class HeroAscendedGiftAwardItem : public engine::Copyable<HeroAscendedGiftAwardItem> {
public:
    // Makes the row known to the view templates, which carry it on the list's row template.
    static void Register();
    void SetData(std::int32_t type, std::int32_t id, std::int32_t num);
    void Show();
    void Hide();
    std::int32_t type = 0, itemId = 0, itemNum = 0;
};
