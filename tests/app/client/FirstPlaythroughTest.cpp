// A new player's first session, played at a window of SDL's dummy driver through the client's own
// event system: every step is a tap, a swipe or typing, and each checks what the player sees.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "AssembledClient.h"
#include "PlayerRoad.h"
#include "WindowPerson.h"
#include "battle/board/Supporter.h"
#include "battle/board/SysModel.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleTeamModel.h"
#include "battle/presentation/Match3Manager.h"
#include "battle/presentation/ScreenBattle.h"
#include "battle/presentation/Window_BattleResultScript.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfLevelInfo.h"
#include "engine/EventSystem.h"
#include "engine/SettingsStore.h"
#include "engine/Graphic.h"
#include "features/viewparts/HeroItem_New.h"
#include "features/worldmap/campaign/Screen_WorldMapScript.h"
#include "features/worldmap/campaign/Window_ChapterInfoScript.h"
#include "features/worldmap/campaign/WorldMapChapterItemScript.h"
#include "features/worldmap/campaign/WorldMapModel.h"
#include "features/worldmap/questmap/QuestMapModel.h"
#include "features/worldmap/questmap/Screen_QuestMapScript.h"
#include "loginroad/LoginRoad.h"
#include "features/social/chat/Window_ChatScript.h"
#include "features/social/mail/EmailWindows.h"
#include "features/teams/HeroAndSoldierItem_New.h"
#include "features/teams/Window_ChangeHeroForEditTeam_New.h"
#include "features/teams/Window_EditTeam.h"
#include "state/EditTeamNewModel.h"
#include "state/HeroData.h"
#include "state/HeroModel.h"
#include "state/ItemData.h"
#include "state/PlayerModel.h"
#include "state/TeamData.h"
#include "ui/BlackTransitionsManager.h"
#include "ui/GameButton.h"
#include "ui/ShellConstants.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"
#include "ui/UIWindow.h"

namespace {

using namespace window_person;

// What a failed step shows: the open windows and the buttons they show.
void DumpButtons(const engine::SceneObject& o, const std::string& path, std::string& out) {
    if (!o.activeInHierarchy()) return;
    const std::string here = path.empty() ? o.name() : path + "/" + o.name();
    if (o.GetComponent<GameButton>()) out += "  " + here + "\n";
    for (int i = 0; i < o.childCount(); ++i) DumpButtons(*o.GetChild(i), here, out);
}

std::string Windows() {
    std::string out;
    for (int id : UITwoManager::Navigator->ActiveWindows()) {
        out += "window " + std::to_string(id) + "\n";
        if (engine::SceneObject* root = WindowRoot(id)) DumpButtons(*root, "", out);
    }
    return out;
}

// The shown label with exactly this text.
engine::SceneObject* ShownText(engine::SceneObject& root, std::string_view text) {
    engine::Text* label = FindShown<engine::Text>(root, [text](const engine::Text& t) { return t.text() == text; });
    return label ? &label->gameObject() : nullptr;
}

// The board's next move as its hint finds it, swiped from the one jewel onto the other once the
// board takes a move.
bool SwipeAMove(Person& person) {
    if (!ScreenBattle::Current() || !BattleManager::Instance().IsInBattle || SysModel::Instance().isMoving ||
        Match3Manager::isLocked || person.Gesturing())
        return false;
    Supporter& hint = Supporter::ForBoard();
    if (!hint.isNoMoreMove() || !hint.AvaiableObj[0] || !hint.AvaiableObj[1]) return false;
    engine::SceneObject* from = Match3Manager::CellView(hint.AvaiableObj[0]->OrderX, hint.AvaiableObj[0]->OrderY);
    engine::SceneObject* to = Match3Manager::CellView(hint.AvaiableObj[1]->OrderX, hint.AvaiableObj[1]->OrderY);
    if (!from || !to) return false;
    person.StartDrag(PointOf(*from, {0.5f, 0.5f}), PointOf(*to, {0.5f, 0.5f}));
    return true;
}

TEST_F(AssembledClient, AFirstPlaythroughAtTheWindow) {
    // The player left the HUD's chat preview open in an earlier session.
    engine::SettingsStore::SetInt("chat_content", 1);
    const std::unique_ptr<Person> person = OpenPerson(*loop);
    if (!person) return;
    // The board finds the jewel under the pointer through the camera that draws it, as at the window.
    Match3Manager::PointerCamera();
    ForgetKeptPlayer();
    ClientRun::Options options;
    options.battleClock = clock;
    options.interactiveBattle = true;
    options.contentDir = std::string(std::getenv("GAME_BINARY_DIR")) + "/content";
    int swipes = 0;
    // What the run leaves, for the next start to find.
    struct Left {
        std::vector<std::int32_t> levels;
        int heroLevel = 0;
        std::int64_t gems = 0;
        std::vector<std::int32_t> team;
        int energy = 0;
    } left;
    // The player comes back for each chapter's last level: the levels before it were won in
    // sessions this one does not replay (a session's energy buys four battles), after the ones the
    // sample player has won. Those sessions also raised the team's other heroes to their rank's
    // cap, so that the bosses left to the battle's AUTO, whose picks vary with the frames, are not
    // a matter of luck.
    constexpr std::int32_t kWonBefore[] = {10104, 10201, 10202, 10203, 10204, 10401, 10402, 10403, 10404};
    constexpr std::int32_t kRaisedBefore[] = {1001, 1002, 1003};
    options.teachGame = [&kWonBefore, &kRaisedBefore](loopserver::LoopServer&, loginroad::SamplePlayer& player) {
        for (std::int32_t level : kWonBefore) player.campaign.add_stagelevels()->set_levelid(level);
        for (msg::DHero& hero : *player.heroes.mutable_hero())
            if (std::find(std::begin(kRaisedBefore), std::end(kRaisedBefore), hero.id()) != std::end(kRaisedBefore)) {
                const auto cap = ConfHero::Get(hero.confid())->RankCap(hero.rank());
                hero.set_level(cap.value_or(hero.level()));
                hero.set_exp(0);
            }
    };
    std::optional<ClientBattle::Summary> first;
    options.onBattle = [&first](const ClientBattle::Summary& s) { first = s; };
    const auto betweenFrames = [&] {
        person->Between();
        // Four times the speed: the battle's waits are in game seconds, and CI has little time.
        loop->timeState().timeScale = ScreenBattle::Current() ? 4.0f : 1.0f;
        if (SwipeAMove(*person)) ++swipes;
        std::this_thread::yield();
    };
    const auto play = [&] {
        loop->timeState().timeScale = 1.0f;
        ASSERT_TRUE(first);
        EXPECT_TRUE(first->won);
        EXPECT_GT(first->moves, 0);
        EXPECT_GE(swipes, first->moves) << "every move of the record was swiped";

        // Taps at the middle of what the player sees; what lies over it takes the tap instead, as
        // it would take a finger's.
        const auto tapObject = [&](engine::SceneObject& target, int frames = 40) {
            const engine::Vector2 at = PointOf(target, {0.5f, 0.5f});
            engine::SceneObject* top = TopmostAt(at);
            EXPECT_TRUE(IsUnder(top, target)) << "a tap on " << PathOf(&target) << " lands on " << PathOf(top) << "\n" << Windows();
            person->Click(at);
            person->Frames(frames);
        };
        // Frames until `done` holds, at most ten seconds' worth; a failure names what was waited for.
        const auto until = [&](const auto& done, std::string_view what) {
            for (int i = 0; i < 600 && !done(); ++i) person->Frames(1);
            EXPECT_TRUE(done()) << "waited for " << what << "\n" << Windows();
            return done();
        };
        // Frames until the window is up, at most ten seconds' worth: replies and shows take their time.
        const auto opens = [&](int window) {
            for (int i = 0; i < 600 && !UITwoManager::IsActive(window); ++i) person->Frames(1);
            return UITwoManager::IsActive(window);
        };
        // A name under an open window, or anywhere with window 0.
        // It is waited for as long as `opens` waits: a window shows its buttons as its show runs.
        const auto tap = [&](int window, std::string_view name, int frames = 40) -> bool {
            const auto find = [&]() -> engine::SceneObject* {
                engine::SceneObject* root = window ? WindowRoot(window) : nullptr;
                return window ? (root ? FindActive(*root, name) : nullptr) : FindActive(name);
            };
            engine::SceneObject* target = find();
            for (int i = 0; i < 600 && !target; ++i) {
                person->Frames(1);
                target = find();
            }
            EXPECT_NE(target, nullptr) << name << " in " << window << "\n" << Windows();
            if (target) tapObject(*target, frames);
            return target != nullptr;
        };
        const auto heroRow = [](int window, std::int32_t heroId) -> engine::SceneObject* {
            engine::SceneObject* root = WindowRoot(window);
            HeroItem_New* row = root ? FindShown<HeroItem_New>(*root, [heroId](const HeroItem_New& r) {
                return r.heroData() && r.heroData()->ID == heroId;
            }) : nullptr;
            return row ? &row->gameObject() : nullptr;
        };
        // The result stays up until the player leaves it with Next, which leads to the chapter.
        const auto revealed = ResultRevealed;
        for (int i = 0; i < 600 && !revealed(); ++i) person->Frames(1);
        ASSERT_TRUE(revealed()) << Windows();
        engine::SceneObject* result = WindowRoot(WindowType::Window_BattleResult);
        EXPECT_NE(FindActive(*result, "Rect_VicTory"), nullptr) << "the victory shows";
        // A win that gained nothing keeps its skip surface over the window until it is tapped.
        if (engine::SceneObject* skip = FindActive(*result, "GameButton_EffectBg")) tapObject(*skip, 10);
        ASSERT_TRUE(tap(WindowType::Window_BattleResult, "GameButton_Next", 60));
        EXPECT_FALSE(UITwoManager::IsOpen(WindowType::Window_BattleResult)) << Windows();
        EXPECT_EQ(UIOneManager::CurrentScreen(), ScreenType::SELECT_GATE);
        ASSERT_TRUE(opens(WindowType::Window_ChapterInfo)) << Windows();
        // The chapter's title bar stands beside the HUD's player panel (and its developer button,
        // where it shows), not over them.
        if (engine::SceneObject* bar = FindActive(*WindowRoot(WindowType::Window_ChapterInfo), "Rect_Top")) {
            const auto overlap = [](const engine::SceneObject& a, const engine::SceneObject& b) {
                const engine::Vector2 alo = PointOf(a, {0, 0}), ahi = PointOf(a, {1, 1}), blo = PointOf(b, {0, 0}), bhi = PointOf(b, {1, 1});
                return alo.x < bhi.x && blo.x < ahi.x && alo.y < bhi.y && blo.y < ahi.y;
            };
            engine::SceneObject* panel = FindActive("Rect_PlayerInfo");
            ASSERT_NE(panel, nullptr);
            EXPECT_FALSE(overlap(*bar, *panel)) << "the chapter's title bar covers the player panel";
            if (engine::SceneObject* gm = FindActive("GameButton_Gm")) {
                EXPECT_FALSE(overlap(*bar, *gm)) << "the chapter's title bar covers the developer button";
            }
        } else {
            ADD_FAILURE() << "the chapter window has no title bar";
        }
        ASSERT_TRUE(tap(WindowType::Window_ChapterInfo, "GameButton_BackMap", 60));
        ASSERT_TRUE(tap(0, "GameButton_Town", 90));
        ASSERT_EQ(UIOneManager::CurrentScreen(), ScreenType::HOME_SCREEN);
        person->CloseOffers();

        // A hero levelled from the hero list, another hero fed to it.
        constexpr int kHeroList = 1202, kLevelUp = 1205, kAsk = 1127;
        constexpr std::int32_t kLevelled = 1000, kFed[] = {1007, 1008};
        const int levelBefore = HeroModel::Instance().GetOneHero(kLevelled)->HeroLevel;
        ASSERT_TRUE(tap(0, "GameButton_Heros"));
        ASSERT_TRUE(opens(kHeroList)) << Windows();
        ASSERT_TRUE(tap(kHeroList, "gameButton_LevelUp"));
        engine::SceneObject* row = heroRow(kHeroList, kLevelled);
        ASSERT_NE(row, nullptr) << Windows();
        tapObject(*row);
        ASSERT_TRUE(opens(kLevelUp)) << Windows();
        // A row below the list's fold is dragged into view first, as a player scrolls to it; the
        // list recycles its rows, so the hero's row is looked up again after each drag.
        window_person::Road road{*person};
        for (std::int32_t fed : kFed) {
            engine::SceneObject* food = road.InViewFound([&] { return heroRow(kLevelUp, fed); },
                                                         FindActive(*WindowRoot(kLevelUp), "scrollViewLoop_HeroLoopList"));
            ASSERT_NE(food, nullptr) << Windows();
            tapObject(*food);
        }
        ASSERT_TRUE(tap(kLevelUp, "GameButton_LevelUp", 90));
        // Feeding a hero of three stars or more asks first; the level-up's show leads to its result.
        ASSERT_TRUE(opens(kAsk)) << Windows();
        ASSERT_TRUE(tap(kAsk, "GameButton_Yes"));
        ASSERT_TRUE(opens(WindowType::Window_HeroLevelUpResult)) << Windows();
        EXPECT_GT(HeroModel::Instance().GetOneHero(kLevelled)->HeroLevel, levelBefore);
        for (std::int32_t fed : kFed) EXPECT_FALSE(HeroModel::Instance().IsHaveHero(fed)) << "the fed hero is gone";
        ASSERT_TRUE(tap(WindowType::Window_HeroLevelUpResult, "GameButton_OK", 60));
        ASSERT_TRUE(tap(kLevelUp, "gameButton_Close", 60));

        // A fourth hero in team 1's free slot, saved.
        constexpr std::int32_t kAdded = 1003;
        ASSERT_TRUE(opens(kHeroList)) << "closing the level-up leads back to the list\n" << Windows();
        ASSERT_TRUE(tap(kHeroList, "gameButton_EditTeam"));
        ASSERT_TRUE(opens(WindowType::Window_EditTeam)) << Windows();
        auto* editor = dynamic_cast<Window_EditTeam*>(UITwoManager::GetWindow(WindowType::Window_EditTeam));
        ASSERT_NE(editor, nullptr);
        HeroAndSoldierItem_New* slot = editor->Slot(1, 4);
        ASSERT_NE(slot, nullptr);
        tapObject(slot->gameObject(), 60);
        ASSERT_TRUE(opens(Window_ChangeHeroForEditTeam_New::Id)) << Windows();
        engine::SceneObject* added = heroRow(Window_ChangeHeroForEditTeam_New::Id, kAdded);
        ASSERT_NE(added, nullptr) << Windows();
        tapObject(*added, 30);
        ASSERT_TRUE(tap(Window_ChangeHeroForEditTeam_New::Id, "GameButton_HeroOK", 60));
        ASSERT_TRUE(tap(WindowType::Window_EditTeam, "GameButton_Apply", 60));
        EXPECT_EQ(EditTeamNewModel::Instance().GetTeamData(1).heroDict.size(), 4u);
        ASSERT_TRUE(opens(kHeroList)) << Windows();
        ASSERT_TRUE(tap(kHeroList, "gameButton_Close", 60));

        // One summon from the first pool.
        constexpr int kGemsAsk = 1118;
        const int heroes = HeroModel::Instance().Length();
        ASSERT_TRUE(tap(0, "Rect_Summon", 90));
        ASSERT_TRUE(opens(WindowType::Window_Summon)) << Windows();
        engine::SceneObject* pool = FindActive(*WindowRoot(WindowType::Window_Summon), "Item(Clone)");
        ASSERT_NE(pool, nullptr) << Windows();
        tapObject(*pool, 90);
        ASSERT_TRUE(opens(WindowType::Window_SummonAtlanInfo)) << Windows();
        ASSERT_TRUE(tap(WindowType::Window_SummonAtlanInfo, "OneBtn"));
        ASSERT_TRUE(opens(kGemsAsk)) << Windows();
        ASSERT_TRUE(tap(kGemsAsk, "GameButton_Confirm"));  // the gems it takes, confirmed
        ASSERT_TRUE(opens(WindowType::Window_SummonShow)) << Windows();
        EXPECT_EQ(HeroModel::Instance().Length(), heroes + 1);
        // The card is turned by a tap once it is dealt; its back button leads back through the pools.
        for (int i = 0; i < 10 && !FindActive(*WindowRoot(WindowType::Window_SummonShow), "BackButton"); ++i)
            if (engine::SceneObject* card = FindActive(*WindowRoot(WindowType::Window_SummonShow), "kabeiBut")) tapObject(*card, 30);
        ASSERT_TRUE(tap(WindowType::Window_SummonShow, "BackButton", 60));
        ASSERT_TRUE(tap(WindowType::Window_SummonAtlanInfo, "GameButton_Close", 60));
        ASSERT_TRUE(tap(WindowType::Window_Summon, "GameButton_Close", 60));
        ASSERT_TRUE(until([] { return UITwoManager::Navigator->ActiveWindows().empty(); }, "the home screen without windows"));

        // The iron store filled from the shop's resources: iron to its cap, the gems down by the price shown.
        constexpr int kShop = 2301, kBuyResource = 2303;
        const PlayerModel& player = PlayerModel::Instance();
        const std::int64_t gemsBefore = player.Gem, ironCap = player.Max_Mineral();
        ASSERT_LT(player.Mineral, ironCap) << "the sample player's iron store has room";
        ASSERT_TRUE(tap(0, "GameButton_Add"));
        ASSERT_TRUE(opens(kShop)) << Windows();
        ASSERT_TRUE(tap(kShop, "Toggle_RES", 30));
        engine::SceneObject* fill = nullptr;
        ASSERT_TRUE(until([&] { return (fill = ShownText(*WindowRoot(kShop), "FILL THE IRON STORE")); }, "the iron fill among the resources"));
        engine::SceneObject* cell = fill->parent();
        while (cell && !FindActive(*cell, "GameButton_Buy")) cell = cell->parent();
        ASSERT_NE(cell, nullptr);
        const auto* priceText = FindShown<engine::Text>(*cell, [](const engine::Text& t) { return t.gameObject().name() == "Text_Buy"; });
        ASSERT_NE(priceText, nullptr);
        const std::int64_t price = std::stoll(priceText->text());
        EXPECT_GT(price, 0);
        tapObject(*FindActive(*cell, "GameButton_Buy"));
        ASSERT_TRUE(opens(kBuyResource)) << Windows();
        ASSERT_TRUE(tap(kBuyResource, "GameButton_Buy", 60));
        ASSERT_TRUE(until([&] { return player.Mineral == ironCap; }, "iron at the store's cap"));
        EXPECT_EQ(player.Gem, gemsBefore - price) << "the fill costs the price it showed";
        ASSERT_TRUE(tap(kShop, "gameButton_Close", 60));
        engine::SceneObject* hudGems = FindActive("Text_GemNum");
        ASSERT_NE(hudGems, nullptr);
        EXPECT_EQ(hudGems->GetComponent<engine::Text>()->text(), std::to_string(gemsBefore - price)) << "the HUD shows the gems left";

        // The maintenance mail claimed from the inbox: its gems and potions arrive, the mail shows
        // claimed, and no later reply of the server puts an older gem figure back.
        constexpr std::int32_t kPotion = 1, kPotions = 3, kMailGems = 120;
        const auto potions = [&] {
            const auto item = ItemModel::Instance().KeyChaData(kPotion);
            return item ? item->Num : 0;
        };
        const std::int64_t gemsBeforeMail = player.Gem;
        const std::int32_t potionsBefore = potions();
        const auto openMail = [&] {
            engine::SceneObject* title = nullptr;
            if (!until([&] { return (title = ShownText(*WindowRoot(Window_EmailScript::Id), "Maintenance compensation")); },
                       "the maintenance mail in the inbox"))
                return false;
            engine::SceneObject* row = title;
            while (row && !row->GetComponent<GameButton>()) row = row->parent();
            if (!row) return false;
            tapObject(*row);
            return opens(Window_AwardEmailScript::Id);
        };
        ASSERT_TRUE(tap(0, "GameButton_Inbox"));
        ASSERT_TRUE(opens(Window_EmailScript::Id)) << Windows();
        ASSERT_TRUE(openMail()) << Windows();
        ASSERT_TRUE(tap(Window_AwardEmailScript::Id, "GameButton_Claim", 60));
        ASSERT_TRUE(until([&] { return player.Gem == gemsBeforeMail + kMailGems; }, "the mail's gems"));
        ASSERT_TRUE(until([&] { return potions() == potionsBefore + kPotions; }, "the mail's potions"));
        ASSERT_TRUE(openMail()) << Windows();
        EXPECT_NE(FindActive(*WindowRoot(Window_AwardEmailScript::Id), "GameButton_Delete"), nullptr) << "a claimed mail offers Delete";
        EXPECT_EQ(FindActive(*WindowRoot(Window_AwardEmailScript::Id), "GameButton_Claim"), nullptr) << "and no second claim";
        ASSERT_TRUE(tap(Window_AwardEmailScript::Id, "GameButton_Close"));
        ASSERT_TRUE(tap(Window_EmailScript::Id, "GameButton_Close", 60));
        const std::int64_t gemsAfterMail = player.Gem;
        EXPECT_EQ(gemsAfterMail, gemsBefore - price + kMailGems) << "the fill's spending stays spent";

        // A line typed into the chat, opened from the HUD's preview (left open in an earlier
        // session), comes back from the chat server as a row of the chat window.
        constexpr int kChat = Window_ChatScript::Id;
        const auto previewReady = [] {
            engine::SceneObject* preview = FindActive("chat_content");
            return preview && !FindActive(*preview, "Rect_Ut");
        };
        ASSERT_TRUE(until(previewReady, "the chat preview done loading"));
        ASSERT_TRUE(tap(0, "chat_content", 30));
        ASSERT_TRUE(opens(kChat)) << "the preview opens the chat\n" << Windows();
        auto* chat = dynamic_cast<Window_ChatScript*>(UITwoManager::GetWindow(kChat));
        ASSERT_NE(chat, nullptr);
        ASSERT_NE(chat->input(), nullptr);
        tapObject(chat->input()->gameObject(), 10);
        const std::string line = "h\xc3\xa9llo, commanders";
        person->Type(line + "!");
        person->Key(SDLK_BACKSPACE);
        EXPECT_EQ(chat->input()->text(), line) << "typed, and the last letter taken back";
        ASSERT_TRUE(tap(kChat, "gameButton_Send", 30));
        const auto shows = [&] {
            engine::SceneObject* root = WindowRoot(kChat);
            return root && FindShown<engine::Text>(*root, [&](const engine::Text& t) { return t.text().find(line) != std::string::npos; });
        };
        ASSERT_TRUE(until(shows, "the sent line in the chat"));
        EXPECT_TRUE(chat->input()->text().empty()) << "the field is cleared for the next line";
        ASSERT_TRUE(tap(kChat, "GameButton_Close", 30));

        // QUESTS from the HUD: the quest map shows a button for each quest on offer, with its name,
        // and the back key leads home again.
        ASSERT_TRUE(until([] { return UITwoManager::Navigator->ActiveWindows().empty(); }, "the home screen without windows"));
        ASSERT_TRUE(tap(0, "GameButton_Quests", 90));
        ASSERT_TRUE(until([] { return UIOneManager::CurrentScreen() == ScreenType::SCREEN_QUEST; }, "the quest map"));
        ASSERT_TRUE(until([] { return BlackTransitionsManager::Instance().State() == TransitionsState::None; }, "the fade lifted"));
        const auto* questMap = dynamic_cast<const Screen_QuestMapScript*>(UIOneManager::GetScreen(ScreenType::SCREEN_QUEST));
        ASSERT_NE(questMap, nullptr);
        std::set<std::int32_t> offered, shownQuests;
        for (const auto& quest : QuestMapModel::Instance().GetQuestInfos())
            if (quest->MainType == QuestMainType::ActiveLevel || quest->MainType == QuestMainType::Season ||
                quest->MainType == QuestMainType::MonthRace)
                offered.insert(quest->Id);
        EXPECT_FALSE(offered.empty()) << "the sample server offers quests";
        int tappable = 0;
        for (const auto& [id, button] : questMap->buttons()) {
            if (!button || !button->activeInHierarchy()) continue;
            shownQuests.insert(id);
            const auto* name = FindShown<engine::Text>(*button, [](const engine::Text& t) { return t.gameObject().name() == "Text_Name"; });
            EXPECT_TRUE(name && !name->text().empty()) << "quest " << id << " shows its name";
            if (IsUnder(TopmostAt(PointOf(*button, {0.5f, 0.5f})), *button)) ++tappable;
        }
        EXPECT_EQ(shownQuests, offered) << "a button for each quest on offer";
        EXPECT_GT(tappable, 0) << "a quest button on the screen takes a tap";
        person->Key(SDLK_ESCAPE);
        ASSERT_TRUE(until([] { return UIOneManager::CurrentScreen() == ScreenType::HOME_SCREEN; }, "home again by the back key"));

        // Chapters 1, 2 and 3 from the world map, the open level of each fought by swipes with the
        // team saved above; each win at a chapter's end opens the next chapter's place on the map.
        constexpr int kLevelInfo = 1302, kPlayerLevelUp = 1143;
        std::vector<std::int32_t> saved;
        for (const auto& [position, hero] : EditTeamNewModel::Instance().GetTeamData(1).heroDict) saved.push_back(hero);
        std::sort(saved.begin(), saved.end());
        // The place of the season's chapter with this number, as the map shows it.
        const auto place = [](int number) -> const WorldMapChapterItemScript* {
            const auto* map = dynamic_cast<const Screen_WorldMapScript*>(UIOneManager::GetScreen(ScreenType::SELECT_GATE));
            for (int i = 0; map && i < Screen_WorldMapScript::kPlaces; ++i)
                if (const WorldMapChapterItemScript* item = map->item(i);
                    item && item->chapter() && item->chapter()->ConfChapterList().isFormal == 1 && item->chapter()->Index == number)
                    return item;
            return nullptr;
        };
        const auto opened = [&](int number) {
            const WorldMapChapterItemScript* item = place(number);
            return item && FindActive(*item->place(), "Rect_Entrance") && !FindActive(*item->place(), "Rect_Lock");
        };
        const auto toMap = [&] {
            if (UITwoManager::IsActive(WindowType::Window_ChapterInfo)) return tap(WindowType::Window_ChapterInfo, "GameButton_BackMap", 60);
            if (UIOneManager::CurrentScreen() == ScreenType::SELECT_GATE) return true;
            return until([] { return UITwoManager::Navigator->ActiveWindows().empty(); }, "the home screen without windows") &&
                   tap(0, "GameButton_Map", 90);
        };
        const auto fail = [&](const std::string& why) {
            ADD_FAILURE() << why << "\n" << Windows();
            return 0;
        };
        // The chapter's open level won; its id, 0 when the player could not get there.
        const auto winFromMap = [&](int number) -> int {
            if (!toMap() || !until([] { return UIOneManager::CurrentScreen() == ScreenType::SELECT_GATE; }, "the world map") ||
                !until([&] { return opened(number); }, "the chapter open on the map"))
                return 0;
            engine::SceneObject* entrance = FindActive(*place(number)->place(), "PolygonButton");
            if (!entrance) return fail("chapter " + std::to_string(number) + " has no entrance");
            tapObject(*entrance, 60);
            if (!opens(WindowType::Window_ChapterInfo)) return fail("no chapter view");
            const auto* chapterInfo = dynamic_cast<const Window_ChapterInfoScript*>(UITwoManager::GetWindow(WindowType::Window_ChapterInfo));
            const LevelInfo* next = nullptr;
            engine::SceneObject* attack = nullptr;
            for (const auto& item : chapterInfo->items())
                if (!next && item->levelInfo() && item->levelInfo()->LevelState() == LevelState::Unlock &&
                    item->levelInfo()->LevelType() != LevelType::Pvp) {
                    next = item->levelInfo();
                    attack = FindActive(item->item(), "GameButton_Atk");
                }
            if (!next || !attack) return fail("no open level with its attack in chapter " + std::to_string(number));
            const int levelId = next->Id;
            tapObject(*attack, 60);
            if (!opens(kLevelInfo) || !tap(kLevelInfo, "GameButton_Next", 60) || !opens(WindowType::Window_EditTeam))
                return fail("no way from the level to the fight");
            const std::int32_t energyBefore = player.PveEnergy, accountLevel = player.Level;
            // A start right after the last one is ignored for a while (a double tap's guard): the
            // player taps again while nothing comes.
            const auto inBattle = [] { return ScreenBattle::Current() && BattleManager::Instance().IsInBattle; };
            for (int taps = 0; taps < 3 && !inBattle() && UITwoManager::IsActive(WindowType::Window_EditTeam); ++taps) {
                if (!tap(WindowType::Window_EditTeam, "GameButton_Fight", 1)) return 0;
                for (int i = 0; i < 480 && !inBattle(); ++i) person->Frames(1);
            }
            if (!until(inBattle, "the battle screen")) return 0;
            std::vector<std::int32_t> fielded;
            for (const auto& hero : BattleTeamModel::Instance().heroList)
                if (hero && hero->Dhero) {
                    fielded.push_back(hero->Dhero->id());
                    if (hero->Dhero->id() == kLevelled) {
                        EXPECT_EQ(hero->getLevel(), HeroModel::Instance().GetOneHero(kLevelled)->HeroLevel) << "at the level it was raised to";
                    }
                }
            std::sort(fielded.begin(), fielded.end());
            EXPECT_EQ(fielded, saved) << "the battle of level " << levelId << " fields the saved team";
            // The player leaves a chapter's boss to the battle's own AUTO, as the first battle was
            // swiped by hand.
            engine::SceneObject* autoButton = nullptr;
            if (!until([&] {
                    autoButton = FindActive("autoBtn");
                    return autoButton && !Match3Manager::isLocked && IsUnder(TopmostAt(PointOf(*autoButton, {0.5f, 0.5f})), *autoButton);
                }, "the battle's AUTO taking a tap"))
                return 0;
            tapObject(*autoButton, 1);
            if (!Match3Manager::isAutoBattle) return fail("AUTO does not take over");
            for (int i = 0; i < 20000 && !revealed(); ++i) {
                loop->timeState().timeScale = ScreenBattle::Current() ? 8.0f : 1.0f;
                person->Frames(1);
            }
            loop->timeState().timeScale = 1.0f;
            if (!revealed()) return fail("no result of level " + std::to_string(levelId));
            EXPECT_EQ(player.PveEnergy, energyBefore - ConfLevelInfo::Get(levelId)->energy) << "the fight took its energy";
            if (player.Level == accountLevel) {
                EXPECT_FALSE(UITwoManager::IsOpen(kPlayerLevelUp)) << "no level-up for a level not gained";
            }
            engine::SceneObject* result = WindowRoot(WindowType::Window_BattleResult);
            if (!FindActive(*result, "Rect_VicTory")) return fail("level " + std::to_string(levelId) + " lost");
            if (engine::SceneObject* skip = FindActive(*result, "GameButton_EffectBg")) tapObject(*skip, 10);
            if (!tap(WindowType::Window_BattleResult, "GameButton_Next", 60)) return 0;
            // Next leads back to the chapter, or from its last level to the map.
            if (!until([] { return !UITwoManager::IsOpen(WindowType::Window_BattleResult) &&
                                   (UITwoManager::IsActive(WindowType::Window_ChapterInfo) ||
                                    (UIOneManager::CurrentScreen() == ScreenType::SELECT_GATE &&
                                     UITwoManager::Navigator->ActiveWindows().empty())); },
                       "the chapter or the map after the win"))
                return 0;
            EXPECT_EQ(WorldMapModel::Instance().GetLevelInfo(levelId)->LevelState(), LevelState::Pass) << "level " << levelId << " shows won";
            return levelId;
        };
        std::vector<std::int32_t> won;
        for (int number = 1; number <= 3; ++number) {
            SCOPED_TRACE("chapter " + std::to_string(number));
            EXPECT_FALSE(opened(number + 1)) << "the next chapter waits on this one";
            const int levelId = winFromMap(number);
            ASSERT_NE(levelId, 0);
            won.push_back(levelId);
            EXPECT_EQ(WorldMapModel::Instance().GetLevelInfo(levelId)->ConfLevelInfo().stage, 5) << "the chapter's last level";
            ASSERT_TRUE(toMap());
            EXPECT_TRUE(until([&] { return opened(number + 1); }, "the next chapter's place open")) << "chapter " << number + 1;
        }
        EXPECT_EQ(player.Gem, gemsAfterMail) << "no reply put an older gem figure back";
        engine::SceneObject* energyText = FindActive("Text_PveEnergy");
        ASSERT_NE(energyText, nullptr);
        EXPECT_EQ(energyText->GetComponent<engine::Text>()->text(), std::to_string(player.PveEnergy) + "/" + std::to_string(player.Max_PveEnergy))
            << "the HUD shows the energy left";
        left = {won, HeroModel::Instance().GetOneHero(kLevelled)->HeroLevel, player.Gem, saved, player.PveEnergy};
    };
    testing::internal::CaptureStdout();
    const bool played = ClientRun::Run(*loop, options, betweenFrames, play);
    const std::string run = testing::internal::GetCapturedStdout();
    engine::SettingsStore::SetInt("chat_content", 0);
    // The steps' failures were written while the run's output was captured.
    if (HasFailure()) std::fputs(run.c_str(), stdout);
    EXPECT_TRUE(played);
    EXPECT_NE(run.find("logged in as \"demo\""), std::string::npos) << run;
    ASSERT_EQ(left.levels.size(), 3u) << "the first session won a level in each of chapters 1 to 3";

    // The client closed and started again at the window in the same folder: the player is where it
    // was left, at home, with no battle played for it.
    ClientRun::Options again;
    again.contentDir = options.contentDir;
    again.battleClock = clock;
    again.interactiveBattle = true;
    const auto continued = [&] {
        std::vector<std::int32_t> won(std::begin(kWonBefore), std::end(kWonBefore));
        won.push_back(ClientBattle::FirstCampaignLevel());
        won.insert(won.end(), left.levels.begin(), left.levels.end());
        for (std::int32_t level : won) {
            EXPECT_TRUE(WorldMapModel::Instance().IsPassLevel(level)) << "level " << level << " stays won";
            EXPECT_EQ(WorldMapModel::Instance().GetLevelInfo(level)->LevelState(), LevelState::Pass) << level;
        }
        // The fourth chapter's first level is where the player goes on.
        const LevelInfo* fourth = WorldMapModel::Instance().GetLevelInfo(10501);
        ASSERT_NE(fourth, nullptr);
        EXPECT_EQ(fourth->LevelState(), LevelState::Unlock) << "the fourth chapter stays open";
        const auto hero = HeroModel::Instance().GetOneHero(1000);
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->HeroLevel, left.heroLevel) << "the levelled hero keeps its level";
        std::vector<std::int32_t> team;
        for (const auto& [position, id] : EditTeamNewModel::Instance().GetTeamData(1).heroDict) team.push_back(id);
        std::sort(team.begin(), team.end());
        EXPECT_EQ(team, left.team) << "the saved team";
        EXPECT_EQ(PlayerModel::Instance().Gem, left.gems) << "the gems spent stay spent";
        EXPECT_GE(PlayerModel::Instance().PveEnergy, left.energy) << "no battle the player did not choose took energy";
    };
    testing::internal::CaptureStdout();
    const bool restarted = ClientRun::Run(*loop, again, [] { std::this_thread::yield(); }, continued);
    const std::string second = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(restarted) << second;
    EXPECT_NE(second.find("battle: none at the start"), std::string::npos) << second;
}

}  // namespace
