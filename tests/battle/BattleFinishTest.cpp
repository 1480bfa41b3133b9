// The end of a battle by its kind, and the month race's gem revive offer.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/FlowFixture.h"
#include "battle/flow/BattleType.h"
#include "battle/flow/SCBattleHandler.h"
#include "battle/presentation/MatchEffectManager.h"
#include "loginroad/BattleRoad.h"
#include "engine/Format.h"
#include "protocol/schema/battle.pb.h"
#include "ui/GameButton.h"
#include "ui/ShopWindowParam.h"
#include "ui/Window_TokTwiceNotarizeScript.h"

namespace {

// Ends battles of several kinds and checks what follows: the animation, the sound, the quest
// analytics, the result sent to the server, or the revive offer in place of them. StartAs begins
// an ordinary stage battle and then gives the manager a screen of the wanted kind; finishBattle
// takes over from there. Hooks, windows and notifications all write into calls, windowParam holds
// the parameter of the last window opened, and sent messages are read back with Sent. A test
// clears calls before the step it looks at, because starting a battle writes there too.
constexpr int kQuestLevel = 300101;  // an event quest and month-race level of the sample tables

class Finish : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // Only the two end sounds are noted, 4 for a victory or a titan and 5 for a defeat, so
        // that other sounds do not upset the exact comparisons.
        Install(GameButton::SoundManagerPlaySound, [this](int id) {
            if (id == 4 || id == 5) calls.push_back("sound " + std::to_string(id));
        });
        Install(BattleHooks::VictoryQuestDataCollection,
                [this](int sn, int revive) { calls.push_back(engine::Format("victory quest {0} {1}", sn, revive)); });
        Install(BattleHooks::FailedQuestDataCollection,
                [this](int sn, int revive) { calls.push_back(engine::Format("failed quest {0} {1}", sn, revive)); });
        ListenVoid({"ApplicationCMD_STOP_PVP_BATTLE_UPDATE"});
        // The list of shown effects only grows, so this marks where the present test's part
        // begins.
        shownBefore = effects().shown.size();
    }

    static HeadlessMatchEffectManager& effects() {
        // The cast to a reference throws if another kind of effect manager is installed, which
        // stops a test at once.
        return dynamic_cast<HeadlessMatchEffectManager&>(MatchEffectManager::Current());
    }

    // A stage battle whose screen then reports `kind` (the finish goes by the screen's kind).
    void StartAs(int kind, int levelId = 10101) {
        // The battle that starts is the same stage battle whatever kind is asked for; kind and
        // levelId reach only the screen put in place below.
        msg::SCStageLevelBattle reply = loginroad::BattleStartFor(2, 10101, 77);
        *reply.mutable_battleteam() = TeamOf(2);
        BattleServerModel::Instance().curBattleTeamId = 2;
        BattleServerModel::Instance().SCStageLevelBattle(reply);
        // A failed start leaves only StartAs, not the test that called it.
        ASSERT_TRUE(Start());
        UntilTurn();
        asKind = std::make_unique<ScreenBattle>(kind, levelId);
        // The manager gets a plain pointer and asKind stays the owner, so asKind may be freed only
        // after the manager has let go.
        BattleManager::Instance().battleScene = asKind.get();
    }

    // The end animations shown since the test began.
    std::vector<std::string> EndAnims() const {
        std::vector<std::string> out;
        const auto& shown = effects().shown;
        for (std::size_t i = shownBefore; i < shown.size(); ++i)
            if (shown[i] == "victory" || shown[i] == "defeat" || shown[i] == "titan") out.push_back(shown[i]);
        return out;
    }

    std::vector<std::string> CallsLike(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }

    // Loses the battle of the month race and answers the offer it shows.
    Window_TokTwiceNotarizeScript::Param LoseAndTakeOffer() {
        calls.clear();
        BattleManager::Instance().finishBattle(false);
        // Gives null when the last window was not the offer. The expectation then fails and an
        // empty Param goes back, so the test can run on.
        const auto* param = std::any_cast<Window_TokTwiceNotarizeScript::Param>(&windowParam);
        EXPECT_NE(param, nullptr);
        return param ? *param : Window_TokTwiceNotarizeScript::Param{};
    }

    std::unique_ptr<ScreenBattle> asKind;
    std::size_t shownBefore = 0;
};

// One way to end a battle and everything it should leave behind; an empty list means that nothing
// of that sort may happen.
struct KindCase {
    int kind;
    bool won, fled;
    std::vector<std::string> anims;
    std::vector<std::string> sounds;
    std::vector<std::string> analytics;
    bool revive;  // the offer instead of a sent result
};

TEST_F(Finish, EachKindEndsWithItsAnimationSoundAnalyticsAndResult) {
    using V = std::vector<std::string>;
    // Fleeing shows and plays nothing but still sends a result. Level 300101 reports 310701 when
    // won and 310401 when lost, and only as an activity level; as a month race it reports nothing.
    const std::vector<KindCase> cases{
        {BattleType::STAGE_LEVEL, true, false, {"victory"}, {"sound 4"}, {}, false},
        {BattleType::STAGE_LEVEL, false, false, {"defeat"}, {"sound 5"}, {}, false},
        {BattleType::STAGE_LEVEL, false, true, {}, {}, {}, false},
        {BattleType::PVP, false, false, {"defeat"}, {"sound 5"}, {}, false},
        {BattleType::ALLIANCE_TITAN, true, false, {"titan"}, {"sound 4"}, {}, false},
        // The hunt's time ran out: still the titan animation, with a lost result.
        {BattleType::ALLIANCE_TITAN, false, false, {"titan"}, {"sound 4"}, {}, false},
        {BattleType::ALLIANCE_TITAN, false, true, {}, {}, {}, false},
        {BattleType::QUEST_ACTIVITY_LEVEL, true, false, {"victory"}, {"sound 4"}, {"victory quest 310701 0"}, false},
        {BattleType::QUEST_ACTIVITY_LEVEL, false, false, {"defeat"}, {"sound 5"}, {"failed quest 310401 0"}, false},
        {BattleType::QUEST_MONTH_RACE, true, false, {"victory"}, {"sound 4"}, {}, false},
        {BattleType::QUEST_MONTH_RACE, false, false, {}, {}, {}, true},
        {BattleType::QUEST_MONTH_RACE, false, true, {}, {}, {}, false},
        {BattleType::ALLIANCE_BATTLE, true, false, {"victory"}, {"sound 4"}, {}, false},
        {BattleType::Maze, false, false, {"defeat"}, {"sound 5"}, {}, false},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(engine::Format("kind {0} {1}{2}", c.kind, c.won ? "won" : "lost", c.fled ? " fled" : ""));
        const bool quest = c.kind == BattleType::QUEST_ACTIVITY_LEVEL || c.kind == BattleType::QUEST_MONTH_RACE;
        StartAs(c.kind, quest ? kQuestLevel : 10101);
        auto& manager = BattleManager::Instance();
        // Set before finishBattle, which chooses its path by it.
        manager.isFledBattle = c.fled;
        // Starting the battle has already left calls, messages and effects behind; these three
        // lines leave only what finishBattle does.
        calls.clear();
        sentMessages.clear();
        shownBefore = effects().shown.size();
        manager.finishBattle(c.won);
        Frame();

        EXPECT_TRUE(manager.battleFinish);
        EXPECT_TRUE(Match3Manager::isLocked);
        EXPECT_EQ(manager.timer, nullptr);
        EXPECT_EQ(EndAnims(), c.anims);
        EXPECT_EQ(CallsLike("sound"), c.sounds);
        V analytics = CallsLike("victory quest");
        for (const auto& f : CallsLike("failed quest")) analytics.push_back(f);
        EXPECT_EQ(analytics, c.analytics);
        // For a month race that is lost this is false because the offer is open, and for a fled
        // battle because no animation plays.
        EXPECT_EQ(manager.IsBattleEnd, !c.fled && !c.revive) << "the end animation has begun";
        const auto sent = Sent<msg::CSBattleResult>();
        if (c.revive) {
            EXPECT_TRUE(sent.empty()) << "the result waits for the player's answer";
            EXPECT_EQ(CallsLike("window"), V{"window 1117"});
        } else {
            ASSERT_EQ(sent.size(), 1u);
            // A result counts as complete even when the player fled; only the win flag differs.
            EXPECT_TRUE(sent[0].result().iscomplete());
            EXPECT_EQ(sent[0].result().iswin(), c.won);
            EXPECT_TRUE(CallsLike("window").empty());
        }
        // A fled battle stops no countdowns: the screen has gone.
        EXPECT_EQ(CallsLike("ApplicationCMD_STOP_PVP_BATTLE_UPDATE").size(), c.fled ? 0u : 1u);

        // The order matters: the manager gives up its screen first, and only then are the two
        // screens freed and the models reset. The path is set again after the reset so that the
        // next case works in the test's own folder.
        manager.OnDestroy();
        manager.ResetRun();
        asKind.reset();
        screen.reset();
        BattleServerModel::Instance().ResetRun();
        BattleServerModel::Instance().AppPath = folder.string();
        BattleTeamModel::Instance().ResetRun();
    }
}

// The month race offers its revives at the prices of the list, one step further after each one
// made, the fifth from then on; a list too short offers its last price.
TEST_F(Finish, TheRevivePriceRisesWithEveryReviveUpToTheFifthPrice) {
    StartAs(BattleType::QUEST_MONTH_RACE, kQuestLevel);
    auto& manager = BattleManager::Instance();
    std::vector<int> offered;
    for (int revive = 0; revive < 7; ++revive) {
        offered.push_back(LoseAndTakeOffer().TokenNum);
        // Revives directly, without the shop or the server, and moves GemReviveNum one step on,
        // which picks the next price.
        manager.ReviveAllHero();
        Frame(0.6);
    }
    EXPECT_EQ(offered, (std::vector<int>{50, 100, 150, 200, 300, 300, 300}));
    EXPECT_EQ(manager.GemReviveNum, 7);

    // Three revives point past the end of a list of two, so its last price, 100, is used.
    manager.costList = {"50", "100"};
    manager.GemReviveNum = 3;
    EXPECT_EQ(manager.RevivePrice(), 100);
    manager.GemReviveNum = 0;
    EXPECT_EQ(manager.RevivePrice(), 50);
}

TEST_F(Finish, WithoutAValidPriceTheMonthRaceIsLostAtOnce) {
    StartAs(BattleType::QUEST_MONTH_RACE, kQuestLevel);
    auto& manager = BattleManager::Instance();
    // With one revive made, the first list is read at its second entry, which is no number. The
    // second list is too short, so its last entry is taken, and that is negative.
    for (const std::vector<std::string>& list : {std::vector<std::string>{"50", "free"}, std::vector<std::string>{"-5"}}) {
        manager.costList = list;
        manager.GemReviveNum = 1;
        calls.clear();
        // False means that no offer was made; the callback has already run by then, so the defeat
        // does not wait for a window.
        EXPECT_FALSE(manager.FinishBattle([this] { calls.push_back("defeat"); }));
        EXPECT_EQ(calls, std::vector<std::string>{"defeat"});
    }
    const auto warnings = log.Of(engine::LogType::Warning);
    // One warning for each of the two lists, naming the setting at fault.
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.find("BATTLE_RELIVE_COST") != std::string::npos; }),
              2);
}

// The offer's roads: the shop and the confirmation come back to it at the same price; a decline
// or a close loses the battle.
TEST_F(Finish, TheOfferLeadsToTheShopTheConfirmationOrTheDefeat) {
    StartAs(BattleType::QUEST_MONTH_RACE, kQuestLevel);
    auto offer = LoseAndTakeOffer();
    EXPECT_EQ(offer.TokenNum, 50);
    EXPECT_EQ(offer.TitleID, "event_quest_defeated_title");
    EXPECT_EQ(offer.NotarizeID, "battle_report_lose_btn_002");
    EXPECT_EQ(offer.CancelID, "battle_report_lose_btn_001");
    EXPECT_EQ(offer.TokenIcon, "icon_resource_gem");

    calls.clear();
    offer.ShopAc();
    const auto* shop = std::any_cast<Window_ShopScriptParam>(&windowParam);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->OpenShopType, OpenShopType::Gems1);
    EXPECT_FALSE(shop->CloseCallBack2);
    shop->CloseCallBack();
    EXPECT_EQ(calls, (std::vector<std::string>{"window 2301", "window 1117"}));
    // The offer that came back is a new one, so it is read again from windowParam. No revive was
    // made meanwhile, and the price is still 50.
    offer = *std::any_cast<Window_TokTwiceNotarizeScript::Param>(&windowParam);
    EXPECT_EQ(offer.TokenNum, 50);

    offer.NotarizeAc();
    // Held as a copy, because closing the confirmation puts a fresh offer into windowParam.
    const auto confirm = *std::any_cast<Window_TwiceTokenConfirmScript::Param>(&windowParam);
    EXPECT_EQ(confirm.NeedGemNum, 50);
    calls.clear();
    confirm.Action_Close();
    EXPECT_EQ(calls, std::vector<std::string>{"window 1117"});

    calls.clear();
    offer.CancelAc();
    EXPECT_EQ(CallsLike("hide"), std::vector<std::string>{"hide 1117"});
    EXPECT_EQ(EndAnims(), std::vector<std::string>{"defeat"});
    const auto sent = Sent<msg::CSBattleResult>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].result().iswin());
    EXPECT_TRUE(BattleManager::Instance().IsBattleEnd);
    // This offer was already answered by the decline, so closing it must not send a second result.
    offer.CloseAc();
    EXPECT_EQ(Sent<msg::CSBattleResult>().size(), 1u) << "the defeat plays once";
}

// A paid revive the server refuses ends the battle as lost instead of leaving it locked.
TEST_F(Finish, ARefusedReviveEndsInDefeat) {
    StartAs(BattleType::QUEST_MONTH_RACE, kQuestLevel);
    const auto offer = LoseAndTakeOffer();
    offer.NotarizeAc();
    std::any_cast<Window_TwiceTokenConfirmScript::Param>(&windowParam)->Action_Confirm();
    EXPECT_EQ(Sent<msg::CSResurrectBattle>().size(), 1u);
    // Confirming sends only the request. The battle's result waits until the server has answered.
    EXPECT_TRUE(Sent<msg::CSBattleResult>().empty());

    SCBattleHandler handler;
    msg::SCResurrectBattle refused;
    refused.set_result(false);
    refused.set_errorcode(3);
    handler.OnSCResurrectBattle(refused);
    EXPECT_EQ(EndAnims(), std::vector<std::string>{"defeat"});
    const auto sent = Sent<msg::CSBattleResult>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].result().iswin());
    // Only a revive that took place is counted, so a refusal leaves the price where it was.
    EXPECT_EQ(BattleManager::Instance().GemReviveNum, 0);

    // The answer to the result releases the battle, as after any defeat.
    msg::SCBattleResult answer;
    answer.set_result(true);
    answer.set_battletype(BattleType::QUEST_MONTH_RACE);
    handler.OnSCBattleResult(answer);
    // The flag marks a result that is still waiting for its answer.
    EXPECT_FALSE(BattleServerModel::Instance()._isSendResult);
    screen->Close();
    EXPECT_FALSE(BattleManager::Instance().IsInBattle);
}

TEST_F(Finish, ARestartPlaysTheBattleAgainFromItsFirstWave) {
    StartAs(BattleType::STAGE_LEVEL);
    auto& manager = BattleManager::Instance();
    // The restart begins from a finished battle, so it has to undo the finish as well as the
    // rounds.
    manager.finishBattle(false);
    ASSERT_TRUE(manager.battleFinish);
    manager.battleRestart(3, "again");
    EXPECT_FALSE(manager.battleFinish);
    // Both arguments of battleRestart end up in the model: 3 as the drop amount and the text as
    // the token.
    EXPECT_EQ(Model().dropAmount, 3);
    EXPECT_EQ(Model().token, "again");
    EXPECT_EQ(Model().endRoundNum, 0);
    UntilTurn();
    EXPECT_EQ(Model().waveAmount, 1);
    EXPECT_TRUE(Model().isWaitingResult());
}

}  // namespace
