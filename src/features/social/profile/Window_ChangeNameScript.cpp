/*
 * Lets the player edit the name and confirm it through a free or a paid button, of which OnOpen
 * shows one, depending on the free renames left. OnData binds the field before OnOpen fills it and
 * listens to its limiter, and each count reported then refreshes the buttons. Both confirm
 * handlers go through Check first. The paid one then asks for the gems in a further dialog, whose
 * confirm runs the free handler, or offers the shop when the gems fall short.
 */
#include "features/social/profile/Window_ChangeNameScript.h"

#include <any>

#include "assets/managers/IconType.h"
#include "config/tables/ConfConstants.h"
#include "config/tables/ConfFilterWord.h"
#include "engine/InputField.h"
#include "features/social/profile/NameRules.h"
#include "foundation/GlobalConstants.h"
#include "net/Net.h"
#include "protocol/schema/account.pb.h"
#include "state/PlayerModel.h"
#include "state/StateHooks.h"
#include "ui/DialogServices.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/ShellConstants.h"
#include "ui/ShopWindowParam.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"
#include "ui/ValidateInput.h"
#include "ui/Window_TokTwiceNotarizeScript.h"
#include "ui/Window_TwiceNotarizeScript.h"

namespace {
// Window id that is given a Window_TwiceTokenConfirmScript::Param by the paid confirm.
constexpr int kGemDialog = 1118;
const engine::Color kOn{1, 1, 1, 1};
const engine::Color kGrey{172 / 255.0f, 172 / 255.0f, 172 / 255.0f, 1};
constexpr const char* kFree = "Rect_Button/GameButton_Notarize";
constexpr const char* kPaid = "Rect_Button/GameButton_TokNotarize";
}  // namespace

void Window_ChangeNameScript::OnInit() {
    tokenNum_ = ConfConstants::GetIntOr0("PLAYER_NAME_CHANGE_COST");
    if (auto* tok = Bind<engine::Image>(std::string(kPaid) + "/Image_Tok"))
        tok->set_sprite(DialogServices::GetIconSprite(IconType::Token, "icon_resource_gem"));
    OnClick(Bind<GameButton>(kFree), [this] { onHandleClickConFirm(); });
    OnClick(Bind<GameButton>(kPaid), [this] { onHandleClickConFirmTok(); });
    OnClick(Bind<GameButton>("Rect_Button/GameButton_Cancel"), [this] { Close(); });
}

void Window_ChangeNameScript::OnData() {
    // Cleared before reading, so a name from an earlier opening cannot linger if ReadParam leaves
    // the struct as it is.
    param_ = {};
    ReadParam(param_);
    canfreenum = PlayerModel::Instance().FreeCnTimes;
    field_.Bind(ViewRoot(), NameRules::GetLimits());
}

void Window_ChangeNameScript::OnOpen() {
    UIWindow::OnOpen();
    // Added before SetText below, so that a count raised by that text is heard as well. OnClose
    // removes the same pair; the limiter would otherwise go on calling a closed window.
    if (field_.limiter()) field_.limiter()->OnCharactersLeft.AddListener({this, &Window_ChangeNameScript::OnCharactersLeft});
    // The note shows how many free renames are really left.
    SetText(Bind<engine::Text>("Image/Text_Free"),
            LanguageManager::Instance().GetLanguageText("commander_name_change_desc_001", canfreenum));
    SetShown(Bind<engine::RectTransform>("Image/Text_Free"), canfreenum > 0);
    // After a failed check the parameter carries the rejected text, so the player can mend it
    // instead of starting over from the current name.
    field_.SetText(param_.Name.empty() ? PlayerModel::Instance().Name : param_.Name);
    SetShown(Bind<engine::RectTransform>(kFree), canfreenum > 0);
    SetShown(Bind<engine::RectTransform>(kPaid), canfreenum < 1);
    SetText(Bind<engine::Text>(std::string(kPaid) + "/Text_Tok"), std::to_string(tokenNum_));
    // Called outright, so the buttons are right on opening even if setting the text raised no
    // event.
    RefreshConfirm();
}

void Window_ChangeNameScript::OnClose() {
    if (field_.limiter()) field_.limiter()->OnCharactersLeft.RemoveListener({this, &Window_ChangeNameScript::OnCharactersLeft});
    UIWindow::OnClose();
}

void Window_ChangeNameScript::OnCharactersLeft(int, int left) {
    field_.Report(left);
    RefreshConfirm();
}

void Window_ChangeNameScript::RefreshConfirm() {
    const std::string text = field_.Text();
    SetShown(Bind<engine::RectTransform>("Rect_Name/GameButton_No"), ConfFilterWord::isHaveFilter(text));
    const bool changed = text != PlayerModel::Instance().Name;
    // Both buttons are kept in step, though only one of them is on show. The paid one's icon and
    // labels are tinted separately below, to match its state.
    for (const char* path : {kFree, kPaid})
        if (auto* b = Bind<GameButton>(path)) b->SetButtonEnable(changed);
    if (auto* tok = Bind<engine::Image>(std::string(kPaid) + "/Image_Tok"))
        tok->set_material(changed || !GameButton::GrayMaterial.IsInstalled() ? nullptr : GameButton::GrayMaterial());
    for (const char* label : {"/Text_Tok", "/Text"})
        if (auto* t = Bind<engine::Text>(std::string(kPaid) + label)) t->set_color(changed ? kOn : kGrey);
}

bool Window_ChangeNameScript::Check(std::string& name) {
    std::string typed;
    // On failure the window closes before the dialog appears, and the dialog's OK shows it again.
    // That callback reads the field when OK is pressed, by which time it holds the trimmed text;
    // it also captures this window, which therefore has to outlive its closing.
    const bool ok = field_.Confirm(typed, [this] { Close(); }, [this] { UITwoManager::ShowWindow(Id, std::any(Param{field_.Text()})); });
    name = typed;
    return ok;
}

// Also the last step of the paid path: the gem dialog's confirm runs it, so the name is read from
// the field and checked once more before it is sent.
void Window_ChangeNameScript::onHandleClickConFirm() {
    std::string name;
    if (!Check(name)) return;
    NameField::SendName(name);
}

void Window_ChangeNameScript::onHandleClickConFirmTok() {
    std::string name;
    if (!Check(name)) return;
    // Gems equal to the price are enough: at a price of 200, 200 gems open the gem dialog and 199
    // lead to the shop offer.
    if (PlayerModel::Instance().Gem >= tokenNum_) {
        Window_TwiceTokenConfirmScript::Param p;
        p.Action_Confirm = [this] { onHandleClickConFirm(); };
        p.NeedGemNum = tokenNum_;
        UITwoManager::ShowWindow(kGemDialog, std::any(p));
        return;
    }
    Window_TwiceNotarizeScript::Param p;
    p.TitleID = Text("UI_Window_TwiceNotarize_12");
    p.InfoID = Text("UI_Window_TwiceNotarize_13");
    p.OKID = "insufficient_gems_panel_btn_001";
    p.OpenType = OpenTwiceNotarizeType::OneOK;
    p.OK = [this] { goShop(); };
    UITwoManager::ShowWindow(WindowType::Window_TwiceNotarize, std::any(p));
}

void Window_ChangeNameScript::goShop() {
    Window_ShopScriptParam shop;
    shop.OpenShopType = OpenShopType::Gems;
    // Copied into a local so that the callback holds a string instead of this window and can run
    // whatever has become of it.
    const std::string name = param_.Name;
    shop.CloseCallBack = [name] { UITwoManager::ShowWindow(Id, std::any(Param{name})); };
    UITwoManager::ShowWindow(WindowType::Window_Shop, std::any(shop));
}
