// The war member window (1817) on its packaged template and a fixture war: the member's team card
// by card with empty positions hidden, the whole points, the server's attack answer for this
// member only, and the drawn cards checked by pixels.
#include <cmath>

#include "AllianceFixture.h"

#include "features/alliance/AllianceFeature.h"
#include "features/alliance/SCLeagueBattleHandler.h"
#include "features/alliance/Window_AllianceWarScripts.h"
#include "state/PlayerInfoModel.h"

using namespace alliance_fixture;

namespace {
// The card's number follows directly, from 1 to 5 like the hero positions, whereas Cards() counts
// from 0: position 2 is Item2 and Cards()[1].
constexpr const char* kCards = "Rect_Content/Rect_Team/ScrollViewLoop/Content/Item";

// A grid whose heroes stand at the given positions with the given hit points.
msg::DWarGrid MemberGrid(std::int64_t id, const std::vector<std::pair<int, int>>& heroes) {
    msg::DWarGrid g;
    g.set_humanid(id);
    g.set_name("w" + std::to_string(id));
    g.set_rank(3);
    g.set_level(12);
    g.set_currentpoint(12.9F);
    g.set_bonuspoint(3.7F);
    g.set_herochange(true);
    for (const auto& [position, hp] : heroes) AddWarHero(g, position, hp, 7);
    return g;
}
}  // namespace

// Fixture that starts a war in the fighting stage and registers the real window. OpenOn shows an
// enemy member, and Answer plays the server's reply to the question the window sends on opening.
// Tests change a member in the model first and open afterwards, because opening is what draws the
// figures.
class AllianceWarMemberWindow : public AllianceTest {
protected:
    AllianceWarMemberWindow() {
        AllianceFeature::RegisterTemplateParts();
        // Drops any registration of 1817 made before, so the window opened is the one registered
        // on the next line.
        UITwoManager::UnRegistWindow(1817);
        UITwoManager::RegistWindow<Window_AllianceWarPlayerInfoScript>(1817, "Window_Alliance/Window_AllianceWarPlayerInfo",
                                                                       "Window_Alliance/Window_AllianceWarPlayerInfo", false, false,
                                                                       AlignType::Center, false, 2);
        war.Register();
        PlayerInfoModel::Instance().LoadServerTime(kNow);
        Keys({{"alliance_war_player_score_001", "Points: {0}"}, {"alliance_war_player_score_002", "Bonus: {0}"}});
        Join(1);
        msg::SCLeagueWarInit init;
        init.set_joinwar(true);
        init.set_warchestamount(0);
        init.set_warchestcomplete(false);
        init.set_warstatus(4);
        init.set_nexttime(kNow + 90'000);
        // Enemy 50 has a fallen hero at position 1, living ones at 2 and 4, and gaps at 3 and 5.
        // Enemy 51 has no heroes at all.
        for (auto [id, grids] : {std::pair{std::int64_t{9001}, std::vector{MemberGrid(kPlayer, {{1, 100}})}},
                                 std::pair{std::int64_t{9100}, std::vector{MemberGrid(50, {{1, 0}, {2, 900}, {4, 500}}), MemberGrid(51, {})}}}) {
            auto& side = *init.add_warinfos();
            side.set_leagueid(id);
            side.set_name(id == 9001 ? "Us" : "Foe");
            side.set_gridchange(true);
            for (auto& g : grids) *side.add_grids() = g;
        }
        Deliver(init);
    }
    // The handler is a member and must be unregistered before it is destroyed.
    ~AllianceWarMemberWindow() override { war.UnRigester(); }

    // Closes a window that is already up, so each call draws anew and asks the server again.
    // Clearing sent before the opening leaves just that opening's messages to check. The id is
    // looked up on the enemy's side.
    Window_AllianceWarPlayerInfoScript* OpenOn(std::int64_t id) {
        if (UITwoManager::IsOpen(1817)) {
            UITwoManager::HideWindow(1817);
            CompleteLoads();
        }
        sent.clear();
        Open(1817, std::any(AllianceModel::Instance().MyWarInfo().EnemyWarButtleInfo().GetWarMemberInfo(id)));
        Frame();
        return dynamic_cast<Window_AllianceWarPlayerInfoScript*>(UITwoManager::GetWindow(1817));
    }
    // The answer reaches the window through a queued notification, so the queue is run before the
    // caller looks at the prompt.
    void Answer(std::int64_t id, bool result) {
        msg::SCCanAttackTarget reply;
        reply.set_result(result);
        reply.set_targetid(id);
        Deliver(reply);
        DeliverNotifications();
    }
    // The optional path goes on from the card and has to begin with a slash.
    static std::string Card(int n, const std::string& path = "") { return kCards + std::to_string(n) + path; }

    SCLeagueBattleHandler war;
};

TEST_F(AllianceWarMemberWindow, EmptyPositionsKeepTheirCardsHiddenAndTheDrawnBarsFollowHitPoints) {
    auto* w = OpenOn(50);
    ASSERT_NE(w, nullptr);
    // One opening asks the server once whether this member can be attacked.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], "msg.CSCanAttackTarget targetId: 50");
    for (int n : {1, 2, 4}) EXPECT_TRUE(Shown(1817, Card(n))) << n;
    for (int n : {3, 5}) EXPECT_FALSE(Shown(1817, Card(n))) << n;
    EXPECT_TRUE(Shown(1817, Card(2, "/Rect_HeroInfo")));
    EXPECT_TRUE(Shown(1817, Card(2, "/Rect_TroopsInfo")));
    EXPECT_EQ(TextOf(w->Cards()[1]->Root(), "Rect_HeroHp/Text_HeroHp"), "900");
    EXPECT_EQ(TextOf(w->Cards()[1]->Root(), "Rect_HeroInfo/Text_HeroLevel"), "7");
    EXPECT_TRUE(Shown(1817, "Rect_Content/Rect_Team/ScrollViewLoop"));
    EXPECT_FALSE(Shown(1817, "Rect_Content/Rect_Team/Text_Empty"));

    // The team panel's ground shows where a hidden card would stand; a hero's bar is full or empty by its hit points.
    const engine::Color32 full = PixelAt(w->Cards()[1]->Root(), -60, 126);
    const engine::Color32 fallen = PixelAt(w->Cards()[0]->Root(), -60, 126);
    // The card of position 3 is hidden, so the panel's dark ground has to show through.
    const engine::Color32 gap = PixelAt(w->Cards()[2]->Root(), 0, 30);
    EXPECT_GT(full.g, full.r + 80) << "a hero at full hit points fills its bar";
    EXPECT_LT(fallen.g, 80) << "a fallen hero's bar is empty";
    EXPECT_LT(gap.r, 60);
    EXPECT_LT(gap.g, 60);

    // A member without heroes gets the empty text in place of the card list, and all five cards
    // stay hidden.
    auto* no = OpenOn(51);
    ASSERT_NE(no, nullptr);
    EXPECT_TRUE(Shown(1817, "Rect_Content/Rect_Team/Text_Empty"));
    EXPECT_FALSE(Shown(1817, "Rect_Content/Rect_Team/ScrollViewLoop"));
    for (int n = 1; n <= 5; ++n) EXPECT_FALSE(Shown(1817, Card(n))) << n;
}

// A member's rank shows as its table's name; a number that is no rank (none, below one, past the
// last) shows as no rank, never as the figure sent.
TEST_F(AllianceWarMemberWindow, TheRankShowsItsNameOrNoRank) {
    const std::string path = "Rect_Content/Rect_Info/Rect_Alliance/MemberType";
    // 4 is a real rank. The others lie below the first or past the last, with INT32_MIN as the
    // extreme that arithmetic on the number could overflow.
    for (const int rank : {4, 0, -1, INT32_MIN, 9}) {
        msg::DWarGrid g = MemberGrid(50, {{1, 0}, {2, 900}, {4, 500}});
        g.set_rank(rank);
        // Written straight into the model without a notification, so the window shows it at the
        // next opening.
        AllianceModel::Instance().MyWarInfo().EnemyWarButtleInfo().GetWarMemberInfo(50)->SetWarHeroInfo(g);
        ASSERT_NE(OpenOn(50), nullptr);
        const std::string shown = TextAt(1817, path);
        if (rank == 4) EXPECT_TRUE(!shown.empty() && shown != "None") << shown;
        else EXPECT_EQ(shown, "None") << rank;
    }
}

TEST_F(AllianceWarMemberWindow, PointsShowWholeAndOnlyThisMembersRefusalShowsThePrompt) {
    ASSERT_NE(OpenOn(50), nullptr);
    EXPECT_EQ(TextAt(1817, "Rect_Content/Rect_Points/Text_AvailablePoints"), "Points: 12");
    EXPECT_EQ(TextAt(1817, "Rect_Content/Rect_Points/Text_BonusPoints"), "Bonus: 3");
    // Past 2^31 whole; not a number or infinite as none, not the lowest integer.
    struct Case {
        float sent;
        const char* shown;
    };
    // 3e9 does not fit an int, and NaN and the infinities have no whole value at all; those three
    // have to read as 0 in both lines.
    for (const Case& c : {Case{3e9F, "3000000000"}, Case{NAN, "0"}, Case{INFINITY, "0"}, Case{-INFINITY, "0"}}) {
        msg::DWarGrid g = MemberGrid(50, {{1, 0}, {2, 900}, {4, 500}});
        g.set_currentpoint(c.sent);
        g.set_bonuspoint(c.sent);
        AllianceModel::Instance().MyWarInfo().EnemyWarButtleInfo().GetWarMemberInfo(50)->SetWarHeroInfo(g);
        ASSERT_NE(OpenOn(50), nullptr);
        EXPECT_EQ(TextAt(1817, "Rect_Content/Rect_Points/Text_AvailablePoints"), std::string("Points: ") + c.shown) << c.sent;
        EXPECT_EQ(TextAt(1817, "Rect_Content/Rect_Points/Text_BonusPoints"), std::string("Bonus: ") + c.shown) << c.sent;
    }
    // Puts ordinary points back, so the prompt is tested on a member with plain figures.
    msg::DWarGrid back = MemberGrid(50, {{1, 0}, {2, 900}, {4, 500}});
    AllianceModel::Instance().MyWarInfo().EnemyWarButtleInfo().GetWarMemberInfo(50)->SetWarHeroInfo(back);
    ASSERT_NE(OpenOn(50), nullptr);
    // The answers come in this order because the prompt, once shown, would hide a mistake: first a
    // refusal for 51, then a consent for 50, and last the refusal for 50 that has to show it.
    Answer(51, false);
    EXPECT_FALSE(Shown(1817, "Text_Prompt")) << "another member's answer";
    Answer(50, true);
    EXPECT_FALSE(Shown(1817, "Text_Prompt"));
    Answer(50, false);
    EXPECT_TRUE(Shown(1817, "Text_Prompt"));
    // A new opening draws afresh and hides the prompt until the server answers again.
    ASSERT_NE(OpenOn(50), nullptr);
    EXPECT_FALSE(Shown(1817, "Text_Prompt"));
    Click(1817, "GameButton_Ok");
    CompleteLoads();
    EXPECT_FALSE(UITwoManager::IsOpen(1817));
}
