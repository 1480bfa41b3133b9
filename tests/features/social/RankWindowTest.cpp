// The leaderboards (2201) on their packaged template: each board asked for once while its answer
// is awaited, shown from the model afterwards, the own place, and the rows drawn offscreen.
#include <gtest/gtest.h>

#include <any>

#include "config/SampleGame.h"
#include "engine/RectTransform.h"
#include "features/PixelCheck.h"
#include "features/social/rank/RankModel.h"
#include "features/social/rank/Window_RankScript.h"
#include "net/Net.h"
#include "state/PlayerModel.h"
#include "ui/NotificationManager.h"
#include "ui/CommonUtil.h"
#include "ui/DialogFixture.h"
#include "ui/TimerManager.h"

namespace {

// Builds an answer whose values follow from the place: place 1 has id 100, 999 points and an
// alliance, place 2 has id 101, 998 points and none. Odd places have an alliance and even ones
// don't, so two players cover both row layouts.
msg::SCGainRanking Board(int type, int players) {
    msg::SCGainRanking reply;
    reply.set_rankingtype(type);
    const auto fill = [](msg::DHumanRankingInfo* p, std::int64_t id, int place, const std::string& name) {
        p->set_id(id);
        p->set_name(name);
        p->set_level(10);
        p->set_score(1000 - place);
        p->set_ranking(place);
        p->set_leaguename(place % 2 ? "Iron Hand" : "");
    };
    for (int i = 0; i < players; ++i) fill(reply.add_rankings2(), 100 + i, i + 1, "Player " + std::to_string(i + 1));
    // The own entry is separate from the list and is filled even for a board without players.
    fill(reply.mutable_rankings1(), PlayerModel::Instance().ID, 40, "Me");
    // Replaces the 960 points that place 40 would give. With no points the own panel must show no
    // place, although the answer names one.
    reply.mutable_rankings1()->set_score(0);
    return reply;
}

}  // namespace

// Records which boards are asked for and feeds the answers into the model by hand. The model keeps
// a board once it has come, so it is reset before and after each test; a board left over would
// suppress the request a test waits for.
class RankWindow : public DialogTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(sample_game::Loaded()); }
    RankWindow() {
        UITwoManager::RegistWindow<Window_RankScript>(2201, "Window_Rank/Window_Rank", "Window_Rank/Window_Rank", false, false,
                                                      AlignType::Center, false, 1);
        for (int id : {1902, 1803}) Window(id, 2);
        RankModel::Instance().Reset();
        PlayerModel::Instance().Level = 30;
        Functions::Net::SendWait.Add(onSend);
    }
    ~RankWindow() override {
        // The delegate captures this object and must leave the shared hook before the object goes.
        Functions::Net::SendWait.Remove(onSend);
        RankModel::Instance().Reset();
    }
    Window_RankScript* W() { return dynamic_cast<Window_RankScript*>(UITwoManager::GetWindow(2201)); }
    // The answer, and the frames of the show clock that lays the board out before it shows.
    void Reply(const msg::SCGainRanking& reply) {
        RankModel::Instance().SCGainRanking(&reply);
        // Delivers the model's notice to the window before the clock below starts to run.
        NotificationManager::Instance().Update();
        // Frames and timers take turns, because the board is laid out over several ticks and
        // appears only after them.
        for (int i = 0; i < 5; ++i) {
            Frame();
            TimerManager::Update();
        }
    }

    // The type of each board asked for, in order and with repeats, so asking twice for the same
    // one shows as {1, 1}.
    std::vector<int> requests;
    engine::Delegate<void(Utils::msg_base&, bool)> onSend{this, 1, [this](Utils::msg_base& m, bool) {
        if (auto* r = dynamic_cast<msg::CSGainRanking*>(&m)) requests.push_back(r->rankingtype());
    }};
};

// Follows the requests through one session: asked, closed without an answer, asked again,
// answered, then shown without asking. The later checks count on the earlier requests still being
// in the list.
TEST_F(RankWindow, EachBoardIsAskedForUntilItsListComes) {
    Keys({{"leaderboard_rank_global_desc_001", "Place {0}"}});
    Open(2201, std::any(Window_RankScript::Param{1}));
    Frame();
    ASSERT_NE(W(), nullptr);
    EXPECT_EQ(requests, (std::vector<int>{1}));
    EXPECT_TRUE(W()->Loading());
    // No answer: the next visit asks again.
    UITwoManager::HideWindow(2201);
    Open(2201, std::any(Window_RankScript::Param{1}));
    Frame();
    EXPECT_EQ(requests, (std::vector<int>{1, 1}));
    const msg::SCGainRanking board = Board(1, 3);
    // Fed in directly and not through Reply, because Reply also runs the show clock and the check
    // below needs the moment before that.
    RankModel::Instance().SCGainRanking(&board);
    NotificationManager::Instance().Update();
    Frame();
    EXPECT_TRUE(W()->Loading()) << "the board shows once the show clock has run";
    EXPECT_TRUE(W()->PlayerRows().empty());
    // The same answer a second time: it doesn't double the rows, and the clock run by Reply ends
    // the loading.
    Reply(board);
    EXPECT_FALSE(W()->Loading());
    ASSERT_EQ(W()->PlayerRows().size(), 3u);
    EXPECT_EQ(TextAt(2201, "bottom/rank_panel/name"), "Me");
    // No trophies: no place.
    EXPECT_EQ(TextAt(2201, "bottom/rank_panel/your_rank"), "Place -");
    UITwoManager::HideWindow(2201);
    Open(2201, std::any(Window_RankScript::Param{1}));
    Frame();
    EXPECT_EQ(requests.size(), 2u) << "a board that came is shown from the model";
    EXPECT_EQ(W()->PlayerRows().size(), 3u);

    // A board never visited is asked for when its tab is chosen. Going back to the global one
    // sends nothing, since its list is already in the model, so the full list of requests ends as
    // 1, 1, 2, 3.
    Find<engine::Toggle>(2201, "Toggle_Group_Sub/Toggle_Local")->set_isOn(true);
    EXPECT_EQ(requests.back(), 2);
    Find<engine::Toggle>(2201, "Toggle_Group_Sub/Toggle_Global")->set_isOn(true);
    Find<engine::Toggle>(2201, "Toggle_Group_Top/Toggle_Alliance")->set_isOn(true);
    EXPECT_EQ(requests, (std::vector<int>{1, 1, 2, 3}));
    msg::SCGainRanking alliances;
    // An answer with a type and no rows still counts as an answer: it ends the wait and brings up
    // the text for an empty board.
    alliances.set_rankingtype(3);
    Reply(alliances);
    EXPECT_TRUE(Shown(2201, "text_NoBlock")) << "an empty alliance board says so";
    EXPECT_FALSE(Shown(2201, "ScrollView_Alliance"));
}

// A board whose list never comes stops loading after its limit, and the next visit asks again.
TEST_F(RankWindow, ABoardWithoutItsListStopsLoadingAtItsLimit) {
    Open(2201, std::any(Window_RankScript::Param{1}));
    Frame();
    ASSERT_NE(W(), nullptr);
    ASSERT_TRUE(W()->Loading());
    // Stops half a second short of the limit, and the next frame of one second goes half a second
    // past it, so the two checks close in on the limit from both sides.
    Frame(Window_RankScript::kLoadingLimitSeconds - 0.5);
    EXPECT_TRUE(W()->Loading());
    Frame(1.0);
    EXPECT_FALSE(W()->Loading());
    // Running out of time ends only the loading; the window stays open and the player can still
    // leave or change the board.
    EXPECT_TRUE(UITwoManager::IsOpen(2201));
    UITwoManager::HideWindow(2201);
    Open(2201, std::any(Window_RankScript::Param{1}));
    Frame();
    // The second request shows that the expired one was forgotten along with the wait.
    EXPECT_EQ(requests, (std::vector<int>{1, 1}));
}

// The cases sit on both sides of each step: names of up to 14 characters get 50, 15 to 20 get 40
// and longer ones 30, while a place with three digits drops from 65 to 45.
TEST_F(RankWindow, FontSizesFollowTheLengths) {
    struct Case {
        int characters, size;
    } names[] = {{14, 50}, {15, 40}, {20, 40}, {21, 30}};
    for (const auto& c : names) EXPECT_EQ(Window_RankScript::NameFontSize(c.characters), c.size) << c.characters;
    EXPECT_EQ(Window_RankScript::RankFontSize(99), 65);
    EXPECT_EQ(Window_RankScript::RankFontSize(100), 45);
}

// Players name themselves and their alliances: every board and own panel shows the names as typed,
// sized by their own length.
TEST_F(RankWindow, NamesOfPlayersAndAlliancesShowTheirMarkupAsTyped) {
    Keys({{"alliance_leader_name_001", "Leader {0}"}});
    // The length is chosen with care: 10 characters for the opening tag, 3 for the word and 7 for
    // the closing tag make 20. That falls in the middle size, while the word alone would get the
    // largest one.
    const std::string markup = "<size=200>Big</size>";
    msg::SCGainRanking players = Board(1, 1);
    players.mutable_rankings2(0)->set_name(markup);
    players.mutable_rankings2(0)->set_leaguename(markup);
    players.mutable_rankings1()->set_name(markup);
    players.mutable_rankings1()->set_leaguename(markup);
    Open(2201, std::any(Window_RankScript::Param{1}));
    Frame();
    Reply(players);
    // Checks that the text has no live tag, since stripping leaves it as it is, and that the name
    // is there at all. The fatal check inside leaves only this helper, and the test goes on with
    // the next path.
    const auto asTyped = [&](engine::SceneObject* root, const char* path) {
        engine::Transform* t = root->transform().Find(path);
        ASSERT_NE(t, nullptr) << path;
        const std::string text = t->gameObject().GetComponent<engine::Text>()->text();
        EXPECT_EQ(engine::Text::StripRichText(text), text) << path;
        EXPECT_NE(text.find("Big"), std::string::npos) << path;
    };
    ASSERT_EQ(W()->PlayerRows().size(), 1u);
    for (const char* path : {"name", "alliance"}) asTyped(W()->PlayerRows()[0], path);
    EXPECT_EQ(W()->PlayerRows()[0]->transform().Find("name")->gameObject().GetComponent<engine::Text>()->fontSize(), 40)
        << "20 characters as typed";
    for (const char* path : {"bottom/rank_panel/name", "bottom/rank_panel/alliance"}) asTyped(W()->ViewRoot(), path);

    msg::SCGainRanking alliances;
    alliances.set_rankingtype(3);
    // The same values go into the list's row and the own alliance, so one pass covers the row and
    // the panel below it.
    for (auto* a : {alliances.add_leaguerankings2(), alliances.mutable_leaguerankings1()}) {
        a->set_id(9);
        a->set_name(markup);
        a->set_leader(markup);
        a->set_ranking(1);
    }
    // The alliance tab is chosen before the answer comes, so the board is already the one shown
    // when its rows are laid out.
    Find<engine::Toggle>(2201, "Toggle_Group_Top/Toggle_Alliance")->set_isOn(true);
    Reply(alliances);
    ASSERT_EQ(W()->AllianceRows().size(), 1u);
    for (const char* path : {"name", "leader"}) asTyped(W()->AllianceRows()[0], path);
    asTyped(W()->ViewRoot(), "bottom/alliance_panel/name");
}

// A player's name stays inside the row, above the alliance name when there is one and in the
// middle when there is none: a name past the row's top is cut by the list.
TEST_F(RankWindow, NamesStayInTheirRowsAboveTheAlliance) {
    Open(2201, std::any(Window_RankScript::Param{1}));
    Frame();
    // Place 1 has an alliance and place 2 has none, so both positions of the name are checked.
    Reply(Board(1, 2));
    ASSERT_EQ(W()->PlayerRows().size(), 2u);
    // An empty path stands for the row itself. The rectangles are in world space, so a row and the
    // texts inside it can be compared directly.
    const auto rectOf = [](engine::SceneObject* row, const char* path) {
        return dynamic_cast<engine::RectTransform*>(path[0] ? row->transform().Find(path) : &row->transform())->worldRect();
    };
    for (engine::SceneObject* row : W()->PlayerRows()) {
        const engine::Rect box = rectOf(row, ""), name = rectOf(row, "name");
        // The small margin allows for rounding in the layout's floating-point numbers.
        EXPECT_LE(name.yMax(), box.yMax() + 0.001f) << row->name();
        EXPECT_GE(name.y, box.y - 0.001f) << row->name();
    }
    // Heights grow upwards, so the name's lower edge must lie at or above the alliance's upper
    // edge. Only the first row is measured, as the second has no alliance.
    EXPECT_GE(rectOf(W()->PlayerRows()[0], "name").y, rectOf(W()->PlayerRows()[0], "alliance").yMax());
}

// A row shows its player's trophy rank once, as the own panel does on its portrait: no second badge
// keeps the template's picture whatever the player's trophies.
TEST_F(RankWindow, ARowShowsTheTrophyRankOfItsScoreOnly) {
    Open(2201, std::any(Window_RankScript::Param{1}));
    Frame();
    Reply(Board(1, 2));  // 999 and 998 trophies: one rank
    ASSERT_EQ(W()->PlayerRows().size(), 2u);
    // A badge outside the window, set by the shared medal helper, gives the expected picture, so
    // the test doesn't have to name one.
    engine::SceneObject* scratch = engine::SceneObject::Create("Badge");
    auto* badge = scratch->AddComponent<engine::Image>();
    CommonUtil::SetPlayerMedalImg(badge, CommonUtil::CalculateMedalLv(999));
    // The helper may switch the badge off for a rank without a medal; then no picture at all is
    // expected in the rows.
    const std::vector<const engine::Sprite*> expected =
        scratch->activeSelf() ? std::vector<const engine::Sprite*>{badge->sprite().get()} : std::vector<const engine::Sprite*>{};
    for (engine::SceneObject* row : W()->PlayerRows()) {
        std::vector<const engine::Sprite*> shown;
        // Collects the pictures of the badges that can be seen. It turns back at an inactive
        // object, so a badge under a hidden parent isn't counted. A lambda has no name to call
        // itself by, so it is handed to itself as an argument.
        const auto walk = [&](auto& self, engine::SceneObject* o) -> void {
            if (!o->activeSelf()) return;
            if (auto* image = o->GetComponent<engine::Image>(); image && o->name() == "medalLv") shown.push_back(image->sprite().get());
            for (int i = 0; i < o->childCount(); ++i) self(self, o->GetChild(i));
        };
        walk(walk, row);
        // Compares whole lists: a second visible badge fails the test even if it shows the right
        // picture.
        EXPECT_EQ(shown, expected) << row->name();
    }
    // The scratch object belongs to no window, so nothing else would remove it.
    engine::Object::DestroyImmediate(scratch);
}

class RankPixels : public PixelTest<RankWindow> {};

TEST_F(RankPixels, ThePlayersOwnRowIsDrawnAmongTheOthers) {
    Open(2201, std::any(Window_RankScript::Param{1}));
    Frame();
    Reply(Board(1, 2));
    ASSERT_EQ(W()->PlayerRows().size(), 2u);
    // A missing badge becomes null instead of being dereferenced on the way to the check.
    engine::SceneObject* badge = W()->PlayerRows()[0]->transform().Find("rank_bg") ? &W()->PlayerRows()[0]->transform().Find("rank_bg")->gameObject() : nullptr;
    // The badge's edge, beside its number.
    Check("rank badge", badge, {-48, -48}, {0.3f, 0.32f, 0.4f, 1});
}
