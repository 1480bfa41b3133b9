/*
 * Fills the red two-button confirmation window with translated texts and the caller's action, then
 * opens it.
 */
#include "features/viewparts/LevelUpConfirm.h"

#include <any>
#include <utility>

#include "ui/LanguageManager.h"
#include "ui/UITwoManager.h"
#include "ui/Window_TwiceNotarize2Script.h"

namespace {
constexpr int kRedConfirm = 1127;
}

void AskBeforeConsuming(std::string_view titleKey, std::string_view infoKey, DialogAction onYes) {
    LanguageManager& lang = LanguageManager::Instance();
    Window_RedTwiceNotarizeScript::Param confirm;
    confirm.TitleID = lang.GetLanguageText(titleKey);
    confirm.InfoID = lang.GetLanguageText(infoKey);
    confirm.YesID = lang.GetLanguageText("block_player_panel_btn_002");
    confirm.NoID = lang.GetLanguageText("block_player_panel_btn_001");
    confirm.YesAc = std::move(onYes);
    // std::any gives its content back only as the stored type, so the window has to read exactly
    // this Param.
    UITwoManager::ShowWindow(kRedConfirm, std::any(std::move(confirm)));
}
