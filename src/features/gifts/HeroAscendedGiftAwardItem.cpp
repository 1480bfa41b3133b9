/*
 * Fills one row of a reward list. SetData keeps the reward's type, id and count, writes the count,
 * then looks up a name key in the table the type selects and puts the translated name and the
 * picture cell in place. Show and Hide only switch the row's object and leave the stored reward
 * alone.
 */
#include "features/gifts/HeroAscendedGiftAwardItem.h"

#include <string>

#include "config/tables/ConfGameResource.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfTroops.h"
#include "features/viewparts/ViewElements.h"
#include "features/viewparts/AwardItemScript1.h"
#include "features/viewparts/RewardView.h"
#include "ui/DialogWindow.h"

namespace {

// The name key of the reward's table row; empty for another type or a missing row.
std::string NameKey(std::int32_t type, std::int32_t id) {
    // Ids are looked up per type, so the same id under types 2 and 3 reads two different tables.
    switch (type) {
        case 1: if (const auto row = ConfGameResource::Get(id)) return std::string(row->name); break;
        case 2: if (const auto row = ConfItem::Get(id)) return std::string(row->name); break;
        case 3: if (const auto row = ConfHero::Get(id)) return std::string(row->name); break;
        case 4: if (const auto row = ConfTroops::Get(id)) return std::string(row->name); break;
        default: break;
    }
    return {};
}

}  // namespace

void HeroAscendedGiftAwardItem::Register() {
    reward_view::RegisterComponent<HeroAscendedGiftAwardItem>("HeroAscendedGiftAwardItem");
}

void HeroAscendedGiftAwardItem::Show() { gameObject().SetActive(true); }
void HeroAscendedGiftAwardItem::Hide() { gameObject().SetActive(false); }

void HeroAscendedGiftAwardItem::SetData(std::int32_t rewardType, std::int32_t id, std::int32_t num) {
    type = rewardType, itemId = id, itemNum = num;
    DialogWindow::SetText(hero_view::Find<engine::Text>(&gameObject(), "Text_Num"), "<color=#BBD7EE>x</color> " + std::to_string(num));
    // A type outside 1 to 4, or an id with no row, gives an empty key, and the name text then
    // stays as it was.
    if (const std::string key = NameKey(type, id); !key.empty())
        DialogWindow::SetText(hero_view::Find<engine::Text>(&gameObject(), "Text_Name"), DialogWindow::Text(key));
    if (auto* cell = gameObject().GetComponentInChildren<AwardItemScript1>(true)) cell->SetData(type, id, 0, 0, 1.0f, 1);
}
