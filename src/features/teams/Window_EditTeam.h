#pragma once
// The pre-battle team editor (1209): the five normal teams as five pages of five slots, the shown
// team's battle items, its cost against the player's limit and its power, the defence team, and by
// the opening mode Apply, Fight and Auto-fight, or Maze. Every edit goes to the model's edit
// copies until a save. Fight runs the checks, saves, sends the mode's start request, waits for the
// battle model's start notification, preloads the battle's assets and opens the battle screen.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/presentation/Window_BattleResultScript.h"
#include "features/teams/EditTeamModes.h"
#include "features/teams/FightGuard.h"
#include "foundation/Hook.h"
#include "ui/DialogWindow.h"
#include "ui/NotificationManager.h"

class FanYeView;
class ScrollViewLoop;
class TeamData;
class HeroAndSoldierItem_New;
class WindowDownloadTip;

// The records of the windows the launch opens that other features own: the out-of-energy window
// (1121) and the loot tickets (1119). The alliance dialog (1815) and the energy item use (1113)
// read their own windows' records.
struct OutOfEnergy {
    std::string energyType;
    int goBackWindow = 0;
    std::any Data;
};
struct LootTickets {
    std::int32_t MissonID = 0;
    std::any Obj;
};

class Window_EditTeam : public DialogWindow {
public:
    using Param = WindowParams::EditTeam;
    static constexpr int Id = 1209;
    static constexpr int kTeams = 5, kSlots = 5, kItemSlots = 4;
    static constexpr int BossEnergyItemId = 4003, LootTicketItemId = 5005;
    static constexpr float kGuardSeconds = 15.0f;
    static constexpr std::int32_t NoLimit = 2147483647;

    // What the launch asks of the features above: the player's alliance for a titan battle.
    struct Hooks {
        Hook<std::int64_t()> MyAllianceId{"AllianceModel.MyAllianceData.AllianceInfo.Id"};
        Hook<bool()> MazeIsMaze{"MazeModel.isMaze"};
        Hook<void(std::int32_t teamId)> RaidsSetReadyTeamId{"RaidsModel.readyTeamId"};
    };
    static Hooks& Services();

    bool IsAutoClose() override { return false; }
    bool IsFullScreen() override { return true; }
    bool isScreenfFit() override { return true; }
    void OnBack() override;

    // --- what the tests, the tour and the main job read and press ---
    const Param& param() const { return param_; }
    std::int32_t currentTeamId() const { return currentTeamId_; }
    std::int32_t tempDefTeamId() const { return tempDefTeamId_; }
    std::int32_t needToken() const { return needToken_; }
    bool ScBattleReturn() const { return ScBattleReturn_; }
    // The assets are loaded and the battle screen opens within two frames.
    bool BattleScreenPending() const { return battleScreenPending_; }
    HeroAndSoldierItem_New* Slot(std::int32_t teamId, std::int32_t position) const;

    void onHandleLoopTeam(int pageIndex);
    void OnClickHero(std::int32_t position);
    void OnClickTeamTroop(std::int32_t position);
    void onHandleClickDefTeam();
    void showDefence();
    void onHandleClickApply();
    void OnClickClose();
    void onHandClickMaze();
    void onHandleClickFight();
    void onHandleClickAutoFight();

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    // opening and drawing
    void buildPages();
    void UpdateTeamHeroItemInfo(int index, engine::SceneObject* page);
    void initUI();
    void InitToken();
    void initTokInfo();
    void initUIForType();
    void initItemUI();
    void UpdateEquipItems();
    bool fightCost(std::int32_t& cost, bool& enough);
    bool ruleA() const;
    // saving and closing
    bool CheckDefendTeamIsEmpty();
    bool nothingUnsaved();
    void save();
    void CloseWindow();
    // the launch
    void OnFight();
    void IsMaxEquipBagNum(const std::function<void()>& next);
    void heroBagDialog(const std::function<void()>& next);
    void equipmentNotice(const std::function<void()>& next);
    void WindowUseLootTickets();
    void loadjAssetBeforeBattle();
    void OnLoadAssetBossBattle();
    void OnQuestBattle(const std::any& value);
    void preload(std::int32_t teamId, std::int32_t levelId, std::int32_t battleType);
    void startUtRotation(float progress, int failCount);
    void stopUtRotation();
    void downloadProgress(int loaded, int total);
    void LoadFailHandle();
    void listen(bool on);
    Param shownParam() const;
    EditTeamMode mode() const { return ModeOf(static_cast<OpenEditTeamType>(param_.OpenEditTeamType)); }
    OpenEditTeamType type() const { return static_cast<OpenEditTeamType>(param_.OpenEditTeamType); }

    Param param_;
    std::int32_t currentTeamId_ = 1;
    TeamData* currentTeamData_ = nullptr;
    std::int32_t tempDefTeamId_ = 1;
    std::int32_t needToken_ = 0;
    std::int32_t openPlayerLevel_ = 0;
    static inline FightGuard fightGuard_;
    bool ScBattleReturn_ = false;
    bool battleScreenPending_ = false;
    int TeamIndex_ = -1;
    engine::SceneObject* TeamItem_ = nullptr;
    std::int32_t m_QuestBattleLevelId_ = 0;
    // Counts the preloads, so that a callback of an earlier one changes nothing.
    int preloadRun_ = 0;
    std::vector<std::vector<HeroAndSoldierItem_New*>> slots_;
    ScrollViewLoop* pages_ = nullptr;
    engine::Vector3 pagesOrigin_{};  // where the template puts the pages' content
    FanYeView* pageView_ = nullptr;
    WindowDownloadTip* downloadTip_ = nullptr;

    MsgCallbackForVoid onEquipUpdate_{this, &Window_EditTeam::UpdateEquipItems};
    MsgCallbackForVoid onToken_{this, &Window_EditTeam::initTokInfo};
    MsgCallbackForVoid onBattle_{this, &Window_EditTeam::loadjAssetBeforeBattle};
    MsgCallbackForVoid onBossBattle_{this, &Window_EditTeam::OnLoadAssetBossBattle};
    MsgCallback onQuestBattle_{this, &Window_EditTeam::OnQuestBattle};
    MsgCallbackForVoid onDiscard_{this, &Window_EditTeam::CloseWindow};
    MsgCallbackForVoid onSaved_{this, 1, [this] { CloseWindow(); }};
};
