#include "features/home/scene/ScreenHome.h"

#include "assets/loading/ResourcesManager.h"
#include "assets/media/SoundManager.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "features/home/scene/BuildingMgr.h"
#include "features/home/scene/HomeBirdFlockLogic.h"
#include "features/home/scene/HomeGridLockMgr.h"
#include "features/home/scene/HomePersonMgr.h"
#include "features/home/scene/HomeSceneServices.h"
#include "features/home/scene/ScreenMoveCtl.h"
#include "foundation/OrbexUtil.h"
#include "ui/JumpManager.h"
#include "ui/LayerManager.h"
#include "ui/NotificationManager.h"
#include "ui/UIFaceManager.h"

namespace {
constexpr int kHomeMusic = 2001, kRingMenu = 1501;
constexpr const char* kScreenActive = "ApplicationCMD_SET_SCREEN_ACTIVE";
constexpr const char* kGuideHint = "ApplicationCMD_SET_GUIDE_BUIDE";
}  // namespace

ScreenHome::ScreenHome() = default;
ScreenHome::~ScreenHome() = default;

void ScreenHome::OnInit() {
    engine::SceneObject* root = ViewRoot();
    screenContainerGo = home_scene::Child(root, "ScreenContainer");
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
    gridLock = std::make_unique<HomeGridLockMgr>(nearGroup);
    persons = std::make_unique<HomePersonMgr>(home_scene::Child(nearGroup, "PersonContainer"));
    birds = std::make_unique<HomeBirdFlockLogic>(home_scene::Child(nearGroup, "BirdContainer"));
    NotificationManager::Instance().Add(kGuideHint, guideHint);
}

void ScreenHome::OnOpen() {
    UIScreen::OnOpen();
    SetVisible(true);
    if (!listening) NotificationManager::Instance().Add(kScreenActive, screenActive);
    listening = true;
    // Music streams through the resources manager; before it runs (a test's scene) there is none.
    if (auto* sound = SoundManager::Instance(); sound && ResourcesManager::instance().IsInit()) sound->PlayMusic(kHomeMusic);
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
    MakeOverlayContainers();
    JumpManager::Instance().CheckHomeJump();
}

void ScreenHome::OnClose() {
    if (listening) NotificationManager::Instance().Remove(kScreenActive, screenActive);
    listening = false;
    if (moveCtl) moveCtl->OnClose();
    if (gridLock) gridLock->OnClose();
    if (birds) birds->OnClose();
    if (persons) persons->OnClose();
    if (buildings) buildings->Dispose();
    buildings.reset();
    home_scene::HideWindow(kRingMenu);
    UIScreen::OnClose();
}

void ScreenHome::OnDispose() {
    NotificationManager::Instance().Remove(kGuideHint, guideHint);
    if (ScreenMoveCtl::Current == moveCtl.get()) ScreenMoveCtl::Current = nullptr;
    if (moveCtl) moveCtl->Dispose();
    moveCtl.reset();
    if (gridLock) gridLock->Dispose();
    gridLock.reset();
    if (birds) birds->Dispose();
    birds.reset();
    if (persons) persons->Dispose();
    persons.reset();
    UIScreen::OnDispose();
}

void ScreenHome::SetVisible(bool shown) {
    home_scene::SetActive(screenContainerGo.get(), shown);
    // The count-down bars and harvest flights go with the balloons: drawn above the screens, they
    // would otherwise stand over the full-screen window that hid the scene.
    for (const char* overlay : {"BuildingBalloonContainer", "BuildingTimeContainer", "ResourceHarveContainer"})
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
    SetVisible(shown ? *shown : true);
}

// The guide raises the hint at its step 140006; a closed screen has no buildings to light, yet the
// guide still moves on after the hint's time.
void ScreenHome::OnGuideHint(const std::any& value) {
    const bool* on = std::any_cast<bool>(&value);
    if (!on) return;
    if (buildings) buildings->SetGuide(*on);
    if (!*on) return;
    OrbexUtil::SetTimeOut(2.5f, [this, alive = std::weak_ptr<bool>(alive)] {
        if (alive.expired()) return;
        if (buildings) buildings->SetGuide(false);
        home_scene::GuideNext();
    });
}

void ScreenHome::MakeOverlayContainers() {
    engine::Transform* layer = LayerManager::Instance().GetLayerContainer(LayerType::ScreenLayer);
    if (!layer || layer->Find("ScreenContainer")) return;
    auto* container = engine::SceneObject::Create("ScreenContainer");
    container->SetLayer(layer->gameObject().layer());
    auto* rect = container->AddComponent<engine::RectTransform>();
    container->SetParent(&layer->gameObject(), false);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    rect->SetLocalScale({1, 1, 1});
    auto* canvas = container->AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(7);
    container->AddComponent<engine::GraphicRaycaster>();
    for (const char* name : {"BuildingTimeContainer", "BuildingBalloonContainer", "ResourceHarveContainer"}) {
        auto* child = engine::SceneObject::Create(name);
        child->SetLayer(container->layer());
        auto* r = child->AddComponent<engine::RectTransform>();
        child->SetParent(container, false);
        r->SetLocalScale({1, 1, 1});
    }
}
