#pragma once
#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Hook.h"
#include "foundation/Singleton.h"
#include "ui/ShellParams.h"

// Jumps inside the game.
enum class eJumpType : int { None = 0, HomeBuilding = 1, HomeGrid = 2, MapS1Chapter = 3, MapS2Chapter = 4, QuestMap = 5 };
// The go-to links of tasks, from the task table's jump type and parameters.
enum class eTaskJumpType : int {
    None = 0,
    HomeBuild = 1,
    MapS1Chapter = 2,
    MapS2Chapter = 3,
    QuestMap = 4,
    Raid = 5,
    Summon = 6,
    HeroList = 7,
    Alliance = 8,
    Shop = 9,
};

// Moves the player between the big screens and carries out the go-to links: closes the open
// windows, switches the screen (behind the black fade when asked) and hands the target inside the
// screen over through notifications, at once when the screen is already open, else when it opens.
// Main thread.
class JumpManager : public Singleton<JumpManager> {
public:
    using Data = std::vector<std::any>;

    bool EnterHomeScreen(bool isMask, bool isHideAllWindow);
    bool EnterQuestScreen(bool isMask, int questId, int levelId, bool isEffect);
    bool EnterMazeScreen(bool isMask, int questId, int levelId, bool isEffect);
    bool EnterMapS1Screen(bool isMask, int chapterId, bool isEffect);
    bool EnterMapS2Screen(bool isMask, int chapterId, bool isEffect, int maskType);
    void EnterMapScreen(bool isMask, int chapterId, bool isEffect);
    bool S2ResourceNeedDownLoad() const;
    void SaveSeason(int season) { worldMapSeason = season; }

    void Jump(eJumpType type, const Data& data);
    void Jump(eTaskJumpType type, const Data& data);
    void JumpMapChapter(const Data& data);
    void CheckHomeJump();
    void CheckMapJump();
    void CheckQuestMapJump();

    // The screen of the last switch started; a refused fade leaves it as it was.
    int ChangeToScreen() const { return changeToScreen; }
    bool ChangeToScreenIsWorldMap() const { return changeToScreen == 4 || changeToScreen == 5; }
    int WorldMapSeason();

    // Forgets the pending targets and the season, for a new engine run (tests, tools).
    void ResetRun();

    // Reads of the models of the layers above.
    struct Hooks {
        Hook<int()> WorldMapModelCurChapterId{"WorldMapModel.CurChapterId"};
        Hook<void(WorldMapState)> WorldMapModelSetWorldMapState{"WorldMapModel.SetWorldMapState"};
        Hook<void(QuestMapState)> QuestMapModelSetCurQuestMapState{"QuestMapModel.SetCurQuestMapState"};
        Hook<void()> MazeModelClearIsShowLayer{"MazeModel.IsShowLayer"};
        Hook<void()> GuideManagerNext{"GuideManager.Next"};
        Hook<void(int guideId)> GuideManagerSetDediva{"GuideManager.SetDediva"};
        Hook<bool(const std::string& path)> RemoteResourcesManagerNeedDownLoad{"RemoteResourcesManager.NeedDownLoad"};
        // The id of the highest-level building of a type; none when the home has none.
        Hook<std::optional<int>(int buildingType)> HomeModelGetMaxLevelBuilding{"HomeModel.GetMaxLevelBuilding"};
        // The first free grid of a type, 0 when none.
        Hook<int(int gridType)> HomeGridLockModelGetCanBuildGrid{"HomeGridLockModel.GetCanBuildGrid"};
        Hook<int()> PlayerModelLevel{"PlayerModel.Level"};
        Hook<bool()> AllianceModelHasLeague{"AllianceModel.HasLeague"};
    };
    static Hooks& Models();

    // Pending targets; -1, false or empty means none.
    std::any jumpBuildingParam;
    int jumpGridId = -1;
    bool jumpGridIsMove = false;
    int jumpChapterId = -1;
    bool jumpChapterIsEffect = false;
    int jumpQuestId = -1;
    int jumpLevelId = -1;
    bool jumpQuestIsEffect = false;

private:
    friend class Singleton<JumpManager>;
    JumpManager() = default;
    // Shows the screen at once, or behind the fade; false when a fade under way refused it.
    // `afterShow` runs right after the screen is shown.
    bool switchScreen(int screen, std::any data, bool isMask, float fade, bool followChangeToScreen = false,
                      std::function<void()> afterShow = {});
    bool alreadyCurrent(int screen) const;
    void deliverHome(bool isMask);
    void lockedFeature();

    int changeToScreen = 0;
    int worldMapSeason = 0;
};
