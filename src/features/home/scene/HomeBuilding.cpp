/*
 * Shows one building on its grid and keeps its bars, balloon, effects and highlight in step with
 * its record. Create makes the view, Awake builds the helper objects, and SetData then hands them
 * the record and places the view. After that the state is polled: Update and LateUpdate repeat the
 * checks every few frames, and the helpers add or remove what they show. Dispose releases the
 * helpers before the view goes, which is why the checks test for null.
 */
#include "features/home/scene/HomeBuilding.h"

#include "engine/EngineLog.h"
#include "engine/Time.h"
#include "features/home/scene/HomeGrid.h"
#include "features/home/scene/HomeSceneServices.h"
#include "ui/DialogServices.h"

namespace {
// The tutorial's steps that point at the stronghold's and the college's pictures.
constexpr int kStrongholdStep = 180003, kCollegeStep = 10600021;
}  // namespace

// One highlight is shared by all buildings, while isFlicker and currentBlendRate belong to each
// view and are passed in.
SceneHighlight& HomeBuilding::Highlight() {
    static SceneHighlight buildings;
    return buildings;
}

HomeBuilding* HomeBuilding::Create() {
    engine::SceneObject* view = home_scene::Instantiate("Home/HomeBuilding", nullptr);
    return view ? view->AddComponent<HomeBuilding>() : nullptr;
}

void HomeBuilding::Awake() {
    // Fetched first, because the effects, the check and the tap area below are all built on it.
    // Without an Icon they get null or are skipped.
    image = home_scene::Get<engine::Image>(&gameObject(), "Icon");
    balloonMgr = std::make_unique<BuildingBalloonMgr>(&transform());
    timeMgr = std::make_unique<BuildingTimeMgr>(&transform());
    buildingEffectMgr = std::make_unique<BuildingEffectMgr>(
        &transform(), image ? dynamic_cast<engine::RectTransform*>(&image->transform()) : nullptr);
    check = std::make_unique<HomeBuildingCheck>(&gameObject(), image.get());
    SetClickEvent([this](engine::SceneObject*) {
        // Tested at the moment of the tap, so a tap before SetData does nothing.
        if (clickCallback) clickCallback(this);
    });
    OnLongPress = [this](engine::SceneObject*) {
        if (longPressCallback) longPressCallback(this);
    };
    if (image) SetOperateObj(&image->gameObject());
    HomeScreenElement::Awake();
}

// Uses the helpers without a test, so it must come after Awake and before Dispose.
void HomeBuilding::SetData(HomeGrid* on, Record data, Callback click, Callback longPress) {
    grid = on;
    record = std::move(data);
    clickCallback = std::move(click);
    longPressCallback = std::move(longPress);
    // Both managers keep their own pointer to the record. Without these lines they would go on
    // showing the previous one after a change of data.
    balloonMgr->buildingData = record;
    timeMgr->buildingData = record;
    if (grid) {
        // The parent is set first, as the scale and angles that follow are relative to it.
        transform().SetParent(&grid->transform(), false);
        transform().SetLocalScale({1, 1, 1});
        transform().SetLocalEulerAngles({0, 0, 0});
        transform().SetPosition(grid->transform().position());
    }
    ShowInfo();
    if (!record || !image) return;
    if (record->buildingType == eBuildingType::College) DialogServices::GuideManagerAdd(kCollegeStep, &image->gameObject());
    else if (record->buildingType == eBuildingType::Stronghold)
        DialogServices::GuideManagerAdd(kStrongholdStep, &image->gameObject());
}

void HomeBuilding::ShowInfo() {
    if (!record) return;
    // An empty icon name keeps the present picture and size without an error; a name that fails to
    // load is logged, and the sizing still runs.
    if (const std::string icon = record->icon(); !icon.empty()) {
        if (!home_scene::SetIcon(image.get(), IconType::BuildingIcon, icon))
            engine::EngineLog::Error("icon is null，iconName==" + icon);
        HomeBuildingCheck::SizePicture(image.get(), *record);
    }
    if (grid) grid->SetActive(false);
    check->ShowInfo(record);
}

void HomeBuilding::OnEnable() {
    // Checks at once instead of waiting for the next polled frame. When the view is enabled before
    // SetData, both calls return for want of a record.
    CheckBuildingTimeAndEffect();
    CheckBuildingBalloon();
}

void HomeBuilding::Update() {
    HomeScreenElement::Update();
    Highlight().Flicker(image.get(), isFlicker, currentBlendRate);
    // Every tenth frame is enough for a balloon: at 60 frames per second that is six checks a
    // second.
    if (engine::Time::frameCount() % 10 == 0) CheckBuildingBalloon();
}

void HomeBuilding::LateUpdate() {
    if (check) check->CheckMarkShow(record);
    if (engine::Time::frameCount() % 15 == 0) CheckBuildingTimeAndEffect();
}

void HomeBuilding::CheckBuildingTimeAndEffect() {
    if (!record || !timeMgr) return;
    const bool building = timeMgr->CheckBuilding();
    buildingEffectMgr->CheckBuilding(building);
    // Construction takes precedence: while it lasts, the training and forge bars and the type's
    // own effect are not refreshed.
    if (building) return;
    // Without a config the effect name is empty, and the setters below still get called with it.
    const std::string effect = record->config ? record->config->buildingEffect : std::string();
    switch (record->buildingType) {
        case eBuildingType::TrainingCamp: timeMgr->CheckTraining(record->buildingId); break;
        case eBuildingType::Forge:
            timeMgr->CheckForge(record->buildingId);
            buildingEffectMgr->SetForge(effect);
            break;
        case eBuildingType::Mine: buildingEffectMgr->SetIron(effect); break;
        default: break;
    }
}

void HomeBuilding::CheckBuildingBalloon() {
    if (!record || !balloonMgr) return;
    // Resource buildings are told apart by IsResBuilding before the single types are tried; a type
    // that matches nothing has no balloon check.
    if (record->IsResBuilding()) balloonMgr->CheckHarvest();
    else if (record->buildingType == eBuildingType::TrainingCamp) balloonMgr->CheckTrain(record->buildingId);
    else if (record->buildingType == eBuildingType::Forge) balloonMgr->CheckForge(record->buildingId);
    else if (record->buildingType == eBuildingType::Watchtower) balloonMgr->CheckWatchtower();
}

void HomeBuilding::SetBright(bool bright) { Highlight().SetBright(image.get(), bright, isFlicker); }

void HomeBuilding::SetFlicker() { Highlight().SetFlicker(image.get(), isFlicker, currentBlendRate); }

void HomeBuilding::Dispose() {
    record.reset();
    // Each manager is disposed before its pointer is reset. For the time bars this matters because
    // they hang in an overlay container, not under this view, and dropping the manager alone would
    // leave them on screen.
    if (balloonMgr) balloonMgr->Dispose();
    if (timeMgr) timeMgr->Dispose();
    if (buildingEffectMgr) buildingEffectMgr->Dispose();
    balloonMgr.reset();
    timeMgr.reset();
    buildingEffectMgr.reset();
    check.reset();
    // Hides the view at once, without relying on when Destroy takes effect.
    gameObject().SetActive(false);
    engine::Object::Destroy(&gameObject());
    DialogServices::GuideManagerRemove(kStrongholdStep);
    DialogServices::GuideManagerRemove(kCollegeStep);
}
