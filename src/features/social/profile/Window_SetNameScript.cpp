#include "features/social/profile/Window_SetNameScript.h"

#include <any>

#include "assets/managers/IconType.h"
#include "config/tables/ConfHeadPhoto.h"
#include "features/social/SocialViews.h"
#include "features/social/profile/HeadItemScript.h"
#include "foundation/GlobalConstants.h"
#include "net/Net.h"
#include "protocol/schema/account.pb.h"
#include "features/social/profile/Window_ChangeNameScript.h"
#include "state/PlayerAvatarModel.h"
#include "state/PlayerModel.h"
#include "state/StateHooks.h"
#include "ui/DialogServices.h"
#include "ui/GameButton.h"
#include "ui/ValidateInput.h"

using namespace social_views;

void Window_SetNameScript::OnInit() {
    SelctSn = PlayerModel::Instance().ImageId;
    SelctBgSn = static_cast<int>(PlayerAvatarModel::Instance().GetAcatarBgId());
    SelctPinSn = static_cast<int>(PlayerAvatarModel::Instance().GetAcatarPinId());
    OnClick(Bind<GameButton>("GameButton_ConFirm"), [this] { onHandleClickConFirm(); });
}

void Window_SetNameScript::OnData() {
    param_ = {};
    ReadParam(param_);
    field_.Bind(ViewRoot(), NameRules::GetLimits());
    field_.SetText(param_.Name.empty() ? PlayerModel::Instance().Name : param_.Name);
}

void Window_SetNameScript::OnOpen() {
    UIWindow::OnOpen();
    if (field_.limiter()) field_.limiter()->OnCharactersLeft.AddListener({this, &Window_SetNameScript::OnCharactersLeft});
    initUI();
    const auto& head = ConfHeadPhoto::Get(DefaultHead);
    if (auto* now = Bind<engine::Image>("Image_HeadBg/Rect_NowHead/Image_NowHead"); now && head)
        now->set_sprite(DialogServices::GetIconSprite(IconType::HeroPhoto, head->image));
}

void Window_SetNameScript::OnClose() {
    if (field_.limiter()) field_.limiter()->OnCharactersLeft.RemoveListener({this, &Window_SetNameScript::OnCharactersLeft});
    UIWindow::OnClose();
}

// The second to the seventh row of the table, each a cell whose tap chooses it.
void Window_SetNameScript::initUI() {
    field_.ReportHeld();
    engine::SceneObject* parent = Bind("Image_HeadBg/Rect_Head");
    if (!parent) return;
    for (int i = 0; i < Heads; ++i) {
        const std::size_t row = static_cast<std::size_t>(i) + 1;
        if (row >= ConfHeadPhoto::array.size()) break;
        const auto& conf = ConfHeadPhoto::array[row];
        engine::SceneObject* cell = i < static_cast<int>(cells_.size()) ? cells_[static_cast<std::size_t>(i)] : nullptr;
        if (!cell) {
            cell = HeadItemScript::GetHeadItemScript(parent);
            if (!cell) continue;
            cells_.push_back(cell);
        }
        cell->SetActive(true);
        HeadItemScript::InitUI(cell, *conf, nullptr, [this] { refreshUI(); });
    }
}

void Window_SetNameScript::refreshUI() {
    const auto& head = ConfHeadPhoto::Get(SelctSn);
    if (auto* now = Bind<engine::Image>("Image_HeadBg/Rect_NowHead/Image_NowHead"); now && head)
        now->set_sprite(DialogServices::GetIconSprite(IconType::HeroPhoto, head->image));
    initUI();
}

// The head photo is the player's once the server's record carries it, not before: a refused
// name or avatar leaves the player's own.
void Window_SetNameScript::onHandleClickConFirm() {
    std::string name;
    if (!field_.Confirm(name, nullptr, nullptr)) return;
    StateHooks::ZorvikAllEventSend("Named");
    NameField::SendName(name);
    msg::CSChangeAvatar avatar;
    avatar.set_avatarsn(SelctSn);
    avatar.set_avatarinfo(NameRules::PackAvatar(SelctBgSn, SelctPinSn));
    Functions::Net::Send(avatar, true);
}
