// The tutorial's step machine on a small guide table: where a login resumes, the progress record
// as the server receives it, Next and Skip, feature guides, the scripted board move, the hold of
// building pushes at the speed-up step, and a step the table lacks.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/GuiDriver.h"
#include "assets/loading/ResourcesManager.h"
#include "assets/managers/AssetManager.h"
#include "battle/presentation/BattlePreLoadRes.h"
#include "engine/AssetDatabase.h"
#include "features/missions/guide/GuideBattleCheck.h"
#include "foundation/GameObject_DonotDestroyOnLoadScript.h"
#include "config/SampleTableFixture.h"
#include "config/tables/ConfGuideClient.h"
#include "engine/SettingsStore.h"
#include "features/missions/guide/ClientSet.h"
#include "features/missions/guide/Window_GuideDialog.h"
#include "features/missions/guide/Window_GuideMask.h"
#include "features/missions/guide/Window_GuideTest.h"
#include "ui/AppEngine.h"
#include "engine/SceneObject.h"
#include "engine/Canvas.h"
#include "engine/RenderTarget.h"
#include "engine/SceneRenderer.h"
#include "engine/Screen.h"
#include "foundation/GlobalConstants.h"
#include "MissionFixture.h"
#include "protocol/schema/account.pb.h"
#include "protocol/MsgDef.h"
#include "protocol/schema/battle.pb.h"
#include "protocol/schema/system.pb.h"
#include "ui/AspectRatioInfo.h"
#include "ui/LayerManager.h"

namespace {

// Columns: sn, nextId, returnId, signId1, skipId, dataDotEnd, dataDotStart, dedivaDataDotEnd, type,
// operateType, startPos, ... msg (23) ... specialId (31).
std::vector<std::string> Step(std::string sn, std::string next, std::string ret, std::string type = "0",
                              std::string special = "", std::string sign = "0", std::string skip = "0",
                              std::string operate = "0", std::string start = "") {
    // Column 31 is the highest one read here, hence 32 cells. Cells that are not set stay empty
    // strings, which is not the same text as the "0" defaults. A row of type "1" also gets a
    // message key in column 23; other types leave it empty.
    std::vector<std::string> row(32);
    row[0] = sn, row[1] = next, row[2] = ret, row[3] = sign, row[4] = skip, row[8] = type;
    row[9] = operate, row[10] = start, row[23] = type == "1" ? "guide_msg_001" : "", row[31] = special;
    return row;
}

// Swaps the guide table for a small one before each test. A test that needs other rows loads its
// own table in its body, and the destructor puts the sample table back either way.
class Guide : public MissionTest {
protected:
    Guide() {
        // 10000, 10001, 60005 and 60006 form one chain, ended by next id 0. 100007 is the one row
        // whose return step, 90012, differs from itself. Several next ids, such as 90004 and
        // 100008, have no row, so a test must not walk on from those steps expecting one.
        table_fixture::Load<ConfGuideClient>({
            Step("10000", "10001", "10000", "1", "", "0", "1"),
            Step("10001", "60005", "10001", "0", "5"),
            Step("60005", "60006", "60005"),
            Step("60006", "0", "60006"),
            Step("90003", "90004", "90003"),
            Step("90012", "90013", "90012"),
            Step("100005", "100006", "100005"),
            Step("100007", "100008", "90012"),
            Step("180006", "180007", "180006"),
            Step("180007", "180008", "180007"),
            Step("20002", "20003", "20002", "10", "", "0", "0", "1", "2|3"),
            Step("20003", "20004", "20003", "10", "", "0", "0", "5", ""),
            Step("1020001", "1020002", "1020001", "0", "", "1020001"),
            Step("1020002", "0", "1020002"),
        });
    }
    ~Guide() override { table_fixture::LoadSample<ConfGuideClient>(); }

    // One shared instance, so its state carries over within a test. A test that plays several
    // logins calls ResetRun between them.
    GuideManager& guide = GuideManager::Instance();
    // The last progress string the server received.
    std::string Saved() const {
        // Empty when nothing was sent. Otherwise the newest message is parsed, so earlier saves in
        // the same test do not show.
        auto saves = SentOf("msg.CSSaveClientSet");
        if (saves.empty()) return "";
        msg::CSSaveClientSet m;
        m.ParseFromString(saves.back().bytes);
        return m.settings();
    }
};

TEST_F(Guide, ALoginResumesAtTheLaterOfTheServersAndTheDevicesStep) {
    // `local` is the step stored on the device and `jumpOver` the stored quit flag; `clientSet` is
    // the server's record as raw text.
    struct Case {
        const char* what;
        std::string clientSet;
        int local, jumpOver, expected;
    };
    // "" and "{}" differ on purpose: the first does not parse, so the player counts as new and
    // gets 10000, while the second parses to step 0 and starts nothing. "[1,2]" is valid JSON but
    // not an object, so it is treated like "". For 100007 the row's return id is followed, giving
    // 90012; 60006 has next id 0, so there is nothing left to resume.
    const std::vector<Case> cases{
        {"a new player starts at the first step", "", 0, 0, 10000},
        {"an unreadable record counts as none", "[1,2]", 0, 0, 10000},
        {"the device is ahead of the server", R"({"GuideId":90003})", 100005, 0, 100005},
        {"a saved step resumes at its return step", R"({"GuideId":100007})", 0, 0, 90012},
        {"a saved step that ends its chain starts nothing", R"({"GuideId":60006})", 0, 0, 0},
        {"a record of no step starts nothing", "{}", 0, 0, 0},
        {"the test overlay's quit holds whatever is stored", "", 0, 1, 0},
    };
    for (const Case& c : cases) {
        // Both settings are written for every case, even as 0, so that a value such as 100005 from
        // the third case cannot leak into the fourth. They and the server's record must be in
        // place before Init, which picks the step.
        guide.ResetRun();
        engine::SettingsStore::SetInt("CurrentGuideId_42", c.local);
        engine::SettingsStore::SetInt("GuideJumpOver_42", c.jumpOver);
        guide.HandleClientSet(c.clientSet);
        guide.Init();
        EXPECT_EQ(guide.Id(), c.expected) << c.what;
    }
}

// The record is compared as exact text, so key order, spacing and the empty list are part of what
// is checked.
TEST_F(Guide, TheProgressRecordIsCompactJsonInKeyOrder) {
    EXPECT_EQ((ClientSet{10001, std::vector<std::int32_t>{1020001, 1040001}}).ToJson(),
              R"({"GuideId":10001,"CompleteDedivaList":[1020001,1040001]})");
    // A missing list is written as [], not left out.
    EXPECT_EQ((ClientSet{7, std::nullopt}).ToJson(), R"({"GuideId":7,"CompleteDedivaList":[]})");
    // A round trip drops the unknown key and puts the two known ones back in fixed order, whatever
    // order they came in.
    const auto back = ClientSet::Parse(R"({"CompleteDedivaList":[3],"Other":1,"GuideId":60005})");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToJson(), R"({"GuideId":60005,"CompleteDedivaList":[3]})");
    EXPECT_EQ(ClientSet::Parse(R"({})")->ToJson(), R"({"GuideId":0,"CompleteDedivaList":[]})");
    // Text that is not a JSON object gives no result at all, unlike {} above, which gives a record
    // with defaults.
    EXPECT_FALSE(ClientSet::Parse(""));
    EXPECT_FALSE(ClientSet::Parse("not json"));
    EXPECT_FALSE(ClientSet::Parse("42"));
    // A number past the int's range is absent, never its low bits.
    struct Case { const char* text; const char* read; };
    // 3000000000 exceeds 2147483647, so the id reads as 0; keeping the low 32 bits would give
    // -1294967296. Inside the list an entry out of range is dropped and its neighbours stay:
    // -2147483649 is one below the smallest int and goes, 2147483647 is the largest and remains.
    // The smallest int itself is still a valid id.
    for (const Case c : {Case{R"({"GuideId":3000000000,"CompleteDedivaList":[5000000000,7,-2147483649,2147483647]})",
                              R"({"GuideId":0,"CompleteDedivaList":[7,2147483647]})"},
                         Case{R"({"GuideId":-2147483648,"CompleteDedivaList":[18446744073709551615]})",
                              R"({"GuideId":-2147483648,"CompleteDedivaList":[]})"}})
        EXPECT_EQ(ClientSet::Parse(c.text)->ToJson(), c.read) << c.text;
}

TEST_F(Guide, NextMovesFromThePerformedStepAndReportsIt) {
    guide.HandleClientSet("");
    guide.Init();
    // Next leaves the step that Update last performed. Before the first Update there is none, so
    // the call changes nothing and sends nothing.
    guide.Next();  // nothing performed yet
    EXPECT_EQ(guide.Id(), 10000);
    EXPECT_TRUE(SentOf("msg.CSSaveClientSet").empty());

    // Performs step 10000, whose type 1 opens the dialog.
    guide.Update();
    ASSERT_TRUE(guide.dialog() && guide.dialog()->IsOpen());
    guide.Next();
    EXPECT_EQ(guide.Id(), 10001);
    // The record names the step just left, 10000, while Id already gives the new one. A login with
    // this record would therefore come back to 10000.
    EXPECT_EQ(Saved(), R"({"GuideId":10000,"CompleteDedivaList":[]})");
    EXPECT_TRUE(SentOf("msg.CSSetGuide").empty()) << "step 10000 names no server step";

    guide.Update();
    // The first call goes from 10001 to 60005 and sends server step 5. The second comes before any
    // Update, so 10001 is still the performed row: it leads to 60005 again rather than on to
    // 60006, and since it reports 60005, which has no special id, no second CSSetGuide goes out.
    guide.Next();
    guide.Next();  // the same frame: again from 10001's row, reporting the step it reached
    EXPECT_EQ(guide.Id(), 60005);
    EXPECT_EQ(SentOf("msg.CSSetGuide").size(), 1u) << "10001 names server step 5; 60005 none";
    // Unlike the server's record, the device's setting holds the step reached.
    EXPECT_EQ(engine::SettingsStore::GetInt("CurrentGuideId_42"), 60005);
    // Set along the way by Next. The skip test clears this flag and arrives at the same step 60005
    // to show that Skip leaves it alone.
    EXPECT_EQ(engine::SettingsStore::GetInt("BeforLoadGuideBattle"), 1);

    guide.Update();
    guide.Next();
    guide.Update();
    guide.Next();  // 60006 ends the chain
    EXPECT_FALSE(guide.IsGuide());
    // The last save names the final step of the chain, from which a later login starts nothing.
    EXPECT_EQ(Saved(), R"({"GuideId":60006,"CompleteDedivaList":[]})");
}

TEST_F(Guide, SkipWithOneEndsTheGuideAndAnyOtherJumpsWithoutNextsEffects) {
    // The skip column of 10000 is 1, the value that ends the guide. 10001 has next id 0 but skip
    // id 60005, so arriving at 60005 can come from the skip column and not from the next id.
    table_fixture::Load<ConfGuideClient>({Step("10000", "10001", "10000", "1", "", "0", "1"),
                                          Step("10001", "0", "10001", "1", "", "0", "60005"),
                                          Step("60005", "60006", "60005")});
    guide.HandleClientSet("");
    guide.Init();
    guide.Update();
    guide.dialog()->OnClickSkip();
    EXPECT_FALSE(guide.IsGuide());
    EXPECT_EQ(Saved(), R"({"GuideId":10000,"CompleteDedivaList":[]})");

    // Puts the manager back into a running guide after the skip above ended it; Update then
    // performs the step that Skip is to leave.
    guide.SetGuideId(10001);
    guide.Update();
    engine::SettingsStore::SetInt("BeforLoadGuideBattle", 0);
    guide.Skip();
    EXPECT_EQ(guide.Id(), 60005);
    // A jump reports its target, 60005, where Next would have reported the step left, 10001.
    EXPECT_EQ(Saved(), R"({"GuideId":60005,"CompleteDedivaList":[]})");
    EXPECT_EQ(engine::SettingsStore::GetInt("BeforLoadGuideBattle"), 0) << "Next's step effects do not run";
}

TEST_F(Guide, FeatureGuidesAreRememberedAsDone) {
    // A record with step 0 leaves the main guide idle, so the feature guide has the manager to
    // itself.
    guide.HandleClientSet(R"({"GuideId":0})");
    guide.Init();
    int ended = 0;
    // A refusal for a missing row does not run the callback: the count is still 1 after the real
    // guide has ended below.
    EXPECT_FALSE(guide.SetDediva(999, [&] { ++ended; })) << "no row";
    EXPECT_TRUE(guide.SetDediva(1020001, [&] { ++ended; }));
    EXPECT_TRUE(guide.IsDediva());
    guide.Update();
    guide.Next();
    // The sign column of 1020001 holds its own id, so leaving that step already adds it to the
    // done list, although the chain still has 1020002 to go. GuideId stays 0: a feature guide does
    // not touch the main progress.
    EXPECT_EQ(Saved(), R"({"GuideId":0,"CompleteDedivaList":[1020001]})");
    guide.Update();
    guide.Next();
    EXPECT_FALSE(guide.IsGuide());
    EXPECT_EQ(ended, 1);
    // Done: the callback runs at once and nothing starts.
    EXPECT_FALSE(guide.SetDediva(1020001, [&] { ++ended; }));
    EXPECT_EQ(ended, 2);
    // The local variant is remembered from its start: RemoveGuide breaks it off before any Next,
    // and the second attempt is still refused.
    EXPECT_TRUE(guide.SetLocalDediva(1020002));
    guide.RemoveGuide();
    EXPECT_FALSE(guide.SetLocalDediva(1020002)) << "once per player on this device";
}

TEST_F(Guide, AFeatureGuidesEndMayStartTheNextFromItsCallback) {
    // Two chains of one step each, so a single Next ends either of them and fires its callback.
    table_fixture::Load<ConfGuideClient>({Step("1020001", "0", "1020001", "0", "", "1020001"),
                                          Step("1040001", "0", "1040001", "0", "", "1040001")});
    guide.HandleClientSet(R"({"GuideId":0})");
    guide.Init();
    // Captures too large for the function's own buffer, so a callback freed while it runs is caught.
    const std::string story(64, 's');
    int secondEnded = 0;
    // The nested SetDediva runs while the manager is still ending the first guide and stores a new
    // callback over the old one. The manager has to be done with the first guide's state before it
    // calls out, or it would wipe the second guide it just started. Reading `story` after the
    // nested call checks that the running callback's captures are still alive.
    ASSERT_TRUE(guide.SetDediva(1020001, [this, story, &secondEnded] {
        // Adds 1 only if the captured string is intact, so a count of 1 proves both that the
        // callback ran once and that its captures survived.
        EXPECT_TRUE(guide.SetDediva(1040001, [story, &secondEnded] { secondEnded += story.size() == 64u; }));
        EXPECT_EQ(story.size(), 64u);
    }));
    guide.Update();
    guide.Next();
    EXPECT_EQ(guide.Id(), 1040001) << "the guide the callback started runs";
    guide.Update();
    guide.Next();
    EXPECT_FALSE(guide.IsGuide());
    EXPECT_EQ(secondEnded, 1);
    EXPECT_EQ(Saved(), R"({"GuideId":0,"CompleteDedivaList":[1020001,1040001]})");
}

TEST_F(Guide, OnlyTheScriptedCellsMoveInAGuideBattle) {
    EXPECT_TRUE(guide.IsCanMove(2, 3)) << "no guide battle";
    guide.SetGuideId(20002);
    // Update reads the start column. With "2|3" and operate type 1, cells (2,3) and (3,3) are free
    // to move, while (2,4) and (1,3) are blocked.
    guide.Update();
    EXPECT_TRUE(guide.IsMatchOperate());
    // The inverted name: true means the cell may not move.
    EXPECT_FALSE(guide.IsCanMove(2, 3));
    EXPECT_FALSE(guide.IsCanMove(3, 3));
    EXPECT_TRUE(guide.IsCanMove(2, 4));
    EXPECT_TRUE(guide.IsCanMove(1, 3));
    // A step without a start cell keeps the last move's cells.
    guide.SetGuideId(20003);
    // The start column of 20003 is empty, so the cells read for 20002 must still be in force.
    guide.Update();
    EXPECT_FALSE(guide.IsCanMove(3, 3));
    // 250001 has no row in this table and no Update follows, so the answer is given without that
    // step being performed.
    guide.SetGuideId(250001);
    EXPECT_TRUE(guide.IsNextMatchOperate());
}

TEST_F(Guide, BuildingPushesWaitAtTheSpeedUpStepAndGoWhenItIsLeft) {
    // Collects the ids in the order in which the handlers run, which lets the test tell a held
    // push from one handed on.
    std::vector<int> handled;
    Utils::MsgHandler::Reg(5012, [&](const Utils::MsgObject&) { handled.push_back(5012); });
    Utils::MsgHandler::Reg(5014, [&](const Utils::MsgObject&) { handled.push_back(5014); });
    // True means the push is held and the caller must not dispatch it. The body is the same SCPing
    // each time, so the differing answers come from the id and the guide's state.
    auto push = [](int id) {
        Utils::MsgObject m = std::make_shared<msg::SCPing>();
        return GuideMsgIntercept::CheckInterceptMsg(id, m);
    };
    EXPECT_FALSE(push(5012)) << "no guide";
    // Setting the step is enough to start the hold; no Update is needed.
    guide.SetGuideId(180006);
    EXPECT_TRUE(push(5012));
    EXPECT_FALSE(push(5013));
    // Holding is chosen by id: 5012 and 5014 are kept while 5013, sent between them, passes. 5044
    // passes too and also ends the hold, so the next 5012 goes through although the step has not
    // changed.
    EXPECT_TRUE(push(5014));
    EXPECT_FALSE(push(5044)) << "the worker's end is never held";
    EXPECT_FALSE(push(5012)) << "after it, the step holds nothing";
    EXPECT_EQ(GuideMsgIntercept::Held().size(), 2u);
    EXPECT_TRUE(handled.empty());

    // Skipping past the step hands the held pushes on in arrival order.
    guide.SetGuideId(180007);
    // SetGuideId itself releases the queue, before any Update. The second 5012 is absent because
    // it was never held, and with the queue empty CheckReleaseMsg has nothing more to release.
    EXPECT_EQ(handled, (std::vector<int>{5012, 5014}));
    EXPECT_FALSE(GuideMsgIntercept::CheckReleaseMsg());
    // The handlers capture the local `handled` by reference, so they must be gone before the test
    // returns.
    Utils::MsgHandler::UnReg(5012);
    Utils::MsgHandler::UnReg(5014);
}

TEST_F(Guide, TheDialogStartsTheChapterBattleOnceAndARefusalFreesIt) {
    table_fixture::Load<ConfGuideClient>({Step("60004", "60005", "60004", "1"), Step("60005", "60006", "60005")});
    guide.HandleClientSet(R"({"GuideId":60004})");
    guide.Init();
    guide.Update();
    ASSERT_TRUE(guide.dialog() && guide.dialog()->IsOpen());
    // Two clicks in a row must not ask for two battles: after the first the dialog waits for the
    // server's answer and ignores further ones.
    guide.dialog()->OnClickNext();
    guide.dialog()->OnClickNext();
    ASSERT_EQ(SentOf("msg.CSStageLevelBattleNew").size(), 1u);
    msg::CSStageLevelBattleNew start;
    start.ParseFromString(SentOf("msg.CSStageLevelBattleNew")[0].bytes);
    EXPECT_EQ(start.teamid(), 1);
    EXPECT_EQ(start.levelid(), 10101);
    EXPECT_EQ(guide.Id(), 60004) << "the battle step waits for the battle";

    auto refused = std::make_shared<msg::SCStageLevelBattle>();
    refused->set_result(false);
    // The refusal is not held back, but passing through the intercept is what frees the dialog.
    // Without that the player would be stuck on a battle step whose Next does nothing.
    EXPECT_FALSE(GuideMsgIntercept::CheckInterceptMsg(msg::MsgDef::SCStageLevelBattle, refused));
    guide.dialog()->OnClickNext();
    EXPECT_EQ(SentOf("msg.CSStageLevelBattleNew").size(), 2u) << "Next works again after the refusal";
}

// The guide's battles load their assets over frames, as the packaged assets load.
class GuideBattleLoad : public Guide {
protected:
    GuideBattleLoad() {
        GameObject_DonotDestroyOnLoadScript::ResetRun();
        // The asset database is mounted before the managers that load through it start, and the
        // destructor takes them down in the opposite order.
        engine::AssetDatabase::Mount(std::string(GAME_TEST_SOURCE_DIR) + "/data/sample");
        ResourcesManager::instance().Init(LoadAssetMode::Editor, "", "", 30);
        AssetManager::Instance().Init();
    }
    ~GuideBattleLoad() override {
        // The preload's item outlives the test's frame loop otherwise.
        BattlePreLoadRes::StopLoad();
        BattlePreLoadRes::loadAssetsAsync.reset();
        AssetManager::Instance().ResetRun();
        ResourcesManager::ResetRun();
        engine::AssetDatabase::Unmount();
        GameObject_DonotDestroyOnLoadScript::ResetRun();
    }
};

TEST_F(GuideBattleLoad, ABattleWhoseDialogClosedWhileItLoadedNeitherStartsNorSavesAStep) {
    // 20000 is the dialog step the player stands on and 20001 the battle step that the check is to
    // enter once loading is done.
    table_fixture::Load<ConfGuideClient>({Step("20000", "20001", "20000", "1"), Step("20001", "20002", "20001", "10")});
    guide.HandleClientSet("");
    guide.Init();
    guide.SetGuideId(20000);
    GuideBattleCheck check;
    check.Open();
    // True says the battle was accepted, not that it began: the step stays at 20000 until the
    // assets have arrived.
    ASSERT_TRUE(check.CheckToBattle(20001));
    ASSERT_EQ(guide.Id(), 20000) << "the battle's assets are still loading";
    check.Close();
    // Runs well past the load, so that a completion which ignored the closed dialog would have
    // time to start the battle and show up below.
    for (int i = 0; i < 100; ++i) {
        Frame();
        CompleteLoads();
    }
    // The running step, the device's setting and the server's record could each have moved on to
    // 20001, so each is checked.
    EXPECT_EQ(guide.Id(), 20000);
    EXPECT_EQ(engine::SettingsStore::GetInt("CurrentGuideId_42"), 20000);
    EXPECT_EQ(Saved(), R"({"GuideId":20000,"CompleteDedivaList":[]})");
}

TEST_F(Guide, AStepTheTableLacksEndsTheGuideInsteadOfCoveringTheScreen) {
    guide.HandleClientSet("");
    guide.Init();
    // An id without a row is accepted here; the next Update is what finds the row missing and
    // removes the guide.
    guide.SetGuideId(123456);
    guide.Update();
    EXPECT_FALSE(guide.IsGuide());
    // The mask must exist for the next check to mean anything. Left covering with no step to
    // perform, it would block the screen with no way to go on.
    ASSERT_NE(guide.mask(), nullptr);
    EXPECT_FALSE(guide.mask()->IsCovering());
    EXPECT_EQ(log.Count("当前引导Id ==123456: no guide row, guide removed"), 1);
}


TEST_F(Guide, TheTestOverlayShowsTheStepAndItsQuitHoldsOnThisDevice) {
    // The quit flag is stored, so it is cleared first; a leftover 1 would keep Init from starting
    // the guide.
    engine::SettingsStore::SetInt("GuideJumpOver_42", 0);
    engine::SceneObject* main = engine::SceneObject::Create("Main");
    AppEngine::AddGuideTestPanel(*main);
    auto* overlay = main->GetComponent<Window_GuideTest>();
    ASSERT_NE(overlay, nullptr) << "the features' start installs the overlay";
    EXPECT_TRUE(engine::Gui::Paint().empty()) << "no guide, no overlay";

    guide.HandleClientSet(R"({"GuideId":90003})");
    guide.Init();
    const std::vector<engine::GuiElement> painted = engine::Gui::Paint();
    ASSERT_EQ(painted.size(), 2u);
    EXPECT_EQ(painted[0].text, "当前引导Id ==90003");
    // Label and button are stacked: the label starts at 100 and is 50 high, so the button begins
    // at 150.
    EXPECT_EQ(painted[0].rect, (engine::GuiRect{0, 100, 200, 50}));
    EXPECT_EQ(painted[0].style.textColor, (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(painted[0].style.fontSize, 40);
    EXPECT_EQ(painted[1].kind, engine::GuiElement::Kind::Button);
    EXPECT_EQ(painted[1].text, "点击退出新手引导");
    EXPECT_EQ(painted[1].rect, (engine::GuiRect{0, 150, 230, 80}));
    EXPECT_EQ(painted[1].style.fontSize, 25);

    ASSERT_TRUE(engine::testing::TapPainted("点击退出新手引导"));
    EXPECT_FALSE(guide.IsGuide());
    EXPECT_TRUE(engine::Gui::Paint().empty());
    EXPECT_EQ(engine::SettingsStore::GetInt("GuideJumpOver_42", 0), 1);
    // Plays a new run on the same device: the manager forgets its state but the stored flag of 1
    // stays, and it outweighs the server's step 90003.
    guide.ResetRun();
    guide.HandleClientSet(R"({"GuideId":90003})");
    guide.Init();
    EXPECT_FALSE(guide.IsGuide()) << "the server's record does not bring the guide back";
    // Cleared again so that the stored quit does not hold the guide in tests that run later.
    engine::SettingsStore::SetInt("GuideJumpOver_42", 0);
    engine::Object::DestroyImmediate(main);
}


// A dialog row: columns 13 to 23 hold the speaker and the bubble.
ConfGuideClient DialogRow(int msgPos, int hero, std::string roleRes, float scale, int anim) {
    // Type "1" matters here, as it makes Step fill in the message key in column 23. The caller
    // gets a copy of the row, so it stays valid when the next DialogRow call replaces the table.
    std::vector<std::string> row = Step("30001", "30002", "30001", "1");
    row[14] = std::to_string(hero), row[15] = std::move(roleRes), row[17] = std::to_string(scale);
    row[18] = "40", row[19] = "-30", row[20] = std::to_string(msgPos), row[21] = "0", row[22] = std::to_string(anim);
    table_fixture::Load<ConfGuideClient>({row});
    return *ConfGuideClient::Get(30001);
}

TEST_F(Guide, TheSpeakerSlidesInOppositeItsBubbleAndTheBubbleFadesInAfterIt) {
    guide.HandleClientSet("{}");
    guide.Init();
    Window_GuideDialog* dialog = guide.dialog();
    ASSERT_NE(dialog, nullptr);
    // Find's result is dereferenced unchecked, so each path must name an existing node of the
    // dialog.
    auto part = [&](const std::string& path) { return &dialog->Root()->transform().Find(path)->gameObject(); };
    // The colour of the first text under the bubble stands for the fade of the whole bubble.
    auto alpha = [&](const std::string& path) { return part(path)->GetComponentInChildren<engine::Text>()->color().a; };

    // Bubble upper left: the speaker on the right, mirrored, sliding in before the bubble shows.
    dialog->SetDialog(DialogRow(1, 10001, "", -1, 1));
    engine::SceneObject* right = part("RightRole/Anim");
    // The row's scale of -1 mirrors x and z and leaves y upright.
    EXPECT_EQ(part("RightRole/Anim/Image_Body")->transform().localScale(), (engine::Vector3{-1, 1, -1}));
    EXPECT_TRUE(part("RightRole/Anim/Image_Body/handBook")->activeSelf()) << "the hero's painting";
    Frame(0.1);
    EXPECT_GT(right->transform().localPosition().x, 40.0f) << "still on its way in";
    EXPECT_FLOAT_EQ(right->transform().localPosition().y, -30.0f);
    EXPECT_FLOAT_EQ(alpha("LeftUpperDialog/Dialog"), 0.0f) << "the bubble waits for its speaker";
    // After 0.1 + 0.1 + 0.15 = 0.35 s the speaker rests at the row's offset (40, -30). The slide
    // is horizontal, which is why y was already -30 on the way in. The two frames after it,
    // another 0.3 s, bring the bubble to full alpha.
    Frame(0.1), Frame(0.15);
    EXPECT_EQ(right->transform().localPosition(), (engine::Vector3{40, -30, 0}));
    Frame(0.15), Frame(0.15);
    EXPECT_FLOAT_EQ(alpha("LeftUpperDialog/Dialog"), 1.0f);

    // Without the animation the left speaker stands at once and the right one is given back.
    dialog->Clear();
    // Here the hero is 0 and the picture comes from the resource name instead. Bubble position 2
    // is the upper right, so the speaker stands on the left.
    dialog->SetDialog(DialogRow(2, 0, "monster_painting", 1, 0));
    EXPECT_EQ(part("LeftRole/Anim")->transform().localPosition(), (engine::Vector3{40, -30, 0}));
    EXPECT_FALSE(part("RightRole/Anim/Image_Body/handBook")->activeSelf());
    EXPECT_TRUE(part("LeftRole/Anim/Image_Body/handBook")->activeSelf());
    EXPECT_FLOAT_EQ(alpha("RightUpperDialog/Dialog"), 0.0f);
    // With no slide to wait for, the fade starts at once and 0.3 s are enough.
    Frame(0.15), Frame(0.15);
    EXPECT_FLOAT_EQ(alpha("RightUpperDialog/Dialog"), 1.0f);
    dialog->Close();
    EXPECT_FALSE(part("LeftRole/Anim/Image_Body/handBook")->activeSelf());
}

TEST_F(Guide, TheBackdropAndTheChapterPictureGrowWithTheScreen) {
    guide.HandleClientSet("{}");
    guide.Init();
    Window_GuideDialog* dialog = guide.dialog();
    ASSERT_NE(dialog, nullptr);
    AspectRatioInfo* aspect = LayerManager::Instance().UIAspectRatioInfo();
    ASSERT_NE(aspect, nullptr);
    // The multiple belongs to the shared layer manager. It is raised just for SetDialog, which
    // applies it to the pictures, and restored before the checks so that a failing one cannot
    // leave 1.25 behind for other tests.
    const float before = aspect->EnlargeMultiple;
    aspect->EnlargeMultiple = 1.25f;
    dialog->SetDialog(DialogRow(1, 10001, "", -1, 1));
    aspect->EnlargeMultiple = before;
    for (const char* picture : {"BgImage", "ChapterAni"})
        EXPECT_EQ(dialog->Root()->transform().Find(picture)->localScale(), (engine::Vector3{1.25f, 1.25f, 1.25f})) << picture;
    dialog->Close();
}

// The dark mask leaves the button it points at as the player sees it everywhere else: the hole
// shows the button's own face, the dark falls round it, and neither the frame round the hole nor
// the arrow above it lies over the button.
TEST_F(Guide, TheMaskShowsItsTargetThroughTheHoleAndDarkensTheRest) {
    guide.HandleClientSet("{}");
    guide.Init();
    Window_GuideMask* mask = guide.mask();
    ASSERT_NE(mask, nullptr);
    // The backdrop is a light grey sheet under the button, created first in the same layer so that
    // the button draws over it. It gives the darkening something bright to act on.
    engine::SceneObject* backdrop = engine::SceneObject::Create("Backdrop");
    backdrop->AddComponent<engine::RectTransform>()->SetSizeDelta({1080, 1920});
    backdrop->transform().SetParent(LayerManager::Instance().GetLayerContainer(LayerType::WindowLayer), false);
    backdrop->AddComponent<engine::Image>()->set_color({0.8f, 0.8f, 0.8f, 1.0f});
    engine::SceneObject* button = engine::SceneObject::Create("Button");
    auto* rect = button->AddComponent<engine::RectTransform>();
    button->transform().SetParent(LayerManager::Instance().GetLayerContainer(LayerType::WindowLayer), false);
    rect->SetSizeDelta({200, 120});
    rect->SetAnchoredPosition({0, -400});
    const engine::Color face{0.3f, 0.7f, 0.4f, 1.0f};
    button->AddComponent<engine::Image>()->set_color(face);

    auto render = [] {
        // Brings layout and canvas content up to date first; otherwise the picture could miss
        // changes made just before, such as the mask's.
        engine::Canvas::ForceUpdateCanvases();
        auto picture = std::make_unique<engine::RenderTexture>(engine::Screen::width(), engine::Screen::height());
        engine::SceneRenderer::RenderScreen(*picture);
        return picture;
    };
    auto screen = [](engine::Vector3 world) {
        const engine::Vector2 p = engine::RectTransformUtility::WorldToScreenPoint(GlobalConstants::UICamera(), world);
        return std::pair{static_cast<int>(p.x), static_cast<int>(p.y)};
    };
    // Corners 0, 1 and 2 are bottom left, top left and top right. On the 200 by 120 button, the
    // point near the top edge lies 5% of the height, 6 units, below it. The outside point lies
    // half a diagonal beyond the top right corner, 100 units right and 60 up.
    const auto corners = rect->GetWorldCorners();
    const auto [cx, cy] = screen(button->transform().position());
    // Just inside the button's top edge, where the arrow's tip stands, and well off the button.
    const auto [tx, ty] = screen(corners[1] + (corners[2] - corners[1]) * 0.5f + (corners[0] - corners[1]) * 0.05f);
    const auto [ox, oy] = screen(corners[2] + (corners[2] - corners[0]) * 0.5f);
    // Taken before the mask is set, as the reference for how bright the outside point is without
    // it.
    const auto plain = render();
    const engine::Color32 off = plain->GetPixel(ox, oy);

    mask->SetMask(button, true, 1.0f, true, Window_GuideMask::HandNone);
    mask->SetArrow(button, 0);
    const auto masked = render();
    for (auto [x, y] : {std::pair{cx, cy}, std::pair{tx, ty}}) {
        const engine::Color32 shown = masked->GetPixel(x, y);
        // A tolerance of 1 covers rounding: 0.3 * 255 is 76.5, which may be stored as 76 or 77.
        EXPECT_NEAR(shown.r, face.r * 255, 1) << x << "," << y;
        EXPECT_NEAR(shown.g, face.g * 255, 1) << x << "," << y;
        EXPECT_NEAR(shown.b, face.b * 255, 1) << x << "," << y;
    }
    const engine::Color32 dimmed = masked->GetPixel(ox, oy);
    // Confirms that the outside point really lies on the bright backdrop, about 204 for 0.8, so
    // that the comparison with half its brightness means something.
    EXPECT_GT(off.r, 150);
    EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, (off.r + off.g + off.b) / 2) << "the dark falls round the hole";
    // The mask lets go of its target while the button still exists.
    mask->Clear();
    engine::Object::DestroyImmediate(button);
    engine::Object::DestroyImmediate(backdrop);
}

// The story backdrop's top layer is a picture of its own proportions laid over the backdrop: drawn
// stretched over the whole screen it grew into a tall shape behind the speaker that read as one.
TEST_F(Guide, TheBackdropsTopLayerKeepsItsPicturesProportions) {
    guide.HandleClientSet("{}");
    guide.Init();
    Window_GuideDialog* dialog = guide.dialog();
    ASSERT_NE(dialog, nullptr);
    dialog->SetDialog(DialogRow(1, 10001, "", -1, 1));
    std::ifstream in(std::string(GAME_TEST_SOURCE_DIR) + "/data/sample/assets/TavoskAssets/IconObjectDictionary/UI_guide_scene_step_6.prefab");
    // Parses without exceptions, so a missing or broken file yields a value that is not an object
    // and fails the assertion below.
    const nlohmann::json set = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(set.is_object());
    // Stays 0 when the sprite is not listed or has no height, which the check after the loop turns
    // into a failure instead of a comparison with nothing.
    float listed = 0;
    for (const auto& sprite : set["components"][0]["Objects"])
        if (sprite.value("name", "") == "UI_guide_scene_step_6_1") listed = sprite.value("height", 0.0f) / sprite.value("width", 1.0f);
    ASSERT_GT(listed, 0.0f);
    // The rect is read straight after, so the layout has to be settled first.
    engine::Canvas::ForceUpdateCanvases();
    const engine::Rect top = dialog->Root()->transform().Find("BgImage/Top")->gameObject().GetComponent<engine::RectTransform>()->rect();
    ASSERT_GT(top.width, 0.0f);
    // Compares height over width with the sprite's own ratio, allowing 10% either way, so the
    // layer may be scaled but not stretched.
    EXPECT_NEAR(top.height / top.width, listed, listed * 0.1f);
    dialog->Close();
}

}  // namespace
