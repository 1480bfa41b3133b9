/*
 * Takes the player to a screen, building, grid, chapter or quest. A task link either opens a
 * window or becomes a home, map or quest jump. Such a jump stores its target in the jump fields,
 * then announces it through a Check method if the screen is already open, or enters the screen.
 * The Enter methods go through switchScreen, which shows the screen directly or behind a black
 * fade. A Check method sends the pending target over the notification bus and clears it, so that
 * one jump is delivered once.
 */
#include "ui/JumpManager.h"

#include <stdexcept>
#include <typeinfo>

#include "config/rules/eBuildingType.h"
#include "config/tables/ConfGameFunction.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "ui/AppEngine.h"
#include "ui/BlackTransitionsManager.h"
#include "ui/NotificationManager.h"
#include "ui/ShellConstants.h"
#include "ui/ShopWindowParam.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"

namespace {

constexpr float kFade = 0.16f;
constexpr int kFadeOrder = 9;

// The stored type has to match T exactly: an int 1 where a bool is read gives the fallback, not
// true. The pointer form of any_cast returns null on a mismatch instead of throwing.
template <class T>
T at(const JumpManager::Data& data, std::size_t i, T fallback) {
    if (i >= data.size()) return fallback;
    if (const T* v = std::any_cast<T>(&data[i])) return *v;
    return fallback;
}

// A task parameter of the building link that must be a number; a missing or unreadable one is
// logged with its position and the error.
std::optional<int> buildParameter(const JumpManager::Data& data, std::size_t i) {
    try {
        // Thrown so that a missing parameter takes the same logging path as one of the wrong type,
        // for which any_cast throws.
        if (i >= data.size()) throw std::out_of_range("index " + std::to_string(i) + " out of range");
        return std::any_cast<int>(data[i]);
    } catch (const std::exception& e) {
        std::string element = i >= data.size() ? "null" : data[i].type().name();
        engine::EngineLog::Error(engine::Format("taskJumpType == 1 时 第{0}个参数错误 当前参数 == {1}~~~~~~~{2}",
                                                static_cast<int>(i + 1), element, e.what()));
        return std::nullopt;
    }
}

}  // namespace

JumpManager::Hooks& JumpManager::Models() {
    static Hooks hooks;
    return hooks;
}

void JumpManager::ResetRun() {
    jumpBuildingParam.reset();
    // -1 marks that no target is pending; the Check methods ignore ids below 1.
    jumpGridId = jumpChapterId = jumpQuestId = jumpLevelId = -1;
    jumpGridIsMove = jumpChapterIsEffect = jumpQuestIsEffect = false;
    changeToScreen = 0;
    worldMapSeason = 0;
}

int JumpManager::WorldMapSeason() {
    if (worldMapSeason < 1) worldMapSeason = 1;
    return worldMapSeason;
}

bool JumpManager::alreadyCurrent(int screen) const {
    if (UIOneManager::CurrentScreen() != screen) return false;
    engine::EngineLog::Warning(engine::Format("CurrentScreen == {0}", screen));
    return true;
}

bool JumpManager::switchScreen(int screen, std::any data, bool isMask, float fade, bool followChangeToScreen,
                               std::function<void()> afterShow) {
    // The new target is set before the show, because with a fade the screen comes later. The old
    // value is kept so that a refused fade can put it back.
    int previous = changeToScreen;
    changeToScreen = screen;
    auto show = [this, screen, data = std::move(data), followChangeToScreen, afterShow] {
        // With followChangeToScreen the target is read when this runs, so a switch requested
        // during the fade decides which screen appears; otherwise it is the screen first asked
        // for.
        UIOneManager::ShowScreen(followChangeToScreen ? changeToScreen : screen, data);
        if (afterShow) afterShow();
    };
    if (!isMask) {
        show();
        return true;
    }
    // A refused fade never shows the screen, so the main interface must not read it as coming.
    if (BlackTransitionsManager::Instance().ShowBlack(show, fade, kFadeOrder)) return true;
    changeToScreen = previous;
    return false;
}

// False means that home is already current, in which case the windows are left open, or that the
// fade was refused.
bool JumpManager::EnterHomeScreen(bool isMask, bool isHideAllWindow) {
    if (alreadyCurrent(ScreenType::HOME_SCREEN)) return false;
    if (isHideAllWindow) UITwoManager::HideAllWindow();
    return switchScreen(ScreenType::HOME_SCREEN, {}, isMask, kFade);
}

bool JumpManager::EnterQuestScreen(bool isMask, int questId, int levelId, bool isEffect) {
    if (alreadyCurrent(ScreenType::SCREEN_QUEST)) return false;
    UITwoManager::HideAllWindow();
    // A quest id below 1 opens the quest map, such as the 0 of a jump without parameters; 12 would
    // open the level state for quest 12. The model gets the state before the screen is shown with
    // it.
    QuestMapState state = questId < 1 ? QuestMapState::QuestMap : QuestMapState::QuestLevel;
    Models().QuestMapModelSetCurQuestMapState(state);
    return switchScreen(ScreenType::SCREEN_QUEST, param::Screen_QuestMapScript{state, questId, levelId, isEffect}, isMask,
                        kFade);
}

bool JumpManager::EnterMazeScreen(bool isMask, int, int, bool) {
    if (alreadyCurrent(ScreenType::SCREEN_MAZE)) return false;
    UITwoManager::HideAllWindow();
    Models().MazeModelClearIsShowLayer();
    // The callback runs after ShowScreen, so the guide step or the dialogue starts with the maze
    // screen shown, also when a fade delays it. The unnamed parameters have no effect.
    return switchScreen(ScreenType::SCREEN_MAZE, {}, isMask, kFade, false, [] {
        if (AppEngine::GuideManagerIsGuide())
            Models().GuideManagerNext();
        else
            Models().GuideManagerSetDediva(1051005);
    });
}

bool JumpManager::EnterMapS1Screen(bool isMask, int chapterId, bool isEffect) {
    // Saved ahead of the early return, so the season is recorded even when the screen is already
    // current.
    SaveSeason(1);
    if (UIOneManager::CurrentScreen() == ScreenType::SELECT_GATE) return false;
    UITwoManager::HideAllWindow();
    WorldMapState state = chapterId < 1 ? WorldMapState::WorldMap : WorldMapState::ChapterLevel;
    Models().WorldMapModelSetWorldMapState(state);
    return switchScreen(ScreenType::SELECT_GATE, param::Screen_WorldMapScript{state, chapterId, isEffect}, isMask, kFade);
}

bool JumpManager::EnterMapS2Screen(bool isMask, int chapterId, bool isEffect, int maskType) {
    SaveSeason(2);
    if (UIOneManager::CurrentScreen() == ScreenType::SELECT_GATE_S2) return false;
    UITwoManager::HideAllWindow();
    WorldMapState state = chapterId < 1 ? WorldMapState::WorldMap : WorldMapState::ChapterLevel;
    Models().WorldMapModelSetWorldMapState(state);
    // Used only with isMask: type 0 fades for 0.16, type 1 for 0.1 and any other value for 0.5.
    float fade = maskType == 0 ? kFade : maskType == 1 ? 0.1f : 0.5f;
    return switchScreen(ScreenType::SELECT_GATE_S2, param::Screen_WorldMapS2{state, chapterId, isEffect}, isMask, fade,
                        true);
}

void JumpManager::EnterMapScreen(bool isMask, int chapterId, bool isEffect) {
    // The download check is made only outside season 1; while the S2 map still has to be
    // downloaded, the S1 map opens instead.
    if (WorldMapSeason() == 1 || S2ResourceNeedDownLoad())
        EnterMapS1Screen(isMask, chapterId, isEffect);
    else
        EnterMapS2Screen(isMask, chapterId, isEffect, 0);
}

bool JumpManager::S2ResourceNeedDownLoad() const {
    return Models().RemoteResourcesManagerNeedDownLoad(UIOneManager::GetS2MapResourcePath() + ".json");
}

// An open home screen gets the pending target now; otherwise the target stays in the jump fields
// until CheckHomeJump is called. isMask matters only when the screen has to be entered.
void JumpManager::deliverHome(bool isMask) {
    if (UIOneManager::IsOpen(ScreenType::HOME_SCREEN))
        CheckHomeJump();
    else
        EnterHomeScreen(isMask, true);
}

void JumpManager::Jump(eJumpType type, const Data& data) {
    switch (type) {
        case eJumpType::HomeBuilding:
            UITwoManager::HideAllWindow();
            // Kept as std::any and passed on as it came, so the type is not checked here. A
            // HomeBuild task link puts an int in it.
            jumpBuildingParam = data.empty() ? std::any{} : data[0];
            deliverHome(at(data, 1, true));
            break;
        case eJumpType::HomeGrid:
            UITwoManager::HideAllWindow();
            jumpGridId = at(data, 0, -1);
            jumpGridIsMove = at(data, 1, false);
            deliverHome(at(data, 2, true));
            break;
        case eJumpType::MapS1Chapter:
        case eJumpType::MapS2Chapter: {
            UITwoManager::HideAllWindow();
            // No parameters at all means the current chapter. A first parameter that is not an int
            // gives -1, which CheckMapJump ignores and the Enter methods take as the world map
            // without a chapter.
            jumpChapterId = data.empty() ? Models().WorldMapModelCurChapterId() : at(data, 0, -1);
            jumpChapterIsEffect = at(data, 1, false);
            bool isMask = at(data, 2, false);
            bool s1 = type == eJumpType::MapS1Chapter;
            int screen = s1 ? ScreenType::SELECT_GATE : ScreenType::SELECT_GATE_S2;
            if (UIOneManager::IsOpen(screen))
                CheckMapJump();
            else if (s1)
                EnterMapS1Screen(isMask, jumpChapterId, jumpChapterIsEffect);
            else
                EnterMapS2Screen(isMask, jumpChapterId, jumpChapterIsEffect, at(data, 3, 0));
            break;
        }
        case eJumpType::QuestMap:
            UITwoManager::HideAllWindow();
            jumpQuestId = at(data, 0, 0);
            jumpLevelId = at(data, 1, 0);
            jumpQuestIsEffect = at(data, 2, false);
            if (UIOneManager::IsOpen(ScreenType::SCREEN_QUEST))
                CheckQuestMapJump();
            else
                EnterQuestScreen(at(data, 3, false), jumpQuestId, jumpLevelId, jumpQuestIsEffect);
            break;
        default:
            break;
    }
}

// Links to closed features end up here; the empty data makes the S1 jump pick the current chapter.
void JumpManager::lockedFeature() { Jump(eTaskJumpType::MapS1Chapter, {}); }

void JumpManager::Jump(eTaskJumpType type, const Data& data) {
    switch (type) {
        case eTaskJumpType::None:
            engine::EngineLog::Error("没有设置跳转类行");
            break;
        case eTaskJumpType::HomeBuild: {
            // Parameter 0 is the building type and parameter 1 the grid type. The second is read
            // only when no such building is found, so a link to an existing building may leave it
            // out.
            std::optional<int> buildingType = buildParameter(data, 0);
            if (!buildingType) return;
            if (std::optional<int> building = Models().HomeModelGetMaxLevelBuilding(*buildingType)) {
                Jump(eJumpType::HomeBuilding, {*building});
                return;
            }
            std::optional<int> gridType = buildParameter(data, 1);
            if (!gridType) return;
            // The true is the move flag; the mask parameter is left out and defaults to true.
            // CheckHomeJump would ignore a grid id below 1.
            Jump(eJumpType::HomeGrid, {Models().HomeGridLockModelGetCanBuildGrid(*gridType), true});
            break;
        }
        case eTaskJumpType::MapS1Chapter:
            Jump(eJumpType::MapS1Chapter, data);
            break;
        case eTaskJumpType::MapS2Chapter:
            Jump(eJumpType::MapS2Chapter, data);
            break;
        case eTaskJumpType::QuestMap:
            if (!ConfGameFunction::IsOpen("quests", Models().PlayerModelLevel())) return lockedFeature();
            Jump(eJumpType::QuestMap, data);
            break;
        case eTaskJumpType::Raid:
            // Without a watchtower this becomes a HomeBuild link, whose own building lookup finds
            // none either and goes on to a grid of type 3.
            if (Models().HomeModelGetMaxLevelBuilding(static_cast<int>(eBuildingType::Watchtower)))
                UITwoManager::ShowWindow(WindowType::WINDOW_RADIS);
            else
                Jump(eTaskJumpType::HomeBuild, {static_cast<int>(eBuildingType::Watchtower), 3});
            break;
        case eTaskJumpType::Summon:
            UITwoManager::ShowWindow(WindowType::Window_Summon, param::Window_Summon{nullptr, true, false});
            break;
        case eTaskJumpType::HeroList:
            UITwoManager::ShowWindow(WindowType::WINDOW_HEROLIST);
            break;
        case eTaskJumpType::Alliance:
            if (!ConfGameFunction::IsOpen("alliance", Models().PlayerModelLevel())) return lockedFeature();
            if (!Models().AllianceModelHasLeague())
                UITwoManager::ShowWindow(WindowType::Window_AllianceCreated);
            else
                UITwoManager::ShowWindow(WindowType::Window_Alliance, param::Window_AllianceScript{at(data, 0, 0)});
            break;
        case eTaskJumpType::Shop:
            UITwoManager::ShowWindow(WindowType::Window_Shop,
                                     Window_ShopScriptParam{OpenShopType::Gems, nullptr, nullptr});
            break;
    }
}

void JumpManager::JumpMapChapter(const Data& data) {
    UITwoManager::HideAllWindow();
    jumpChapterId = data.empty() ? Models().WorldMapModelCurChapterId() : at(data, 0, -1);
    jumpChapterIsEffect = at(data, 1, false);
    bool isMask = at(data, 2, false);
    // Season 1 enters S1 and season 2 enters S2, unless that screen is already open. In the
    // remaining cases, an open map or another season, the pending chapter is announced right away.
    if (WorldMapSeason() == 1 && !UIOneManager::IsOpen(ScreenType::SELECT_GATE))
        EnterMapS1Screen(isMask, jumpChapterId, jumpChapterIsEffect);
    else if (WorldMapSeason() != 2 || UIOneManager::IsOpen(ScreenType::SELECT_GATE_S2))
        CheckMapJump();
    else
        EnterMapS2Screen(isMask, jumpChapterId, jumpChapterIsEffect, 0);
}

void JumpManager::CheckHomeJump() {
    auto& bus = NotificationManager::Instance();
    // A building takes precedence, and one call delivers one target: a grid that is also pending
    // waits for the next call.
    if (jumpBuildingParam.has_value()) {
        bus.NotifyList(ApplicationCMD::MOVE_TO_BUILDING, MsgValues{jumpBuildingParam});
        jumpBuildingParam.reset();
    } else if (jumpGridId >= 1) {
        bus.Notify(ApplicationCMD::MOVE_TO_GRID, jumpGridId, jumpGridIsMove);
        jumpGridId = -1;
        jumpGridIsMove = false;
    }
}

void JumpManager::CheckMapJump() {
    if (jumpChapterId < 1) return;
    NotificationManager::Instance().Notify(ApplicationCMD::JumpToChapter, jumpChapterId, jumpChapterIsEffect);
    // Cleared once announced, or the next check would jump to the same chapter again.
    jumpChapterId = -1;
    jumpChapterIsEffect = false;
}

void JumpManager::CheckQuestMapJump() {
    // The 0 left by a jump without parameters counts as no quest, so nothing is announced to a
    // quest screen that is already open.
    if (jumpQuestId < 1) return;
    NotificationManager::Instance().Notify(ApplicationCMD::JumpToQuestInfo, jumpQuestId, jumpLevelId, jumpQuestIsEffect);
    jumpQuestId = jumpLevelId = -1;
    jumpQuestIsEffect = false;
}
