/*
 * Runs the first naming dialog: it shows a background picture loaded on demand, a name field, a
 * preview and a row of head photos, and sends the chosen name and avatar together. The choice
 * lives in the static Selct fields, seeded from the player models in OnInit, so it outlasts a
 * single window object. OnData reads the parameter and binds the name field, then OnOpen listens
 * to the field's limiter and builds the cells. A tap on a cell comes back through refreshUI, and
 * confirming sends whatever the fields hold then.
 */
#include "features/social/profile/Window_SetNameScript.h"

#include <any>

#include "assets/loading/ResourcesManager.h"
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
#include "ui/LayerManager.h"
#include "ui/ValidateInput.h"

using namespace social_views;

void Window_SetNameScript::OnInit() {
    SelctSn = PlayerModel::Instance().ImageId;
    SelctBgSn = static_cast<int>(PlayerAvatarModel::Instance().GetAcatarBgId());
    SelctPinSn = static_cast<int>(PlayerAvatarModel::Instance().GetAcatarPinId());
    OnClick(Bind<GameButton>("GameButton_ConFirm"), [this] { onHandleClickConFirm(); });
}

// A load still under way holds a callback with this window's pointer, so it is cancelled before
// the window goes. An empty pendingSet_ means nothing is under way.
Window_SetNameScript::~Window_SetNameScript() {
    if (!pendingSet_.empty()) AssetItemManager_IconObjectDictionary::Instance().CancelAsyncLoad(pendingSet_, backgroundCallback(this));
}

// Built in one place so that the load and both cancellations carry the same owner and the same
// number. A callback made differently in one of them might not be matched to the load it should
// cancel.
AssetItemCallback Window_SetNameScript::backgroundCallback(Window_SetNameScript* self) {
    return AssetItemCallback(self, 1, [self](const LoadAssetItemPtr& item) { self->OnBackgroundLoaded(item); });
}

// The background stays dark until the picture its guide step names has come: the name is an icon
// set and the picture in it, its upper layer the picture with "_1".
void Window_SetNameScript::ShowBackground() {
    for (const char* path : {"BgImage", "BgImage/Top"})
        if (auto* image = Bind<engine::Image>(path)) image->set_color(engine::Color::black());
    const AspectRatioInfo* aspect = LayerManager::Instance().UIAspectRatioInfo();
    if (auto* bg = Bind("BgImage"); bg && aspect) {
        const float m = aspect->EnlargeMultiple;
        bg->transform().SetLocalScale({m, m, m});
    }
    // Goes by pendingSet_ and not param_.IconName, because OnData has already replaced param_ by
    // now while the load under way belongs to the earlier name.
    if (!pendingSet_.empty()) AssetItemManager_IconObjectDictionary::Instance().CancelAsyncLoad(pendingSet_, backgroundCallback(this));
    pendingSet_.clear();
    // A name that is no icon set, an empty one included if it does not parse, leaves both layers
    // black.
    if (!IconTypeParse(param_.IconName) || !ResourcesManager::instance().IsInit()) return;
    // Recorded before the load starts, so that a load completing inside the call can still clear
    // it.
    pendingSet_ = param_.IconName;
    AssetItemManager_IconObjectDictionary::Instance().LoadOneAssetItemAsync(pendingSet_, backgroundCallback(this), AssetLoadedEvents::none);
}

// Ignores an item without an object, and one whose name differs from the current parameter, such
// as a set asked for by an earlier OnData. The white tint replaces the black one together with the
// sprite, so no layer lights up before its picture is assigned.
void Window_SetNameScript::OnBackgroundLoaded(const LoadAssetItemPtr& item) {
    if (!item || !item->Obj || item->FileName != param_.IconName) return;
    const auto set = IconTypeParse(item->FileName);
    if (!set) return;
    pendingSet_.clear();
    const std::pair<const char*, std::string> layers[] = {{"BgImage", param_.IconName}, {"BgImage/Top", param_.IconName + "_1"}};
    for (const auto& [path, sprite] : layers) {
        auto* image = Bind<engine::Image>(path);
        if (!image) continue;
        image->set_color(engine::Color::white());
        image->set_sprite(DialogServices::GetIconSprite(*set, sprite));
    }
}

void Window_SetNameScript::OnData() {
    // Emptied first, so that no name or icon from an earlier opening remains if ReadParam writes
    // nothing.
    param_ = {};
    ReadParam(param_);
    ShowBackground();
    field_.Bind(ViewRoot(), NameRules::GetLimits());
    field_.SetText(param_.Name.empty() ? PlayerModel::Instance().Name : param_.Name);
}

void Window_SetNameScript::OnOpen() {
    UIWindow::OnOpen();
    // Attached before initUI, which calls ReportHeld on the same field; OnClose removes the same
    // pair of object and method.
    if (field_.limiter()) field_.limiter()->OnCharactersLeft.AddListener({this, &Window_SetNameScript::OnCharactersLeft});
    initUI();
    // The preview opens on the DefaultHead row; refreshUI later draws it from SelctSn.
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
        // Row 0 is skipped: i = 0 takes row 1 and i = 5 takes row 6. A table of four rows gives
        // three cells, as i = 3 would need row 4 and ends the loop.
        const std::size_t row = static_cast<std::size_t>(i) + 1;
        if (row >= ConfHeadPhoto::array.size()) break;
        const auto& conf = ConfHeadPhoto::array[row];
        // Cells made earlier are used again, so refreshUI can call this after each tap without
        // adding more objects under the parent.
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

// Handed to each cell as its callback. It redraws the preview from SelctSn and then initialises
// the cells again; an SN without a table row leaves the preview as it was.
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
    // A name the field does not confirm stops everything here, so the avatar is never sent without
    // a name.
    if (!field_.Confirm(name, nullptr, nullptr)) return;
    StateHooks::ZorvikAllEventSend("Named");
    NameField::SendName(name);
    msg::CSChangeAvatar avatar;
    avatar.set_avatarsn(SelctSn);
    // The background and the pin travel packed in one value, with the choice held in the static
    // fields rather than the models' present one.
    avatar.set_avatarinfo(NameRules::PackAvatar(SelctBgSn, SelctPinSn));
    Functions::Net::Send(avatar, true);
}
