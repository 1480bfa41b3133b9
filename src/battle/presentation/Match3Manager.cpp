/*
 * Builds the match board and turns pointer input into moves on it. Init fills the SysModel with
 * coloured cells and, when given a parent, adds one view per cell and hooks the pointer handlers
 * to that parent; without one the board runs unseen. A press picks a cell, OnUpdate turns enough
 * movement into a swipe, and a release handles taps, with checkOperate making the move. Views know
 * only their column and row and look up the jewel there each frame. OnBattleEnd drops the
 * references, the Supporter and the board state.
 */
#include "battle/presentation/Match3Manager.h"

#include <cmath>
#include <string>

#include "assets/managers/AssetItemManager.h"
#include "battle/board/BoardHooks.h"
#include "battle/board/Calculate4.h"
#include "battle/board/LevelModel.h"
#include "battle/board/Supporter.h"
#include "battle/board/SysModel.h"
#include "battle/flow/BattleHooks.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleTeamModel.h"
#include "battle/flow/BattleType.h"
#include "config/ConfigUtil.h"
#include "config/rules/ImpactType.h"
#include "config/tables/ConfElement.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfLevelInfo.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/EngineLog.h"
#include "engine/Graphic.h"
#include "engine/Physics2D.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "foundation/GlobalConstants.h"
#include "foundation/OrbexUtil.h"
#include "ui/LayerManager.h"
#include "ui/NotificationManager.h"
#include "ui/ResourcePath.h"
#include "ui/UIEventListener.h"
#include "ui/ViewTemplateLoader.h"

namespace {
constexpr std::int32_t kScriptedLines = 29;  // line 30 is never read
constexpr std::int32_t kColours = 5;
// The middle column sits highest.
constexpr float kColumnStagger[] = {180, 120, 60, 0, 60, 120, 180};

const char* boolText(bool value) { return value ? "True" : "False"; }

std::int32_t scriptedLine(std::int32_t column, std::int32_t line) {
    const auto row = Match3Manager::CurElementDic.find(column);
    if (row == Match3Manager::CurElementDic.end() || !row->second) return 0;
    const int* value = ConfigUtil::GetFieldValue<const int*>(*row->second, "line" + std::to_string(line));
    return value ? *value : 0;
}

std::vector<int> heroCountsOf(std::int32_t team) {
    std::vector<int> counts(kColours, 0);
    for (const auto& hero : BattleTeamModel::Instance().HeroList(team)) {
        if (!hero || !hero->ConfHeroData) continue;
        const std::int32_t relation = hero->ConfHeroData->relation;
        // Relations 1 to 5 map to indexes 0 to 4 and others are skipped: two heroes of relation 2
        // and one of 5 give {0, 2, 0, 0, 1}.
        if (relation >= 1 && relation <= kColours) ++counts[static_cast<std::size_t>(relation - 1)];
    }
    return counts;
}

bool isCellObject(const engine::SceneObject* hit) {
    return hit && hit->name().find("MatchItem") != std::string::npos;
}
}  // namespace

// Holds the one owning pointer; supporter is a plain pointer to the same object, so the two have
// to change together, as in Init and OnBattleEnd.
std::unique_ptr<Supporter>& Match3Manager::owned() {
    static std::unique_ptr<Supporter> support;
    return support;
}

// Rows go downwards, each wh + 100 below the last, and a column outside 0 to 6 gets no stagger.
// Cell (0, 0) lies at (-315, -464), while cell (3, 0) has a y of -284, 180 higher.
engine::Vector3 Match3Manager::CellPosition(std::int32_t x, std::int32_t y) {
    const float wh = static_cast<float>(SysModel::RectWH);
    const float stagger = x >= 0 && x < 7 ? kColumnStagger[x] : 0.0f;
    return {static_cast<float>(x) * wh - 315.0f, -(wh + 100.0f) * static_cast<float>(y) - 284.0f - stagger, 0.0f};
}

engine::Vector3 Match3Manager::BoardPosition(std::int32_t x, std::int32_t y) {
    return {MatchItem::BoardX(x), MatchItem::BoardY(y), 0.0f};
}

engine::SceneObject* Match3Manager::CellView(std::int32_t x, std::int32_t y) {
    const std::int32_t rows = SysModel::Instance().YLEN;
    if (x < 0 || y < 0 || y >= rows) return nullptr;
    // Relies on Init adding views column by column: with 5 rows, cell (2, 3) is view 2 * 5 + 3 =
    // 13. The size test also catches a column too far right and a board without views.
    const auto index = static_cast<std::size_t>(x * rows + y);
    return index < cellViews_.size() ? cellViews_[index].get() : nullptr;
}

engine::Vector3 Match3Manager::CellWorldPosition(std::int32_t x, std::int32_t y) {
    if (const engine::SceneObject* view = CellView(x, y)) return view->transform().position();
    const engine::SceneObject* board = cellCan_.get();
    return board ? board->transform().TransformPoint(BoardPosition(x, y)) : BoardPosition(x, y);
}

void MatchCellView::LateUpdate() {
    // Looked up afresh each frame, because the view stays on its place while the jewel there
    // changes.
    const MatchItem* jewel = SysModel::Instance().getItem(OrderX, OrderY);
    if (!jewel) return;
    if (auto* image = GetComponent<engine::Image>()) {
        // The jewel's picture goes by the name its last redraw gave it, so a special made in this
        // move keeps its plain picture until the refill names it anew.
        if (jewel->sprite != shownSprite_) {
            shownSprite_ = jewel->sprite;
            image->set_sprite(AssetItemManager_IconObjectDictionary::Instance().GetIconSprite(IconType::BattleUIMatch, shownSprite_));
            image->SetNativeSize();
        }
        // Only a change of the jewel's visibility is drawn: between changes the board's own fade
        // (the guide's) holds the cell's alpha.
        if (shownDrawn_ != static_cast<int>(jewel->shown)) {
            shownDrawn_ = jewel->shown;
            image->set_color({1.0f, 1.0f, 1.0f, jewel->shown ? 1.0f : 0.0f});
        }
    }
    if (engine::Transform* select = transform().Find("Select"))
        if (select->gameObject().activeSelf() != jewel->selectShown) select->gameObject().SetActive(jewel->selectShown);
}

void Match3Manager::Init(engine::SceneObject* parent, std::int32_t curTeam) {
    const std::int32_t kind = BattleManager::Instance().currentBattleType;
    // Just these two battle types weigh colours by the team's heroes; for others the counts go in
    // empty.
    const bool weighedByTeam = kind == BattleType::PVP || kind == BattleType::ALLIANCE_BATTLE;
    Init(kind, guideLevelId, weighedByTeam ? heroCountsOf(curTeam) : std::vector<int>{}, parent);
}

void Match3Manager::Init(std::int32_t battleType, std::int32_t levelId, const std::vector<int>& teamHeroCountsByColour,
                         engine::SceneObject* parent) {
    isAutoBattle = false;
    isLocked = false;
    dropPress();
    guideLevelId = levelId;
    SysModel& board = SysModel::Instance();
    board.curLv(1);
    if (cellCan_) OrbexUtil::ClearChildrenImmediate(&cellCan_->transform());
    cellCan_ = parent;
    if (parent) OrbexUtil::ClearChildrenImmediate(&parent->transform());
    // The damage formulas read the damage types from the tables, which may have loaded after start.
    ImpactType::FillHurtListIfEmpty();

    CurElementDic.clear();
    CurElementUseDic.clear();
    ConfLevelInfo = ::ConfLevelInfo::Get(levelId);
    const bool tutorial = BattleHooks::IsLocalGuideBattle();
    if (battleType == BattleType::PVP) {
        LevelModel::SetElementPro(teamHeroCountsByColour);
    } else if (battleType == BattleType::ALLIANCE_BATTLE) {
        LevelModel::SetElementProAllianceWar(teamHeroCountsByColour);
    } else if (ConfLevelInfo && tutorial) {
        const std::vector<std::int32_t>& rows = ConfLevelInfo->elementBoard;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            // Row k of the level's board list scripts column k, and the use counter holds the next
            // line to read, starting at 1.
            CurElementDic[static_cast<std::int32_t>(k)] = ConfElement::Get(rows[k]);
            CurElementUseDic[static_cast<std::int32_t>(k)] = 1;
        }
        LevelModel::SetElement(ConfLevelInfo->element);
    } else {
        LevelModel::SetElement({1, 2, 3, 4, 5});
    }

    board.ClearPlaces(board.XLEN, board.YLEN);
    cellViews_.clear();
    ViewTemplateLoader::Template cellTemplate;
    if (parent) {
        cellTemplate = ViewTemplateLoader::Load(ResourcePath::GetUIPrefabPath(CellTemplatePath));
        // A missing template is only logged: the cells below are still made and coloured, just
        // without views.
        if (!cellTemplate) engine::EngineLog::Error(std::string("Match3Manager: no cell view ") + CellTemplatePath);
    }
    // Column by column, row by row: the order of the seeded draws, which the server replays.
    for (std::int32_t x = 0; x < board.XLEN; ++x)
        for (std::int32_t y = 0; y < board.YLEN; ++y) {
            std::int32_t colour = 0;
            if (tutorial && ConfLevelInfo) {
                colour = scriptedLine(x, y + 1);
                ++CurElementUseDic[x];
            }
            // A scripted colour takes no seeded draw, so the script also affects which draws the
            // random cells get.
            if (colour == 0) colour = board.randomjewel(x, y);
            MatchItem* cell = board.NewCell(x, y);
            board.saveItem(cell);
            board.cellArr.push_back(cell);
            cell->Level = 1;
            cell->initBit(colour);
            if (!cellTemplate) continue;
            engine::SceneObject* view = cellTemplate->Instantiate(parent);
            view->SetName("MatchItem");
            auto* place = view->GetComponent<MatchCellView>();
            if (!place) place = view->AddComponent<MatchCellView>();
            place->OrderX = x;
            place->OrderY = y;
            cellViews_.emplace_back(view);
            const engine::Vector3 at = CellPosition(x, y);
            auto* rect = dynamic_cast<engine::RectTransform*>(&view->transform());
            if (rect && dynamic_cast<engine::RectTransform*>(&parent->transform())) rect->SetAnchoredPosition3D(at);
            else view->transform().SetLocalPosition(at);
        }
    Calculate4::Instance().updateLv();
    // The former Supporter is stopped first, since the assignment below destroys it.
    if (owned()) owned()->Stop();
    owned() = std::make_unique<Supporter>();
    supporter = owned().get();
    // The first tutorial levels play without hints or auto play.
    if (levelId < 101 || levelId > 103) supporter->Start();
    if (parent) {
        // One listener on the parent serves the whole board; which cell was meant is worked out by
        // JewelTouchChecker.
        UIEventListener* listener = UIEventListener::Get(*parent);
        listener->onDown = &Match3Manager::touchcBegin;
        listener->onUp = &Match3Manager::touchEnd;
        listener->onMove = &Match3Manager::touchMove;
    }
}

std::int32_t Match3Manager::GetRoundType(std::int32_t column, const BattleRandomClass& reason,
                                         std::initializer_list<BattleRandomClass::Param> params) {
    if (BattleHooks::IsLocalGuideBattle() && CurElementDic.contains(column)) {
        const std::int32_t n = CurElementUseDic[column];
        if (n <= kScriptedLines) {
            CurElementUseDic[column] = n + 1;
            if (const std::int32_t colour = scriptedLine(column, n)) return colour;
        }
    }
    return LevelModel::getRandomNum(reason, params);
}

// Blocks a cell when both hooks answer true. Null is not blocked, so callers check for a missing
// cell themselves.
bool Match3Manager::guideBlocks(const MatchItem* cell) {
    return cell && BoardHooks::IsMatchOperate() && BoardHooks::IsCanMove(cell->OrderX, cell->OrderY);
}

void Match3Manager::dropPress() {
    dragThis = false;
    switchDirection = engine::Vector3::zero();
    curSelected = nullptr;
}

void Match3Manager::touchcBegin(engine::SceneObject*) {
    const SysModel& board = SysModel::Instance();
    engine::EngineLog::Log(std::string("Match3Manager.isAutoBattle ：") + boolText(isAutoBattle) +
                           "  SysModel.Instance.isMoving：" + boolText(board.isMoving) +
                           "  Match3Manager.isLocked：" + boolText(isLocked));
    if (BattleManager::Instance().BattleTimeOut || isAutoBattle || board.isMoving || isLocked) return;
    engine::SceneObject* hit = JewelTouchChecker(OrbexUtil::GetInputPos());
    // A press beside the cells leaves curSelected alone; with dragThis off, OnUpdate and touchEnd
    // ignore it.
    if (!isCellObject(hit)) {
        dragThis = false;
        switchDirection = engine::Vector3::zero();
        return;
    }
    NotificationManager::Instance().Notify("StopSupporter");
    NotificationManager::Instance().Notify("RefreshTime");
    curSelected = JewelOf(hit);
    if (!curSelected || guideBlocks(curSelected)) {
        curSelected = nullptr;
        return;
    }
    dragThis = true;
    mousePos = GetMousePosition();
    deltaPos = engine::Vector3::zero();
}

void Match3Manager::OnUpdate() {
    if (SysModel::Instance().isMoving || isLocked || isAutoBattle || !dragThis) return;
    deltaPos = mousePos - GetMousePosition();
    if (switchDirection == engine::Vector3::zero()) SwitchDirection(deltaPos);
}

void Match3Manager::SwitchDirection(engine::Vector3 delta) {
    deltaPos = delta;
    if (delta.magnitude() <= kSwipeThreshold) return;
    const float dx = std::fabs(delta.x), dy = std::fabs(delta.y);
    // An exact diagonal sets neither axis, so no neighbour is found and the press is dropped
    // below.
    if (dx > dy) switchDirection.x = delta.x > 0 ? 1.0f : -1.0f;
    else if (dx < dy) switchDirection.y = delta.y > 0 ? 1.0f : -1.0f;

    // The delta is start minus current: x = +1 is a move to the left, y = +1 one down the board.
    SysModel& board = SysModel::Instance();
    MatchItem* neighbour = nullptr;
    if (curSelected) {
        const std::int32_t x = curSelected->OrderX, y = curSelected->OrderY;
        if (switchDirection.x > 0) neighbour = board.getItem(x - 1, y);
        else if (switchDirection.x < 0) neighbour = board.getItem(x + 1, y);
        else if (switchDirection.y > 0) neighbour = board.getItem(x, y + 1);
        else if (switchDirection.y < 0) neighbour = board.getItem(x, y - 1);
    }
    if (!neighbour) {
        dragThis = false;
        switchDirection = engine::Vector3::zero();
    } else if (!guideBlocks(curSelected) && !guideBlocks(neighbour)) {
        // checkOperate is handed only the neighbour, so the board has to know the first cell
        // beforehand.
        board.LastSelItem(curSelected);
        board.checkOperate(neighbour, false);
    }
    // dragThis stays true after a swipe sent to the board. The direction still set keeps OnUpdate
    // from sending another, and the null selection makes touchEnd do no more than clear the press.
    curSelected = nullptr;
}

void Match3Manager::touchEnd(engine::SceneObject*) {
    if (!dragThis) return;
    // Cleared before the checks, so that every return below leaves the press finished.
    dragThis = false;
    switchDirection = engine::Vector3::zero();
    if (isAutoBattle || !curSelected) return;
    engine::SceneObject* hit = JewelTouchChecker(OrbexUtil::GetInputPos());
    if (!isCellObject(hit)) return;
    MatchItem* jewel = JewelOf(hit);
    if (!jewel) return;
    SysModel& board = SysModel::Instance();
    if (jewel == curSelected) {
        // A tap: the board works from its own last selection, never from the press.
        curSelected = nullptr;
        board.checkOperate(jewel, false);
    } else if (SysModel::DistanceChecker(*jewel, *curSelected)) {
        board.checkOperate(jewel, false);
    } else {
        // The released cell fails DistanceChecker, so the old selection is cleared first and the
        // cell is offered on its own.
        board.resetSel();
        board.checkOperate(jewel, false);
    }
}

// Finds objects by collider, not by the UI raycast: the screen point becomes a world point and the
// Collider2D that OverlapPoint returns there counts. Without a main camera nothing is hit.
engine::SceneObject* Match3Manager::JewelTouchChecker(engine::Vector3 mouseposition) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return nullptr;
    const engine::Vector3 world = camera->ScreenToWorldPoint(mouseposition);
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint({world.x, world.y});
    return hit ? &hit->gameObject() : nullptr;
}

engine::Vector3 Match3Manager::GetMousePosition() {
    engine::Camera* camera = engine::Camera::main();
    const engine::Vector3 screen = OrbexUtil::GetInputPos();
    // Without a camera both ends of a drag stay in screen units, so their difference still gives a
    // direction, but kSwipeThreshold is then measured in screen units.
    return camera ? camera->ScreenToWorldPoint(screen) : screen;
}

engine::Camera& Match3Manager::PointerCamera() {
    if (engine::Camera* camera = engine::Camera::main()) return *camera;
    // The cells are UI: the camera that draws the UI is the one that finds them under a pointer.
    LayerManager::Initialize();
    engine::Camera* camera = GlobalConstants::UICamera();
    if (!camera) {
        engine::SceneObject* eye = engine::SceneObject::Create(std::string(GlobalConstants::UICameraName));
        camera = eye->AddComponent<engine::Camera>();
        // Clearing depth alone keeps what other cameras have already drawn.
        camera->clearFlags = engine::Camera::ClearFlags::Depth;
    }
    // The tag lets later Camera::main() calls find this camera, which JewelTouchChecker and
    // GetMousePosition depend on.
    camera->gameObject().SetTag("MainCamera");
    return *camera;
}

// The view must be the object that carries MatchCellView itself; parents are not searched. The
// result is the jewel now at that place, or null.
MatchItem* Match3Manager::JewelOf(const engine::SceneObject* cellView) {
    const auto* place = cellView ? cellView->GetComponent<MatchCellView>() : nullptr;
    return place ? SysModel::Instance().getItem(place->OrderX, place->OrderY) : nullptr;
}

void Match3Manager::OnBattleEnd() {
    // Handlers come off first, so a pointer event on the board can no longer reach a cleared
    // model.
    if (engine::SceneObject* board = cellCan_.get()) {
        if (auto* listener = board->GetComponent<UIEventListener>()) {
            listener->onDown = nullptr;
            listener->onUp = nullptr;
            listener->onMove = nullptr;
        }
    }
    cellCan_ = nullptr;
    // Drops the references only; the cell objects stay under their parent.
    cellViews_.clear();
    dropPress();
    if (owned()) owned()->Stop();
    owned().reset();
    supporter = nullptr;
    Calculate4::Instance().ResetBattle();
    SysModel::Instance().ResetBattle();
}
