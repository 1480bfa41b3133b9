/*
 * Checks where JumpManager leads: a jump becomes a bus message when the target screen is already
 * open, a screen switch otherwise, or nothing when its parameters or the fade forbid it. The
 * fixture answers the manager's model queries from its own fields, registers recording screens and
 * writes the bus messages it hears into notes. A test sets those fields, opens a starting screen,
 * jumps and then calls Settle, since fades, loads and messages all need frames to finish. The
 * managers are singletons, so they are reset before and after each test.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "config/SampleTableFixture.h"
#include "config/tables/ConfGameFunction.h"
#include "ui/AppEngine.h"
#include "ui/BlackTransitionsManager.h"
#include "ui/JumpManager.h"
#include "ui/ShellConstants.h"
#include "ui/UiTestFixture.h"

namespace {

// The installed functions capture this fixture and read its fields at call time, so a test can
// change level, freeGrid or the flags between two jumps and the next jump sees the new value.
class JumpManagerTest : public UiTest {
protected:
    JumpManagerTest() {
        jump.ResetRun();
        BlackTransitionsManager::Instance().ResetRun();
        // The fade's own view is loaded from the engine because the tests depend on its states.
        // Other views come from the templates map, and a path absent from it gives a null
        // template.
        ViewTemplateLoader::TemplateSource = [this](const std::string& path) -> ViewTemplateLoader::Template {
            if (path.ends_with("Guide/BlackTransitions")) return ViewTemplateLoader::LoadFromEngine(path);
            auto it = templates.find(path);
            return it == templates.end() ? nullptr : engine::ViewTemplate::FromText(it->second, path);
        };
        // Names follow the screen numbers, which some tests use directly: screen 4 is read back as
        // SELECT_GATE and screen 5 as SELECT_GATE_S2.
        for (int id : {3, 4, 5, 6, 8}) {
            std::string name = "S" + std::to_string(id);
            Template(name);
            UIOneManager::RegistScreen<RecordingScreen>(id, name, name, AlignType::None);
        }
        auto& m = JumpManager::Models();
        m.WorldMapModelCurChapterId.Install([] { return 4; });
        m.WorldMapModelSetWorldMapState.Install([](WorldMapState) {});
        m.PlayerModelLevel.Install([this] { return level; });
        // An empty optional stands for a building the player does not own. With watchtower set,
        // type 9 answers 900, and the other types stay empty.
        m.HomeModelGetMaxLevelBuilding.Install([this](int type) -> std::optional<int> {
            if (type == 9 && watchtower) return 900;
            return std::nullopt;
        });
        m.HomeGridLockModelGetCanBuildGrid.Install([this](int type) { return type == 3 ? freeGrid : 0; });
        m.RemoteResourcesManagerNeedDownLoad.Install([this](const std::string&) { return s2Missing; });
        for (auto name : {ApplicationCMD::MOVE_TO_GRID, ApplicationCMD::JumpToChapter, ApplicationCMD::MOVE_TO_BUILDING})
            NotificationManager::Instance().Add(name, MsgCallback([this, name](const std::any& v) { heard(name, v); }));
    }
    // The models outlive the fixture. Functions that captured it are replaced by empty ones, or a
    // later call would read a destroyed object.
    ~JumpManagerTest() override {
        jump.ResetRun();
        BlackTransitionsManager::Instance().ResetRun();
        auto& m = JumpManager::Models();
        m.PlayerModelLevel.Install({});
        m.HomeModelGetMaxLevelBuilding.Install({});
        m.HomeGridLockModelGetCanBuildGrid.Install({});
        m.RemoteResourcesManagerNeedDownLoad.Install({});
    }

    // Turns a message into one comparable line. The common prefix is cut from the name, a list of
    // values is walked in order and a single value is treated as a list of one, so 12 and true
    // give "MOVE_TO_GRID 12 true". Values other than int and bool add nothing to the line.
    void heard(std::string_view name, const std::any& value) {
        std::string line(name.substr(ApplicationCMD::BASE.size()));
        auto list = std::any_cast<MsgValues>(&value);
        for (const std::any& v : list ? *list : MsgValues{value}) {
            if (auto* i = std::any_cast<int>(&v)) line += " " + std::to_string(*i);
            if (auto* b = std::any_cast<bool>(&v)) line += *b ? " true" : " false";
        }
        notes.push_back(line);
    }
    // Frames until the fade has covered the screen and the bus has delivered.
    void Settle(int frames = 8) {
        // The bus is updated last, so a message posted during the frame or by a finished load is
        // heard in the same round. The default of 8 rounds advances 0.4 in total; one round is
        // enough when only a queued message is awaited.
        for (int i = 0; i < frames; ++i) {
            Frame(0.05);
            CompleteLoads();
            NotificationManager::Instance().Update();
        }
    }
    void OpenScreen(int id) {
        UIOneManager::ShowScreen(id);
        CompleteLoads();
    }

    JumpManager& jump = JumpManager::Instance();
    std::vector<std::string> notes;
    int level = 1;
    bool watchtower = false;
    int freeGrid = 0;
    bool s2Missing = false;
};

// The same jump is made twice, from home and from the map. At home the grid goes out as a message
// with no fade. From the map the manager keeps the grid until the home screen asks for it.
TEST_F(JumpManagerTest, AHomeGridIsDeliveredAtOnceOrWhenTheHomeScreenOpens) {
    OpenScreen(ScreenType::HOME_SCREEN);
    jump.Jump(eJumpType::HomeGrid, {12, true});
    Settle(1);
    EXPECT_EQ(notes, std::vector<std::string>{"MOVE_TO_GRID 12 true"});
    EXPECT_EQ(BlackTransitionsManager::Instance().State(), TransitionsState::None);

    // Without this the message from the first half would make the later check for an empty list
    // fail.
    notes.clear();
    OpenScreen(ScreenType::SELECT_GATE);
    jump.Jump(eJumpType::HomeGrid, {12, true});  // the fade is on by default
    EXPECT_EQ(jump.ChangeToScreen(), ScreenType::HOME_SCREEN);
    EXPECT_EQ(BlackTransitionsManager::Instance().State(), TransitionsState::Showing);
    Settle();
    EXPECT_EQ(UIOneManager::CurrentScreen(), ScreenType::HOME_SCREEN);
    EXPECT_TRUE(notes.empty());
    // The first call hands over the stored grid and uses it up. The second finds nothing, which is
    // why a single line is expected.
    jump.CheckHomeJump();  // what the home screen does when it opens
    jump.CheckHomeJump();
    Settle(1);
    EXPECT_EQ(notes, std::vector<std::string>{"MOVE_TO_GRID 12 true"});
}

TEST_F(JumpManagerTest, ASeasonTwoChapterSwitchesBehindAShortFadeOrIsHandedToTheOpenMap) {
    OpenScreen(ScreenType::HOME_SCREEN);
    jump.Jump(eJumpType::MapS2Chapter, {7, false, true, 1});
    EXPECT_EQ(jump.ChangeToScreen(), ScreenType::SELECT_GATE_S2);
    EXPECT_TRUE(jump.ChangeToScreenIsWorldMap());
    // These two steps bracket the length of the fade: at 0.09 the screen is not yet covered, and
    // one more round of 0.05, 0.14 in all, is enough to cover it and make the switch.
    Frame(0.09);
    EXPECT_EQ(BlackTransitionsManager::Instance().State(), TransitionsState::Showing);
    Settle(1);
    EXPECT_EQ(BlackTransitionsManager::Instance().State(), TransitionsState::Open);
    ASSERT_EQ(UIOneManager::CurrentScreen(), ScreenType::SELECT_GATE_S2);
    // The pointer form of any_cast gives null when the stored type differs, so a wrong parameter
    // type stops the test here before its fields are read.
    auto* param = std::any_cast<param::Screen_WorldMapS2>(&UIOneManager::GetScreen(5)->Data());
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->WorldMapState, WorldMapState::ChapterLevel);
    EXPECT_EQ(param->ChapterId, 7);
    EXPECT_EQ(jump.WorldMapSeason(), 2);

    // The map is now the current screen, so the repeated jump changes no screen and passes chapter
    // 7 to it over the bus.
    jump.Jump(eJumpType::MapS2Chapter, {7, false, true, 1});
    Settle(1);
    EXPECT_EQ(notes, std::vector<std::string>{"JumpToChapter 7 false"});
}

TEST_F(JumpManagerTest, TaskLinksFallBackAsTheirFeatureAllows) {
    // The level that opens the quests is 10 in this table, so the test uses 9 and 10 to stand on
    // either side of it.
    table_fixture::Load<ConfGameFunction>({{"quests", "10"}, {"alliance", "12"}});
    OpenScreen(ScreenType::HOME_SCREEN);

    // No watchtower: the first free watchtower grid, delivered at once on the home screen.
    freeGrid = 31;
    jump.Jump(eTaskJumpType::Raid, {});
    // No free grid either: grid 0, which is never delivered.
    freeGrid = 0;
    jump.Jump(eTaskJumpType::Raid, {});
    // Both raid jumps are settled together. Only grid 31 is heard, so the second jump, with grid
    // 0, posted nothing.
    Settle(1);
    EXPECT_EQ(notes, std::vector<std::string>{"MOVE_TO_GRID 31 true"});

    // With a watchtower owned, the same link opens a window and no longer looks for a free grid.
    watchtower = true;
    Window(WindowType::WINDOW_RADIS, 2);
    jump.Jump(eTaskJumpType::Raid, {});
    CompleteLoads();
    EXPECT_TRUE(UITwoManager::IsOpen(WindowType::WINDOW_RADIS));

    // Below the quests' level the link leads to the first season's map at the current chapter.
    level = 9;
    jump.Jump(eTaskJumpType::QuestMap, {3, 1});
    Settle(1);
    EXPECT_EQ(UIOneManager::CurrentScreen(), ScreenType::SELECT_GATE);
    auto* map = std::any_cast<param::Screen_WorldMapScript>(&UIOneManager::GetScreen(4)->Data());
    ASSERT_NE(map, nullptr);
    // Chapter 4 comes from the installed current-chapter query; the 3 in the link's parameters is
    // not used on this fallback.
    EXPECT_EQ(map->ChapterId, 4);
    EXPECT_FALSE(map->IsEffect);

    level = 10;
    jump.Jump(eTaskJumpType::QuestMap, {3, 1});
    Settle();
    EXPECT_EQ(UIOneManager::CurrentScreen(), ScreenType::SCREEN_QUEST);
}

TEST_F(JumpManagerTest, UnreadableTaskParametersAreLoggedAndDoNothing) {
    LogCapture log;
    // Starting away from home lets the final screen check notice a home jump that went ahead in
    // spite of its bad parameters.
    OpenScreen(ScreenType::SELECT_GATE);
    jump.Jump(eTaskJumpType::None, {});
    jump.Jump(eTaskJumpType::HomeBuild, {});
    // The first parameter is present here, so the check moves on and the error names the second
    // one.
    jump.Jump(eTaskJumpType::HomeBuild, {5});
    Settle();
    EXPECT_EQ(UIOneManager::CurrentScreen(), ScreenType::SELECT_GATE);
    std::vector<std::string> messages;
    // Only errors are counted, so entries of other types cannot shift the three indices read
    // below.
    for (const auto& e : log.Entries())
        if (e.type == engine::LogType::Error) messages.push_back(e.message);
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], "没有设置跳转类行");
    EXPECT_TRUE(messages[1].starts_with("taskJumpType == 1 时 第1个参数错误 当前参数 == null~~~~~~~")) << messages[1];
    EXPECT_TRUE(messages[2].starts_with("taskJumpType == 1 时 第2个参数错误 当前参数 == null~~~~~~~")) << messages[2];
}

TEST_F(JumpManagerTest, TheSeasonTwoMapWaitsForItsDownload) {
    OpenScreen(ScreenType::HOME_SCREEN);
    jump.SaveSeason(2);
    s2Missing = true;
    // Season 2 is saved but its content is reported as missing, so the manager opens the first
    // season's map and also sets the season back to 1.
    jump.EnterMapScreen(false, 0, false);
    CompleteLoads();
    EXPECT_EQ(UIOneManager::CurrentScreen(), ScreenType::SELECT_GATE);
    EXPECT_EQ(jump.WorldMapSeason(), 1);
    // Entering the current map again does nothing and says so.
    EXPECT_FALSE(jump.EnterMapS1Screen(false, 0, false));
}

TEST_F(JumpManagerTest, TheMazeStartsItsGuideOnceShown) {
    std::vector<std::string> guide;
    bool inTutorial = false;
    AppEngine::GuideManagerIsGuide.Install([&] { return inTutorial; });
    JumpManager::Models().GuideManagerNext.Install([&] { guide.push_back("next"); });
    // Records whether the maze was already active at the moment of the call. That suffix is what
    // proves the order of screen first, guide second.
    JumpManager::Models().GuideManagerSetDediva.Install([&](int id) {
        guide.push_back(std::to_string(id) + (UIOneManager::IsActive(ScreenType::SCREEN_MAZE) ? " shown" : ""));
    });
    OpenScreen(ScreenType::HOME_SCREEN);
    EXPECT_TRUE(jump.EnterMazeScreen(true, 0, 0, false));
    EXPECT_TRUE(guide.empty());
    Settle();
    EXPECT_EQ(guide, std::vector<std::string>{"1051005 shown"});
    EXPECT_FALSE(jump.EnterMazeScreen(true, 0, 0, false));  // already there

    OpenScreen(ScreenType::HOME_SCREEN);
    // Clears whatever the first entry left in the fade, so the second entry starts from an idle
    // state.
    BlackTransitionsManager::Instance().ResetRun();
    inTutorial = true;
    // No frame runs between this call and the check: with false as first argument the guide moves
    // on within the call itself. During a tutorial that means the next step.
    jump.EnterMazeScreen(false, 0, 0, false);
    EXPECT_EQ(guide.back(), "next");
    // These functions hold references to the locals of this test and must be removed before it
    // returns.
    AppEngine::GuideManagerIsGuide.Install({});
    JumpManager::Models().GuideManagerNext.Install({});
    JumpManager::Models().GuideManagerSetDediva.Install({});
}

TEST_F(JumpManagerTest, ASwitchWhoseFadeIsRefusedLeavesTheTargetScreenAlone) {
    OpenScreen(ScreenType::SELECT_GATE);
    // Occupies the fade, so the requests made by the two switches below are turned down. Both must
    // then report false and leave no target behind.
    BlackTransitionsManager::Instance().ShowBlack(nullptr, 1.0f, 9);
    EXPECT_FALSE(jump.EnterHomeScreen(true, true));
    EXPECT_FALSE(jump.EnterMazeScreen(true, 0, 0, false));
    EXPECT_EQ(jump.ChangeToScreen(), 0);
    // Thirty rounds of 0.05 make 1.5, longer than the 1.0 given to the fade, so a switch that was
    // merely delayed would show up here.
    Settle(30);
    EXPECT_EQ(UIOneManager::CurrentScreen(), ScreenType::SELECT_GATE);
}

}  // namespace
