#include "features/heroes/HeroExchange.h"

#include <any>

#include "net/Net.h"
#include "protocol/schema/resource.pb.h"
#include "ui/LanguageManager.h"
#include "ui/UITwoManager.h"
#include "ui/Window_TwiceNotarizeScript.h"

void HeroExchange::Send(std::int32_t funcType, const std::vector<std::int64_t>& params) {
    msg::CSExchangeFunc request;
    request.set_functype(funcType);
    for (std::int64_t p : params) request.add_params(p);
    Functions::Net::Send(request, true);
}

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
