/*
 * Drives the HUD's two button rows: it binds their widgets from the scene, routes clicks to
 * windows, keeps the red dots registered and swaps the rows. A swap starts in slideOut; the finish
 * event of the leaving row's tween then calls upDown or downUp, which flips isUp and brings the
 * other row in. Show and Hide are a pair, Hide undoing the badge and guide registrations that Show
 * made. The unread message subscription is different: it lasts from constructor to destructor. A
 * thin wrapper for the bottom strip closes the code.
 */
#include "features/hud/MainUI_BottomMenu.h"

#include <any>

#include "config/tables/ConfGameFunction.h"
#include "engine/RectTransform.h"
#include "features/hud/HudSources.h"
#include "features/viewparts/PanelWidgets.h"
#include "features/hud/HudWindowParams.h"
#include "state/PlayerModel.h"
#include "ui/DialogServices.h"
#include "ui/HongDianManager.h"
#include "ui/JumpManager.h"
#include "ui/LanguageManager.h"
#include "ui/NotificationManager.h"
#include "ui/ShellParams.h"
#include "ui/ShopWindowParam.h"
#include "ui/UITwoManager.h"
#include "ui/Window_FunctionOpenTip.h"

namespace {

// A null object, or one whose transform is not a RectTransform, yields {0, 0}; MoveTo ignores the
// same cases.
engine::Vector2 Anchored(engine::SceneObject* o) {
    auto* rect = o ? dynamic_cast<engine::RectTransform*>(&o->transform()) : nullptr;
    return rect ? rect->anchoredPosition() : engine::Vector2{0, 0};
}

void MoveTo(engine::SceneObject* o, engine::Vector2 at) {
    if (auto* rect = o ? dynamic_cast<engine::RectTransform*>(&o->transform()) : nullptr) rect->SetAnchoredPosition(at);
}

void TurnIcon(engine::SceneObject* icon, float degrees) {
    if (icon) icon->transform().SetLocalEulerAngles({0, 0, degrees});
}

using hud::Badge;
using hud::Open;

// Click handlers call this after their own action, so during a guide the click itself moves the
// guide on. Outside a guide it does nothing.
void NextGuideStep() {
    if (HudSources::IsGuide()) JumpManager::Models().GuideManagerNext();
}

}  // namespace

MainUI_BottomMenu::MainUI_BottomMenu(engine::SceneObject* root) : root_(root) {
    Rect_Bottom1 = hud::Child(root, "Anim/Rect_Bottom1");
    Rect_Bottom2 = hud::Child(root, "Anim/Rect_Bottom2");
    Image_Black1 = hud::Child(root, "Anim/Image_Black1");
    Image_Black2 = hud::Child(root, "Anim/Image_Black2");
    Image_White = hud::Child(root, "Anim/Image_White");
    GameButton_Heros = hud::Get<GameButton>(root, "Anim/Rect_Bottom1/Rect_Heros/GameButton_Heros");
    GameButton_Missions = hud::Get<GameButton>(root, "Anim/Rect_Bottom1/Rect_Missions/GameButton_Missions");
    GameButton_Alliance = hud::Get<GameButton>(root, "Anim/Rect_Bottom1/Rect_Alliance/GameButton_Alliance");
    GameButton_Inbox = hud::Get<GameButton>(root, "Anim/Rect_Bottom1/Rect_Inbox/GameButton_Inbox");
    GameButton_Ranking = hud::Get<GameButton>(root, "Anim/Rect_Bottom2/Rect_Ranking/GameButton_Ranking");
    GameButton_Shop = hud::Get<GameButton>(root, "Anim/Rect_Bottom2/Rect_Shop/GameButton_Shop");
    GameButton_Options = hud::Get<GameButton>(root, "Anim/Rect_Bottom2/Rect_Options/GameButton_Options");
    GameButton_Inventory = hud::Get<GameButton>(root, "Anim/Rect_Bottom2/Rect_Inventory/GameButton_Inventory");
    uTweenPosition1 = hud::Get<UTweenPosition>(root, "Anim/Rect_Bottom1");
    uTweenPosition2 = hud::Get<UTweenPosition>(root, "Anim/Rect_Bottom2");
    // Weak copies of the two tween pointers, for the destructor: the scene may have destroyed the
    // tweens by then, and the raw pointers could not tell.
    row1_ = uTweenPosition1;
    row2_ = uTweenPosition2;
    // Both positions are read once, here; slideOut later places Image_White on one or the other to
    // mark the row that is coming in.
    pos1 = Anchored(Image_Black1);
    pos2 = Anchored(Image_Black2);
    SetRedDot = GameButton_Options ? hud::Child(&GameButton_Options->gameObject(), "RedDotItem") : nullptr;
    HeroListRedDot = Badge(GameButton_Heros);
    MissionRedDot = Badge(GameButton_Missions);
    InboxRedDot = Badge(GameButton_Inbox);
    InventoryRedDot = Badge(GameButton_Inventory);
    ShopRedDot = Badge(GameButton_Shop);
    AllianceRedDot = Badge(GameButton_Alliance, "RedDotItem1");
    AllianceWarRedDot = Badge(GameButton_Alliance, "RedDotItem2");
    hud::OnClick(GameButton_Heros, {this, &MainUI_BottomMenu::showHeroList});
    hud::OnClick(GameButton_Missions, {this, &MainUI_BottomMenu::onHandleClickMission});
    hud::OnClick(GameButton_Alliance, {this, &MainUI_BottomMenu::onAlliance});
    // A disabled alliance button still answers: below the unlock level its click goes to
    // onUnEnableAlliance, which tells the player what is needed.
    hud::OnDisabledClick(GameButton_Alliance, {this, &MainUI_BottomMenu::onUnEnableAlliance});
    hud::OnClick(GameButton_Inbox, {this, &MainUI_BottomMenu::onHandleClickInbox});
    hud::OnClick(GameButton_Ranking, {this, &MainUI_BottomMenu::onHandleClickRank});
    hud::OnClick(GameButton_Shop, {this, &MainUI_BottomMenu::onHandleClickShop});
    hud::OnClick(GameButton_Options, {this, &MainUI_BottomMenu::onHandleClickOptions});
    hud::OnClick(GameButton_Inventory, {this, &MainUI_BottomMenu::showBag});
    NotificationManager::Instance().Add("ApplicationCMD_GET_UNREAD_SERVICE_MSG_COUNT",
                                        MsgCallback(this, &MainUI_BottomMenu::GetUnReadMsgCount));
}

MainUI_BottomMenu::~MainUI_BottomMenu() {
    NotificationManager::Instance().Remove("ApplicationCMD_GET_UNREAD_SERVICE_MSG_COUNT",
                                           MsgCallback(this, &MainUI_BottomMenu::GetUnReadMsgCount));
    // If the menu is destroyed during a slide-out, its handler is still on that tween and would be
    // called on a dead object. A null row means the tween is already gone.
    if (UTweenPosition* row = row1_.get()) row->onFinished.Remove({this, &MainUI_BottomMenu::upDown});
    if (UTweenPosition* row = row2_.get()) row->onFinished.Remove({this, &MainUI_BottomMenu::downUp});
}

// One list serves both directions, so a dot is removed under the same type number it was added
// with. Buttons that have no badge in the scene give null entries, which are skipped.
void MainUI_BottomMenu::badges(bool add) {
    const std::pair<int, HongDian*> list[] = {{301, HeroListRedDot}, {101, MissionRedDot}, {601, AllianceRedDot},
                                              {604, AllianceWarRedDot}, {401, InboxRedDot}, {702, ShopRedDot},
                                              {201, InventoryRedDot}};
    auto& manager = HongDianManager::Instance();
    for (const auto& [type, dot] : list) {
        if (!dot) continue;
        if (add) manager.AddDian(type, dot);
        else manager.RemoveDian(type, dot);
    }
}

void MainUI_BottomMenu::Show() {
    const bool guide = HudSources::IsGuide();
    const int step = HudSources::GuideId();
    // isUp survives Hide, so the second row may still be the one in view. A guide points at
    // heroes, missions and inbox, which all sit in the first row, so that row is brought back.
    if (guide) SetInviteDediva(nullptr);
    engine::SceneObject* heroes = hud::Parent(GameButton_Heros);
    engine::SceneObject* missions = hud::Parent(GameButton_Missions);
    engine::SceneObject* inbox = hud::Parent(GameButton_Inbox);
    for (int id : {150002, 1060005}) DialogServices::GuideManagerAdd(id, heroes);
    for (int id : {110002, 1090002, 160004}) DialogServices::GuideManagerAdd(id, missions);
    DialogServices::GuideManagerAdd(1070002, inbox);
    badges(true);
    // During a guide these two buttons appear by progress. At step 110002 missions are shown,
    // being past 100000, while heroes stay hidden until the step exceeds 160001. Without a guide
    // both are shown.
    hud::SetActive(missions, !(guide && step <= 100000));
    hud::SetActive(heroes, !(guide && step <= 160001));
    for (engine::SceneObject* o : {inbox, hud::Parent(GameButton_Alliance), Image_Black1, Image_Black2, Image_White})
        hud::SetActive(o, !guide);
}

void MainUI_BottomMenu::Hide() {
    // These are the six step ids registered in Show; an id added there has to be added here as
    // well.
    for (int id : {150002, 1060005, 110002, 1090002, 160004, 1070002}) DialogServices::GuideManagerRemove(id);
    badges(false);
}

void MainUI_BottomMenu::CheckFunctionBtnOpen() {
    // Enabling or disabling decides which of the two click handlers bound in the constructor a tap
    // on the alliance button reaches.
    if (GameButton_Alliance)
        GameButton_Alliance->SetButtonEnable(ConfGameFunction::IsOpen("alliance", PlayerModel::Instance().Level));
}

void MainUI_BottomMenu::OnHandleMenu(engine::SceneObject* menuFront) {
    // isUp changes only when a slide-out ends, so a second click before that would start the same
    // slide again; isMove blocks it. During a guide the menu button works only while IsDediva
    // holds.
    if ((HudSources::IsGuide() && !HudSources::IsDediva()) || isMove) return;
    slideOut(menuFront, isUp);
}

// Goes one way, back to the first row, and does nothing if that row is already current. With no
// icon passed, as from Show, it looks up the menu icon itself so that the icon's angle still
// matches the row.
void MainUI_BottomMenu::SetInviteDediva(engine::SceneObject* menuFront) {
    if (isUp) return;
    if (!menuFront) menuFront = hud::Child(root_, "Anim/Rect_Menu/GameButton_Menu/Menu_Front");
    slideOut(menuFront, false);
}

void MainUI_BottomMenu::slideOut(engine::SceneObject* menuFront, bool fromFirstRow) {
    MoveTo(Image_White, fromFirstRow ? pos2 : pos1);
    // Has to be set before the branches below: without a tween, upDown or downUp runs at once and
    // clears the flag, and setting it afterwards would block the menu button for good.
    isMove = true;
    if (fromFirstRow) {
        if (uTweenPosition1) {
            uTweenPosition1->onFinished.Add({this, &MainUI_BottomMenu::upDown});
            uTweenPosition1->PlayForward();
        } else {
            upDown();
        }
    } else {
        if (uTweenPosition2) {
            uTweenPosition2->onFinished.Add({this, &MainUI_BottomMenu::downUp});
            uTweenPosition2->PlayForward();
        } else {
            downUp();
        }
    }
    // The angle is absolute, not added to the current one, so repeated swaps do not accumulate:
    // -25 when leaving the first row, -60 when returning to it.
    TurnIcon(menuFront, fromFirstRow ? -25.0f : -60.0f);
}

// Reached from the first tween's finish event, or directly from slideOut when that tween is
// absent. The handler is taken off here so that it is no longer attached when downUp plays the
// same tween backward.
void MainUI_BottomMenu::upDown() {
    isMove = false;
    isUp = false;
    if (uTweenPosition1) uTweenPosition1->onFinished.Remove({this, &MainUI_BottomMenu::upDown});
    if (uTweenPosition2) uTweenPosition2->PlayBackward();
}

// The mirror of upDown. For both rows, forward means sliding out and backward means sliding in.
void MainUI_BottomMenu::downUp() {
    isMove = false;
    isUp = true;
    if (uTweenPosition2) uTweenPosition2->onFinished.Remove({this, &MainUI_BottomMenu::downUp});
    if (uTweenPosition1) uTweenPosition1->PlayBackward();
}

void MainUI_BottomMenu::GetUnReadMsgCount(const std::any& value) {
    int count = 0;
    // The pointer form of any_cast gives null instead of throwing when the message holds no int;
    // the count then stays 0 and the dot is hidden.
    if (const int* n = std::any_cast<int>(&value)) count = *n;
    hud::SetActive(SetRedDot, count >= 1);
}

void MainUI_BottomMenu::showHeroList() {
    Open(1202);
    NextGuideStep();
}

void MainUI_BottomMenu::showBag() { Open(1201, {}, 1); }

void MainUI_BottomMenu::onHandleClickMission() {
    Open(1128);
    NextGuideStep();
}

void MainUI_BottomMenu::onAlliance() { HudSources::ShowAllianceWindow(); }

void MainUI_BottomMenu::onUnEnableAlliance() {
    Window_FunctionOpenTip::Param tip;
    tip.TitleID = "player_info_panel_desc_005";
    // The required level is passed as an argument to the text, so the tip follows the
    // configuration.
    tip.InfoID = LanguageManager::Instance().GetLanguageText("alliance_unlock_panel_desc_001",
                                                             ConfGameFunction::AllianceOpenLevel());
    tip.IconType = IconType::MainUI;
    tip.Icon = "Ui_main_face_btn_alliances";
    Open(1130, tip);
}

void MainUI_BottomMenu::onHandleClickOptions() { Open(1131); }

void MainUI_BottomMenu::onHandleClickInbox() {
    HudSources::GetOperationMail();
    NextGuideStep();
}

void MainUI_BottomMenu::onHandleClickRank() { Open(2201, param::Window_RankScript{1}); }

void MainUI_BottomMenu::onHandleClickShop() {
    Window_ShopScriptParam shop;
    shop.OpenShopType = OpenShopType::Gems;
    Open(2301, shop);
}

// ---- the bottom strip

MainUI_Bottom::MainUI_Bottom(engine::SceneObject* root) : root_(root) {
    uTweenPositionBottom = hud::Get<UTweenPosition>(root, "Anim");
}

// Hidden through guide step 220007 and shown from the next step on, as well as whenever no guide
// runs.
void MainUI_Bottom::Show() { hud::SetActive(root_, !(HudSources::IsGuide() && HudSources::GuideId() <= 220007)); }

void MainUI_Bottom::PlayTween(bool show) { hud::PlayTween(uTweenPositionBottom, show); }

void MainUI_Bottom::ResetPosition(bool isFrom) { hud::ResetPosition(uTweenPositionBottom, isFrom); }
