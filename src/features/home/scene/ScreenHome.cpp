/*
 * Runs the home screen over two spans of life. What OnInit builds, the pan controller, the lasting
 * managers and the listeners for the guide hint and the unread count, stays until OnDispose, so
 * those two messages also arrive while the screen is closed. What OnOpen starts, the buildings,
 * the waterfall, the wheel's countdown and the other two listeners, ends in OnClose. Code that can
 * run in either span therefore tests the building manager for null. Scene nodes are found by path
 * and held weakly.
 */
#include "features/home/scene/ScreenHome.h"

#include "assets/loading/ResourcesManager.h"
#include "assets/managers/AssetManager.h"
#include "assets/media/PoolInstantiater.h"
#include "assets/media/SoundManager.h"
#include "engine/Animation.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "features/home/scene/BuildingMgr.h"
#include "features/home/scene/HomeBirdFlockLogic.h"
#include "features/home/scene/HomeGridLockMgr.h"
#include "features/home/scene/HomePersonMgr.h"
#include "features/home/scene/HomeSceneServices.h"
#include "features/home/scene/HomeVipReceive.h"
#include "features/viewparts/ScreenMoveCtl.h"
#include "engine/Routine.h"
#include "engine/SettingsStore.h"
#include "features/gifts/ActivityModel.h"
#include "features/gifts/GiftModel.h"
#include "features/gifts/GrowthFund.h"
#include "features/gifts/WheelModel.h"
#include "features/hud/Windows_MainUIScript.h"
#include "features/viewparts/HomeScreenElement.h"
#include "foundation/OrbexUtil.h"
#include "foundation/TimeHelper.h"
#include "shell/RewardVideoWindows.h"
#include "shell/SDKManager.h"
#include "state/PlayerModel.h"
#include "ui/GameButton.h"
#include "ui/HongDianManager.h"
#include "ui/LanguageManager.h"
#include "ui/MessageQueueManager.h"
#include "ui/JumpManager.h"
#include "ui/LayerManager.h"
#include "ui/NotificationManager.h"
#include "ui/UIFaceManager.h"

namespace {
using home_scene::kRingMenu;
constexpr int kHomeMusic = 2001, kGrowthFundWindow = 1523, kWheelWindow = 4001;
constexpr int kWheelDot = 1001, kFeatureGuide = 1040001, kFundFromChapter = 2;
constexpr const char* kScreenActive = "ApplicationCMD_SET_SCREEN_ACTIVE";
constexpr const char* kGuideHint = "ApplicationCMD_SET_GUIDE_BUIDE";
constexpr const char* kUnreadCount = "ApplicationCMD_GET_UNREAD_SERVICE_MSG_COUNT";
constexpr const char* kLuckyWheel = "ApplicationCMD_LUCKY_WHEEL";
constexpr const char* kBadgePulse = "effect_UI_ballon_1";
constexpr const char* kWaterfall = "tx_cheng_pubu_001";
constexpr int kMainInterface = 2;

// The main interface's bottom menu unfolds during the tutorial, so the guide's next targets show.
void UnfoldBottomMenu() {
    // The cast gives null when the interface is not there or is of another class, and then nothing
    // unfolds.
    auto* hud = dynamic_cast<Windows_MainUIScript*>(UIFaceManager::GetUIElement(kMainInterface));
    if (MainUI_RightLower* lower = hud ? hud->GetMainUIRightLower() : nullptr) lower->SetInviteDediva();
}

void OnButton(engine::SceneObject* node, std::function<void()> action) {
    auto* button = node ? node->GetComponent<GameButton>() : nullptr;
    if (!button) return;
    // Binding replaces whatever listeners the button had, so binding it again does not make one
    // press act twice.
    button->ClearAllListener();
    button->AddListener(GameButton::MsgListener([action = std::move(action)](GameButton*) { action(); }));
}

int CurChapter() { return JumpManager::Models().WorldMapModelCurChapterId(); }

// Once a second from opening to closing, whether or not the wheel is shown. The time to the next
// free spin stops at zero rather than running into negative times.
engine::Routine WheelCountDown(std::function<void()> shown) {
    // The loop has no end of its own: StopAllRoutines in OnClose stops it, which matters because
    // the callback holds a pointer to the screen.
    for (;;) {
        WheelModel& wheel = WheelModel::Instance();
        if (wheel.timer > 0) --wheel.timer;
        shown();
        co_await engine::WaitForSeconds{1.0f};
    }
}
}  // namespace

// Defined here, where the managers' headers are included: the screen's header only declares those
// classes, and a unique_ptr needs the full type to delete its object.
ScreenHome::ScreenHome() = default;
ScreenHome::~ScreenHome() = default;

void ScreenHome::OnInit() {
    engine::SceneObject* root = ViewRoot();
    screenContainerGo = home_scene::Child(root, "ScreenContainer");
    // Without this node there is no pan controller, which is why later code tests moveCtl before
    // using it.
    if (engine::SceneObject* map = screenContainerGo.get()) {
        moveCtl = std::make_unique<ScreenMoveCtl>(&map->transform(), engine::Vector2{1.4f, 2.4f}, engine::Vector2{-750.0f, 750.0f},
                                                  engine::Vector2{-500.0f, 500.0f}, 1.9f);
        engine::SceneObject* middle = home_scene::Child(root, "ScreenContainer/MiddleGroup");
        engine::SceneObject* distant = home_scene::Child(root, "ScreenContainer/DistantGroup");
        moveCtl->SetDepthOfField(middle ? &middle->transform() : nullptr, distant ? &distant->transform() : nullptr);
        moveCtl->SetScale(1.5f);
        moveCtl->SetPoint({-12.0f, -256.0f});
        moveCtl->UpdatePosition(false, false);
    }
    engine::SceneObject* nearGroup = home_scene::Child(root, "ScreenContainer/NearGroup");
    HomeScreenElement::MakeGround(home_scene::Child(nearGroup, "Near_Bg"));
    gridLock = std::make_unique<HomeGridLockMgr>(nearGroup);
    persons = std::make_unique<HomePersonMgr>(home_scene::Child(nearGroup, "PersonContainer"));
    birds = std::make_unique<HomeBirdFlockLogic>(home_scene::Child(nearGroup, "BirdContainer"));
    // Has to come before RefreshWheel below, which works on the wheel's nodes found here.
    BindOtherPos(home_scene::Child(nearGroup, "OtherPos"));
    vip = std::make_unique<HomeVipReceive>(home_scene::Child(nearGroup, "OtherPos/Pos2003"));
    advert = std::make_unique<HomeAdvert>(home_scene::Child(nearGroup, "OtherPos/Pos2001"));
    // These two are removed in OnDispose, not in OnClose.
    NotificationManager::Instance().Add(kUnreadCount, unreadCount);
    NotificationManager::Instance().Add(kGuideHint, guideHint);
    RefreshWheel();
}

void ScreenHome::BindOtherPos(engine::SceneObject* otherPos) {
    serviceBuilding = home_scene::Child(otherPos, "Pos2002/ServiceBuilding");
    if (engine::SceneObject* service = serviceBuilding.get()) {
        auto* item = service->GetComponent<HomeScreenElement>();
        // Added only when the node does not carry one already.
        if (!item) item = service->AddComponent<HomeScreenElement>();
        item->SetClickEvent([](engine::SceneObject*) {
            // The count is read at the moment of the click, from where OnUnreadCount stored it:
            // with none unread the help pages open, otherwise the conversation.
            if (PlayerModel::Instance().serviceUnReadMsgCount < 1) SDKManager::ShowAllFaqs();
            else SDKManager::ShowConversation();
        });
    }
    ChatUnReadObj = home_scene::Child(serviceBuilding.get(), "Chat");
    OnButton(ChatUnReadObj.get(), [] { SDKManager::ShowConversation(); });
    growthFundGo = home_scene::Child(otherPos, "Pos2004");
    OnButton(home_scene::Child(otherPos, "Pos2004/GameButton_GrowthFund"), [] { home_scene::ShowWindow(kGrowthFundWindow); });
    Pos2005_Wheel = home_scene::Child(otherPos, "Pos2005");
    OnButton(home_scene::Child(otherPos, "Pos2005/GameButton_LuckyWheel"), [] { home_scene::ShowWindow(kWheelWindow); });
    wheelFreeTimeInfo = home_scene::Get<engine::Text>(otherPos, "Pos2005/Image_Wheel/Text_Wheel");
    wheelFreeRed = home_scene::Child(otherPos, "Pos2005/Image_Wheel/Image_WheelRed");
    wheelHongDian = home_scene::Get<HongDian>(otherPos, "Pos2005/RedDotItem");
}

void ScreenHome::OnData() { CheckGrowthFund(); }

void ScreenHome::CheckGrowthFund() {
    // The marker moves only when the fund's window opens, so every return home before then finds
    // the milestone still unseen: a reminder already waiting in the queue is the same reminder.
    MessageQueueManager& queue = MessageQueueManager::Instance();
    if (queue.IsContainKey(MessageQueueType::GrowthFund)) return;
    // The marker's key is made from the player's id, so several players on one device are reminded
    // separately. A player without a marker counts as having seen 0. Nothing is written here.
    const int seen = engine::SettingsStore::GetInt(GrowthFund::MarkerKey(PlayerModel::Instance().ID), 0);
    if (GrowthFund::ShouldQueue(GrowthFund::MilestoneChapters(), CurChapter(), seen))
        queue.AddMessage(MessageQueueType::GrowthFund, false);
}

void ScreenHome::OnUnreadCount(const std::any& value) {
    // A value that is not an int counts as no unread messages, which hides the badge.
    const int* count = std::any_cast<int>(&value);
    const int unread = count ? *count : 0;
    engine::SceneObject* badge = ChatUnReadObj.get();
    home_scene::SetActive(badge, unread >= 1);
    // Started only when it is not running yet, so repeated counts do not throw the pulse back to
    // its beginning.
    if (auto* pulse = badge && unread >= 1 ? badge->GetComponent<engine::Animation>() : nullptr)
        if (!pulse->IsPlaying(kBadgePulse)) pulse->Play(kBadgePulse);
    // Kept for the service building's click, which chooses by it.
    PlayerModel::Instance().serviceUnReadMsgCount = unread;
}

void ScreenHome::RefreshWheel() {
    const auto* grids = ActivityModel::Instance().GetCalendarGiftWithType(ActivityType::WheelSurfActivity);
    // No gift list and an empty one both mean that the wheel is not on offer.
    const bool running = grids && !grids->empty();
    home_scene::SetActive(Pos2005_Wheel.get(), running);
    if (running) ShowWheelTime();
    // Set even when the wheel is hidden, so the dot's number stays current.
    HongDianManager::Instance().SetDianShu(kWheelDot, WheelModel::Instance().luckyWheel.recharge(), 0);
}

void ScreenHome::ShowWheelTime() {
    const WheelModel& wheel = WheelModel::Instance();
    // One free spin is enough to show the marker and the free text. Otherwise the text is the
    // remaining time, which WheelCountDown lowers once a second.
    const bool free = wheel.luckyWheel.freecount() >= 1;
    home_scene::SetActive(wheelFreeRed.get(), free);
    if (engine::Text* text = wheelFreeTimeInfo.get())
        text->set_text(free ? LanguageManager::Instance().GetLanguageText("building_button_free_txt_001")
                            : TimeHelper::ToTimeText4(wheel.timer));
}

void ScreenHome::OnOpen() {
    UIScreen::OnOpen();
    // Undoes an earlier hide, since the overlay containers outlive a closing. At a first opening
    // they may not exist yet and are passed over.
    SetVisible(true);
    home_scene::SetActive(serviceBuilding.get(), !home_scene::IsGuide());
    // Keeps a second opening without a closing between from adding the same listeners twice.
    if (!listening) {
        NotificationManager::Instance().Add(kScreenActive, screenActive);
        NotificationManager::Instance().Add(kLuckyWheel, wheelChanged);
    }
    listening = true;
    // Music streams through the resources manager; before it runs (a test's scene) there is none.
    if (auto* sound = SoundManager::Instance(); sound && ResourcesManager::instance().IsInit()) sound->PlayMusic(kHomeMusic);
    // The manager is handed a plain pointer to the pan controller. OnClose drops the buildings,
    // while the controller stays until OnDispose.
    buildings = std::make_unique<BuildingMgr>(moveCtl.get(), ViewRootRect());
    buildings->InitGrid(home_scene::Child(ViewRoot(), "ScreenContainer/NearGroup"));
    buildings->InitBuild();
    if (moveCtl) {
        moveCtl->OnOpen();
        ScreenMoveCtl::Current = moveCtl.get();
    }
    if (gridLock) gridLock->OnOpen();
    if (birds) birds->OnOpen();
    if (persons) persons->OnOpen();
    if (vip) vip->OnOpen();
    if (advert) advert->OnOpen();
    MakeOverlayContainers();
    // Comes once the buildings, the managers and the overlay containers are in place, as a jump
    // may lead to one of them.
    JumpManager::Instance().CheckHomeJump();
    PlaceWaterfall();
    SDKManager::GetServeceUnReadMsg();
    if (home_scene::IsGuide()) UnfoldBottomMenu();
    const GiftModel& gifts = GiftModel::Instance();
    // The group needs all three: gifts not disabled by isDis, a growth-fund gift present, and a
    // current chapter above 2, so chapter 3 is the first to show it.
    home_scene::SetActive(growthFundGo.get(),
                          !gifts.isDis && gifts.GetGift(GiftType::GrowthFundGift) && CurChapter() > kFundFromChapter);
    // Stops a countdown still running from an earlier opening. Two at once would take two seconds
    // off the timer in each second.
    StopAllRoutines();
    StartRoutine(WheelCountDown([this] { ShowWheelTime(); }));
    HongDianManager::Instance().SetDianShu(kWheelDot, WheelModel::Instance().luckyWheel.recharge(), 0);
    // Paired with RemoveDian in OnClose, so the badge is attached only while the screen is open.
    if (HongDian* badge = wheelHongDian.get()) HongDianManager::Instance().AddDian(kWheelDot, badge);
    if (!home_scene::IsGuide()) JumpManager::Models().GuideManagerSetDediva(kFeatureGuide);
}

void ScreenHome::OnClose() {
    if (listening) {
        NotificationManager::Instance().Remove(kScreenActive, screenActive);
        NotificationManager::Instance().Remove(kLuckyWheel, wheelChanged);
    }
    listening = false;
    if (moveCtl) moveCtl->OnClose();
    if (gridLock) gridLock->OnClose();
    if (birds) birds->OnClose();
    if (persons) persons->OnClose();
    if (vip) vip->OnClose();
    if (advert) advert->OnClose();
    // The ring menu's close lights its building down through the building manager: it goes first.
    home_scene::HideWindow(kRingMenu);
    if (buildings) buildings->Dispose();
    // Left null until the next opening. SetVisible and OnGuideHint can still be called in between
    // and test for it.
    buildings.reset();
    DropWaterfall();
    // Each manager by its own strategy; the engine's sweep of unreferenced assets would stall the
    // screen that takes over.
    if (AssetManager::Instance().IsInit()) AssetManager::Instance().StrategyRelease(false);
    // Ends the wheel's countdown, so the timer is no longer lowered from here.
    StopAllRoutines();
    if (HongDian* badge = wheelHongDian.get()) HongDianManager::Instance().RemoveDian(kWheelDot, badge);
    UIScreen::OnClose();
}

void ScreenHome::OnDispose() {
    NotificationManager::Instance().Remove(kGuideHint, guideHint);
    NotificationManager::Instance().Remove(kUnreadCount, unreadCount);
    // Must come before the reset below, which would leave Current pointing at a deleted
    // controller. The comparison spares a controller that someone else has made current.
    if (ScreenMoveCtl::Current == moveCtl.get()) ScreenMoveCtl::Current = nullptr;
    if (moveCtl) moveCtl->Dispose();
    moveCtl.reset();
    if (gridLock) gridLock->Dispose();
    gridLock.reset();
    if (birds) birds->Dispose();
    birds.reset();
    if (persons) persons->Dispose();
    persons.reset();
    // These two have no Dispose call here and get OnClose again, even after the screen's own
    // closing, so their OnClose has to bear a second call.
    if (vip) vip->OnClose();
    vip.reset();
    if (advert) advert->OnClose();
    advert.reset();
    UIScreen::OnDispose();
}

void ScreenHome::PlaceWaterfall() {
    // Removes the effect of an earlier opening first, so there is never more than one held here.
    DropWaterfall();
    engine::SceneObject* parent = home_scene::Child(ViewRoot(), "ScreenContainer/NearGroup/Near_Bg/WaterEffectContainer");
    engine::SceneObject* effect = PoolInstantiater::GetPoolObject(kWaterfall, {0, 0, 0}, true, true, 1, false, -1);
    if (!effect) return;
    effect->SetActive(true);
    // Parented without keeping the world position. The local scale, rotation and position are then
    // set outright, so nothing left from the object's earlier use shifts it.
    effect->transform().SetParent(parent ? &parent->transform() : nullptr, false);
    effect->transform().SetLocalScale({1, 1, 1});
    effect->transform().SetLocalRotation(engine::Quaternion::identity());
    effect->transform().SetLocalPosition({0, 0, 0});
    waterEffectGo = effect;
}

void ScreenHome::DropWaterfall() {
    // The effect is destroyed, not just hidden. If it has already gone with its parent, the weak
    // reference is empty and nothing is left to do.
    if (engine::SceneObject* effect = waterEffectGo.get()) engine::Object::Destroy(effect);
    waterEffectGo = nullptr;
}

void ScreenHome::SetVisible(bool shown) {
    home_scene::SetActive(screenContainerGo.get(), shown);
    home_scene::SetActive(waterEffectGo.get(), shown);
    // The count-down bars go with the balloons: drawn above the screens, they would otherwise stand
    // over the full-screen window that hid the scene. The flights fly on: a window starts its own
    // (a claimed mission's heart, a shop's gems) and waits for them to land.
    for (const char* overlay : {"BuildingBalloonContainer", "BuildingTimeContainer"})
        if (engine::Transform* container = home_scene::OverlayContainer(overlay))
            home_scene::SetActive(&container->gameObject(), shown);
    if (shown) {
        UIFaceManager::Show();
    } else {
        UIFaceManager::Hide();
        if (buildings) buildings->HideScreen();
    }
}

void ScreenHome::OnScreenActive(const std::any& value) {
    const bool* shown = std::any_cast<bool>(&value);
    // A message without a bool shows the scene, whereas OnGuideHint ignores such a message.
    SetVisible(shown ? *shown : true);
}

// The guide raises the hint at its step 140006; a closed screen has no buildings to light, yet the
// guide still moves on after the hint's time.
void ScreenHome::OnGuideHint(const std::any& value) {
    const bool* on = std::any_cast<bool>(&value);
    if (!on) return;
    // A false value only puts the light out. A true one also starts the timer that does so and
    // moves the guide on.
    if (buildings) buildings->SetGuide(*on);
    if (!*on) return;
    // The timer may fire after the screen is gone. The screen holds the only shared pointer to
    // alive, so the weak one expires with it and the callback returns before touching this. The
    // buildings are tested again because the screen may have closed during the 2.5 s.
    OrbexUtil::SetTimeOut(2.5f, [this, alive = std::weak_ptr<bool>(alive)] {
        if (alive.expired()) return;
        if (buildings) buildings->SetGuide(false);
        home_scene::GuideNext();
    });
}

void ScreenHome::MakeOverlayContainers() {
    engine::Transform* layer = LayerManager::Instance().GetLayerContainer(LayerType::ScreenLayer);
    // The container found on the layer is the mark that all this was done before, so later
    // openings make nothing. It shares its name with the scene's own ScreenContainer but is a
    // different object.
    if (!layer || layer->Find("ScreenContainer")) return;
    auto* container = engine::SceneObject::Create("ScreenContainer");
    container->SetLayer(layer->gameObject().layer());
    auto* rect = container->AddComponent<engine::RectTransform>();
    container->SetParent(&layer->gameObject(), false);
    // Anchors at the opposite corners with zero offsets stretch the container over the whole
    // layer. They are set after parenting, as they are relative to the parent.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    rect->SetLocalScale({1, 1, 1});
    auto* canvas = container->AddComponent<engine::Canvas>();
    // Gives this canvas its own place in the drawing order, so the number below counts instead of
    // the parent canvas's order.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(7);
    container->AddComponent<engine::GraphicRaycaster>();
    // These names are looked up elsewhere: SetVisible asks for the first two, and
    // ResourceHarvestItem::Get puts new icons into the third. A name changed here has to change
    // there too.
    for (const char* name : {"BuildingTimeContainer", "BuildingBalloonContainer", "ResourceHarveContainer"}) {
        auto* child = engine::SceneObject::Create(name);
        child->SetLayer(container->layer());
        auto* r = child->AddComponent<engine::RectTransform>();
        child->SetParent(container, false);
        r->SetLocalScale({1, 1, 1});
    }
}
