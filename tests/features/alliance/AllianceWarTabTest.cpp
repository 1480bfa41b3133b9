// The war tab of the alliance window and the attacks window on their packaged templates and fixture
// wars: the row's form and panels by stage, the tug-of-war bars, the chest's tip texts and claim,
// joining and leaving, and the attackers ranking with its row tap.
#include "AllianceFixture.h"

#include <cstdlib>

#include "features/alliance/AllianceFeature.h"
#include "features/alliance/SCLeagueBattleHandler.h"
#include "features/alliance/AllianceParams.h"
#include "features/alliance/Window_AllianceScript.h"
#include "features/alliance/Window_AllianceWarScripts.h"
#include "engine/RectTransform.h"
#include "engine/TextLayout.h"
#include "foundation/TimeHelper.h"
#include "state/PlayerInfoModel.h"
#include "ui/NotificationManager.h"
#include "ui/RichTextEscape.h"
#include "ui/Window_TwiceNotarize2Script.h"

using namespace alliance_fixture;

// Shared ground for the war tests. The usual order is StartWar to deliver a war, Row to open the
// window on it, and then reading the returned row by its template paths. Texts, clock and alliance
// are set in the constructor, so a test states just the war it needs.
class AllianceWarTab : public AllianceTest {
protected:
    AllianceWarTab() {
        AllianceFeature::RegisterTemplateParts();
        // Any earlier registration of this id is dropped first, so the class and template below
        // are the ones 1802 opens.
        UITwoManager::UnRegistWindow(1802);
        UITwoManager::RegistWindow<Window_AllianceScript>(1802, "Window_Alliance/Window_Alliance", "Window_Alliance/Window_Alliance", false, false,
                                                          AlignType::Center, false, 1);
        // The guide hooks do nothing here, so opening a window needs no guide manager behind it.
        DialogServices::GuideManagerAdd.Install([](int, engine::SceneObject*) {});
        DialogServices::GuideManagerRemove.Install([](int) {});
        war.Register();
        // The clock is set to kNow because wars state their ends and covers as offsets from it;
        // countdowns then come out the same on each run.
        PlayerInfoModel::Instance().LoadServerTime(kNow);
        // The three chest texts differ in their wording around the bars, so an assertion on the
        // tip shows both which text was chosen and in which order the numbers were filled in.
        Keys({{"alliance_war_start_in", "Starts in"},
              {"alliance_war_end_in", "Ends in"},
              {"alliance_war_finish", "Finished"},
              {"alliance_war_victory_txt", "Victory"},
              {"alliance_war_start_soon", "Soon"},
              {"alliance_war_chest_desc_001", "{0}|{1}|{2}"},
              {"alliance_war_chest_desc_002", "none {0}|{1}|{2}"},
              {"alliance_war_chest_desc_003", "{0}|{1}|{2} you {3}%"}});
        Join(1);
    }
    // The handler is a member and the hooks outlive the test, so both are taken back here, before
    // the handler itself is destroyed.
    ~AllianceWarTab() override {
        war.UnRigester();
        DialogServices::GuideManagerAdd.Install(nullptr);
        DialogServices::GuideManagerRemove.Install(nullptr);
    }
    // Delivers a complete war between the player's alliance, 9001, and an enemy, 9100. By default
    // it ends 90'000 after kNow, the chest is empty, the player has no join points and is not a
    // spectator.
    void StartWar(int stage, float own, float enemy, std::int64_t endTime = kNow + 90'000, int chest = 0, int joinPoint = 0,
                  bool spectator = false) {
        msg::SCLeagueWarInit init;
        init.set_joinwar(true);
        init.set_warchestamount(chest);
        init.set_warchestcomplete(false);
        init.set_warstatus(stage);
        init.set_nexttime(endTime);
        init.set_energy(3);
        // The cover ends 60'000 after kNow; the energy test moves the clock to 61'000 to get past
        // it.
        init.set_nextcovertime(kNow + 60'000);
        init.set_joinpoint(joinPoint);
        init.set_spectator(spectator);
        for (auto [id, name, point] : {std::tuple{std::int64_t{9001}, "Us", own}, std::tuple{std::int64_t{9100}, "Foe", enemy}}) {
            auto& side = *init.add_warinfos();
            side.set_leagueid(id);
            side.set_name(name);
            side.set_warpoint(point);
            // The grids are marked as changed but none are added, so both sides have empty defence
            // teams. The check for the empty team warning rests on this.
            side.set_gridchange(true);
        }
        Deliver(init);
    }
    // Opens the alliance window on its war page and returns the first row, or null when the
    // window, its war tab or the rows are missing. An open window is closed first so that the row
    // is built from the war delivered last. Fetch the row again after each new war.
    engine::SceneObject* Row() {
        if (UITwoManager::IsOpen(1802)) {
            UITwoManager::HideWindow(1802);
            CompleteLoads();
        }
        Open(1802, std::any(param::Window_AllianceScript{Window_AllianceScript::War}));
        Frame();
        auto* w = dynamic_cast<Window_AllianceScript*>(UITwoManager::GetWindow(1802));
        return w && w->WarTab() && !w->WarTab()->Rows().empty() ? w->WarTab()->Rows()[0] : nullptr;
    }
    // Gives -1 for a missing node or rect, which no real width equals, so a wrong path fails the
    // check instead of passing as an empty bar.
    static float Width(engine::SceneObject* root, const std::string& path) {
        engine::Transform* t = root ? root->transform().Find(path) : nullptr;
        auto* rect = t ? t->gameObject().GetComponent<engine::RectTransform>() : nullptr;
        return rect ? rect->sizeDelta().x : -1.F;
    }
    // Gives an empty string when the tip is missing, inactive or without its label, so a tip that
    // did not appear fails the comparison with the expected body.
    static std::string TipText() {
        engine::SceneObject* tip = TipManager::GetElement(static_cast<int>(TipElement::AllianceTips));
        engine::Transform* info = tip && tip->activeSelf() ? tip->transform().FindDescendant("Text_Info") : nullptr;
        auto* label = info ? info->gameObject().GetComponent<engine::Text>() : nullptr;
        return label ? label->text() : std::string();
    }

    SCLeagueBattleHandler war;
};

// Stages 0, 1, 2 and 93 use the first row template and 3, 4 and 5 the second. The clone's name
// tells which one was made, and the active panel tells the stages within a form apart. Stage 93
// shows the same panel as 0.
TEST_F(AllianceWarTab, TheRowTakesItsFormAndPanelsFromTheStage) {
    struct Case {
        int stage;
        const char* row;
        const char* panel;
    };
    for (const Case& c : {Case{0, "Item1(Clone)", "Rect_NextWar"}, Case{1, "Item1(Clone)", "Rect_MatchmakingIn"},
                          Case{2, "Item1(Clone)", "Rect_MatchmakingProgress"}, Case{93, "Item1(Clone)", "Rect_NextWar"},
                          Case{3, "Item2(Clone)", "Rect_Time"}, Case{4, "Item2(Clone)", "Rect_Time"}, Case{5, "Item2(Clone)", "Rect_Time"}}) {
        StartWar(c.stage, 0, 0);
        engine::SceneObject* row = Row();
        ASSERT_NE(row, nullptr) << c.stage;
        EXPECT_EQ(row->name(), c.row) << c.stage;
        EXPECT_TRUE(Active(row, c.panel)) << c.stage;
    }
    StartWar(1, 0, 0);
    engine::SceneObject* waiting = Row();
    // The expected text comes from the view's own formatter, so this checks which time is counted
    // down and not how it is written.
    EXPECT_EQ(TextOf(waiting, "Rect_MatchmakingIn/Text_MatchmakingIn"), war_view::CountDown(kNow + 90'000));
    StartWar(4, 0, 0);
    EXPECT_EQ(TextOf(Row(), "Rect_Time/Text_TimeTitle"), "Ends in");
    // Past its end the fighting stage says it is being settled, in yellow capitals.
    StartWar(3, 0, 0, kNow - 1);
    engine::SceneObject* row = Row();
    EXPECT_EQ(TextOf(row, "Rect_Time/Text_Time"), "<color=#FFEE2D>SOON</color>");
    EXPECT_TRUE(Active(row, "Rect_Empty")) << "the defence team is empty";
    // The defence team is as empty as in the case above, but the player now watches as a
    // spectator, and the war has not yet reached its end.
    StartWar(3, 0, 0, kNow + 1000, 0, 0, true);
    row = Row();
    EXPECT_FALSE(Active(row, "Rect_Empty")) << "a spectator never sees the team warning";
    EXPECT_TRUE(Active(row, "Rect_Participate"));
    StartWar(5, 0, 0);
    EXPECT_EQ(TextOf(Row(), "Rect_Time/Text_TimeTitle"), "Finished");
}

// The counter at the window's top reads the war's energy as the war's updates leave it: an attack
// and a cover's end change it while the window stays open, and past the cover its cap is six.
TEST_F(AllianceWarTab, TheEnergyCounterFollowsTheWarsUpdates) {
    StartWar(4, 0, 0);
    Row();
    const std::string counter = "Rect_Top/Rect_Energy/Text_Num";
    EXPECT_EQ(TextAt(1802, counter), "3/3");
    // Zero is tried after two because it has to replace the old number like any other value and
    // not pass for a field left out.
    for (int energy : {2, 0}) {
        // The energy is the one field set, so the cap of 3 has to come from the war delivered
        // earlier.
        msg::SCLeagueWarUpdate spent;
        spent.set_energy(energy);
        Deliver(spent);
        NotificationManager::Instance().Update();  // the queued notifications
        Frame();
        EXPECT_EQ(TextAt(1802, counter), std::to_string(energy) + "/3");
    }
    // One second past the cover's end at 60'000. The update that follows makes the counter redraw,
    // now against the cap of 6.
    PlayerInfoModel::Instance().LoadServerTime(kNow + 61'000);
    msg::SCLeagueWarUpdate covered;
    covered.set_energy(1);
    Deliver(covered);
    NotificationManager::Instance().Update();  // the queued notifications
    Frame();
    EXPECT_EQ(TextAt(1802, counter), "1/6");
}

TEST_F(AllianceWarTab, TheTugOfWarSplitsByPointsAndHalvesOnATie) {
    struct Case {
        float own, enemy, ownShare;
    };
    // Totals whose sum passes the int32 range (3e9 is held at its top) share the track as whole sums.
    for (const Case& c : {Case{30, 10, 0.75F}, Case{0, 0, 0.5F}, Case{7, 7, 0.5F}, Case{3e9F, 1e9F, 2147483647.F / 3147483647.F},
                          Case{2e9F, 2e9F, 0.5F}, Case{2e9F, 1e9F, 2.F / 3.F}}) {
        StartWar(4, c.own, c.enemy);
        engine::SceneObject* row = Row();
        // The track is 600 wide: 30 to 10 gives 450 and 150. At 0 to 0 there is no sum to divide
        // by and each side gets 300. At 3e9 to 1e9 the own total is held at 2147483647, which
        // gives about 409 and 191.
        EXPECT_FLOAT_EQ(Width(row, "ImageSlider_Progress1"), 600.F * c.ownShare) << c.own << ":" << c.enemy;
        EXPECT_FLOAT_EQ(Width(row, "ImageSlider_Progress2"), 600.F * (1 - c.ownShare)) << c.own << ":" << c.enemy;
    }
    // The own bar is drawn in its side's colour where the enemy's is not.
    StartWar(4, 30, 10);
    engine::SceneObject* row = Row();
    // At 30 to 10 the own bar fills three quarters of the track, so one sample far to the left and
    // one far to the right land in different bars.
    const engine::Color32 own = PixelAt(row, -200, 180), enemy = PixelAt(row, 250, 180);
    // The margin of 60 between blue and red keeps a grey or washed out pixel from passing as
    // either side's colour.
    EXPECT_GT(own.b, own.r + 60);
    EXPECT_GT(enemy.r, enemy.b + 60);
}

TEST_F(AllianceWarTab, TheChestTipNamesTheNumbersInItsOrderAndAFullChestIsClaimed) {
    // The sample constant is "10,30,20": {0} the first, {1} the third, {2} the second number.
    struct Case {
        int chest, joinPoint;
        std::string body;
    };
    // An empty chest takes the first text, a filled one without join points the second, and one
    // with join points the third. The share is joinPoint * 100 / chest cut to a whole number: 5 of
    // 8 is 62.5 and shows 62. The last case passes the int32 range, so the product has to be
    // worked out in a wider type.
    for (const Case& c : {Case{0, 0, "10|20|30"}, Case{8, 0, "none 10|20|30"}, Case{8, 5, "10|20|30 you 62%"},
                          Case{1, 2147483647, "10|20|30 you 214748364700%"}}) {
        StartWar(4, 0, 0, kNow + 1000, c.chest, c.joinPoint);
        Row();
        auto* w = dynamic_cast<Window_AllianceScript*>(UITwoManager::GetWindow(1802));
        w->WarTab()->OnChestClick();
        EXPECT_EQ(TipText(), c.body) << c.chest << "/" << c.joinPoint;
    }
    // The update carries just the completion flag; reopening through Row then shows the chest as
    // full, and a click claims it instead of showing the tip.
    msg::SCLeagueWarUpdate update;
    update.set_warchestcomplete(true);
    Deliver(update);
    Row();
    sent.clear();
    Click(1802, "Rect_Wars/Rect_Chest/Rect_Progress");
    ASSERT_EQ(sent.size(), 1u);
    // Searching backwards from position 0 makes this a test of how the message starts; its fields
    // are not compared.
    EXPECT_EQ(sent[0].rfind("msg.CSObtainChestReward", 0), 0u) << sent[0];
}

// The war is delivered with the player taking part, so the first click means leaving and the
// second joining. Both go through the same button.
TEST_F(AllianceWarTab, LeavingTheWarAsksFirstAndJoiningDoesNot) {
    StartWar(4, 0, 0);
    engine::SceneObject* row = Row();
    sent.clear();
    Click(1802, "Rect_Wars/Scroll View/Viewport/Content/Item2(Clone)/GameButton_ParticipateInWars");
    CompleteLoads();
    ASSERT_TRUE(UITwoManager::IsOpen(1127));
    EXPECT_TRUE(sent.empty());
    const auto* red = std::any_cast<Window_RedTwiceNotarizeScript::Param>(&UITwoManager::GetWindow(1127)->Data());
    ASSERT_NE(red, nullptr);
    // The dialog's yes action is called directly, not through its button, so the dialog is still
    // open afterwards and is hidden by hand below.
    red->YesAc();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], "msg.CSSetJoinWar joinWar: false");
    // The test delivers no reply after the request, so the toggle has to follow the player's
    // choice by itself.
    EXPECT_FALSE(Active(row, "Toggle_ParticipateInWars/Image_On"));
    UITwoManager::HideWindow(1127);
    Click(1802, "Rect_Wars/Scroll View/Viewport/Content/Item2(Clone)/GameButton_ParticipateInWars");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], "msg.CSSetJoinWar joinWar: true");
    EXPECT_TRUE(Active(row, "Toggle_ParticipateInWars/Image_On"));
}

// A player's points are summed over the attacks they made, whichever side they are on. Here member
// 51 has 5, the player 3 + 1.5 = 4.5 and member 50, who attacked nobody, 0. That gives the three
// ranks checked below.
TEST_F(AllianceWarTab, TheAttacksWindowRanksBothSidesByPointsAndARowOpensThatMember) {
    UITwoManager::UnRegistWindow(1818);
    UITwoManager::RegistWindow<Window_AllianceWarAttackInfoScript>(1818, "Window_Alliance/Window_AllianceWarAttackInfo",
                                                                   "Window_Alliance/Window_AllianceWarAttackInfo", false, false,
                                                                   AlignType::Center, false, 2);
    msg::SCLeagueWarInit init;
    init.set_joinwar(true);
    init.set_warchestamount(0);
    init.set_warchestcomplete(false);
    init.set_warstatus(4);
    init.set_nexttime(kNow + 90'000);
    // The logs carry ids alone, so the names shown in the ranking have to come from these grids.
    const auto grid = [](std::int64_t id, const std::string& name) {
        msg::DWarGrid g;
        g.set_humanid(id);
        g.set_name(name);
        g.set_rank(4);
        g.set_herochange(true);
        return g;
    };
    for (auto [id, grids] : {std::pair{std::int64_t{9001}, std::vector{grid(kPlayer, "Me")}},
                             std::pair{std::int64_t{9100}, std::vector{grid(50, "Fifty"), grid(51, "<b>Fiftyone</b>")}}}) {
        auto& side = *init.add_warinfos();
        side.set_leagueid(id);
        side.set_name(id == 9001 ? "Us" : "Foe");
        side.set_warpoint(0);
        side.set_gridchange(true);
        for (auto& g : grids) *side.add_grids() = g;
    }
    // The logs are added oldest first, so the newest standing on top shows that the window orders
    // them itself.
    for (auto [attacker, defender, point, at] : {std::tuple{kPlayer, std::int64_t{50}, 3.0F, kNow - 300}, std::tuple{std::int64_t{51}, kPlayer, 5.0F, kNow - 200},
                                                 std::tuple{kPlayer, std::int64_t{51}, 1.5F, kNow - 100}}) {
        auto& log = *init.add_logs();
        log.set_attackerid(attacker);
        log.set_defenderid(defender);
        log.set_point(point);
        log.set_createtime(at);
    }
    Deliver(init);
    Open(1818);
    auto* w = dynamic_cast<Window_AllianceWarAttackInfoScript*>(UITwoManager::GetWindow(1818));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Shown(1818, "Rect_Content/Rect_AttackHistory"));
    ASSERT_EQ(w->LogRows().size(), 3u);
    // The newest attack scored 1.5, shown cut to 1. The angle brackets tie the match to a whole
    // number between two tags, so 10 or 21 would not pass.
    EXPECT_NE(TextOf(w->LogRows()[0], "Rect_Content/Text_AttackPoint").find(">1<"), std::string::npos) << "newest first";
    ASSERT_EQ(w->RankRows().size(), 3u);
    EXPECT_EQ(TextOf(w->RankRows()[0], "Text_Name"), RichTextEscape::Escape("<b>Fiftyone</b>"));
    EXPECT_EQ(TextOf(w->RankRows()[1], "Text_Point"), "4") << "4.5 points shown whole";
    EXPECT_EQ(TextOf(w->RankRows()[2], "Text_Rank"), "3");
    Click(1818, "Rect_Top/Toggle_Menu/Content/Item2");
    EXPECT_TRUE(Shown(1818, "Rect_Content/Rect_TopAttackers"));
    EXPECT_FALSE(Shown(1818, "Rect_Content/Rect_AttackHistory"));
    Press(Find<GameButton>(1818, "Rect_Content/Rect_TopAttackers/Scroll View/Viewport/Content/Item(Clone)/GameButton_Item"));
    CompleteLoads();
    ASSERT_TRUE(UITwoManager::IsOpen(1902));
    const auto* open = std::any_cast<alliance_param::RaidPlayerInfo>(&UITwoManager::GetWindow(1902)->Data());
    ASSERT_NE(open, nullptr);
    // The row tapped is the top one, so the player window has to open for member 51.
    EXPECT_EQ(open->targetId, 51);
}

namespace {

// The mean red of the brightly coloured glyph pixels in the top and in the bottom third of a
// label's rows of text, the whole screen drawn offscreen.
std::pair<int, int> TitleRedsAtTopAndBottom(engine::RectTransform* label) {
    // The font library is opened here only if it was closed, and closed again only in that case,
    // so a caller that has it open keeps it.
    const bool opened = !engine::FontLibrary::IsOpen() && engine::FontLibrary::Open();
    engine::Canvas::ForceUpdateCanvases();
    engine::RenderTexture picture(engine::Screen::width(), engine::Screen::height());
    engine::SceneRenderer::RenderScreen(picture);
    if (opened) engine::FontLibrary::Close();
    const engine::Rect r = label->rect();
    const auto screen = [&](float x, float y) {
        return engine::RectTransformUtility::WorldToScreenPoint(GlobalConstants::UICamera(), label->transform().TransformPoint({x, y, 0}));
    };
    // Two opposite corners of the label are turned into screen pixels. The loops take the smaller
    // and larger of each coordinate, so it does not matter which corner comes out first.
    const engine::Vector2 a = screen(r.xMin(), r.yMin()), b = screen(r.xMax(), r.yMax());
    std::vector<std::pair<int, int>> glyph;  // (row, red)
    for (int y = static_cast<int>(std::min(a.y, b.y)); y < static_cast<int>(std::max(a.y, b.y)); ++y)
        for (int x = static_cast<int>(std::min(a.x, b.x)); x < static_cast<int>(std::max(a.x, b.x)); ++x) {
            const engine::Color32 c = picture.GetPixel(x, y);
            // High green with low blue fits both green and yellow and leaves out white and dark
            // pixels. Green and yellow then differ in their red, which is what gets collected.
            if (c.g > 190 && c.b < 140) glyph.emplace_back(y, c.r);
        }
    // With no glyph found both means are -1, and the caller's check for yellow at the bottom
    // fails.
    if (glyph.empty()) return {-1, -1};
    // Pairs compare by their first member, so the smallest and largest entries hold the lowest and
    // highest glyph rows.
    const auto [lo, hi] = std::minmax_element(glyph.begin(), glyph.end());
    // At least 3, so the division below cannot be by zero even when the glyphs cover a single row.
    const int low = lo->first, span = std::max(hi->first - low, 3);
    long sums[2] = {0, 0}, counts[2] = {0, 0};
    for (const auto& [y, red] : glyph) {
        // With a span of 30, rows 0 to 9 give 0, rows 10 to 19 give 1 and the rest 2, except the
        // topmost row, which gives 3. That is why whatever is neither 0 nor 1 counts as the upper
        // third.
        const int third = (y - low) * 3 / span;
        if (third == 1) continue;
        sums[third == 0 ? 0 : 1] += red;
        ++counts[third == 0 ? 0 : 1];
    }
    const int first = counts[0] ? static_cast<int>(sums[0] / counts[0]) : -1, last = counts[1] ? static_cast<int>(sums[1] / counts[1]) : -1;
    // The screen's rows count up from the bottom.
    return {last, first};
}

}  // namespace

TEST_F(AllianceWarTab, TheResultsTitleTheOutcomeShowEachSidesBestAndClaimOnConfirm) {
    UITwoManager::UnRegistWindow(1820);
    UITwoManager::RegistWindow<Window_AllianceWarResultsScript>(1820, "Window_Alliance/Window_AllianceWarResults",
                                                                "Window_Alliance/Window_AllianceWarResults", false, false, AlignType::Center,
                                                                false, 1);
    Keys({{"alliance_war_victory_txt", "Victory"}, {"alliance_war_draw_txt", "Draw"}, {"alliance_war_result_draw_txt", "Your draw rewards"}});
    struct Case {
        int win;
        std::string title;
        bool effect;
    };
    // Status 1 is a win, with the title effect, and 3 a draw, without it. Each pass opens the
    // window, checks it and closes it through the confirm button, so the next pass starts from a
    // closed window.
    for (const Case& c : {Case{1, "VICTORY", true}, Case{3, "DRAW", false}}) {
        msg::SCLeagueWarReward reward;
        reward.set_winstatus(c.win);
        reward.mutable_dropinfo()->set_diamond(5);
        // The enemy side has a best member's name but the id 0. The id is what decides that the
        // side has no best member, so its panel shows the no data text in spite of the name.
        for (auto [id, point, member] : {std::tuple{std::int64_t{9001}, 120, kPlayer}, std::tuple{std::int64_t{9100}, 80, std::int64_t{0}}}) {
            auto& side = *reward.add_infos();
            side.set_leagueid(id);
            side.set_name("<b>side</b>");
            side.set_banner(201);
            side.set_bannerbackgroud(101);
            side.set_point(point);
            side.set_humanid(member);
            side.set_humanname("<i>Best</i>");
            side.set_humanpoint(45);
        }
        Model().MyWarData().GetAllianceWarResultData().SCLeagueWarReward(reward);
        Open(1820);
        EXPECT_EQ(TextAt(1820, "Rect_Content/Rect_Title/Text"), c.title);
        EXPECT_EQ(Shown(1820, "Rect_Content/Rect_Title/Rect_Effect"), c.effect) << c.win;
        if (c.win == 1) {
            // Drawn: the victory title's glyphs run from green at the top to yellow at the bottom.
            const auto [top, bottom] = TitleRedsAtTopAndBottom(Find<engine::RectTransform>(1820, "Rect_Content/Rect_Title/Text"));
            // Yellow is green with red added, so a low red at the top and a high one at the bottom
            // prove the direction of the gradient.
            EXPECT_LT(top, 150) << "green at the top";
            EXPECT_GT(bottom, 170) << "yellow at the bottom";
        }
        if (c.win == 3) {
            EXPECT_EQ(TextAt(1820, "Rect_Rewards/Title/Text"), "Your draw rewards");
        }
        Click(1820, "Rect_Rewards/GameButton_EffectBg");
        EXPECT_NEAR(RowOffset(&Find<engine::RectTransform>(1820, "Rect_Rewards/Scroll View")->gameObject()), 0.F, 1.F) << "one reward in the middle";
        EXPECT_TRUE(Shown(1820, "Rect_Content/Rect_Players/Item1/Content"));
        EXPECT_EQ(TextAt(1820, "Rect_Content/Rect_Players/Item1/Content/Text_Name"), RichTextEscape::Escape("<i>Best</i>"));
        EXPECT_EQ(TextAt(1820, "Rect_Content/Rect_Contest/Item2/Name"), RichTextEscape::Escape("<b>side</b>")) << "the alliance's name as typed";
        EXPECT_TRUE(Shown(1820, "Rect_Content/Rect_Players/Item2/Text_NoData")) << "a side without a best member says so";
        EXPECT_FALSE(Shown(1820, "Rect_Content/Rect_Players/Item2/Content"));
        auto* bar = Find<engine::RectTransform>(1820, "Rect_Content/Rect_Contest/Item1/Score");
        ASSERT_NE(bar, nullptr);
        // The track is 500 wide and the own share 120 / (120 + 80) = 0.6, so the bar is 300.
        EXPECT_FLOAT_EQ(bar->sizeDelta().x, 500.F * 0.6F);
        sent.clear();
        Click(1820, "GameButton_Confirm");
        CompleteLoads();
        EXPECT_FALSE(UITwoManager::IsOpen(1820));
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].rfind("msg.CSObtainCountReward", 0), 0u) << sent[0];
    }
}
