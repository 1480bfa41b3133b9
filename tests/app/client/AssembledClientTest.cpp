// The client as its main job starts it: every layer's start has run, so every hook whose owner is
// in the build must be installed, and a good run writes no error and no warning.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <typeinfo>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <thread>
#include <utility>

#include "app/client/ClientClock.h"
#include "assets/update/GameUpdateManager.h"
#include "app/client/ClientCommandLine.h"
#include "net/MessageManger.h"
#include "net/MsgHandler.h"
#include "protocol/MsgCatalog.h"
#include "protocol/MsgDef.h"
#include "protocol/schema/battle.pb.h"
#include "app/client/ClientStartup.h"
#include "app/client/HookList.h"
#include "app/client/ClientRun.h"
#include "battle/flow/BattleManager.h"
#include "battle/presentation/ScreenBattle.h"
#include "battle/presentation/Window_BattleResultScript.h"
#include "config/ConfFact.h"
#include "loginroad/LoginRoad.h"
#include "loopserver/LoopServer.h"
#include "engine/SettingsStore.h"
#include "config/tables/ConfSell.h"
#include "features/gifts/GiftModel.h"
#include "features/gifts/Window_GiftFrame.h"
#include "features/gifts/Window_MonthlyGift.h"
#include "features/maze/MazeModel.h"
#include "features/maze/Window_MazeBattleResultScript.h"
#include "features/gifts/WheelModel.h"
#include "features/hud/HudSources.h"
#include "features/worldmap/questmap/QuestMapModel.h"
#include "engine/Application.h"
#include "engine/ChildLookups.h"
#include "engine/ViewTemplate.h"
#include "engine/FrameLoop.h"
#include "features/ViewTour.h"
#include "features/missions/guide/GuideManager.h"
#include "foundation/GameConfigManager.h"
#include "foundation/Log.h"
#include "foundation/LogCapture.h"
#include "shell/UIControllers.h"
#include "ui/ShellConstants.h"
#include "ui/MessageQueueManager.h"
#include "ui/UIFaceManager.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"
#include "ui/EventTap.h"
#include "AssembledClient.h"
#include "WindowPerson.h"
#include "app/ProgramRun.h"

namespace {

TEST_F(AssembledClient, EveryHookWhoseOwnerIsBuiltIsInstalled) {
    std::vector<std::string> missing;
    for (const HookEntry& hook : HookList())
        if (IsOwnerBuilt(hook) && !hook.installed())
            missing.push_back(hook.name + " (declared in " + std::string(hook.declaredIn) + ", owner " +
                              std::string(hook.owner) + ")");
    EXPECT_EQ(missing, std::vector<std::string>{});
    // The list names layers of the architecture only.
    const std::vector<std::string_view> layers{"engine", "foundation", "config", "protocol", "assets", "ui",
                                               "net",    "state",      "battle", "shell",    "features"};
    for (const HookEntry& hook : HookList())
        for (std::string_view layer : {hook.declaredIn, hook.owner})
            EXPECT_NE(std::find(layers.begin(), layers.end(), layer), layers.end()) << hook.name << ": " << layer;
}

// The screenshot tour pictures every view of the registry: by a stop, or, for the start and login
// windows, the battle screen, its flee question and its result, as the main job's run first shows
// them. A stop may only name a registered view (or 0, the guide's overlays, which are no window of
// the registry).
TEST_F(AssembledClient, TheTourStopsCoverTheRegistry) {
    const std::set<int> picturedByTheRun{1101, 1102, 2, 1116, 1210};
    std::set<int> registered, stopped;
    for (const ViewRegistration& v : UIOneController::Screens()) registered.insert(v.id);
    for (const ViewRegistration& v : UITwoController::Windows()) registered.insert(v.id);
    for (const ViewTour::Stop& stop : ViewTour::Stops()) stopped.insert(stop.id);
    std::vector<int> unpictured, unregistered;
    for (int id : registered)
        if (!stopped.count(id) && !picturedByTheRun.count(id)) unpictured.push_back(id);
    for (int id : stopped)
        if (id != 0 && !registered.count(id)) unregistered.push_back(id);
    EXPECT_EQ(unpictured, std::vector<int>{});
    EXPECT_EQ(unregistered, std::vector<int>{});
    EXPECT_EQ(registered.size(), 198u);
}

// A reference between the objects of a template (a list's content, a toggle's mark, an input's
// text) is a path from the template's root: one that names nothing leaves the widget without its
// part, with no word in the log.
TEST_F(AssembledClient, EveryReferenceOfAPackagedTemplateNamesOneOfItsObjects) {
    const std::filesystem::path root = std::filesystem::path(engine::Application::packagedDataPath()) / "ViewTemplates";
    std::vector<engine::ChildLookups::Miss> misses;
    std::vector<std::string> broken;
    int built = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(root)) {
        if (file.path().extension() != ".json") continue;
        const std::string path = std::filesystem::relative(file.path(), root).generic_string();
        engine::ChildLookups::Record(&misses);
        if (const auto tmpl = engine::ViewTemplate::Load(path); tmpl && tmpl->Prototype()) ++built;
        engine::ChildLookups::Record(nullptr);
        for (const auto& miss : misses) broken.push_back(path + ": " + miss.path);
        misses.clear();
    }
    EXPECT_GT(built, 250);
    EXPECT_EQ(broken, std::vector<std::string>{});
}

// Each source file of src/ with its text, read once for the tests that look at the sources.
const std::vector<std::pair<std::filesystem::path, std::string>>& SourceTexts() {
    static const auto texts = [] {
        std::vector<std::pair<std::filesystem::path, std::string>> out;
        const std::filesystem::path src = std::filesystem::path(std::getenv("GAME_SOURCE_DIR")) / "src";
        for (const auto& file : std::filesystem::recursive_directory_iterator(src)) {
            const auto ext = file.path().extension();
            if (ext != ".h" && ext != ".cpp") continue;
            std::ifstream in(file.path());
            std::stringstream text;
            text << in.rdbuf();
            out.emplace_back(file.path(), text.str());
        }
        return out;
    }();
    return texts;
}

// A hook excused as awaiting its owner names the owner's class first ("MazeModel.ClearData"): once
// that class is in the sources, the excuse is gone and the hook must be installed like any other.
// Binding replaces, so a server message that two handlers bind reaches only the one registered
// last, whatever the other meant: each is bound by exactly one handler, and that handler's
// unbinding takes back all it bound.
TEST_F(AssembledClient, EveryServerMessageIsBoundByExactlyOneHandler) {
    std::map<std::int32_t, std::vector<std::string>> binders;
    for (const auto& handler : MessageManger::RegersterList()) {
        Utils::MsgHandler::ResetRun();
        handler->Register();
        const std::string name = typeid(*handler).name();
        for (std::int32_t id : Utils::MsgHandler::BoundIds()) binders[id].push_back(name);
        handler->UnRigester();
        EXPECT_EQ(Utils::MsgHandler::BoundIds(), std::vector<std::int32_t>{}) << name;
    }
    std::size_t serverMessages = 0;
    for (std::int32_t id = 1; id < 10000; ++id) {
        const std::string name = protocol::MsgCatalog::Name(id);
        if (name.rfind("SC", 0) != 0) continue;
        ++serverMessages;
        EXPECT_EQ(binders[id].size(), 1u) << id << " " << name;
    }
    EXPECT_EQ(serverMessages, 237u);
    EXPECT_EQ(binders.size(), serverMessages) << "a handler binds an id that is no server message";
    MessageManger::Init();
}

TEST_F(AssembledClient, NoHookWaitsForAClassTheSourcesHave) {
    std::vector<std::string> stale;
    for (const HookEntry& hook : HookList()) {
        // A feature's hook waits for the feature's own class, which the name does not give.
        if (hook.awaits.empty() || hook.owner == "features") continue;
        const std::string owner = hook.name.substr(0, hook.name.find_first_of(". "));
        const std::regex definition("\\b(?:class|struct)\\s+" + owner + "\\b[^;{()]*\\{");
        for (const auto& [path, text] : SourceTexts())
            if (std::regex_search(text, definition)) {
                stale.push_back(hook.name + " awaits " + std::string(hook.awaits) + ", but " + owner + " is built");
                break;
            }
    }
    EXPECT_EQ(stale, std::vector<std::string>{});
}

// Every hook the sources declare is in the list, as often as it is declared.
TEST_F(AssembledClient, TheListNamesEveryHookOfTheSources) {
    // A hook, one of the tip manager's fill and close slots (aliases of hooks), or a slot of the HUD's.
    const std::regex declaration(
        R"(\b(?:Hook<[^;{]*?>|Fill<[^;{]*?>|Close|HudSlot<[^;{]*?>)\s+(?:\w+::)?\w+\s*[{(]\s*"([^"]+)\")");
    std::map<std::string, int> declared, listed;
    for (const auto& [path, s] : SourceTexts()) {
        if (path.filename() == "Hook.h") continue;
        for (std::sregex_iterator it(s.begin(), s.end(), declaration), end; it != end; ++it) ++declared[(*it)[1]];
    }
    for (const HookEntry& hook : HookList())
        if (hook.name != "RandomBattleHook.GetRandomValue") ++listed[hook.name];
    // Named by the difference, so a new hook says which line the list lacks.
    std::vector<std::string> unlisted, undeclared;
    for (const auto& [name, n] : declared)
        if (listed[name] < n) unlisted.push_back(name);
    for (const auto& [name, n] : listed)
        if (n > 0 && declared[name] < n) undeclared.push_back(name);
    EXPECT_EQ(unlisted, std::vector<std::string>{});
    EXPECT_EQ(undeclared, std::vector<std::string>{});
}

TEST_F(AssembledClient, TheStartReadsThePackagedConfigurationAndTheLanguageManagerAnswers) {
    EXPECT_EQ(startFaults, std::vector<std::string>{});
    EXPECT_TRUE(GameConfigManager::Instance().HideSDKLogin);
    EXPECT_EQ(GameConfigManager::Instance().LanguageType, LanguageType::English);
}

// The main job's whole run: the start-up states in order, the player, the battle with the
// server's answer (twice: the same seed plays the same record), no error or warning, and no secret
// (the developer password, the login endpoint's token) in any log line.
TEST_F(AssembledClient, TheMainJobStartsUpLogsInPlaysItsBattleAlikeTwiceAndWritesNoFaultAndNoSecret) {
    LogCapture log;
    ClientRun::Options options;
    options.password = "pw-Zq83secret";
    options.battleClock = clock;
    // The main job plays one battle: what was logged up to its end must hold no fault. (The result
    // window of a battle left for the next one still reads a resource the sample tables lack.)
    std::vector<ClientBattle::Summary> battles;
    std::optional<std::vector<std::string>> mainJobFaults;
    options.battleRuns = 2;
    options.onBattle = [&](const ClientBattle::Summary& battle) {
        if (!mainJobFaults) mainJobFaults = faults(log);
        battles.push_back(battle);
    };
    options.contentDir = std::string(std::getenv("GAME_BINARY_DIR")) + "/content";
    testing::internal::CaptureStdout();
    const bool loggedIn = ClientRun::Run(*loop, options, [] { std::this_thread::yield(); });
    const std::string summary = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(loggedIn) << summary;
    ASSERT_TRUE(mainJobFaults.has_value());
    EXPECT_EQ(*mainJobFaults, std::vector<std::string>{});
    std::vector<std::string> states;
    const std::regex stateLine(R"(start-up state (\d+))");
    for (std::sregex_iterator it(summary.begin(), summary.end(), stateLine), end; it != end; ++it)
        states.push_back((*it)[1]);
    // Every state as it is set, those set and left within one frame too.
    ASSERT_GE(states.size(), 3u) << summary;
    EXPECT_EQ(states.front(), "60");
    const std::vector<std::string> fromUpdateDone(std::find(states.begin(), states.end(), "75"), states.end());
    EXPECT_EQ(fromUpdateDone, (std::vector<std::string>{"75", "90", "93", "96", "98", "100"})) << summary;
    EXPECT_TRUE(std::is_sorted(states.begin(), states.end(),
                               [](const std::string& a, const std::string& b) { return std::stoi(a) < std::stoi(b); }));
    // The names come from the key table in the chosen language, not as their keys.
    EXPECT_NE(summary.find("Ember Knight"), std::string::npos) << summary;
    EXPECT_EQ(summary.find("hero_name_"), std::string::npos) << summary;
    // The battle ran on the virtual clock and the loopback server took its result.
    const std::regex battleLine(
        R"(battle: level 10101 seed \d+: (won|lost), waves \d of 2, rounds \d+, moves [1-9]\d*, seeded draws [1-9]\d*, )"
        R"(log entries [1-9]\d*; battle time \d+\.\d s, wall time \d+ ms; the server accepted the result)");
    EXPECT_TRUE(std::regex_search(summary, battleLine)) << summary;
    ASSERT_EQ(battles.size(), 2u);
    EXPECT_EQ(battles[0].seed, battles[1].seed);
    EXPECT_EQ(battles[0].rounds, battles[1].rounds);
    EXPECT_EQ(battles[0].moves, battles[1].moves);
    EXPECT_FALSE(battles[0].record.empty());
    // Each battle starts on a whole multiple of the start grid: the second one later than the first,
    // so a float time difference may round one millisecond apart. Runs of the main job (one battle
    // each) start at the same time and send the same bytes.
    msg::DBattleResult first, second;
    ASSERT_TRUE(first.ParseFromString(battles[0].record));
    ASSERT_TRUE(second.ParseFromString(battles[1].record));
    std::vector<std::int32_t> times[2];
    for (int i = 0; i < 2; ++i) {
        msg::DBattleResult& record = i == 0 ? first : second;
        times[i].push_back(record.usetime());
        record.set_usetime(0);
        for (auto& wave : *record.mutable_waves())
            for (auto& event : *wave.mutable_events()) {
                times[i].push_back(event.eventtime());
                event.set_eventtime(0);
            }
    }
    ASSERT_EQ(times[0].size(), times[1].size());
    for (std::size_t i = 0; i < times[0].size(); ++i) EXPECT_NEAR(times[0][i], times[1][i], 1) << "time " << i;
    EXPECT_TRUE(first.SerializeAsString() == second.SerializeAsString()) << "the two battles of one seed sent different records\n" << summary;
    EXPECT_FALSE(clock->IsVirtual());
    // Once the hooks answer, the error reports name the account.
    EXPECT_EQ(Framework::Util::Log::PlayerId(), 10001001);
    // The HUD reads the features' own models: the sample player's watchtower opens Raids, and the
    // quest button follows the quest map's state.
    EXPECT_TRUE(HudSources::WatchtowerValid());
    EXPECT_EQ(HudSources::QuestMapIsOpen(), QuestMapModel::Instance().IsOpen());
    const std::regex token(R"(loopback-\d)");
    for (const auto& e : log.Entries()) {
        EXPECT_EQ(e.message.find("pw-Zq83secret"), std::string::npos) << e.message;
        EXPECT_FALSE(std::regex_search(e.message, token)) << e.message;
    }
}

// Where a tap on the element lands: the middle of its rectangle, wherever its pivot lies.
engine::Vector2 CentreOf(const engine::SceneObject& o) {
    const auto* rect = o.GetComponent<engine::RectTransform>();
    if (!rect) return event_tap::CentreOf(o.transform());
    const auto corners = rect->GetWorldCorners();
    return engine::RectTransformUtility::WorldToScreenPoint(GlobalConstants::UICamera(), (corners[0] + corners[2]) * 0.5f);
}

std::string PathOf(const engine::SceneObject& o) {
    return o.parent() ? PathOf(*o.parent()) + "/" + o.name() : o.name();
}

// The tutorial's targets, view by view, as the guide's steps name them: each view registers its
// element for every step once it is up and forgets it when it goes, and a button target takes the
// tap at its centre (nothing lies over it). Only the targets the sample player and the sample
// tables show are listed; left out, because the sample cannot show them:
// - the battle's hero cards and item slot: the walk begins after the battle;
// - the college's picture: the sample's home has no college; grid 1004's waste land: the grid
//   carries a house; the construction row 18000 and the camp's formula 1: the sample's tables
//   have neither;
// - the building ring's speed-up, train, talent and break-up buttons: the stronghold is not being
//   upgraded and has none of the others;
// - the team editor's maze button, and the rows of the guide's heroes (10201 to 10601), troop 21101
//   and item 601 in the pickers, the bag and the slots: the sample holds none of them and its team
//   is no maze team; the slots' troop cell (90012): the sample's teams carry no troop 1;
// - level 10105 (130002) and 10201 (200004): the one is locked for the sample, the other in the
//   second chapter;
// - the hero info's OK (1040013, 1061006): only the openings from the training camp and the reward
//   show have one;
// - the summon pool rows and free draw: the sample's pools are no guide pools and draw nothing free;
// - the login gift's element and the new-player gift: the sample player has claimed them;
// - the battle's flee question (1210, 1051006): it asks with two other buttons;
// - the mission rows' claim buttons (110003, 1090003, 160006): the sample's first main mission is
//   not yet claimable, and it holds neither mission 206101 nor a claimable guide mission 330103.
TEST_F(AssembledClient, EveryGuideTargetIsRegisteredWhileItsViewIsUpAndTakesItsTap) {
    struct Row {
        const char* stop;  // the tour stop that opens the view as its opener does
        std::vector<int> steps;
        bool tap = true;       // a button of the event system (home-base pictures are tapped on the map)
        bool closes = true;    // false: the view stays under the later stops
        int id = 0;            // the stop's view when several stops share the name
    };
    const std::vector<Row> rows{
        {"Windows_MainUIScript", {60001, 80005, 130000, 200002, 40002, 220004, 150002, 1060005, 110002, 1090002, 160004, 1070002}, true, false},
        {"ScreenHome", {180003}, false, false},
        {"Window_ChapterInfoScript", {60003, 90001, 90010, 100000}},
        {"Window_LevelInfoScript", {90011, 100001, 130003, 200005, 240003}},
        {"Window_EditTeam", {100005, 240007, 1020004, 90015, 130004, 1020001}},
        {"Window_ChangeHeroForEditTeam_New", {100004, 240006}},
        {"Window_ChangeTroopForEditTeam_New", {90014}},
        {"Window_ChangeItemForEditTeam_New", {1020003}},
        {"Window_HeroListScript-Heroes", {1060006}},
        {"Window_HeroInfoScript-Skill", {150004}},
        {"Window_HeroInfoScript-Equipment", {1060007, 1060008}},
        {"Window_HeroLevelUpScript", {150008}},
        {"Window_EquipLevelUp", {150008}},
        {"Window_HeroLevelUpResult", {150010}},
        {"Window_HeroAlbumInfoScript", {90027, 40007, 220009}},
        {"Window_SummonInfo_1", {220006}},
        {"Window_SummonShow_one", {90025, 40005, 220007, 90026, 40006, 220008}},
        {"Window_SummonBoxGetReward", {80003, 1061007, 1061005}},
        {"Window_BuildingOperate_Stronghold", {180004}},
        {"Window_BuildingUpGradeScript", {180005}},
        {"Window_SpeedCard", {180007, 180008}},
        {"Window_BuildTrainConsume", {1040011}},
        // The maze screen stays until the home screen comes back.
        {"Screen_MazeScript", {1051005}, true, false},
        {"Window_GuideReward", {1050005, 170003, 1061008, 1061004}},
        // The home base's not-enough-gems tip (1114) asks with its one OK.
        {"Window_TwiceNotarizeScript", {1051006}, true, true, 1114},
        {"Window_Friend", {1070001}},
        {"Window_EmailScript_Invite", {1070003}},
        // Reopened at once on each page: the pop-up the queue shows on the last page's close must
        // not end over the next one.
        {"Window_MissionScript", {110005, 160007, 1090005}},
        {"Window_MissionScript_Main", {110005, 160007, 1090005}},
        {"Window_MissionScript_Guide", {110005, 160007, 1090005}},
        {"Window_MissionGetRewardScript", {110004, 1090004, 1200002}},
    };
    ClientRun::Options options;
    options.battleClock = clock;
    options.contentDir = std::string(std::getenv("GAME_BINARY_DIR")) + "/content";
    GuideManager& guide = GuideManager::Instance();
    std::set<std::string> walked;
    const auto frames = [](int n) {
        for (int i = 0; i < n; ++i) {
            const auto next = std::chrono::steady_clock::now() + std::chrono::microseconds(16667);
            loop->RunFrame();
            std::this_thread::sleep_until(next);
        }
    };
    const auto viewRoot = [](int id) -> engine::SceneObject* {
        // The HUD's stops name no view of the registry: their targets are only checked active.
        if (UITwoManager::HasWindow(id) && UITwoManager::IsOpen(id))
            if (UIWindow* window = UITwoManager::GetWindow(id)) return window->ViewRoot();
        if (UIOneManager::HasWindow(id) && UIOneManager::IsOpen(id))
            if (UIScreen* screen = UIOneManager::GetScreen(id)) return screen->ViewRoot();
        return nullptr;
    };
    // What the walk finds wrong, one line each (the run's own output is kept out of the test's).
    std::vector<std::string> wrong;
    const auto check = [&](const std::string& where, int step, bool tap) {
        const std::string what = where + ": step " + std::to_string(step);
        engine::SceneObject* target = guide.TargetOf(step);
        if (!target) return wrong.push_back(what + " has no target");
        if (!target->activeInHierarchy()) return wrong.push_back(what + " points at the hidden " + target->name());
        if (!tap) return;
        const std::vector<engine::RaycastResult> hits = engine::EventSystem::current().RaycastAll(CentreOf(*target));
        engine::SceneObject* top = hits.empty() ? nullptr : hits.front().gameObject;
        if (!top || (top != target && !top->IsChildOf(*target))) {
            std::string under = what + ": " + target->name() + " is under";
            for (std::size_t i = 0; i < hits.size() && i < 8; ++i)
                under += " " + PathOf(*hits[i].gameObject) + " (" + std::to_string(hits[i].sortingLayer) + "/" +
                         std::to_string(hits[i].sortingOrder) + "/" + std::to_string(hits[i].depth) + ")";
            under += "; windows up:";
            for (int id : UITwoManager::Navigator->ActiveWindows()) under += " " + std::to_string(id);
            wrong.push_back(under);
        }
    };
    const auto checkGone = [&](const std::string& where, int step) {
        if (engine::SceneObject* target = guide.TargetOf(step); target && target->activeInHierarchy())
            wrong.push_back(where + ": step " + std::to_string(step) + " still points at " + target->name() + " once the view is gone");
    };
    const auto checkInside = [&](const std::string& where, int step, engine::SceneObject* root) {
        engine::SceneObject* target = guide.TargetOf(step);
        if (root && target && !target->IsChildOf(*root))
            wrong.push_back(where + ": step " + std::to_string(step) + " points outside the view, at " + target->name());
    };
    // The battle's result window (1116), as the run's battle leaves it: its Next, once revealed.
    const std::vector<int> resultSteps{60012, 90006, 90019, 130008, 190005, 100008, 250005};
    const auto walk = [&] {
        constexpr int kBattleResult = 1116;
        // Until the reveal ends, a tap anywhere skips it (the skip button lies over the window).
        const auto revealed = [&] {
            engine::SceneObject* next = guide.TargetOf(resultSteps[0]);
            if (!UITwoManager::IsActive(kBattleResult) || !next || !next->activeInHierarchy()) return false;
            engine::SceneObject* top = event_tap::TopHit(CentreOf(*next));
            return top && top->IsChildOf(*next);
        };
        for (int i = 0; i < 300 && !revealed(); ++i) frames(1);
        // A skip surface still up (a victory that gained nothing keeps it until it is tapped) takes
        // the first tap on Next; the second reaches Next.
        if (engine::SceneObject* next = guide.TargetOf(resultSteps[0]); next && !revealed())
            event_tap::Tap(CentreOf(*next), [&] { frames(1); });
        frames(5);
        for (int step : resultSteps) {
            check("battle result", step, true);
            checkInside("battle result", step, viewRoot(kBattleResult));
        }
        ClientRun::ReturnHome(*loop, [] { std::this_thread::yield(); });
        for (int step : resultSteps) checkGone("battle result", step);
        for (const ViewTour::Stop& stop : ViewTour::Stops()) {
            const auto found = std::find_if(rows.begin(), rows.end(), [&](const Row& r) {
                return r.stop == stop.className && (r.id == 0 || r.id == stop.id);
            });
            if (found == rows.end()) continue;
            const Row& row = *found;
            walked.insert(row.stop);
            const std::vector<int> before = UITwoManager::Navigator->ActiveWindows();
            if (stop.open) stop.open();
            frames(stop.frames + 5);
            for (int step : row.steps) {
                check(row.stop + std::string(" (") + std::to_string(stop.id) + ")", step, row.tap);
                checkInside(row.stop, step, viewRoot(stop.id));
            }
            if (stop.close) stop.close();
            if (UITwoManager::HasWindow(stop.id) && UITwoManager::IsOpen(stop.id)) UITwoManager::HideWindow(stop.id);
            for (int id : UITwoManager::Navigator->ActiveWindows())
                if (std::find(before.begin(), before.end(), id) == before.end() && UITwoManager::IsOpen(id)) UITwoManager::HideWindow(id);
            frames(3);
            if (row.closes)
                for (int step : row.steps) checkGone(row.stop, step);
        }
        ClientRun::ReturnHome(*loop, [] { std::this_thread::yield(); });
        checkGone("Screen_MazeScript", 1051005);
    };
    testing::internal::CaptureStdout();
    const bool loggedIn = ClientRun::Run(*loop, options, [] { std::this_thread::yield(); }, walk);
    const std::string summary = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(loggedIn) << summary;
    EXPECT_EQ(wrong, std::vector<std::string>{});
    std::vector<std::string> unwalked;
    for (const Row& row : rows)
        if (!walked.count(row.stop)) unwalked.push_back(row.stop);
    EXPECT_EQ(unwalked, std::vector<std::string>{}) << "no tour stop of that name";
}

// A battle still running when the run's limit passes ends the run with its message and exit status,
// and its unfinished record is never serialised (that aborted the process).
TEST_F(AssembledClient, ABattlePastTheRunsLimitEndsTheRunWithItsMessage) {
    ClientRun::Options options;
    options.battleClock = clock;
    options.contentDir = std::string(std::getenv("GAME_BINARY_DIR")) + "/content";
    // The run's clock jumps past the limit a few frames into the battle.
    int battleFrames = 0;
    options.wallClock = [&battleFrames] {
        if (ScreenBattle::Current() && BattleManager::Instance().IsInBattle) ++battleFrames;
        return std::chrono::steady_clock::now() + std::chrono::seconds(battleFrames > 20 ? 1000 : 0);
    };
    bool summarised = false;
    options.onBattle = [&summarised](const ClientBattle::Summary&) { summarised = true; };
    std::string errors;
    const bool finished = RunKeepingErrors(options, errors);
    EXPECT_FALSE(finished);
    EXPECT_FALSE(summarised);
    EXPECT_NE(errors.find("battle: level 10101 did not end within"), std::string::npos) << errors;
    EXPECT_FALSE(clock->IsVirtual());
    EXPECT_EQ(ScreenBattle::Current(), nullptr) << "the screen of the battle left unfinished is closed";
}

// A copy of the build's content that `edit` changes (its root, and the version document's text);
// removed with the object.
class EditedContent {
public:
    EditedContent(const std::string& name, const std::function<void(const std::filesystem::path&, std::string&)>& edit)
        : root_(std::filesystem::path(std::getenv("GAME_PERSISTENT_DIR")) / name) {
        namespace fs = std::filesystem;
        fs::remove_all(root_);
        fs::copy(fs::path(std::getenv("GAME_BINARY_DIR")) / "content", root_, fs::copy_options::recursive);
        const fs::path document = root_ / "heros/client/ClientSetting.xml";
        std::string xml;
        {
            std::ifstream in(document);
            xml.assign(std::istreambuf_iterator<char>(in), {});
        }
        edit(root_, xml);
        std::ofstream(document) << xml;
    }
    ~EditedContent() { std::filesystem::remove_all(root_); }
    std::string str() const { return root_.string(); }

private:
    std::filesystem::path root_;
};

// A start-up that can go no further without the player (a store update, a refusal after its
// retries) ends at once, not at the run's limit, and its line names the first cause in words: a
// later "no reply" or a plain log line does not outrank it. One run a process, as the client runs.
class FinalStop : public AssembledClient {
protected:
    void ExpectStop(const char* name, const std::function<void(const std::filesystem::path&, std::string&)>& edit,
                    const std::vector<std::string>& says, const std::string& notSaid) {
        std::string errors;
        double seconds = 0;
        {
            const EditedContent content(name, edit);
            ClientRun::Options options;
            options.contentDir = content.str();
            EXPECT_FALSE(RunKeepingErrors(options, errors, &seconds));
        }
        EXPECT_LT(seconds, 60.0) << errors;
        // The run's own line; the log's lines above it may say anything.
        const std::size_t at = errors.find("client: the start-up stopped at a dialog for the player, at state ");
        ASSERT_NE(at, std::string::npos) << errors;
        const std::string line = errors.substr(at, errors.find('\n', at) - at);
        for (const std::string& text : says) EXPECT_NE(line.find(text), std::string::npos) << line;
        EXPECT_EQ(line.find(notSaid), std::string::npos) << line;
        // A store update wipes the downloaded content, as it does before the new client starts in a
        // process of its own. The next run here downloads it again: counted as this process's second
        // update, that would ask for a restart and hold its start-up at the start window.
        GameUpdateManager::ResetRun();
    }
};

TEST_F(FinalStop, AStoreUpdate) {
    ExpectStop(
        "store-update-content",
        [](const std::filesystem::path&, std::string& xml) {
            const std::string entry = R"(<version vesionId="1.0.9.1" forceUpdate="false")";
            const std::size_t at = xml.find(entry);
            ASSERT_NE(at, std::string::npos) << xml;
            const std::size_t end = xml.find("/>", at) + 2;
            std::string later = xml.substr(at, end - at);
            later.replace(later.find("false"), 5, "true");
            xml.insert(end, "\n" + later);
        },
        {"at state 60 None: the version document ", ": version 1.0.9.1 must be updated from the store"},
        "its last log line");
}

TEST_F(FinalStop, ALoginEndpointRefusedForPlainHttp) {
    ExpectStop(
        "http-login-content",
        [](const std::filesystem::path&, std::string& xml) {
            const std::size_t at = xml.find(R"(serverUrl="https://127.0.0.1:8790/)");
            ASSERT_NE(at, std::string::npos) << xml;
            xml.replace(at, std::string(R"(serverUrl="https)").size(), R"(serverUrl="http)");
        },
        {": the login endpoint is not an https address"}, "no reply");
}

TEST_F(FinalStop, AMissingFileList) {
    ExpectStop(
        "no-file-list-content",
        [](const std::filesystem::path& root, std::string&) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
                if (entry.path().filename() == "files_inner.xml") std::filesystem::remove(entry.path());
        },
        {": the file list ", "files_inner.xml: the server answered with status 404"}, "StatusCode");
}

// A battle whose result every resend leaves unanswered is released, and the run ends then.
TEST_F(AssembledClient, AnUnansweredBattleResultEndsTheRunWhenTheBattleIsReleased) {
    ClientRun::Options options;
    options.battleClock = clock;
    options.contentDir = std::string(std::getenv("GAME_BINARY_DIR")) + "/content";
    options.teachGame = [](loopserver::LoopServer& game, const loginroad::SamplePlayer&) {
        game.Silence(msg::MsgDef::CSBattleResult);
    };
    std::string errors;
    double seconds = 0;
    EXPECT_FALSE(RunKeepingErrors(options, errors, &seconds));
    EXPECT_LT(seconds, 80.0) << errors;
    EXPECT_NE(errors.find("battle: the result of level 10101 went unanswered"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("did not finish within"), std::string::npos) << errors;
}

// Main jobs in a row over one folder spend the level's energy each: a run short of it refills it at
// the shop for gems and plays its battle, and the next start in the folder goes on from there.
TEST_F(AssembledClient, AMainJobShortOfCampaignEnergyRefillsItAtTheShopAndTheNextStartGoesOn) {
    const auto run = [this](const std::function<void(loopserver::LoopServer&, loginroad::SamplePlayer&)>& teach) {
        ClientRun::Options options;
        options.battleClock = clock;
        options.contentDir = std::string(std::getenv("GAME_BINARY_DIR")) + "/content";
        options.teachGame = teach;
        testing::internal::CaptureStdout();
        EXPECT_TRUE(ClientRun::Run(*loop, options, [] { std::this_thread::yield(); }));
        return testing::internal::GetCapturedStdout();
    };
    const std::regex battleLine(R"(battle: level 10101 seed 1000: won, .*the server accepted the result)");
    const std::string first = run([](loopserver::LoopServer&, loginroad::SamplePlayer& player) {
        player.character.mutable_human()->set_pveenergy(2);
    });
    EXPECT_NE(first.find("battle: campaign energy 2 of 40, refilled at the shop for 60 gems to 40"), std::string::npos) << first;
    EXPECT_TRUE(std::regex_search(first, battleLine)) << first;
    const std::string next = run({});
    EXPECT_NE(next.find("energies: campaign 34/40"), std::string::npos) << next;
    EXPECT_EQ(next.find("refilled at the shop"), std::string::npos) << "the refill is only for a run short of energy";
    EXPECT_TRUE(std::regex_search(next, battleLine)) << next;
}

// A file the start cannot write ends the run with its name and the system's reason.
TEST_F(AssembledClient, AStartThatCannotWriteItsFilesSaysWhichAndWhy) {
    namespace fs = std::filesystem;
    const fs::path authority = fs::path(engine::Application::persistentDataPath()) / "loopback" / "authority.pem";
    fs::remove_all(authority);
    fs::create_directories(authority / "in the way");
    ClientRun::Options options;
    options.contentDir = std::string(std::getenv("GAME_BINARY_DIR")) + "/content";
    std::string errors;
    EXPECT_FALSE(RunKeepingErrors(options, errors));
    fs::remove_all(authority);
    EXPECT_EQ("client: cannot write " + authority.string() + ": Is a directory\n", errors);
}

// A version document the content server does not have ends the run with that said in words, not
// in the update report's terms.
TEST_F(AssembledClient, AMissingVersionDocumentIsTheReasonTheRunGivesInWords) {
    namespace fs = std::filesystem;
    const fs::path content = fs::path(std::getenv("GAME_PERSISTENT_DIR")) / "no-document-content";
    fs::remove_all(content);
    fs::create_directories(content);
    ClientRun::Options options;
    options.contentDir = content.string();
    options.timeoutSeconds = 3.0;
    std::string errors;
    EXPECT_FALSE(RunKeepingErrors(options, errors));
    EXPECT_NE(errors.find("ClientSetting.xml: the server answered with status 404\n"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("_StatusCode_"), std::string::npos) << errors;
    fs::remove_all(content);
}

// At the window a person has all the time a battle takes: the run's limit passing does not end it,
// and closing the window leaves it with its message, without a result to send or serialise. The
// close is the person's choice: the run ends as a good one, and says nothing on its error stream.
TEST_F(AssembledClient, AWindowBattlePastTheRunsLimitPlaysOnAndEndsCleanlyWhenTheWindowCloses) {
    ForgetKeptPlayer();
    ClientRun::Options options;
    options.battleClock = clock;
    options.interactiveBattle = true;
    options.contentDir = std::string(std::getenv("GAME_BINARY_DIR")) + "/content";
    int battleFrames = 0;
    bool playedPastTheLimit = false;
    options.wallClock = [&battleFrames] {
        return std::chrono::steady_clock::now() + std::chrono::seconds(battleFrames > 20 ? 1000 : 0);
    };
    const auto betweenFrames = [&] {
        if (!ScreenBattle::Current() || !BattleManager::Instance().IsInBattle) return;
        ++battleFrames;
        if (battleFrames == 60) {
            playedPastTheLimit = true;
            engine::Application::Quit();  // the person closes the window
        }
        std::this_thread::yield();
    };
    bool summarised = false;
    options.onBattle = [&summarised](const ClientBattle::Summary&) { summarised = true; };
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const bool finished = ClientRun::Run(*loop, options, betweenFrames);
    const std::string said = testing::internal::GetCapturedStdout();
    const std::string errors = testing::internal::GetCapturedStderr();
    engine::Application::ResetQuitRequest();
    EXPECT_TRUE(playedPastTheLimit) << errors;
    EXPECT_TRUE(finished) << errors;
    EXPECT_FALSE(summarised);
    EXPECT_NE(said.find("battle: level 10101 was left before its end (the window closed)"), std::string::npos) << said;
    EXPECT_EQ(errors.find("battle:"), std::string::npos) << errors;
    EXPECT_FALSE(clock->IsVirtual());
    EXPECT_EQ(ScreenBattle::Current(), nullptr);
}

// With the test switch on, the win-rate window stands in place of the battle at the window: the run
// waits for the person to close it, though it is still loading when the wait begins.
TEST_F(AssembledClient, AtTheWindowTheWinRateWindowInPlaceOfTheBattleStaysUntilItIsClosed) {
    ForgetKeptPlayer();
    ClientRun::Options options;
    options.battleClock = clock;
    options.interactiveBattle = true;
    options.contentDir = std::string(std::getenv("GAME_BINARY_DIR")) + "/content";
    GameConfigManager::Instance().FightPveTest = true;
    int openFrames = 0;
    const auto betweenFrames = [&] {
        if (!UITwoManager::IsOpen(WindowType::Window_PveTestScript)) return;
        if (++openFrames == 30) UITwoManager::HideWindow(WindowType::Window_PveTestScript);  // the person closes it
        std::this_thread::yield();
    };
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const bool finished = ClientRun::Run(*loop, options, betweenFrames);
    testing::internal::GetCapturedStdout();
    const std::string errors = testing::internal::GetCapturedStderr();
    GameConfigManager::Instance().FightPveTest = false;
    EXPECT_FALSE(finished);
    EXPECT_EQ(openFrames, 30) << "the wait ended before the window was closed\n" << errors;
    EXPECT_NE(errors.find("the test switch FightPveTest opened the win-rate window in place of level 10101"),
              std::string::npos)
        << errors;
}

// At the window the battle's result waits for the player, who reads it a while and then leaves it
// by its Next or by the back key (again while a skip surface takes the first press); the home
// screen follows. One battle for each way, in a row.
TEST_F(AssembledClient, AtTheWindowTheResultStaysUntilThePlayerLeavesItAndTheHomeScreenFollows) {
    constexpr int kReading = 90;
    const auto frame = [] { loop->RunFrame(); };
    const std::vector<std::pair<std::string, std::function<void(engine::SceneObject& next)>>> ways{
        {"Next", [&](engine::SceneObject& next) { event_tap::Tap(CentreOf(next), frame); }},
        {"the back key",
         [&](engine::SceneObject&) {
             engine::Input::PressKey(engine::KeyCode::Escape);
             frame();
             engine::Input::ReleaseKey(engine::KeyCode::Escape);
             frame();
         }},
    };
    struct Seen {
        bool waited = false;
        int read = 0, presses = 0;
        int screen = 0;
    };
    std::vector<Seen> seen;
    ClientRun::Options options;
    options.battleClock = clock;
    options.battleRuns = static_cast<int>(ways.size());
    options.contentDir = std::string(std::getenv("GAME_BINARY_DIR")) + "/content";
    options.onBattle = [&](const ClientBattle::Summary&) {
        const auto& leave = ways[seen.size()].second;
        Seen& now = seen.emplace_back();
        now.waited = ClientRun::ResultComing();
        ClientRun::AwaitLeavingResult(
            *loop,
            [&] {
                const auto* result = UITwoManager::IsOpen(WindowType::Window_BattleResult)
                                         ? dynamic_cast<const Window_BattleResultScript*>(
                                               UITwoManager::GetWindow(WindowType::Window_BattleResult))
                                         : nullptr;
                engine::SceneObject* next = GuideManager::Instance().TargetOf(60012);
                if (!result || !result->Revealed() || !next || !next->activeInHierarchy()) return;
                if (++now.read >= kReading && now.read % 10 == 0 && now.presses < 3) {
                    ++now.presses;
                    leave(*next);
                }
            },
            [&] { return now.read > kReading + 200; });
        ClientRun::ReturnHome(*loop, [] { std::this_thread::yield(); });
        now.screen = UIOneManager::CurrentScreen();
    };
    testing::internal::CaptureStdout();
    const bool finished = ClientRun::Run(*loop, options, [] { std::this_thread::yield(); });
    const std::string output = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(finished) << output;
    ASSERT_EQ(seen.size(), ways.size());
    for (std::size_t i = 0; i < ways.size(); ++i) {
        SCOPED_TRACE(ways[i].first);
        EXPECT_TRUE(seen[i].waited) << "no result window when the battle ended";
        EXPECT_GE(seen[i].read, kReading) << "the wait ended before the player left the result";
        EXPECT_GE(seen[i].presses, 1);
        EXPECT_LE(seen[i].read, kReading + 30) << "the result stayed after the player left it (" << seen[i].presses
                                               << " presses)";
        EXPECT_EQ(seen[i].screen, ScreenType::HOME_SCREEN);
    }
}

// A new player's first visit home, reached as the player reaches it: the first battle played,
// NEXT on its result, back from the chapter and the map to the town, each window that opens unasked
// closed by a tap on its close button at a window of SDL's dummy driver. What comes is what a new
// player meets: the starter pack, the first recharge and the running recharge-points event, with
// the recommended hero of a first visit and the open month race's announcement; no window covers
// the battle, and the wheel keeps its free spin without popping up.
TEST_F(AssembledClient, TheFirstVisitHomePopsUpOnlyWhatANewPlayerMeets) {
    using window_person::FindActive;
    using window_person::PointOf;
    using window_person::WindowRoot;
    const std::unique_ptr<window_person::Person> person = window_person::OpenPerson(*loop);
    if (!person) return;
    // A new player's client has shown no pack yet: an earlier run's pop-up times (the starter pack's
    // among them, which keeps it back for an hour) would hold them whatever the server sends.
    Game::ConfFact::Register();  // the sample player is made from the tables, as the run makes it
    const std::int64_t id = loginroad::BuildSamplePlayer(0).character.human().id();
    for (const auto& row : ConfSell::array) engine::SettingsStore::DeleteKey(ConfSell::PopUpKey(id, row->type));
    ClientRun::Options options;
    options.battleClock = clock;
    options.contentDir = std::string(std::getenv("GAME_BINARY_DIR")) + "/content";
    std::set<int> overBattle;
    const auto betweenFrames = [&] {
        person->Between();
        if (ScreenBattle::Current() && UIOneManager::CurrentScreen() == ScreenType::BATTLE_SCREEN)
            for (int w : UITwoManager::Navigator->ActiveWindows())
                if (w != WindowType::Window_BattleResult) overBattle.insert(w);
        std::this_thread::yield();
    };
    std::vector<int> popped;
    std::vector<std::string> unclosed;
    bool reachedHome = false;
    std::int32_t freeSpins = 0;
    const auto atEnd = [&] {
        const auto tap = [&](int window, std::string_view name, int frames) {
            engine::SceneObject* target = nullptr;
            for (int i = 0; i < 600 && !target; ++i) {
                engine::SceneObject* root = window ? WindowRoot(window) : nullptr;
                target = window ? (root ? FindActive(*root, name) : nullptr) : FindActive(name);
                if (!target) person->Frames(1);
            }
            if (!target) return false;
            person->Click(PointOf(*target, {0.5f, 0.5f}));
            person->Frames(frames);
            return true;
        };
        for (int i = 0; i < 600 && !window_person::ResultRevealed(); ++i) person->Frames(1);
        ASSERT_TRUE(window_person::ResultRevealed());
        // A win that gained nothing keeps its skip surface over the window until it is tapped.
        if (engine::SceneObject* skip = FindActive(*WindowRoot(WindowType::Window_BattleResult), "GameButton_EffectBg")) {
            person->Click(PointOf(*skip, {0.5f, 0.5f}));
            person->Frames(10);
        }
        ASSERT_TRUE(tap(WindowType::Window_BattleResult, "GameButton_Next", 60));
        ASSERT_TRUE(tap(WindowType::Window_ChapterInfo, "GameButton_BackMap", 60));
        ASSERT_TRUE(tap(0, "GameButton_Town", 90));
        reachedHome = UIOneManager::CurrentScreen() == ScreenType::HOME_SCREEN;
        ASSERT_TRUE(reachedHome);
        // The player closes each window once it shows, tapping again while a tap goes unanswered (an
        // opening window may not take it yet); the queue brings the next once home is clear.
        const auto closeButton = [](engine::SceneObject& root) {
            return window_person::FindActiveButton(root, [](const engine::SceneObject& o) {
                std::string name = o.name();
                std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
                return name.find("close") != std::string::npos;
            });
        };
        for (int quiet = 0, i = 0; quiet < 180 && i < 3000; ++i) {
            person->Frames(1);
            const int top = UITwoManager::CurrentWindow();
            engine::SceneObject* root = top < 0 ? nullptr : WindowRoot(top);
            if (!root || !UITwoManager::IsActive(top)) {
                ++quiet;
                continue;
            }
            quiet = 0;
            popped.push_back(top);
            GameButton* close = closeButton(*root);
            for (int tap = 0; close && tap < 3 && UITwoManager::IsOpen(top); ++tap) {
                person->Click(PointOf(close->gameObject(), {0.5f, 0.5f}));
                for (int j = 0; j < 60 && UITwoManager::IsOpen(top); ++j) person->Frames(1);
            }
            if (UITwoManager::IsOpen(top)) {
                unclosed.push_back(std::to_string(top) + (close ? ": its close button leaves it open" : ": no close button"));
                UITwoManager::HideWindow(top);
            }
        }
        freeSpins = WheelModel::Instance().luckyWheel.freecount();
    };
    testing::internal::CaptureStdout();
    const bool finished = ClientRun::Run(*loop, options, betweenFrames, atEnd);
    const std::string output = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(finished) << output;
    ASSERT_TRUE(reachedHome) << output;
    EXPECT_EQ(overBattle, std::set<int>{}) << "windows over the battle";
    // Starter pack, first recharge, recharge points: each login brings them again. The recommended
    // hero comes at most once a day and the race's announcement once per race, so an earlier visit
    // home in this program may have taken them.
    const std::set<int> everyLogin{WindowType::Window_NewbieGift, WindowType::Window_FirstRechargeGift,
                                   WindowType::Window_PointsStore};
    const std::set<int> once{WindowType::Window_SummonFirst, WindowType::Window_MonthRaceOpen};
    std::vector<int> unexpected;
    std::set<int> met;
    for (int w : popped)
        if (everyLogin.count(w) || once.count(w)) met.insert(w);
        else unexpected.push_back(w);
    EXPECT_EQ(unexpected, std::vector<int>{}) << "windows a new player does not meet at the door";
    std::string order;
    for (int w : popped) order += " " + std::to_string(w);
    EXPECT_EQ(popped.size(), met.size() + unexpected.size()) << "a window popped up twice:" << order;
    for (int w : everyLogin) EXPECT_TRUE(met.count(w)) << w;
    EXPECT_EQ(unclosed, std::vector<std::string>{}) << "pop-ups the player cannot close";
    EXPECT_EQ(freeSpins, 1);
}

}  // namespace

namespace {

// A folder given on the command line is read from the folder the client was started in: a relative
// one is made absolute as it is parsed, so that no file URL built from it reads its first folder
// as a host name.
// A player's folder the client cannot write ends the run before anything starts on it, with one
// line naming the folder and the usage status, on a first start and for a returning player alike.
TEST(ClientOptions, AReadOnlyPlayerFolderEndsTheRunWithOneLineAndStatusTwo) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(std::getenv("GAME_PERSISTENT_DIR")) / "read-only-player";
    for (const bool returning : {false, true}) {
        SCOPED_TRACE(returning ? "a returning player" : "a first start");
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (returning) {
            fs::create_directories(folder / "loopback" / "content");
            std::ofstream(folder / "loopback" / "authority.pem") << "an older run's";
            std::ofstream(folder / "settings.sqlite") << "";
        }
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        const ProgramExit run = RunProgram("src/app/client", {"--persistent", folder.string()}, true);
        fs::permissions(folder, fs::perms::owner_all);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_EQ(run.err, "client: --persistent " + folder.string() + ": cannot be written: " + std::strerror(EACCES) + "\n");
    }
    fs::remove_all(folder);
}

// With no folder chosen and no HOME, the player's folder is under the account's home from the
// password database, never under the folder the client happens to start in; an account with no
// entry there is refused before anything is made.
TEST(ClientOptions, WithoutHomeThePlayersFolderIsUnderTheAccountsHomeOrTheRunIsRefused) {
    const char* names[] = {"HOME", "XDG_DATA_HOME", "GAME_PERSISTENT_DIR"};
    std::vector<std::optional<std::string>> kept;
    for (const char* name : names) {
        const char* value = std::getenv(name);
        kept.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        ::unsetenv(name);
    }
    const passwd* account = ::getpwuid(::geteuid());
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(engine::Application::defaultPersistentDataPath(),
              std::string(account->pw_dir) + "/.local/share/match-client");
    ClientCommandLine line;
    EXPECT_EQ(line.Parse("client", {}).outcome, ClientCommandLine::Outcome::Run);
    if (::geteuid() == 0) {
        uid_t stranger = 40000;
        while (::getpwuid(stranger)) ++stranger;
        const pid_t child = ::fork();
        if (child == 0) {
            if (::setuid(stranger) != 0) ::_exit(3);
            ClientCommandLine refused;
            const ClientCommandLine::Parsed parsed = refused.Parse("client", {});
            const bool named = parsed.text.find("no folder for the player's data") != std::string::npos;
            ClientCommandLine chosen;
            const bool given = chosen.Parse("client", {"--persistent", "/tmp/p"}).outcome == ClientCommandLine::Outcome::Run;
            ::_exit(parsed.outcome == ClientCommandLine::Outcome::Usage && named && given ? 0 : 1);
        }
        int status = -1;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    for (std::size_t i = 0; i < kept.size(); ++i)
        if (kept[i]) ::setenv(names[i], kept[i]->c_str(), 1);
}

TEST(ClientOptions, RelativeFoldersBecomeAbsoluteAsTheyAreParsed) {
    ClientCommandLine line;
    const ClientCommandLine::Parsed parsed =
        line.Parse("client", {"--data", "build/../build/data", "--content", "content", "--persistent", "/tmp/p/"});
    ASSERT_EQ(parsed.outcome, ClientCommandLine::Outcome::Run) << parsed.text;
    const std::filesystem::path here = std::filesystem::current_path();
    EXPECT_EQ(line.data, (here / "build/data").string());
    EXPECT_EQ(line.run.contentDir, (here / "content").string());
    EXPECT_EQ(line.persistent, "/tmp/p/");
}

}  // namespace

// The tour's stops go over the client more than once (the touch sweep after the pictures, the
// benchmarks' passes), and every pass must meet what a player meets there. The maze's stops enter a
// run in each pass, the server having heard that the last pass's run ended (it refuses a second
// run, which the client logs as an error), and leave neither a run nor the exit's reward window
// behind; the gift windows open on the packs the tour offers.
TEST_F(AssembledClient, EveryPassOfTheToursStopsMeetsThePlayersState) {
    ClientRun::Options options;
    options.battleClock = clock;
    options.contentDir = std::string(std::getenv("GAME_BINARY_DIR")) + "/content";
    const auto frames = [](int n) {
        for (int i = 0; i < n; ++i) {
            const auto next = std::chrono::steady_clock::now() + std::chrono::microseconds(16667);
            loop->RunFrame();
            std::this_thread::sleep_until(next);
        }
    };
    std::set<int> gifts{Window_MonthlyGift::Id};
    for (const Window_GiftFrame::Member& member : Window_GiftFrame::Members()) gifts.insert(member.id);
    const auto isMaze = [](const ViewTour::Stop& stop) {
        return stop.className.starts_with("Screen_Maze") || stop.className.starts_with("Window_Maze");
    };
    std::vector<std::string> wrong, logged;
    const auto passes = [&] {
        ClientRun::ReturnHome(*loop, [] { std::this_thread::yield(); });
        for (int pass = 1; pass <= 2; ++pass) {
            const std::string of = "pass " + std::to_string(pass) + ": ";
            ClientRun::HoldLaterGiftPacks();
            LogCapture log;
            bool entered = false;
            for (const ViewTour::Stop& stop : ViewTour::Stops()) {
                if (!isMaze(stop) && !gifts.count(stop.id)) continue;
                const std::vector<int> before = ViewTour::OpenWindows();
                if (stop.open) stop.open();
                frames(stop.frames);
                if (gifts.count(stop.id) && !UITwoManager::IsOpen(stop.id)) wrong.push_back(of + stop.className + " is not open");
                entered = entered || MazeModel::Instance().isMaze;
                ViewTour::Close(stop, before);
                ViewTour::Settle([&] { frames(1); }, before);
                frames(2);
                if (stop.id != Window_MazeBattleResultScript::Id) continue;
                if (MazeModel::Instance().isMaze) wrong.push_back(of + "the maze run is still on after its last stop");
                frames(30);
                for (int id : ViewTour::OpenWindows())
                    if (std::find(before.begin(), before.end(), id) == before.end())
                        wrong.push_back(of + "window " + std::to_string(id) + " is open after the maze's last stop");
            }
            if (!entered) wrong.push_back(of + "no maze run was entered");
            for (const std::string& fault : faults(log)) logged.push_back(of + fault);
        }
    };
    testing::internal::CaptureStdout();
    const bool loggedIn = ClientRun::Run(*loop, options, [] { std::this_thread::yield(); }, passes);
    const std::string summary = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(loggedIn) << summary;
    EXPECT_EQ(wrong, std::vector<std::string>{});
    EXPECT_EQ(logged, std::vector<std::string>{});
}
