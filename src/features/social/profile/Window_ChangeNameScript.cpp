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
#include "ui/ShopWindowParam.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"
#include "ui/ValidateInput.h"
#include "ui/Window_TokTwiceNotarizeScript.h"
#include "ui/Window_TwiceNotarizeScript.h"

namespace {
constexpr int kConfirmDialog = 1114, kGemDialog = 1118, kShop = 2301;
const engine::Color kOn{1, 1, 1, 1};
const engine::Color kGrey{172 / 255.0f, 172 / 255.0f, 172 / 255.0f, 1};
constexpr const char* kField = "Rect_Name/InputField_Name";
constexpr const char* kFree = "Rect_Button/GameButton_Notarize";
constexpr const char* kPaid = "Rect_Button/GameButton_TokNotarize";
}  // namespace

void Window_ChangeNameScript::OnInit() {
    tokenNum_ = ConfConstants::GetIntOr0("PLAYER_NAME_CHANGE_COST");
    limiter_ = Bind<ValidateInput>(kField);
    // The limiter is the field's own behaviour; a view without one gets it here.
    if (auto* field = Bind<engine::InputField>(kField); field && !limiter_) limiter_ = field->gameObject().AddComponent<ValidateInput>();
    if (auto* tok = Bind<engine::Image>(std::string(kPaid) + "/Image_Tok"))
        tok->set_sprite(DialogServices::GetIconSprite(IconType::Token, "icon_resource_gem"));
    OnClick(Bind<GameButton>(kFree), [this] { onHandleClickConFirm(); });
    OnClick(Bind<GameButton>(kPaid), [this] { onHandleClickConFirmTok(); });
    OnClick(Bind<GameButton>("Rect_Button/GameButton_Cancel"), [this] { Close(); });
    auto* warning = Bind<GameButton>("Rect_Name/GameButton_No");
    OnClick(warning, [warning] {
        const engine::Vector3 at = warning->transform().position();
        TipManager::Instance().ShowCommonTip("", Text("invalit_name_error_desc_002"), {at.x - 0.5f, at.y - 0.8f}, 0.5f);
    });
}

void Window_ChangeNameScript::OnData() {
    param_ = {};
    ReadParam(param_);
    canfreenum = PlayerModel::Instance().FreeCnTimes;
    const NameRules::Limits limits = NameRules::GetLimits();
    minLength = limits.min;
    maxLength = limits.max;
    if (limiter_) limiter_->SetLimitLength(maxLength);
}

void Window_ChangeNameScript::OnOpen() {
    UIWindow::OnOpen();
    if (limiter_) limiter_->OnCharactersLeft.AddListener({this, &Window_ChangeNameScript::OnCharactersLeft});
    // The note shows how many free renames are really left.
    SetText(Bind<engine::Text>("Image/Text_Free"),
            LanguageManager::Instance().GetLanguageText("commander_name_change_desc_001", canfreenum));
    SetShown(Bind<engine::RectTransform>("Image/Text_Free"), canfreenum > 0);
    if (auto* field = Bind<engine::InputField>(kField))
        field->set_text(param_.Name.empty() ? PlayerModel::Instance().Name : param_.Name);
    SetShown(Bind<engine::RectTransform>(kFree), canfreenum > 0);
    SetShown(Bind<engine::RectTransform>(kPaid), canfreenum < 1);
    SetText(Bind<engine::Text>(std::string(kPaid) + "/Text_Tok"), std::to_string(tokenNum_));
    RefreshConfirm();
}

void Window_ChangeNameScript::OnClose() {
    if (limiter_) limiter_->OnCharactersLeft.RemoveListener({this, &Window_ChangeNameScript::OnCharactersLeft});
    UIWindow::OnClose();
}

void Window_ChangeNameScript::OnCharactersLeft(int, int left) {
    SetText(Bind<engine::Text>("Rect_Name/Text_Left"),
            LanguageManager::Instance().GetLanguageText("alliance_creat_panel_desc_001", left));
    SetShown(Bind<engine::RectTransform>("Rect_Name/Text_Left"), left < 4);
    RefreshConfirm();
}

void Window_ChangeNameScript::RefreshConfirm() {
    auto* field = Bind<engine::InputField>(kField);
    const std::string text = field ? field->text() : std::string();
    SetShown(Bind<engine::RectTransform>("Rect_Name/GameButton_No"), ConfFilterWord::isHaveFilter(text));
    const bool changed = text != PlayerModel::Instance().Name;
    for (const char* path : {kFree, kPaid})
        if (auto* b = Bind<GameButton>(path)) b->SetButtonEnable(changed);
    if (auto* tok = Bind<engine::Image>(std::string(kPaid) + "/Image_Tok"))
        tok->set_material(changed || !GameButton::GrayMaterial.IsInstalled() ? nullptr : GameButton::GrayMaterial());
    for (const char* label : {"/Text_Tok", "/Text"})
        if (auto* t = Bind<engine::Text>(std::string(kPaid) + label)) t->set_color(changed ? kOn : kGrey);
}

bool Window_ChangeNameScript::Check(std::string& name) {
    const NameRules::Verdict verdict = NameRules::Confirm(name, {minLength, maxLength});
    if (auto* field = Bind<engine::InputField>(kField)) field->set_text(name);
    if (verdict == NameRules::Verdict::Ok) return true;
    Close();
    Window_TwiceNotarizeScript::Param p;
    p.TitleID = Text("invalit_name_error_title_001");
    p.InfoID = Text(NameRules::MessageKey(verdict));
    p.OKID = "UI_Window_HeroLevelUpResult_04";
    p.OpenType = OpenTwiceNotarizeType::OneOK;
    p.OK = [name] { UITwoManager::ShowWindow(Id, std::any(Param{name})); };
    UITwoManager::ShowWindow(kConfirmDialog, std::any(p));
    return false;
}

void Window_ChangeNameScript::onHandleClickConFirm() {
    auto* field = Bind<engine::InputField>(kField);
    std::string name = field ? field->text() : std::string();
    if (!Check(name)) return;
    Name = name;
    msg::CSChangeName request;
    request.set_name(name);
    const PlayerModel& player = PlayerModel::Instance();
    StateHooks::SetRoleInfo(GlobalConstants::ServerID, GlobalConstants::ServerName, std::to_string(player.ID), name,
                            player.Level);
    Functions::Net::Send(request, true);
}

void Window_ChangeNameScript::onHandleClickConFirmTok() {
    auto* field = Bind<engine::InputField>(kField);
    std::string name = field ? field->text() : std::string();
    if (!Check(name)) return;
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
    UITwoManager::ShowWindow(kConfirmDialog, std::any(p));
}

void Window_ChangeNameScript::goShop() {
    Window_ShopScriptParam shop;
    shop.OpenShopType = OpenShopType::Gems;
    const std::string name = param_.Name;
    shop.CloseCallBack = [name] { UITwoManager::ShowWindow(Id, std::any(Param{name})); };
    UITwoManager::ShowWindow(kShop, std::any(shop));
}
