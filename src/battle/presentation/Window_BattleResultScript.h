#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/BattleWindowParams.h"
#include "battle/presentation/BattleResultRows.h"
#include "engine/Routine.h"
#include "ui/DialogWindow.h"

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
};
}  // namespace WindowParams

// The result window of campaign levels, quest levels and sweeps (1116): the victory reveal of the
// tokens, drops and gained units with its skip, or the defeat panel with revive and give-up.
class Window_BattleResultScript : public DialogWindow {
public:
    using Param = WindowParams::BattleResult;

    // The tutorial steps whose target is the Next button.
    static constexpr int GuideSteps[] = {60012, 90006, 90019, 130008, 190005, 100008, 250005};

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
    const std::vector<std::string>& costList() const { return costList_; }

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void initUI();
    void initToken();
    void buildDrops();
    void initDefeatUI();
    engine::Routine initVicToryTok();
    engine::Routine initItems();
    void addItemRow(const QingQiuJiChuShuJu& entry, bool effect);
    void placeToken(TokenForBattleResult& row, int index);
    void scrollItemsTo(float x, float seconds);
    float itemContentWidth() const;
    void levelUpStop(std::function<void()> next);
    // Closes the window for the quest map or the level's chapter; true for a campaign level.
    bool leaveForMap();
    void doNext();
    void doReplay();
    void openShop();
    void sendRevive();
    std::int32_t reviveCost() const;
    void showSkip(bool shown);

    Param param_;
    std::vector<QingQiuJiChuShuJu> tokReqs, itemReqs;
    std::optional<QingQiuJiChuShuJu> DiamondReqBaseData;
    std::vector<std::string> costList_;
    std::vector<std::unique_ptr<TokenForBattleResult>> tokenRows_;
    std::vector<std::unique_ptr<ItemForBattleResultScript>> itemRows_;
    std::vector<std::unique_ptr<ItemForDefeatBattleResultScript>> hintRows_;
    engine::TweenPtr mScoreSequence;
    float olditempos = 0, newitempos = 0;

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
    engine::SceneObject* Scroll_ItemsContent = nullptr;
    engine::SceneObject* Text_NoHeroOrTroop = nullptr;
    engine::SceneObject* Rect_layTra = nullptr;
    engine::Text* Text_NeedGemNum = nullptr;
    engine::Text* Text_Gem = nullptr;
};
