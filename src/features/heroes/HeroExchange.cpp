/*
 * Shows the one-button shortage notice and turns missing food and iron into a single gem price.
 */
#include "features/heroes/HeroExchange.h"

#include <any>

#include "config/rules/RuleMath.h"
#include "state/PlayerModel.h"
#include "ui/LanguageManager.h"
#include "ui/UITwoManager.h"
#include "ui/Window_TwiceNotarizeScript.h"

void HeroExchange::ShowItemsShort() {
    constexpr int kConfirmDialog = 1114;
    LanguageManager& lang = LanguageManager::Instance();
    Window_TwiceNotarizeScript::Param dialog;
    dialog.TitleID = lang.GetLanguageText("insufficient_resources_title_001");
    dialog.InfoID = lang.GetLanguageText("insufficient_resources_desc_001");
    dialog.OKID = "UI_Window_HeroLevelUpResult_04";
    dialog.OpenType = OpenTwiceNotarizeType::OneOK;
    UITwoManager::ShowWindow(kConfirmDialog, std::any(std::move(dialog)));
}

std::int32_t HeroExchange::ShortfallGems(std::int64_t food, std::int64_t foodCost, std::int64_t iron, std::int64_t ironCost) {
    const PlayerModel& player = PlayerModel::Instance();
    std::int64_t gems = 0;
    // Just the missing part is priced: 300 food against a cost of 500 asks the food table about
    // 200, and a stock equal to the cost adds nothing.
    if (food < foodCost) gems += PlayerModel::GetLackTokForGem(foodCost - food, player.TableFood);
    if (iron < ironCost) gems += PlayerModel::GetLackTokForGem(ironCost - iron, player.TableIron);
    // The sum is kept in 64 bits and narrowed once, after both prices are in.
    return Clamp32(gems);
}
