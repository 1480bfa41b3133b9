/*
 * Runs a name input for whichever window binds it. Bind has to come first, because it looks up the
 * field and the limiter the other members work on; until then Text is empty and SetText does
 * nothing. The count on show comes either from the owner, which passes on what the limiter tells
 * it, or from ReportHeld, which works it out. Confirm judges the text and opens the failure
 * dialog, while SendName is a separate static step, so the owner decides when a checked name goes
 * out.
 */
#include "features/social/profile/NameField.h"

#include <algorithm>
#include <any>

#include "config/tables/ConfFilterWord.h"
#include "engine/InputField.h"
#include "features/social/SocialViews.h"
#include "features/social/profile/Window_ChangeNameScript.h"
#include "foundation/GlobalConstants.h"
#include "net/Net.h"
#include "protocol/schema/account.pb.h"
#include "state/PlayerModel.h"
#include "state/StateHooks.h"
#include "ui/DialogWindow.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/ShellConstants.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"
#include "ui/ValidateInput.h"
#include "ui/Window_TwiceNotarizeScript.h"

void NameField::Bind(engine::SceneObject* view, const NameRules::Limits& limits) {
    view_ = view;
    limits_ = limits;
    field_ = social_views::In<engine::InputField>(view, "Rect_Name/InputField_Name");
    limiter_ = social_views::In<ValidateInput>(view, "Rect_Name/InputField_Name");
    // The limiter is the field's own behaviour; a view without one gets it here.
    if (field_ && !limiter_) limiter_ = field_->gameObject().AddComponent<ValidateInput>();
    if (limiter_) limiter_->SetLimitLength(limits.max);
    auto* warning = social_views::In<GameButton>(view, "Rect_Name/GameButton_No");
    social_views::OnlyPress(warning, [warning] {
        // The position is read at the press, not at binding, so the tip follows the button to
        // wherever the layout has put it.
        const engine::Vector3 at = warning->transform().position();
        TipManager::Instance().ShowCommonTip("", DialogWindow::Text("invalit_name_error_desc_002"), {at.x - 0.5f, at.y - 0.8f},
                                             0.5f);
    });
}

std::string NameField::Text() const { return field_ ? field_->text() : std::string(); }

void NameField::SetText(const std::string& text) {
    if (field_) field_->set_text(text);
}

void NameField::Report(int left) {
    DialogWindow::SetText(social_views::In<engine::Text>(view_, "Rect_Name/Text_Left"),
                          LanguageManager::Instance().GetLanguageText("alliance_creat_panel_desc_001", left));
    // The count appears only near the limit: 3 left shows it, 4 hides it.
    social_views::SetOn(social_views::Child(view_, "Rect_Name/Text_Left"), left < 4);
    social_views::SetOn(social_views::Child(view_, "Rect_Name/GameButton_No"), ConfFilterWord::isHaveFilter(Text()));
}

void NameField::ReportHeld() {
    const int limit = limiter_ ? limiter_->m_LimitLength : limits_.max;
    // White space is collapsed before measuring, and a text over the limit reports 0, not a
    // negative count: length 14 against a limit of 12 gives 0.
    Report(std::max(limit - ValidateInput::GetLength(ValidateInput::CollapseWhiteSpace(Text())), 0));
}

bool NameField::Confirm(std::string& name, std::function<void()> onFailure, std::function<void()> back) const {
    name = Text();
    const NameRules::Verdict verdict = NameRules::Confirm(name, limits_);
    // Written back on success and failure alike, so the field shows the very text that was judged.
    if (field_) field_->set_text(name);
    if (verdict == NameRules::Verdict::Ok) return true;
    // Runs before the dialog is shown, so an owner that closes itself here does so first and the
    // dialog opens after it.
    if (onFailure) onFailure();
    Window_TwiceNotarizeScript::Param p;
    p.TitleID = DialogWindow::Text("invalit_name_error_title_001");
    p.InfoID = DialogWindow::Text(NameRules::MessageKey(verdict));
    p.OKID = "UI_Window_HeroLevelUpResult_04";
    p.OpenType = OpenTwiceNotarizeType::OneOK;
    p.OK = std::move(back);
    UITwoManager::ShowWindow(WindowType::Window_TwiceNotarize, std::any(p));
    return false;
}

void NameField::SendName(const std::string& name) {
    // Set before the request leaves, so the name is in place whenever the answer arrives.
    Window_ChangeNameScript::Name = name;
    msg::CSChangeName request;
    request.set_name(name);
    const PlayerModel& player = PlayerModel::Instance();
    StateHooks::SetRoleInfo(GlobalConstants::ServerID, GlobalConstants::ServerName, std::to_string(player.ID), name,
                            player.Level);
    Functions::Net::Send(request, true);
}
