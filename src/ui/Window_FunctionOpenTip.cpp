/*
 * Drives two dialogs: a tip with an optional follow-up action, and a window that spends one energy
 * item. Each binds its parts in OnInit and reads its parameters in OnData. The energy window fills
 * its view in OnOpen from what OnData stored, so OnData has to come first. Its use step sends the
 * request to the server and closes without waiting for the answer.
 */
#include "ui/Window_FunctionOpenTip.h"

#include <memory>

#include "config/tables/ConfItem.h"
#include "protocol/schema/item.pb.h"
#include "ui/JumpManager.h"
#include "ui/LanguageManager.h"
#include "ui/ShellConstants.h"
#include "ui/UITwoManager.h"
#include "ui/ScaleBackEffect.h"

void Window_FunctionOpenTip::ShowOutpostLock(const std::string& titleKey, const std::string& infoKey) {
    // Captures nothing, so one shared instance can serve every call and be copied into each Param.
    static const DialogAction goToGrid = [] { JumpManager::Instance().Jump(eJumpType::HomeGrid, {std::any(1002), std::any(false)}); };
    Param tip;
    tip.TitleID = titleKey;
    tip.InfoID = infoKey;
    tip.BtnID = "insufficient_gems_panel_btn_001";
    tip.IconType = ::IconType::MainUI;
    tip.Icon = "Ui_main_face_btn_raid";
    tip.action = goToGrid;
    UITwoManager::ShowWindow(WindowType::Window_FunctionOpenTip, std::any(tip), nullptr, -1, AlignType::None);
}

void Window_FunctionOpenTip::OnInit() {
    Text_Title = Bind<engine::Text>("Image_Bg/Text_Title");
    Text_Info = Bind<engine::Text>("Image_Bg/infobg/Text_Info");
    Text_Btn = Bind<engine::Text>("Image_Bg/GameButton_Confirm/Text");
    GameButton_Close = Bind<GameButton>("Image_Bg/GameButton_Close");
    Icon = Bind("Image_Bg/Icon");
    OnClick(GameButton_Close, [this] { Close(); });
    OnClick(Bind<GameButton>("Image_Bg/GameButton_Confirm"), [this] { confirm(); });
}

void Window_FunctionOpenTip::OnData() {
    ReadParam(param);
    SetText(Text_Info, Text(param.InfoID));
    SetText(Text_Title, Text(param.TitleID));
    // A caller that names no button text gets this default key.
    SetText(Text_Btn, Text(param.BtnID.empty() ? std::string("UI_Window_HeroLevelUpResult_04") : param.BtnID));
    DialogServices::SetIcon(Icon, param.IconType, param.Icon);
    action = param.action;
    // Without an action the confirm button merely closes the tip, so a separate close button is
    // shown only when there is something to decline.
    SetShown(GameButton_Close, static_cast<bool>(action));
}

void Window_FunctionOpenTip::confirm() {
    Close();
    // Forgotten before it runs, so that a second click finds nothing to run.
    DialogAction run = std::exchange(action, nullptr);
    Run(run);
}

namespace {
struct Energy {
    int itemId;
    const char *title, *info, *icon, *name;
};
// Ties an item id to its text keys, its token icon and the name under which the player's amount
// and cap are looked up. A new energy item needs a row here, or OnOpen leaves most of the window
// unfilled.
constexpr Energy kEnergies[] = {
    {4001, "UI_Window_BagScript_11", "UI_Window_BagScript_12", "icon_token_pve", "PveEnergy"},
    {4002, "UI_Window_BagScript_13", "UI_Window_BagScript_14", "icon_token_pvp", "RaidEnergy"},
    {4003, "UI_Window_BagScript_15", "UI_Window_BagScript_16", "icon_token_alliance_boss", "BossEnergy"},
};
// The pointer refers to the static table, so it stays valid; null means the item is not an energy
// item.
const Energy* energyOf(int itemId) {
    for (const Energy& e : kEnergies)
        if (e.itemId == itemId) return &e;
    return nullptr;
}
}  // namespace

void Window_AddVitScript::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    GameButton_Close = Bind<GameButton>("Rect_Top/GameButton_Close");
    Text_Title = Bind<engine::Text>("Rect_Top/Text_Title");
    Image_Icon = Bind("Image_Bg/Image_Icon");
    Text_Info = Bind<engine::Text>("Image_Bg/Text_Info");
    Text_Nums = Bind<engine::Text>("Image_Bg/Text_Nums");
    Image_TokenIcon = Bind("Image_Bg/Rect_Tok/Image_TokenIcon");
    Text_TokenNum = Bind<engine::Text>("Image_Bg/Rect_Tok/Text_TokenNum");
    OnClick(Bind<GameButton>("GameButton_Use"), [this] { use(); });
}

void Window_AddVitScript::OnData() {
    ReadParam(param_);
    if (GameButton_Close) {
        // OnData can run again for a later opening, so old listeners are cleared first; otherwise
        // one click would call Close several times.
        GameButton_Close->onEnableClick().RemoveAllListeners();
        OnClick(GameButton_Close, [this] { Close(); });
    }
}

void Window_AddVitScript::OnOpen() {
    DialogWindow::OnOpen();
    const ConfItem::RowPtr& item = ConfItem::Get(param_.itemId);
    DialogServices::SetIcon(Image_Icon, IconType::Item, item ? item->icon : std::string());
    const Energy* energy = energyOf(param_.itemId);
    // For an unlisted item only the item icon has been set; the texts and token icon keep what
    // they showed before.
    if (!energy) return;
    SetText(Text_Title, Text(energy->title));
    SetText(Text_Info, Text(energy->info));
    DialogServices::SetIcon(Image_TokenIcon, IconType::Token, energy->icon);
    // An amount of 37 with a cap of 60 reads "37/60"; the line after it shows the items owned,
    // such as "x3".
    SetText(Text_TokenNum, engine::Format("{0}/{1}", DialogServices::PlayerModelGetTokForString(energy->name),
                                          DialogServices::PlayerModelGetTokMax(energy->name)));
    SetText(Text_Nums, "x" + std::to_string(DialogServices::ItemModelNum(param_.itemId)));
}

void Window_AddVitScript::OnClose() {
    DialogWindow::OnClose();
    // OnData adds the listener again, so the button works on an opening only if OnData runs for
    // it.
    if (GameButton_Close) GameButton_Close->onEnableClick().RemoveAllListeners();
}

// At the cap, for example 60 of 60, the PvE item sends nothing and the window stays open; at 59 it
// goes through.
void Window_AddVitScript::use() {
    // Only the PvE energy is refused at its cap; the server answers for the others.
    if (param_.itemId == 4001 &&
        DialogServices::PlayerModelGetTokForString("PveEnergy") >= DialogServices::PlayerModelGetTokMax("PveEnergy"))
        return;
    msg::CSItemUseNew request;
    request.set_sn(param_.itemId);
    // Each click spends a single item, however many are owned.
    request.set_count(1);
    request.set_specialval("");
    DialogServices::NetSend(request, true);
    Close();
}
