#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/BattleWindowParams.h"
#include "battle/presentation/BattleResultRows.h"
#include "engine/Routine.h"
#include "foundation/Hook.h"
#include "ui/DialogWindow.h"

class HeroData;
class TroopData;

namespace WindowParams {
// The player level-up window (1143): what runs once the player has seen the new level.
struct PlayerLevelUp {
    std::function<void()> DoNext;
};
// Team editing (1209) as the result window opens it for a replay of the same level.
struct EditTeam {
    static constexpr int FromBattleResult = 3;
    int OpenEditTeamType = FromBattleResult;
    std::int32_t CombatLevelsID = 0;
    std::int32_t teamId = 0;
    bool isFillItem = true;
    std::any Data;                     // the quest being played (quest levels)
    std::function<void()> HideBackObj; // run once the editor hid itself to enter the maze
};
}  // namespace WindowParams

// The result window of campaign levels, quest levels and sweeps (1116): the victory reveal of the
// tokens, drops and gained units with its skip, or the defeat panel with revive and give-up.
class Window_BattleResultScript : public DialogWindow {
public:
    using Param = WindowParams::BattleResult;

    // The tutorial steps whose target is the Next button.
    static constexpr int GuideSteps[] = {60012, 90006, 90019, 130008, 190005, 100008, 250005};

    // What the buttons' ends read and do in the models of the features above the battle.
    struct Hooks {
        // Whether the level is the last of its chapter (`WorldMapModel.GetChapterInfo` and its `IsLastLevel`).
        Hook<bool(std::int32_t levelId)> WorldMapModelIsLastLevel{"WorldMapModel.ChapterInfo.IsLastLevel"};
        Hook<void()> WorldMapModelRefreshWorldMapPoint{"WorldMapModel.RefreshWorldMapPoint"};
        // The current quest's name; none without a current quest.
        Hook<std::optional<std::string>()> QuestMapModelCurQuestName{"QuestMapModel.CurQuestInfo.Name"};
        // The current quest's end plot for the difficulty of one of its levels.
        Hook<void(std::int32_t questId, std::int32_t levelId)> QuestInfoPlayEndPlot{"QuestInfo.PlayEndPlot"};
        Hook<bool(int buildingType, int gridKind)> HomeModelCheckJumpUpgradableBuildingOrGrid{
            "HomeModel.CheckJumpUpgradableBuildingOrGrid"};
        // Today's watched videos of an ad type (`AdModel.adDic`), 0 for a type not reported.
        Hook<std::int32_t(std::int32_t adType)> AdModelUseCount{"AdModel.adDic"};
    };
    static Hooks& Models();
    // The dialog a won level opens when the houses are full (window 1120): to the training camp,
    // or to a house or storage that can grow.
    static std::any PeopleFullDialog();

    void OnBack() override;
    bool isScreenfFit() override { return true; }

    void onHandleNext();
    void onHandleQuestNext();
    void onHandleReplay();
    void onHandleFight();
    void onHandleGiveUp();
    void closeEffect();

    const Param& param() const { return param_; }
    const std::vector<std::unique_ptr<TokenForBattleResult>>& Tokens() const { return tokenRows_; }
    const std::vector<std::unique_ptr<ItemForBattleResultScript>>& Items() const { return itemRows_; }
    const std::vector<std::unique_ptr<ItemForDefeatBattleResultScript>>& Hints() const { return hintRows_; }
    const std::vector<std::unique_ptr<HeroOrTroopForBattleResult>>& Units() const { return unitRows_; }
    // The banner animation under its anchor, or null before the first presented opening.
    engine::SceneObject* Banner() const;
    // The reveal has shown every row with its full number (run out or skipped).
    bool Revealed() const;

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

    // The maze's result window (3201) is this window with its own ending.
    void initUI();
    virtual void initToken();
    void buildDrops();
    void initDefeatUI();
    engine::Routine initVicToryTok();
    engine::Routine initItems();
    void showNoItems();
    engine::Routine initHeroOrTroop();
    void initSpine();
    void addItemRow(const QingQiuJiChuShuJu& entry, bool effect);
    void addUnitRow(std::shared_ptr<const HeroData> hero, std::shared_ptr<const TroopData> troop, bool effect);
    void placeToken(TokenForBattleResult& row, int index);
    // Lays the list out at once and answers the position that shows its far end.
    float farEnd(engine::SceneObject* content) const;
    void scrollTo(engine::SceneObject* content, engine::TweenPtr& tween, float x, float seconds);
    void showPeopleFull();
    void levelUpStop(std::function<void()> next);
    void leaveForQuestMap();
    void doNext();
    void doReplay();
    void openShop();
    void sendRevive();
    // Nothing without a price list of the constants' form: no revive is offered for nothing.
    std::optional<std::int32_t> reviveCost() const;
    void showSkip(bool shown);

    Param param_;
    std::vector<QingQiuJiChuShuJu> tokReqs, itemReqs;
    std::optional<QingQiuJiChuShuJu> DiamondReqBaseData;
    std::vector<std::unique_ptr<TokenForBattleResult>> tokenRows_;
    std::vector<std::unique_ptr<ItemForBattleResultScript>> itemRows_;
    std::vector<std::unique_ptr<ItemForDefeatBattleResultScript>> hintRows_;
    std::vector<std::unique_ptr<HeroOrTroopForBattleResult>> unitRows_;
    std::vector<std::shared_ptr<const HeroData>> heroDatas;
    std::vector<std::shared_ptr<const TroopData>> troopDatas;
    // The scroll tweens of the two lists; each list keeps its own so that one never cuts the other.
    engine::TweenPtr mScoreSequence, heroScroll_;
    float olditempos = 0, newitempos = 0, oldheropos = 0, newheropos = 0;
    bool tokensShown_ = false, unitsShown_ = false;

    engine::Text* Text_ChapterNum = nullptr;
    engine::Text* Text_MissionName = nullptr;
    engine::SceneObject* Rect_VicTory = nullptr;
    engine::SceneObject* Rect_Defeat = nullptr;
    GameButton* GameButton_Replay = nullptr;
    GameButton* GameButton_Next = nullptr;
    GameButton* GameButton_QuestNext = nullptr;
    GameButton* GameButton_Fight = nullptr;
    GameButton* GameButton_GiveUp = nullptr;
    GameButton* GameButton_EffectBg = nullptr;
    engine::SceneObject* Rect_LayoutToken = nullptr;
    engine::SceneObject* Rect_Sipne = nullptr;
    engine::SceneObject* Scroll_ItemsContent = nullptr;
    engine::SceneObject* Scroll_HerosContent = nullptr;
    engine::SceneObject* Text_NoHeroOrTroop = nullptr;
    engine::SceneObject* Text_NoItems = nullptr;
    engine::SceneObject* Rect_layTra = nullptr;
    engine::Text* Text_NeedGemNum = nullptr;
    engine::Text* Text_Gem = nullptr;
};
