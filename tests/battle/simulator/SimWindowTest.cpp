/*
 * Drives the battle test window through its real layout: a count is typed, the start button
 * clicked, and frames are ticked while battles run one after another. The fixture builds the
 * screen, the layers and the window navigator on top of the battle fixture, since the window needs
 * all of them before it can open. Tests then compare the window's counters and labels with the
 * state of the battle driver.
 */
#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "battle/flow/BattleServerModel.h"
#include "SimBattleFixture.h"
#include "engine/InputField.h"
#include "engine/Screen.h"
#include "engine/Graphic.h"
#include "engine/ViewTemplate.h"
#include "ui/LayerManager.h"
#include "ui/ShellConstants.h"
#include "ui/UITwoManager.h"
#include "ui/UIWinNavigator.h"
#include "ui/ViewTemplateLoader.h"

namespace {
constexpr int kWindow = WindowType::Window_PveTestScript;

// Reads the packaged layout, so the component paths used below are tried against the real one. A
// file that cannot be opened yields an empty string, not an error here.
std::string packagedTemplate() {
    std::ifstream in(std::string(GAME_TEST_SOURCE_DIR) + "/data/packaged/ViewTemplates/Battle/Window_PveTest.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

class SimWindowTest : public SimBattleTest {
protected:
    // Order matters: the screen size is fixed before the layers work out their aspect ratio, and
    // the navigator takes its container from layers that must already exist.
    void SetUp() override {
        SimBattleTest::SetUp();
        engine::Screen::SetOverride(1080, 1920);
        LayerManager::Initialize();
        LayerManager::Instance().InitAspectRatio();
        UITwoManager::Navigator = std::make_shared<UIWinNavigator>(
            LayerManager::Instance().GetLayerContainer(LayerType::WindowLayer), 0.7f, nullptr);
        const std::string text = packagedTemplate();
        // The text is captured by value because the loader calls this after SetUp has returned.
        // Whatever path is asked for, the same layout comes back.
        ViewTemplateLoader::TemplateSource = [text](const std::string& path) -> ViewTemplateLoader::Template {
            return engine::ViewTemplate::FromText(text, path);
        };
        StoreStart(10101, 9);
    }
    // Windows are hidden while the navigator still exists, and the battle fixture is torn down
    // last because the window setup was built on it.
    void TearDown() override {
        UITwoManager::HideAllWindow(true, true);
        UITwoManager::Navigator.reset();
        UIWinNavigator::ResetRun();
        ViewTemplateLoader::ResetRun();
        LayerManager::ResetRun();
        engine::Screen::ResetOverrides();
        SimBattleTest::TearDown();
    }

    // Opening only requests the window; the loader update and one tick let it appear. The result
    // is null if it did not, so callers assert on it before use.
    Window_PveTestScript* Open() {
        EXPECT_TRUE(Window_PveTestScript::OpenInPlaceOfBattle());
        ViewTemplateLoader::OnUpdate();
        Tick();
        return dynamic_cast<Window_PveTestScript*>(UITwoManager::GetWindow(kWindow));
    }
    // A missing label gives a marker text, so the comparison fails readably instead of following a
    // null pointer.
    std::string Label(Window_PveTestScript& w, const char* path) {
        auto* t = w.FindChildComponentByPath<engine::Text>(path);
        return t ? t->text() : "<none>";
    }
    void Start(Window_PveTestScript& w, const std::string& count) {
        w.FindChildComponentByPath<engine::InputField>("InputField")->set_text(count);
        auto* button = w.FindChildComponentByPath<GameButton>("GameButton_Start");
        // Waits out the button's click interval first, so that repeated starts within one test are
        // not dropped as double clicks.
        Tick(button->ClickIntervalTime + 0.05);
        button->ExecuteClickEvent();
    }
};

TEST_F(SimWindowTest, OpensOnlyUnderTheTestSwitch) {
    GameConfigManager::Instance().FightPveTest = false;
    EXPECT_FALSE(Window_PveTestScript::OpenInPlaceOfBattle());
    GameConfigManager::Instance().FightPveTest = true;
    Window_PveTestScript* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Label(*w, "WinNumText"), "0");
    EXPECT_EQ(Label(*w, "LoseNumText"), "0");
    EXPECT_EQ(Label(*w, "WinProText"), "0");
}

TEST_F(SimWindowTest, ARunPlaysEachBattleAndShowsTheRateOverTheBattlesAskedFor) {
    Window_PveTestScript* w = Open();
    ASSERT_NE(w, nullptr);
    Start(*w, "3");
    EXPECT_TRUE(driver().IsInBattle());
    std::vector<std::string> rates;
    // FightNum counts down the battles still to play. The frame limit turns a battle that never
    // ends into a failed assertion instead of a hang.
    for (int frame = 0; frame < 300000 && w->FightNum > 0; ++frame) {
        const int before = w->FightNum;
        Tick();
        if (w->FightNum != before) rates.push_back(Label(*w, "WinProText"));
    }
    ASSERT_EQ(w->FightNum, 0);
    EXPECT_EQ(w->WinNum + w->LoseNum, 3);
    EXPECT_EQ(Label(*w, "WinNumText"), std::to_string(w->WinNum));
    EXPECT_EQ(Label(*w, "WinProText"), Window_PveTestScript::WinRateText(w->WinNum, 3));
    // One label is taken per tick in which the counter moved, so three entries mean the battles
    // ended in three separate ticks.
    EXPECT_EQ(rates.size(), 3u);
    Tick(1.0);
    Tick(1.0);
    EXPECT_FALSE(driver().IsInBattle()) << "no fourth battle";
}

TEST_F(SimWindowTest, InputsThatAskForNoBattleStartNothing) {
    Window_PveTestScript* w = Open();
    ASSERT_NE(w, nullptr);
    auto* input = w->FindChildComponentByPath<engine::InputField>("InputField");
    // Covers empty text, zero in two spellings, a negative number, trailing letters and a value
    // too large for 32 bits.
    for (const char* text : {"", "0", "00", "-2", "12x", "99999999999"}) {
        Start(*w, text);
        EXPECT_FALSE(driver().IsInBattle()) << '"' << text << '"';
        EXPECT_EQ(w->FightOldNum, 0) << '"' << text << '"';
    }
    Start(*w, "0");
    EXPECT_EQ(input->text(), "") << "exactly 0 clears the field";
}

// A start record that gives no battle able to end is refused at Start, with a log line: none
// stored, a level the tables lack, a level of the sample with no battle data, waves with no enemy.
TEST_F(SimWindowTest, StartOnARecordWithNoBattleThatCanEndPlaysNothing) {
    Window_PveTestScript* w = Open();
    ASSERT_NE(w, nullptr);
    BattleServerModel& server = BattleServerModel::Instance();
    const std::function<void()> records[] = {
        [&] { server.dStageLevelBattle.Clear(); },
        [&] { server.dStageLevelBattle.set_levelid(424242); },
        [&] { StoreStart(10206, 9); },
        [&] {
            // The waves themselves stay in the dictionary; only their monsters are removed, in
            // place.
            for (auto& [wave, round] : server.BattleRoundDic) round.clear_monsters();
        },
    };
    for (const auto& record : records) {
        // Each case begins from a valid record again, so just one thing is wrong at a time.
        StoreStart(10101, 9);
        record();
        // Cleared after the record is changed, so that only lines written by the start attempt can
        // satisfy the check below.
        log.Clear();
        Start(*w, "3");
        EXPECT_FALSE(driver().IsInBattle()) << server.dStageLevelBattle.levelid();
        EXPECT_EQ(w->FightOldNum, 0);
        const auto lines = log.Of(engine::LogType::Log);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& m) { return m.rfind("Window_PveTestScript: ", 0) == 0; }))
            << server.dStageLevelBattle.levelid();
        // Another second passes to show that the start was refused and not merely delayed.
        Tick(1.0);
        EXPECT_FALSE(driver().IsInBattle());
    }
}
