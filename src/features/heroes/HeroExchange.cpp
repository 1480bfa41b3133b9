#include "features/heroes/HeroExchange.h"

#include <any>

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
