/*
 * Keeps the registry of grids and building views on the home scene and moves the map to them.
 * InitGrid collects the grids, InitBuild lays the buildings on them, and later notifications
 * refresh, harvest, upgrade or look at single buildings by id. Taps go to the click logic, which
 * comes back through LookBuild; when the map has arrived, the callback opens the building's menu.
 * Several paths also advance the tutorial, so their order matters while a guide is running. Views
 * are held by references that can turn null, and look-ups check for that.
 */
#include "features/home/scene/BuildingMgr.h"

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/ChildLookups.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "features/home/models/HomeModel.h"
#include "features/home/scene/HomeBuilding.h"
#include "features/home/scene/HomeGrid.h"
#include "features/home/scene/HomeSceneServices.h"
#include "features/home/scene/ResourceHarvestManager.h"
#include "features/viewparts/ScreenMoveCtl.h"
#include "foundation/GlobalConstants.h"
#include "state/TalentModel.h"
#include "ui/NotificationManager.h"
#include "ui/UITwoManager.h"

namespace {
constexpr int kTalentGrid = 1037, kBuildDoneSound = 2013;
// The tutorial's steps that look at a building: a jump with no menu, a centring with no menu,
// and the menu step that advances once the menu is up.
constexpr int kGuideJumpStep = 180002, kGuideCentreStep = 10600011, kGuideMenuStep = 1040008;
// Constructor and Unsubscribe pair these names with their delegates by index, so a change in order
// has to be made in both.
constexpr const char* kNames[] = {"ApplicationCMD_SET_BUILDING", "ApplicationCMD_HARVEST_RES", "ApplicationCMD_BUILDING_UP_LV",
                                  "ApplicationCMD_MOVE_TO_BUILDING", "ApplicationCMD_MOVE_TO_GRID"};

// Succeeds only on the exact stored type: an int does not come out as an enum, nor an enum as an
// int.
template <class T>
std::optional<T> As(const std::any& value) {
    if (const T* v = std::any_cast<T>(&value)) return *v;
    return std::nullopt;
}

// Accepts ids and amounts sent as int or as 64-bit values; the latter are narrowed to int, so they
// must fit.
std::optional<int> AsInt(const std::any& value) {
    if (auto i = As<int>(value)) return i;
    if (auto i = As<std::int64_t>(value)) return static_cast<int>(*i);
    return std::nullopt;
}
}  // namespace

// Both helpers receive this object while it is still being built. The click logic also registers
// three relocation notifications of its own.
BuildingMgr::BuildingMgr(ScreenMoveCtl* ctl, engine::RectTransform* viewRoot) : moveCtl(ctl), viewRootTf(viewRoot) {
    click = std::make_unique<BuildingClickLogic>(this);
    operate = std::make_unique<BuildingOperate>(this);
    auto& bus = NotificationManager::Instance();
    bus.Add(kNames[0], refresh);
    bus.Add(kNames[1], harvest);
    bus.Add(kNames[2], upLv);
    bus.Add(kNames[3], toBuilding);
    bus.Add(kNames[4], toGrid);
    subscribed = true;
}

void BuildingMgr::InitGrid(engine::SceneObject* nearGroup) {
    engine::SceneObject* scenePos = home_scene::Child(nearGroup, "ScenePos");
    if (!scenePos) return;
    // The scan ends at the first gap: a grid after a missing one is never registered. The look-up
    // that finds the gap is how the scene says how many grids it has, not a part it lacks.
    for (int gridId = 1001;; ++gridId) {
        engine::Transform* slot = nullptr;
        {
            // The guard covers this single look-up and ends with the inner block, so look-ups made
            // by the grid's own setup are not affected.
            const engine::ChildLookups::Optional theLastOneEndsTheScan;
            slot = scenePos->transform().Find("Pos" + std::to_string(gridId));
        }
        if (!slot) break;
        if (gridId == kTalentGrid) slot->gameObject().SetActive(TalentModel::Instance().TalentSwitch());
        // A grid component already on the slot is reused, so running this again does not stack a
        // second one.
        auto* grid = slot->gameObject().GetComponent<HomeGrid>();
        if (!grid) grid = slot->gameObject().AddComponent<HomeGrid>();
        grid->SetData(gridId, [this](HomeGrid* g) { click->ClickGrid(g); });
        gridDic[gridId] = grid;
    }
}

// Needs InitGrid first: SetBuilding skips a record whose grid is not registered.
void BuildingMgr::InitBuild() {
    for (const auto& record : HomeModel::Instance().GetBuildings()) SetBuilding(record);
}

HomeGrid* BuildingMgr::GetGrid(int gridId) const {
    auto it = gridDic.find(gridId);
    return it == gridDic.end() ? nullptr : it->second.get();
}

HomeBuilding* BuildingMgr::GetBuilding(int buildingId) const {
    auto it = buildingDict.find(buildingId);
    return it == buildingDict.end() ? nullptr : it->second.get();
}

// Views that are gone are skipped, but their entries stay. The function passed in must not add or
// remove entries while the loop runs.
template <class F>
void BuildingMgr::EachBuilding(F&& f) const {
    for (const auto& [id, ref] : buildingDict)
        if (HomeBuilding* view = ref.get()) f(id, *view);
}

template <class F>
void BuildingMgr::EachGrid(F&& f) const {
    for (const auto& [id, ref] : gridDic)
        if (HomeGrid* grid = ref.get()) f(*grid);
}

// Creates the view for a building id or moves the existing one, so it serves first layout, refresh
// and relocation alike.
void BuildingMgr::SetBuilding(const Record& record) {
    if (!record) return;
    HomeGrid* grid = GetGrid(record->gridId);
    if (!grid) return;
    HomeBuilding* view = GetBuilding(record->buildingId);
    if (!view) {
        view = HomeBuilding::Create();
        if (!view) return;
        buildingDict[record->buildingId] = view;
    }
    // The grid a view leaves shows its wasteland again.
    if (HomeGrid* old = view->homeGrid(); old && old != grid && !HomeModel::Instance().HasBuilding(old->gridId)) old->SetActive(true);
    view->SetData(
        grid, record, [this](HomeBuilding* b) { click->ClickBuilding(b); }, [this](HomeBuilding* b) { click->LongPressBuilding(b); });
}

// Gives the map position that brings the view to the centre, or zero when the map's target or the
// view root is missing.
engine::Vector2 BuildingMgr::OffsetTo(const engine::Transform& view) const {
    engine::Transform* target = moveCtl ? moveCtl->TargetTf() : nullptr;
    engine::RectTransform* root = viewRootTf.get();
    if (!target || !root) return {};
    const engine::Vector3 local = root->InverseTransformPoint(target->position() - view.position());
    return {local.x, local.y};
}

void BuildingMgr::LookBuild(const Record& record) {
    HomeBuilding* view = record ? GetBuilding(record->buildingId) : nullptr;
    if (!view || !moveCtl) return;
    // Stored before the move starts, because LookBuildCallback takes the building from here.
    nowBuild = view;
    const engine::Vector2 offset = OffsetTo(view->transform());
    const int step = home_scene::GuideId();
    if (step == kGuideJumpStep) {
        moveCtl->SetPoint(offset);
        moveCtl->UpdatePosition(false, false);
        home_scene::GuideNext();
        return;
    }
    // The height starts from where the map is now. Sideways the building is always centred, while
    // vertically the map may not move at all.
    float y = moveCtl->TargetTf()->localPosition().y;
    if (step == kGuideCentreStep) {
        y = offset.y;
    } else if (engine::Camera* camera = GlobalConstants::UICamera()) {
        // The map moves only far enough to bring the building into the band between the two heights.
        const float screenY = camera->WorldToScreenPoint(view->transform().position()).y;
        float correction = 0.0f;
        // If the lower bound is 300 and the building appears at 250, the map goes up by 50. If the
        // upper bound is 900 and it appears at 1000, the correction is -100. Inside the band it
        // stays 0.
        if (screenY < ScreenMoveParam::skipMoveBottom) correction = ScreenMoveParam::skipMoveBottom - screenY;
        if (screenY > ScreenMoveParam::SkipMoveTop()) correction = ScreenMoveParam::SkipMoveTop() - screenY;
        y += correction;
    }
    moveCtl->SkipMoveTo({offset.x, y}, [this] { LookBuildCallback(); }, 10.0f);
}

void BuildingMgr::LookBuildCallback() {
    // The step is read again, since the tutorial may have moved on while the map was travelling.
    const int step = home_scene::GuideId();
    if (step == kGuideCentreStep) return home_scene::GuideNext();
    // The view is held weakly and may have vanished during the move; then no menu opens.
    if (operate && nowBuild) operate->SetOperate(nowBuild.get());
    if (step == kGuideMenuStep) home_scene::GuideNext();
}

void BuildingMgr::MoveToGrid(int gridId, bool move) {
    HomeGrid* grid = GetGrid(gridId);
    if (!grid || !moveCtl) return;
    const engine::Vector2 offset = OffsetTo(grid->transform());
    // Captures nothing, so it can run at the end of the move without depending on this object.
    auto done = [] {
        if (home_scene::IsGuide()) home_scene::GuideNext();
    };
    if (move) {
        moveCtl->SkipMoveTo(offset, done, 10.0f);
    } else {
        moveCtl->SetPoint(offset);
        moveCtl->UpdatePosition(false, false);
        done();
    }
}

void BuildingMgr::RefreshBuilding(const std::any& value) {
    if (auto record = As<Record>(value)) SetBuilding(*record);
}

// Expects type, amount, building id and count in that order: {Food, 120, 7, 5} plays the food
// effect with amount 120 and count 5 from building 7, which then shows 120. Short lists, unknown
// buildings and the watchtower are ignored.
void BuildingMgr::HarvestRes(const std::any& value) {
    const auto* list = std::any_cast<std::vector<std::any>>(&value);
    if (!list || list->size() < 4) return;
    const auto type = As<eHarvestType>((*list)[0]);
    const auto amount = AsInt((*list)[1]), id = AsInt((*list)[2]), count = AsInt((*list)[3]);
    HomeBuilding* view = id ? GetBuilding(*id) : nullptr;
    if (!view || !amount || !count || (view->buildingData() && view->buildingData()->buildingType == eBuildingType::Watchtower))
        return;
    // Anything but Food, including a first entry of another type, counts as iron.
    const auto target = type == eHarvestType::Food ? eHarvestTarget::MainFood : eHarvestTarget::MainIron;
    ResourceHarvestManager::Instance().Play(target, *amount, &view->transform(), {0.0f, 1.0f, 0.0f}, *count);
    view->HarvestRes(*amount);
    if (home_scene::IsGuide()) home_scene::GuideNext();
}

void BuildingMgr::BuildingUpLv(const std::any& value) {
    const auto id = AsInt(value);
    HomeBuilding* view = id ? GetBuilding(*id) : nullptr;
    if (!view) return;
    view->PlayBuildDone();
    // The sound is played only when no window is open, or when there is no navigator to tell.
    if (!UITwoManager::Navigator || UITwoManager::CurrentWindow() < 0) home_scene::PlaySound(kBuildDoneSound);
    if (home_scene::IsGuide()) home_scene::GuideNext();
}

void BuildingMgr::MoveToBuilding(const std::any& value) {
    Record target;
    std::string shown;
    // The kind of value selects the search: a building type leads to the highest-level building of
    // that type, a number to the building with that id.
    if (auto type = As<eBuildingType>(value)) {
        target = HomeModel::Instance().GetMaxLevelBuilding(*type);
        shown = std::to_string(static_cast<int>(*type));
    } else if (auto id = AsInt(value)) {
        target = HomeModel::Instance().GetBuildingByBId(*id);
        shown = std::to_string(*id);
    }
    if (target) LookBuild(target);
    else engine::EngineLog::Error(engine::Format("建筑建筑为空,value ={0}", shown));
}

void BuildingMgr::OnMoveToGrid(const std::any& value) {
    const auto* list = std::any_cast<std::vector<std::any>>(&value);
    if (!list || list->size() < 2) return;
    const auto id = AsInt((*list)[0]);
    const auto move = As<bool>((*list)[1]);
    // Without a readable flag the map jumps instead of gliding.
    if (id) MoveToGrid(*id, move.value_or(false));
}

void BuildingMgr::SetBuildingBright(int buildingId, bool bright) {
    if (HomeBuilding* view = GetBuilding(buildingId)) view->SetBright(bright);
}

// Marks the movable buildings that could be swapped with the selected one, which is left out by
// its id.
void BuildingMgr::BuildingFlicker(int filterId) {
    EachBuilding([filterId](int id, HomeBuilding& view) {
        if (view.buildingData() && view.buildingData()->IsRelocate() && id != filterId) view.SetFlicker();
    });
}

void BuildingMgr::StartRelocate(int selectId) {
    SetBuildingBright(selectId, true);
    BuildingFlicker(selectId);
}

void BuildingMgr::EndRelocate() {
    EachBuilding([](int, HomeBuilding& view) {
        if (view.buildingData() && view.buildingData()->IsRelocate()) view.SetBright(false);
    });
    // The highlight is shared by the building views, so it is released once after the loop.
    HomeBuilding::Highlight().SetFlickerImage(nullptr);
}

// The two records come with their grids already swapped: laying both again moves each view onto
// the other's grid. Nothing is removed first, since building ids are no grid ids.
void BuildingMgr::RelocateSucess(const Record& from, const Record& target) {
    SetBuilding(from);
    SetBuilding(target);
}

void BuildingMgr::SetGuide(bool isGuide) {
    EachBuilding([isGuide](int, HomeBuilding& view) { view.SetGuide(isGuide); });
    EachGrid([isGuide](HomeGrid& grid) { grid.SetGuide(isGuide); });
}

void BuildingMgr::HideScreen() {
    EachBuilding([](int, HomeBuilding& view) { view.HideScreen(); });
}

// Can be called more than once; the flag lets only the first call remove the delegates.
void BuildingMgr::Unsubscribe() {
    if (!subscribed) return;
    subscribed = false;
    auto& bus = NotificationManager::Instance();
    bus.Remove(kNames[0], refresh);
    bus.Remove(kNames[1], harvest);
    bus.Remove(kNames[2], upLv);
    bus.Remove(kNames[3], toBuilding);
    bus.Remove(kNames[4], toGrid);
}

void BuildingMgr::Dispose() {
    // Notifications stop first, so none can reach a half-dismantled manager. The click logic goes
    // next and removes its own subscriptions while this object is still alive.
    Unsubscribe();
    click.reset();
    operate.reset();
    EachGrid([](HomeGrid& grid) { grid.Dispose(); });
    gridDic.clear();
    EachBuilding([](int, HomeBuilding& view) { view.Dispose(); });
    buildingDict.clear();
    // With the map control cleared, LookBuild and MoveToGrid return early if they are still
    // called.
    moveCtl = nullptr;
    nowBuild = nullptr;
}
