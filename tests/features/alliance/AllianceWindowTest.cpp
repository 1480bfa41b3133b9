// The alliance windows on their packaged templates and a fixture alliance: the alliance window's
// member rows, banner and leave road, the create form's pickers, the option menu's gates, the
// label choice, the confirm dialog's buttons, and the windows drawn offscreen.
#include "AllianceFixture.h"

#include "ui/AspectRatioInfo.h"
#include "ui/LayerManager.h"

#include <cstdlib>

#include "engine/Material.h"
#include "engine/Canvas.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/RenderTarget.h"
#include "engine/ScrollRect.h"
#include "engine/SceneRenderer.h"
#include "engine/Screen.h"
#include "engine/TextLayout.h"
#include "engine/SettingsStore.h"
#include "config/tables/ConfAllianceJurisdiction.h"
#include "config/tables/ConfAllianceLanguage.h"
#include "config/tables/ConfEmoji.h"
#include "features/alliance/AllianceFeature.h"
#include "features/alliance/AllianceInfoViews.h"
#include "features/alliance/Window_AllianceCreatedScript.h"
#include "features/alliance/Window_AllianceInfoScript.h"
#include "features/alliance/Window_AllianceOptionScripts.h"
#include "features/alliance/Window_AllianceScript.h"
#include "features/alliance/Window_AllianceTwiceNotarizeScript.h"
#include "features/hud/HudWindowParams.h"
#include "features/social/chat/NewChatModel.h"
#include "state/ApplicationModel.h"
#include "foundation/GlobalConstants.h"
#include "ui/ValidateInput.h"
#include "ui/RichTextEscape.h"
#include "ui/CommonUtil.h"
#include "ui/LanguageManager.h"
#include "ui/EventTap.h"
#include "ui/GameButton.h"
#include "ui/DialogServices.h"
#include "ui/UIEventListener.h"

using namespace alliance_fixture;

// Fixture for the windows other than the war's. It registers them on their templates under fixed
// ids, and the tests then join an alliance, open a window by id and read or press its nodes by
// path.
class AllianceWindows : public AllianceTest {
protected:
    AllianceWindows() {
        AllianceFeature::RegisterTemplateParts();
        Register<Window_AllianceScript>(1802, "Window_Alliance", false);
        Register<Window_AllianceCreatedScript>(1801, "Window_AllianceCreated", false);
        Register<Window_AllianceTwiceNotarizeScript>(1810, "Window_AllianceTwiceNotarize", true);
        Register<Window_AllianceOptionScript>(1804, "Window_AllianceOption", true);
        Register<Window_AllianceOptionLabelScript>(1806, "Window_AllianceOptionLabel", true);
        Register<Window_AllianceJurisdictionExplainScript>(1807, "Window_AllianceJurisdictionExplain", true);
        Register<Window_AllianceInfoScript>(1803, "Window_AllianceInfo", true);
        Register<Window_AllianceRequestJoinScript>(1808, "Window_AllianceRequestJoin", true);
        // Empty guide hooks, as the windows may call them while opening; the destructor takes them
        // out again, since they are shared beyond one test.
        DialogServices::GuideManagerAdd.Install([](int, engine::SceneObject*) {});
        DialogServices::GuideManagerRemove.Install([](int) {});
    }
    ~AllianceWindows() override {
        DialogServices::GuideManagerAdd.Install(nullptr);
        DialogServices::GuideManagerRemove.Install(nullptr);
    }
    // Ties an id to the class T after dropping whatever it was registered with. The one path
    // serves as both names, and modal fills both flags. The confirm dialog 1810 gets 3 as its last
    // argument where the others get 1.
    template <class T>
    static void Register(int id, const std::string& name, bool modal) {
        const std::string path = "Window_Alliance/" + name;
        UITwoManager::UnRegistWindow(id);
        UITwoManager::RegistWindow<T>(id, path, path, modal, modal, AlignType::Center, false, id == 1810 ? 3 : 1);
    }
    // Null when the window is not open or is of another class, which is why callers assert on it.
    // The name hides the base fixture's Window, so that one has to be called with its class in
    // front.
    template <class T>
    static T* Window(int id) {
        return dynamic_cast<T*>(UITwoManager::GetWindow(id));
    }
    // Puts the player in an alliance of four with the given rank and opens the window on its first
    // page. Brook and Oak have equal trophies and differ in their joining, and one request is
    // waiting; the order of the rows and the red dot's number are checked against this.
    void OpenAlliance(int rank) {
        Join(rank,
             {Member(2, 2, 900, 3, "<color=red>Ember</color>"), Member(3, 4, 500, 2, "Brook"), Member(4, 4, 500, 0, "Oak")},
             {Request(40, 7)});
        Open(1802, std::any(param::Window_AllianceScript{1}));
        Frame();
    }
    // The sum of the three channel differences, from 0 for equal colours up to 765. The tests ask
    // for more than 24, so small rounding in the drawing does not count as a visible change.
    static int Distance(engine::Color32 a, engine::Color32 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
};

TEST_F(AllianceWindows, TheMemberTabListsMembersByTrophiesWithNamesShownAsTyped) {
    OpenAlliance(1);
    auto* window = Window<Window_AllianceScript>(1802);
    ASSERT_NE(window, nullptr);
    const auto& rows = window->MemberList()->Rows();
    // The three members given in OpenAlliance and the player.
    ASSERT_EQ(rows.size(), 4u);
    std::vector<std::string> names;
    for (auto* row : rows) names.push_back(row->transform().Find("Text_Name")->gameObject().GetComponent<engine::Text>()->text());
    // Equal trophies: the earlier joiner first. Markup in a name shows as its characters.
    EXPECT_EQ(names[0], RichTextEscape::Escape("<color=red>Ember</color>"));
    // Comparing with Escape alone would also pass if Escape changed nothing. These two checks make
    // sure that the characters are kept and that the text is not the raw markup.
    EXPECT_NE(names[0].find("color"), std::string::npos);
    EXPECT_NE(names[0], "<color=red>Ember</color>");
    EXPECT_EQ(names[1], "Oak");
    EXPECT_EQ(names[2], "Me");
    EXPECT_EQ(names[3], "Brook");
    EXPECT_EQ(rows[0]->transform().Find("Text_Place")->gameObject().GetComponent<engine::Text>()->text(), "1");
    // The leader sees the options with the request count.
    EXPECT_TRUE(Shown(1802, "Rect_Info/GameButton_Option"));
    // The one request given in OpenAlliance.
    EXPECT_EQ(TextAt(1802, "Rect_Info/GameButton_Option/RedDot/Text_Num"), "1");
}

TEST_F(AllianceWindows, AFullMemberListDrawsTheRowsInSightScrollsByDragAndRedrawsFromItsFirstRow) {
    std::vector<msg::DLeagueMember> others;
    // Trophies fall by one from member to member, so m0 is first and the place and name of each of
    // these rows are known: place n holds the member numbered n - 1.
    for (int i = 0; i < 29; ++i) others.push_back(Member(100 + i, 4, 1000 - i, i, "m" + std::to_string(i)));
    Join(1, others);
    Open(1802, std::any(param::Window_AllianceScript{1}));
    Frame();
    auto* window = Window<Window_AllianceScript>(1802);
    ASSERT_NE(window, nullptr);
    const auto place = [](engine::SceneObject* row) { return row->transform().Find("Text_Place")->gameObject().GetComponent<engine::Text>()->text(); };
    auto rows = window->MemberList()->Rows();
    ASSERT_GT(rows.size(), 3u);
    // The list makes rows for what is in sight and refills them while scrolling, so fewer than
    // thirty must exist.
    ASSERT_LT(rows.size(), 30u) << "only a screenful of the thirty is made";
    EXPECT_EQ(place(rows[0]), "1");
    {
        // Laid on the first, the second row would show the first behind it.
        const engine::Color32 shown = PixelAt(rows[1], -200, 0);
        // The same point is read with the row drawn and with it hidden. If the row lay on top of
        // the first one, hiding it would uncover the first row's similar picture and the two
        // colours would hardly differ.
        const auto hidden = HideDrawing(*rows[1]);
        const engine::Color32 behind = PixelAt(rows[1], -200, 0);
        ShowDrawing(hidden);
        EXPECT_GT(Distance(shown, behind), 24) << "the second row is drawn below the first";
    }
    const std::size_t made = rows.size();
    engine::PointerEventData drag;
    // The rows stand 120 apart, so this drag moves the list on by five and the first row in sight
    // becomes place 6, member m5.
    drag.delta = {0, 120.0f * 5};
    engine::SceneObject& list = Find<engine::RectTransform>(1802, "Rect_Members/Scroll View")->gameObject();
    UIEventListener::Get(list)->onDrag(&list, drag);
    // The local list is a copy taken before the drag, so it is read again here.
    rows = window->MemberList()->Rows();
    ASSERT_EQ(rows.size(), made) << "the same rows, refilled";
    EXPECT_EQ(place(rows[0]), "6");
    EXPECT_EQ(rows[0]->transform().Find("Text_Name")->gameObject().GetComponent<engine::Text>()->text(), "m5");
    // An update after a scroll shows the list from its start again.
    msg::SCLeagueUpdate update;
    // The update says just that the alliance still exists and brings no new member data; that
    // alone has to redraw the list from the top.
    update.mutable_updateinfo()->set_hasleague(true);
    Deliver(update);
    // The window hears of the update through queued notifications, so its rows are read only after
    // these are delivered.
    DeliverNotifications();
    rows = window->MemberList()->Rows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(place(rows[0]), "1");
}

// A switch turns one page toggle on and the other off, in either order: only the toggle switched on
// acts, so the page is the chosen one and one click sounds.
TEST_F(AllianceWindows, APageSwitchActsOnTheToggleSwitchedOnWhicheverReportsLast) {
    Open(1801);
    Frame();
    auto* window = Window<Window_AllianceCreatedScript>(1801);
    ASSERT_NE(window, nullptr);
    int clicks = 0;
    // Counts the click sounds. Two switches change four toggles, so a count of two shows that the
    // toggle going off stays silent.
    GameButton::SoundManagerPlaySound.Install([&clicks](int) { ++clicks; });
    auto* join = Find<engine::Toggle>(1801, "Rect_Menu/Toggle_Join");
    auto* create = Find<engine::Toggle>(1801, "Rect_Menu/Toggle_Create");
    ASSERT_TRUE(join && create);
    create->set_isOn(true);
    // The toggle going off is set last, so a handler that acted on every change would turn the
    // page back to Join here.
    join->set_isOn(false);
    EXPECT_EQ(window->CurrentMenu(), Window_AllianceCreatedScript::Create);
    join->set_isOn(true);
    create->set_isOn(false);
    EXPECT_EQ(window->CurrentMenu(), Window_AllianceCreatedScript::Join);
    EXPECT_EQ(clicks, 2);
    // The hook refers to the local counter and has to go before the test ends.
    GameButton::SoundManagerPlaySound.Install(nullptr);
}

TEST_F(AllianceWindows, TheSearchRecyclesItsRowsAndMarksAnEmptyReply) {
    Open(1801);
    Frame();
    auto* window = Window<Window_AllianceCreatedScript>(1801);
    ASSERT_NE(window, nullptr);
    // The page is set by code and not by a tap, so the toggles have to be brought in line by the
    // window.
    window->SetMenuState(Window_AllianceCreatedScript::Create);
    EXPECT_TRUE(Find<engine::Toggle>(1801, "Rect_Menu/Toggle_Create")->isOn()) << "the lit tab follows the page";
    EXPECT_FALSE(Find<engine::Toggle>(1801, "Rect_Menu/Toggle_Join")->isOn());
    window->SetMenuState(Window_AllianceCreatedScript::Join);
    EXPECT_TRUE(Find<engine::Toggle>(1801, "Rect_Menu/Toggle_Join")->isOn());
    // Hands the model a search reply of the given size and lets the window hear of it. The first
    // name carries markup and the others are their index, so the row on top tells how far the list
    // has moved.
    const auto reply = [this](int count) {
        msg::SCLeagueSearch found;
        for (int i = 0; i < count; ++i) *found.add_leagueinfo() = Info(500 + i, i == 0 ? "<b>Bold</b>" : "a" + std::to_string(i));
        Model().SCLeagueSearch(found);
        DeliverNotifications();
    };
    const auto name = [](engine::SceneObject* row) { return row->transform().Find("Text_Name")->gameObject().GetComponent<engine::Text>()->text(); };
    constexpr const char* kNoFound = "Rect_Join/AllianceSearch/Rect_Search/NoFound";
    reply(20);
    auto rows = window->Search()->Rows();
    ASSERT_GT(rows.size(), 2u);
    ASSERT_LT(rows.size(), 20u) << "only a screenful of the twenty is made";
    EXPECT_EQ(name(rows[0]), RichTextEscape::Escape("<b>Bold</b>"));
    EXPECT_FALSE(Shown(1801, kNoFound));
    const std::size_t made = rows.size();
    engine::PointerEventData drag;
    // The rows stand 160 apart, so the drag moves on by three and a3 comes first.
    drag.delta = {0, 160.0f * 3};
    engine::SceneObject& list = Find<engine::RectTransform>(1801, "Rect_Join/AllianceSearch/Rect_Search/Scroll View")->gameObject();
    UIEventListener::Get(list)->onDrag(&list, drag);
    rows = window->Search()->Rows();
    ASSERT_EQ(rows.size(), made);
    EXPECT_EQ(name(rows[0]), "a3");
    reply(0);
    EXPECT_TRUE(window->Search()->Rows().empty());
    EXPECT_TRUE(Shown(1801, kNoFound));
    // After an empty reply the marker is showing, so this catches one that is switched on but not
    // off again.
    reply(1);
    EXPECT_FALSE(Shown(1801, kNoFound)) << "a later reply with results hides the marker";
    EXPECT_EQ(window->Search()->Rows().size(), 1u);
}

// Covers what the rank allows in the window: who sees the option button, and a leader with other
// members being told to hand over before leaving.
TEST_F(AllianceWindows, APlainMemberSeesNoOptionsAndTheLeaderCannotLeaveOthersBehind) {
    // A plain member, and a rank the client does not know (0, as before any member record), see no
    // options.
    for (int rank : {4, 0}) {
        OpenAlliance(rank);
        EXPECT_FALSE(Shown(1802, "Rect_Info/GameButton_Option")) << rank;
        UITwoManager::HideWindow(1802);
        // The model outlives the window, so it is reset to keep the first rank's alliance out of
        // the second pass.
        AllianceModel::Reset();
    }
    OpenAlliance(1);
    Keys({{"alliance_leave_panel_desc_003", "Hand over {0} first"}});
    Click(1802, "Rect_Info/GameButton_Leave");
    ASSERT_NE(Dialog(), nullptr);
    // The placeholder is filled with the alliance's own name, and the refusal comes from the
    // client, with no request sent.
    EXPECT_EQ(Dialog()->InfoID, "Hand over Sample Alliance first");
    EXPECT_TRUE(sent.empty());
}

TEST_F(AllianceWindows, TheNoticeBannerBlanksLineBreaksEscapesMarkupAndHidesWithoutAnAlliance) {
    msg::SCLeagueInit init;
    init.set_hasleague(true);
    auto info = Info();
    info.set_leaguenotice("Raid<BR>tonight <b>all</b>");
    *init.mutable_leagueinfo() = info;
    *init.add_members() = Member(kPlayer, 1, 100, 1, "Me");
    Deliver(init);
    Open(1802, std::any(param::Window_AllianceScript{1}));
    Frame();
    EXPECT_TRUE(Shown(1802, "Rect_Info/AllianceMeeage/Rect_Root"));
    EXPECT_EQ(TextAt(1802, "Rect_Info/AllianceMeeage/Rect_Root/Rect_Content/Text_Notice"),
              AllianceMeeage::BannerText("Raid<BR>tonight <b>all</b>"));
    // The break tag is matched in any mix of capitals, and each one becomes a single blank.
    EXPECT_EQ(AllianceMeeage::BreaksToBlanks("Raid<BR>tonight<bR>x"), "Raid tonight x");
    // The text above is compared with the result of the same formatter, so this separate look
    // proves that no live tag is left in it.
    EXPECT_EQ(TextAt(1802, "Rect_Info/AllianceMeeage/Rect_Root/Rect_Content/Text_Notice").find("<b>"), std::string::npos);
    // A notice's emoji stay their codes, to be drawn as the emoji, in the banner and the notice.
    table_fixture::LoadSample<ConfEmoji>();
    // The emoji table has to be loaded for a sprite code to be known. The code then stays as it is
    // while the other markup around it is still escaped.
    EXPECT_EQ(AllianceMeeage::BannerText("Raid <sprite=1> <b>all</b>"), "Raid <sprite=1> " + RichTextEscape::Escape("<b>all</b>"));

    msg::SCLeagueUpdate gone;
    // The alliance is gone, and the window is closed and opened once more, so the banner is judged
    // on a fresh opening without one.
    gone.mutable_updateinfo()->set_hasleague(false);
    Deliver(gone);
    DeliverNotifications();
    UITwoManager::HideWindow(1802);
    Open(1802, std::any(param::Window_AllianceScript{1}));
    Frame();
    EXPECT_FALSE(Shown(1802, "Rect_Info/AllianceMeeage/Rect_Root"));
}

// The preview ends on the newest message after each notification; a player's "<bR>" reads as a
// blank and a system line through the alliance's notice formatter.
TEST_F(AllianceWindows, TheChatPreviewEndsOnItsNewestMessage) {
    Keys({{"chat_player_title_001", "{0}: {1}"}, {"chat_system_title_001", "[System] {0}"}});
    auto& chat = NewChatModel::Instance();
    // The chat model is shared between tests, so its list is emptied both before and after.
    chat.allianceChatList.clear();
    OpenAlliance(1);
    // Collects the texts of the rows in sight from top to bottom. Inactive children are left out,
    // as they show nothing, and a missing content node gives an empty list.
    const auto lines = [this] {
        std::vector<std::string> out;
        engine::Transform* content = Find<engine::RectTransform>(1802, "Rect_Chat/Scroll View/Viewport/Content") ?
            &Find<engine::RectTransform>(1802, "Rect_Chat/Scroll View/Viewport/Content")->transform() : nullptr;
        for (int i = 0; content && i < content->childCount(); ++i)
            if (engine::SceneObject& row = content->GetChild(i)->gameObject(); row.activeSelf()) out.push_back(TextOf(&row, "Text"));
        return out;
    };
    EXPECT_TRUE(lines().empty());
    for (int i = 1; i <= 6; ++i) {
        auto line = std::make_shared<msg::DPellioMessageInfo>();
        line->mutable_uidinfo()->set_name("m" + std::to_string(i));
        // The sixth line has a break tag in mixed capitals, to be shown as a blank; the others are
        // plain.
        line->set_content(i == 6 ? "see<bR>you" : "line " + std::to_string(i));
        // The line goes straight into the model's list, so the window learns of it only through
        // the notification sent after the loop.
        chat.allianceChatList.push_back(line);
    }
    NotificationManager::Instance().NotifyImmediate("ApplicationCMD_CHAT_ROOM_ALLIANCE_ADD_MESSAGE");
    auto shown = lines();
    ASSERT_FALSE(shown.empty());
    EXPECT_LT(shown.size(), 6u) << "older lines are out of sight above";
    EXPECT_EQ(shown.back(), "m6: see you");
    auto join = std::make_shared<msg::DPellioMessageInfo>();
    // Type 2 marks a system line, whose content is JSON naming the event and its parameters in
    // place of a typed text.
    join->set_contenttype(2);
    join->set_content(R"({"type":"Join","params":["Mira"]})");
    chat.allianceChatList.push_back(join);
    NotificationManager::Instance().NotifyImmediate("ApplicationCMD_CHAT_ROOM_ALLIANCE_ADD_MESSAGE");
    shown = lines();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "[System] " + CommonUtil::CreateAllianceChatSysMsg(join->content(), false));
    // The line before last: the player's message has moved up one place and kept its text.
    EXPECT_EQ(shown.end()[-2], "m6: see you");
    chat.allianceChatList.clear();
}

TEST_F(AllianceWindows, TheAllianceWindowDrawsItsMemberRowsAndBanner) {
    OpenAlliance(1);
    auto* window = Window<Window_AllianceScript>(1802);
    ASSERT_NE(window, nullptr);
    engine::SceneObject* row = window->MemberList()->Rows()[0];
    const engine::Color32 shown = PixelAt(row, -200, 0);
    // A row that draws nothing would give the same colour before and after hiding, so the
    // difference proves that it is really painted and not just present in the tree.
    const auto hidden = HideDrawing(*row);
    const engine::Color32 behind = PixelAt(row, -200, 0);
    ShowDrawing(hidden);
    EXPECT_GT(Distance(shown, behind), 24);
    // The Alliances tab replaces the information area with the search.
    window->SetMenuState(Window_AllianceScript::Alliances);
    // The search takes over the whole page, so both the information area and the member list have
    // to go while it shows.
    EXPECT_FALSE(Shown(1802, "Rect_Info"));
    EXPECT_TRUE(Shown(1802, "Rect_AllianceList"));
    EXPECT_FALSE(Shown(1802, "Rect_Members"));
}

TEST_F(AllianceWindows, TheCreatePickersStopAtTheirEndsIgnoreBlankSnapsAndWrapTrophies) {
    Open(1801);
    Frame();
    auto* window = Window<Window_AllianceCreatedScript>(1801);
    ASSERT_NE(window, nullptr);
    window->SetMenuState(Window_AllianceCreatedScript::Create);
    BannerPicker& pattern = window->Pattern();
    // Count includes one blank cell at each end, so there are Count - 2 real entries and the last
    // has the index Count - 3. A count of 10 means entries 0 to 7.
    const int last = pattern.Count() - 3;
    // The first selection 4 is clamped to the sample's real entries.
    EXPECT_LE(pattern.Selection(), last);
    pattern.Select(last);
    pattern.Right();
    EXPECT_EQ(pattern.Selection(), last);
    pattern.Select(0);
    pattern.Left();
    EXPECT_EQ(pattern.Selection(), 0);
    // SnapPattern takes a position among the cells, blanks included, while Selection counts the
    // real entries. Positions 0 and Count - 1 are the blanks and change nothing; position 2 is
    // entry 1.
    window->SnapPattern(0);
    window->SnapPattern(pattern.Count() - 1);
    EXPECT_EQ(pattern.Selection(), 0);
    window->SnapPattern(2);
    EXPECT_EQ(pattern.Selection(), 1);

    // Dragging the cells two spacings to the left settles two entries on; a drag past the end
    // stops at the blank end, which is not settled on.
    struct Settle {
        int centre;
        float dx;
        int position;
    };
    // The cells stand 120 apart and the drag is rounded to whole cells, against its direction:
    // from 1, -240 leads to 3; from 3, 130 leads to 2; from 2, -40 is under half a cell and stays.
    // The result is held between 0 and 9 for ten positions.
    for (const Settle c : {Settle{1, -240.F, 3}, Settle{3, 130.F, 2}, Settle{2, -40.F, 2}, Settle{1, 5000.F, 0}, Settle{1, -5000.F, 9}})
        EXPECT_EQ(BannerPickerDrag::Settle(c.centre, c.dx, 10), c.position) << c.centre << " " << c.dx;
    auto* cells = Find<engine::RectTransform>(1801, "Rect_Create/Rect_Pattern/Cells");
    auto* drag = cells ? cells->GetComponent<BannerPickerDrag>() : nullptr;
    ASSERT_NE(drag, nullptr);
    // Pointer events are in screen pixels, so an offset in the picker's own units is converted
    // before it is used as a position.
    const auto screenAt = [cells](float dx) {
        return engine::RectTransformUtility::WorldToScreenPoint(GlobalConstants::UICamera(), cells->transform().TransformPoint({dx, 0, 0}));
    };
    // Sends just the start and the end of a drag, so the outcome depends on the distance between
    // the two and not on moves in between.
    const auto dragBy = [&](float dx) {
        engine::PointerEventData e;
        e.pressPosition = e.position = screenAt(0);
        drag->OnBeginDrag(e);
        e.position = screenAt(dx);
        drag->OnEndDrag(e);
    };
    pattern.Select(0);
    // Entry 0 stands at position 1; two cells on is position 3, which is entry 2.
    dragBy(-2 * BannerPickerDrag::CellSpacing);
    EXPECT_EQ(pattern.Selection(), 2);
    // Far past the start the drag is held at position 0, the blank cell, so the selection stays
    // where it was.
    dragBy(50 * BannerPickerDrag::CellSpacing);
    EXPECT_EQ(pattern.Selection(), 2) << "the blank start";
    // From 0 a left step wraps to the maximum and a right step back to the minimum.
    window->StepTrophies(-1);
    EXPECT_EQ(window->RequiredTrophies(), AllianceModel::Instance().RequiredMaxTrophies);
    window->StepTrophies(1);
    EXPECT_EQ(window->RequiredTrophies(), AllianceModel::Instance().RequiredMinTrophies);
    window->StepLanguage(-1);
    // The languages wrap as the trophies do: one step back from the first gives the last one in
    // the table.
    EXPECT_EQ(window->LanguageIndex(), static_cast<int>(ConfAllianceLanguage::array.size()) - 1);
}

// No name is typed at all, so its length is below the minimum. The check has to stop the creation
// in the client and explain itself in the dialog.
TEST_F(AllianceWindows, ANameBelowTheMinimumIsRefusedBeforeAnyRequest) {
    Keys({{"alliance_name_erroe_desc_001", "Name too short"}});
    Open(1801);
    Frame();
    auto* window = Window<Window_AllianceCreatedScript>(1801);
    ASSERT_NE(window, nullptr);
    window->SetMenuState(Window_AllianceCreatedScript::Create);
    // Requests made while the window opened are dropped, so the list stays empty only if the click
    // sends nothing.
    sent.clear();
    window->OnCreatedClick();
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->InfoID, "Name too short");
    EXPECT_TRUE(sent.empty());
}

TEST_F(AllianceWindows, TheLabelsEntryFollowsTheSettingsPermissionAndADisabledTapSaysSo) {
    Join(3);  // an elder: no settings permission in the sample ranks
    Open(1804);
    Frame();
    EXPECT_FALSE(Find<GameButton>(1804, "GameButton_Label")->IsButtonEnable);
    // The missing settings permission closes the label entry and leaves the request entry open, so
    // the buttons are gated one by one.
    EXPECT_TRUE(Find<GameButton>(1804, "GameButton_Request")->IsButtonEnable);
    // A button marked as disabled still has to answer a press, with the tip about the missing
    // permission.
    Press(Find<GameButton>(1804, "GameButton_Label"));
    EXPECT_EQ(LastErrorTip(), Lang().GetLanguageText("without_permission_tips_001"));
    UITwoManager::HideWindow(1804);
    AllianceModel::Reset();
    // Rank 2 has the settings permission in the sample, so the same button is open on the next
    // visit.
    Join(2);
    Open(1804);
    Frame();
    EXPECT_TRUE(Find<GameButton>(1804, "GameButton_Label")->IsButtonEnable);
}

TEST_F(AllianceWindows, LabelsAreSentInSelectionOrderUpToTheMaximum) {
    Join(1);
    Open(1806);
    Frame();
    auto* window = Window<Window_AllianceOptionLabelScript>(1806);
    ASSERT_NE(window, nullptr);
    // The fixture alliance has no labels; the sample maximum is three.
    // Each look of a tag has its row's text colour and outline.
    const auto row = AllianceModel::GetConfAllianceLabel(0);
    ASSERT_NE(row, nullptr);
    // A tag holds two texts, one for each look, and the outline of each is compared with its own
    // colour column of the label's row.
    for (const auto& [text, colour] : {std::pair{"Rect_Labels/Item1/Text1", std::string(row->fontSideColor1)},
                                       std::pair{"Rect_Labels/Item1/Text2", std::string(row->fontSideColor2)}}) {
        auto* label = Find<engine::Text>(1806, text);
        ASSERT_NE(label, nullptr) << text;
        auto* outline = label->gameObject().GetComponent<engine::Outline>();
        ASSERT_NE(outline, nullptr) << text;
        EXPECT_EQ(outline->effectColor, CommonUtil::GetColorFromHtml(colour)) << text;
    }
    // Three are taken in the order of the taps; the fourth, 0, comes when the maximum is reached
    // and is ignored.
    for (int index : {4, 1, 5, 0}) window->OnLabelSelected(index);
    EXPECT_EQ(window->SelectedIndexes(), (std::vector<int>{4, 1, 5}));
    // A second tap on 1 removes it and closes the gap, and 2 then joins at the end, so the choice
    // is 4, 5, 2.
    window->OnLabelSelected(1);
    window->OnLabelSelected(2);
    sent.clear();
    window->OnConfirm();
    // The window counts labels by index while the message wants their ids, so the expected ids are
    // looked up in the same order as the choice.
    const auto ids = AllianceModel::GetAllianceLabelIds({4, 5, 2});
    std::string expected = "msg.CSLeagueChangeLabel leagueId: 9001";
    for (int id : ids) expected += " labels: " + std::to_string(id);
    EXPECT_EQ(sent, std::vector<std::string>{expected});
}

// A record holding more labels than the maximum allows now: none are left, and every stored one
// stays chosen until the player takes it off.
TEST_F(AllianceWindows, MoreLabelsThanTheMaximumLeaveNone) {
    Join(1);
    std::vector<std::int32_t> stored;
    for (int i = 0; i < 5; ++i) {
        const auto row = AllianceModel::GetConfAllianceLabel(i);
        ASSERT_NE(row, nullptr);
        // A record stores the label's sn and not its index; the window has to translate these back
        // to 0 to 4 when it opens.
        stored.push_back(row->sn);
    }
    // Written directly into the model, as tapping in the window stops at three.
    AllianceModel::Instance().MyAllianceInfo().LabelList = stored;
    Open(1806);
    Frame();
    auto* window = Window<Window_AllianceOptionLabelScript>(1806);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->SelectedIndexes(), (std::vector<int>{0, 1, 2, 3, 4}));
    // With five chosen and three allowed the difference is -2, and the count left has to show 0
    // instead.
    EXPECT_EQ(Find<engine::Text>(1806, "Text_Count")->text(), LanguageManager::Instance().GetLanguageText("alliance_creat_panel_desc_002", 0));
    // Taking one off leaves four, still more than three, so the count stays at 0.
    window->OnLabelSelected(4);
    EXPECT_EQ(Find<engine::Text>(1806, "Text_Count")->text(), LanguageManager::Instance().GetLanguageText("alliance_creat_panel_desc_002", 0));
}

// A chosen tag hides the plate it first drew; a tap on it still takes it off, as on any other tag.
TEST_F(AllianceWindows, ATapOnAChosenTagTakesItOff) {
    Join(1);
    Open(1806);
    // Half a second of frames lets the window finish opening before a screen position is worked
    // out for the tap.
    for (int i = 0; i < 10; ++i) Frame(0.05);
    auto* window = Window<Window_AllianceOptionLabelScript>(1806);
    ASSERT_NE(window, nullptr);
    auto* tag = Find<GameButton>(1806, "Rect_Labels/Item1");
    ASSERT_NE(tag, nullptr);
    // The tap is made at a point on the screen and has to find its target there, unlike a direct
    // call to OnLabelSelected. That matters for the second tap, when the plate that caught the
    // first one is hidden.
    event_tap::Tap(event_tap::CentreOf(*tag), [this] { Frame(0.5); });
    ASSERT_EQ(window->SelectedIndexes(), std::vector<int>{0}) << "a tap chooses the tag";
    event_tap::Tap(event_tap::CentreOf(*tag), [this] { Frame(0.5); });
    EXPECT_EQ(window->SelectedIndexes(), std::vector<int>{}) << "a second tap takes it off";
}

TEST_F(AllianceWindows, TheConfirmDialogsCancelWithAnActionStaysOpenAndConfirmCloses) {
    // Counters for the two actions, so that each button is seen to run its own action exactly
    // once.
    int confirmed = 0, cancelled = 0;
    AllianceNotificationModel::Instance().ShowAllianceTwiceNotarizeOneTwoButton("T", "Body", "OK", "Cancel", [&] { ++confirmed; },
                                                                                [&] { ++cancelled; });
    CompleteLoads();
    Frame();
    // With two actions given the dialog shows the confirm and cancel pair and hides the single OK
    // button.
    EXPECT_TRUE(Shown(1810, "Buttons/GameButton_Notarize"));
    EXPECT_FALSE(Shown(1810, "Buttons/GameButton_OK"));
    Click(1810, "Buttons/GameButton_Cancel");
    EXPECT_EQ(cancelled, 1);
    // Cancel runs the action it was given and leaves the dialog open, which allows confirm to be
    // pressed next in the same dialog.
    EXPECT_TRUE(UITwoManager::IsOpen(1810));
    Click(1810, "Buttons/GameButton_Notarize");
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(UITwoManager::IsOpen(1810));
}

namespace {
// Gives the application model a switch list with this single entry, the version that the war tab
// compares with the client's own.
void WarNoticeVersion(const std::string& version) {
    google::protobuf::RepeatedPtrField<msg::DGameSwitch> switches;
    msg::DGameSwitch& s = *switches.Add();
    s.set_switchkey("league_war_notice_version");
    s.set_switchvalue(version);
    ApplicationModel::Instance().SetSwitch(switches);
}
}  // namespace

TEST_F(AllianceWindows, TheWarTabOpensOnlyPastTheVersionAndTheEntryTestAndTheBoardShowsAlliances) {
    OpenAlliance(1);
    auto* window = Window<Window_AllianceScript>(1802);
    ASSERT_NE(window, nullptr);
    // True only when the tip and all its parents are active, so a tip under a hidden parent does
    // not count as shown.
    const auto tipShown = [] {
        engine::SceneObject* tip = TipManager::GetElement(TipElement::CommonTips);
        return tip && tip->activeInHierarchy();
    };
    // A client older than the server's war version gets the tip, and the tab stays.
    const std::string version = GlobalConstants::ClientVersion;
    // The client version is a global shared with other tests; it is lowered for this step and put
    // back right after it.
    GlobalConstants::ClientVersion = "1.0.9";
    WarNoticeVersion("999.0.0");
    Click(1802, "Rect_Menu/Toggle_War/GameButton_Tab");
    EXPECT_TRUE(tipShown());
    // The version is tested before the entry conditions, so a client that is too old gets the tip
    // alone and no dialog.
    EXPECT_FALSE(UITwoManager::IsOpen(1810));
    EXPECT_EQ(window->CurrentMenu(), Window_AllianceScript::Members);
    WarNoticeVersion("");
    GlobalConstants::ClientVersion = version;
    // An alliance out of the war with no enemy known: the entry test's dialog, and the tab stays.
    Click(1802, "Rect_Menu/Toggle_War/GameButton_Tab");
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->InfoID, Lang().GetLanguageText("alliance_war_out_desc"));
    EXPECT_EQ(window->CurrentMenu(), Window_AllianceScript::Members);
    // Closed by hand so that the later check for no dialog speaks of the next click and not of
    // this one.
    UITwoManager::HideWindow(1810);
    // In the war and past its level and score: the tab opens.
    msg::SCLeagueUpdate update;
    update.mutable_updateinfo()->set_hasleague(true);
    msg::DLeagueInfo info = alliance_fixture::Info();
    info.set_waropen(true);
    // The war score here and the level below are set far above what entry should ask for, so the
    // test does not hang on the exact limits in the tables.
    info.set_warscore(1'000'000'000);
    *update.mutable_updateinfo()->mutable_leagueinfo() = info;
    Deliver(update);
    // The entry test reads the level at the moment of the click, so setting it just before is
    // enough.
    PlayerModel::Instance().Level = 999;
    Click(1802, "Rect_Menu/Toggle_War/GameButton_Tab");
    EXPECT_EQ(window->CurrentMenu(), Window_AllianceScript::War);
    EXPECT_FALSE(UITwoManager::IsOpen(1810));
    // The other tabs' buttons switch at once; the board opens on the alliance ranking.
    Click(1802, "Rect_Menu/Toggle_Alliances/GameButton_Tab");
    EXPECT_EQ(window->CurrentMenu(), Window_AllianceScript::Alliances);
    // The base fixture's Window, named with its class because the template of this fixture hides
    // it.
    AllianceTest::Window(2201, 1);
    Click(1802, "Rect_AllianceList/GameButton_Rank");
    CompleteLoads();
    ASSERT_TRUE(UITwoManager::IsOpen(2201));
    // The pointer form of the cast gives null when the window was opened with another kind of
    // parameter, so the assertion below also checks the type.
    const auto* board = std::any_cast<param::Window_RankScript>(&UITwoManager::GetWindow(2201)->Data());
    ASSERT_NE(board, nullptr);
    // The board serves several rankings; 3 is the one for alliances.
    EXPECT_EQ(board->rankType, 3);
}

TEST_F(AllianceWindows, ThePermissionTableTicksEachRanksGrantsAndDrawsThem) {
    Open(1807);
    Frame();
    auto* window = Window<Window_AllianceJurisdictionExplainScript>(1807);
    ASSERT_NE(window, nullptr);
    // The war's activity row is listed only while the war is switched on.
    ASSERT_EQ(window->Rows().size(), ConfAllianceJurisdiction::array.size() - (AllianceModel::IsWarClose() ? 1 : 0));
    // The table's fourth row is the permission to remove members, which the name check confirms
    // before its ticks are read.
    engine::SceneObject* kick = window->Rows()[3];
    EXPECT_EQ(kick->transform().Find("Text_Name")->gameObject().GetComponent<engine::Text>()->text(),
              Lang().GetLanguageText("alliance_permission_kick"));
    // Sample masks: leaders, co-leaders may remove members; elders and members may not.
    const auto tick = [kick](int rank) { return kick->transform().Find("Rank" + std::to_string(rank) + "/Image_Yes")->gameObject().activeSelf(); };
    EXPECT_TRUE(tick(1));
    EXPECT_TRUE(tick(2));
    EXPECT_FALSE(tick(3));
    EXPECT_FALSE(tick(4));
    engine::SceneObject* yes = kick->transform().Find("Rank1/Image_Yes") ? &kick->transform().Find("Rank1/Image_Yes")->gameObject() : nullptr;
    ASSERT_NE(yes, nullptr);
    const engine::Color32 shown = PixelAt(yes);
    // Only the tick itself is switched off between the two readings, so the difference comes from
    // its picture and not from the row behind it. It is switched on again for the rest of the
    // test.
    yes->SetActive(false);
    const engine::Color32 behind = PixelAt(yes);
    yes->SetActive(true);
    EXPECT_GT(Distance(shown, behind), 24);
    // A second opening builds the table afresh.
    UITwoManager::HideWindow(1807);
    Open(1807);
    Frame();
    // A second opening that added rows without clearing the old ones would leave twice as many
    // children as the window lists.
    EXPECT_EQ(Find<engine::RectTransform>(1807, "Rect_List/Content")->transform().childCount(), static_cast<int>(window->Rows().size()));
}

TEST_F(AllianceWindows, TheCreatePageDrawsTheBannerPreviewOfTheChosenPieces) {
    Open(1801);
    Frame();
    auto* window = Window<Window_AllianceCreatedScript>(1801);
    ASSERT_NE(window, nullptr);
    window->SetMenuState(Window_AllianceCreatedScript::Create);
    // One more frame after the page switch, so the preview is laid out before its pixels are read.
    Frame();
    EXPECT_TRUE(Shown(1801, "Rect_Create"));
    EXPECT_FALSE(Shown(1801, "Rect_Join"));
    engine::SceneObject* preview = window->ViewRoot()->transform().Find("Rect_Create/Rect_Banner/Image_IconBg") ?
        &window->ViewRoot()->transform().Find("Rect_Create/Rect_Banner/Image_IconBg")->gameObject() : nullptr;
    ASSERT_NE(preview, nullptr);
    // Read with the preview on and then off; equal colours would mean that it is in the tree but
    // draws nothing.
    const engine::Color32 shown = PixelAt(preview);
    preview->SetActive(false);
    const engine::Color32 behind = PixelAt(preview);
    preview->SetActive(true);
    EXPECT_GT(Distance(shown, behind), 24);
}

// Every picker cell shows its piece's picture, a symbol that draws as none included, and a piece
// without a picture leaves its cell empty rather than a blank tile; the preview follows the
// centred pieces, the first symbol standing for none.
TEST_F(AllianceWindows, TheBannerPickersShowEveryPiecesPictureAndThePreviewFollowsThem) {
    // Sprites named "set:name"; 203 is only among the item icons and 204 nowhere.
    DialogServices::GetIconSprite.Install([](IconType set, const std::string& name) -> engine::SpritePtr {
        // The second test is true when both sides agree: 203 asked from the alliance set, or any
        // other name asked from another set. So 203 is found only outside the alliance set, the
        // others only inside it, and 204 in none.
        if (name == "alliance_flag_204" || (name == "alliance_flag_203") == (set == IconType::Alliance)) return nullptr;
        return engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4, std::to_string(static_cast<int>(set)) + ":" + name));
    });
    Open(1801);
    Frame();
    auto* window = Window<Window_AllianceCreatedScript>(1801);
    ASSERT_NE(window, nullptr);
    window->SetMenuState(Window_AllianceCreatedScript::Create);
    // Tells four states apart: no such image, an image that is inactive, an active one without a
    // sprite, and one with a picture, given by its texture name with the number of its set in
    // front.
    const auto picture = [this](const std::string& path) -> std::string {
        auto* image = Find<engine::Image>(1801, path);
        if (!image) return "<none>";
        if (!image->gameObject().activeInHierarchy()) return "hidden";
        return image->sprite() ? image->sprite()->texture->name() : "blank";
    };
    const std::string centre = "Rect_Create/Rect_Symbol/Cells/Cell2/Rect_Icon/Image_Icon";
    const std::string symbol = "Rect_Create/Rect_Banner/Image_IconBg/Image_Icon";
    // The form starts on the fifth piece of each list.
    EXPECT_EQ(picture("Rect_Create/Rect_Pattern/Cells/Cell2/Rect_Icon/Image_Icon"), "29:alliance_flag_105");
    EXPECT_EQ(picture("Rect_Create/Rect_Banner/Image_IconBg"), "29:alliance_flag_105");
    EXPECT_EQ(picture(centre), "29:alliance_flag_205");
    EXPECT_EQ(picture(symbol), "29:alliance_flag_205");
    // Cell2 is the centre and holds 205, so Cell1 holds 204. Having no picture anywhere, its image
    // has to be hidden and not left as a blank tile.
    EXPECT_EQ(picture("Rect_Create/Rect_Symbol/Cells/Cell1/Rect_Icon/Image_Icon"), "hidden");
    // 203 is missing from the alliance set, so its picture comes from the second set asked, number
    // 19.
    EXPECT_EQ(picture("Rect_Create/Rect_Symbol/Cells/Cell0/Rect_Icon/Image_Icon"), "19:alliance_flag_203");
    EXPECT_EQ(picture("Rect_Create/Rect_Symbol/Cells/Cell3/Rect_Icon/Image_Icon"), "29:alliance_flag_214");
    // 214 draws as no symbol in an alliance's banner, but the picker and its preview show it.
    window->SnapSymbol(6);
    EXPECT_EQ(picture(centre), "29:alliance_flag_214");
    EXPECT_EQ(picture(symbol), "29:alliance_flag_214");
    // Position 1 is the first real entry. Its cell still shows the picture of 201, while the
    // preview hides the symbol because this piece stands for none.
    window->SnapSymbol(1);
    EXPECT_EQ(picture(centre), "29:alliance_flag_201");
    EXPECT_EQ(picture(symbol), "hidden");
    DialogServices::GetIconSprite.Install(nullptr);
}

TEST_F(AllianceWindows, AnotherAllianceOffersTheWayInByItsTypeAndTheTrophiesItAsks) {
    // Opens the window on alliance 9002 afresh and answers its request with the given entry rules
    // and member count. One member record is sent whatever the count, so a full or empty alliance
    // is judged by the amount in its information.
    const auto view = [this](bool needRequest, int required, int members, int type) {
        UITwoManager::HideWindow(1803);
        Open(1803, std::any(alliance_param::AllianceInfo{9002, type, 77}));
        Frame();
        msg::SCGetLeagueInfo reply;
        auto info = Info(9002, "Open Meadow");
        info.set_needrequest(needRequest);
        info.set_requiredtrophies(required);
        info.set_memberamount(members);
        *reply.mutable_leagueinfo() = info;
        *reply.add_members() = Member(90021, 1, 900, 1, "Chief");
        Deliver(reply);
        DeliverNotifications();
    };
    PlayerModel::Instance().MedalNum = 100;
    // The player has exactly the 100 trophies asked for, which is enough.
    view(false, 100, 3, alliance_param::AllianceInfo::None);
    // The window is opened with an id and asks the server for the rest, so this request has to go
    // out before the reply is delivered.
    EXPECT_EQ(sent.back(), "msg.CSGetLeagueInfo leagueId: 9002");
    EXPECT_TRUE(Shown(1803, "Rect_Buttons/GameButton_Join"));
    EXPECT_FALSE(Shown(1803, "Rect_Buttons/GameButton_Request"));
    EXPECT_TRUE(Find<GameButton>(1803, "Rect_Buttons/GameButton_Join")->IsButtonEnable);

    // The grey look is recognised by its shader's name, so a shader of that name has to exist; one
    // registered earlier is left alone.
    if (!engine::Shader::Find(engine::ShaderLook::GrayShader)) engine::Shader::Register(engine::ShaderLook::GrayShader, {});
    // An image without a material or shader counts as not grey, which is how a normal button
    // looks.
    const auto grey = [this](const char* button) {
        const auto material = Find<engine::Image>(1803, std::string("Rect_Buttons/") + button)->material();
        return material && material->shader() && material->shader()->name() == engine::ShaderLook::GrayShader;
    };
    EXPECT_FALSE(grey("GameButton_Join"));
    // Full with enough trophies: live but grey, so the server may still say no.
    view(false, 100, 30, alliance_param::AllianceInfo::None);
    EXPECT_TRUE(Find<GameButton>(1803, "Rect_Buttons/GameButton_Join")->IsButtonEnable);
    EXPECT_TRUE(grey("GameButton_Join"));

    // One trophy short of the 101 asked: the request button is grey and, unlike the join button of
    // a full alliance, cannot be used.
    view(true, 101, 3, alliance_param::AllianceInfo::None);
    EXPECT_TRUE(grey("GameButton_Request"));
    EXPECT_FALSE(Shown(1803, "Rect_Buttons/GameButton_Join"));
    EXPECT_TRUE(Shown(1803, "Rect_Buttons/GameButton_Request"));
    EXPECT_FALSE(Find<GameButton>(1803, "Rect_Buttons/GameButton_Request")->IsButtonEnable);

    Keys({{"alliance_war_total_war_energy_txt", "War energy {0}"}});
    // Opened from the war, the window offers no way in although this alliance is open to anyone;
    // it shows the energy of 77 passed in with the parameter.
    view(false, 0, 3, alliance_param::AllianceInfo::War);
    EXPECT_FALSE(Shown(1803, "Rect_Buttons/GameButton_Join"));
    EXPECT_FALSE(Shown(1803, "Rect_Buttons/GameButton_Request"));
    EXPECT_EQ(TextAt(1803, "Rect_WarPoints/Text_WarPoints"), "War energy 77");

    // A member amount of 0 means that there is no alliance to show, so the text takes the place of
    // the member list even though the reply holds a record.
    view(false, 0, 0, alliance_param::AllianceInfo::None);
    EXPECT_TRUE(Shown(1803, "Text_NoData"));
    EXPECT_FALSE(Shown(1803, "Rect_Members"));
}

TEST_F(AllianceWindows, AJoinRequestWithoutAMessageSendsTheDefaultOneWithinTheDescriptionLimit) {
    Keys({{"alliance_request_join_desc_001", "Let me in"}});
    AllianceInfo target;
    target.Id = 9003;
    target.Name = "<i>Closed</i> Keep";
    // The parameter takes a copy of the target, so the window does not depend on the local one.
    Open(1808, std::any(target));
    Frame();
    // The name is a label without markup, so it shows exactly as the players typed it.
    EXPECT_EQ(TextAt(1808, "Rect_Name/Text_Name"), "<i>Closed</i> Keep");
    EXPECT_FALSE(Find<engine::Text>(1808, "Rect_Name/Text_Name")->supportRichText);
    // The input field gets its limit from the model when the window opens, the same limit as the
    // alliance's description.
    EXPECT_EQ(Find<ValidateInput>(1808, "Rect_Desc/InputField_Desc")->m_LimitLength, AllianceModel::Instance().AllianceDescMaxLength);
    sent.clear();
    // Nothing has been typed, so the message sent has to be the default text from the language
    // table.
    Click(1808, "GameButton_Send");
    EXPECT_EQ(sent, std::vector<std::string>{"msg.CSLeagueRequest leagueId: 9003 content: \"Let me in\""});
}

// The HUD hears the token refresh and the chat window the alliance's message list without values,
// and a name takes one kind of listener: the alliance windows, opened beside them, hear the same
// names the same way, open and close as any other, and redraw on a refresh.
TEST_F(AllianceWindows, TheWindowsOpenBesideTheHudAndTheChatListeningAsTheyDo) {
    int heard = 0;
    // One listener object is used for both names and kept for the whole test, since the same one
    // is needed again to remove it.
    const MsgCallbackForVoid hud(this, 90, [&heard] { ++heard; });
    auto& bus = NotificationManager::Instance();
    // The listener is added before any alliance window opens, so the windows have to fit in with a
    // kind of listener that is already there.
    bus.Add("ApplicationCMD_REFRESH_TOKEN", hud);
    bus.Add("ApplicationCMD_CHAT_ROOM_ALLIANCE_GAIN_MESSAGE_LIST", hud);
    Open(1801);
    Frame();
    EXPECT_TRUE(UITwoManager::IsOpen(1801));
    UITwoManager::HideWindow(1801);
    Frame();
    EXPECT_FALSE(UITwoManager::IsOpen(1801));
    OpenAlliance(1);
    EXPECT_TRUE(UITwoManager::IsOpen(1802));
    bus.NotifyImmediate("ApplicationCMD_REFRESH_TOKEN");
    // One refresh is heard once, after one alliance window has come and gone and with another
    // open, so neither disturbs the listener added first.
    EXPECT_EQ(heard, 1);
    UITwoManager::HideWindow(1802);
    Frame();
    EXPECT_FALSE(UITwoManager::IsOpen(1802));
    // The listener refers to a local counter, so it has to leave the shared bus before the test
    // returns.
    bus.Remove("ApplicationCMD_REFRESH_TOKEN", hud);
    bus.Remove("ApplicationCMD_CHAT_ROOM_ALLIANCE_GAIN_MESSAGE_LIST", hud);
}

TEST_F(AllianceWindows, TheNoticeShowsItsArrowsOnlyWhenTallerThanItsViewAndTheyScrollToEitherEnd) {
    // Registered here and not in the constructor because this is the one test that opens the
    // notice window.
    Register<Window_AllianceNoticeScript>(1816, "Window_AllianceNotice", false);
    // The notice's height is its laid-out text's.
    const bool fonts = !engine::FontLibrary::IsOpen() && engine::FontLibrary::Open();
    // Closes the window, delivers an alliance with the given notice and opens it again, so the
    // height and the arrows are worked out anew for each text.
    const auto openWith = [this](const std::string& notice) {
        UITwoManager::HideWindow(1816);
        msg::SCLeagueInit init;
        init.set_hasleague(true);
        auto info = Info();
        info.set_leaguenotice(notice);
        *init.mutable_leagueinfo() = info;
        *init.add_members() = Member(kPlayer, 1, 100, 1, "Me");
        Deliver(init);
        Open(1816);
        Frame();
    };
    openWith("Raid tonight");
    EXPECT_FALSE(Shown(1816, "Rect_Display/GameButton_Up"));
    EXPECT_FALSE(Shown(1816, "Rect_Display/GameButton_Down"));
    // Edit stands in the window below the notice's box, not across it.
    const auto rectOf = [](const char* path) { return Find<engine::RectTransform>(1816, path)->worldRect(); };
    const engine::Rect window = UITwoManager::GetWindow(1816)->ViewRoot()->GetComponent<engine::RectTransform>()->worldRect();
    const engine::Rect edit = rectOf("Rect_Display/GameButton_Edit"), box = rectOf("Rect_Display/Scroll View");
    EXPECT_FALSE(edit.Overlaps(box)) << "Edit y " << edit.y << ".." << edit.yMax() << ", box from " << box.y;
    EXPECT_TRUE(edit.y >= window.y && edit.yMax() <= window.yMax());

    std::string tall;
    // Sixty lines are enough to pass the view's height of 750, which the assertion on the
    // content's height makes sure of.
    for (int i = 0; i < 60; ++i) tall += "Line " + std::to_string(i) + "\n";
    openWith(tall);
    ASSERT_TRUE(Shown(1816, "Rect_Display/GameButton_Up"));
    EXPECT_TRUE(Shown(1816, "Rect_Display/GameButton_Down"));
    auto* content = Find<engine::RectTransform>(1816, "Rect_Display/Scroll View/Viewport/Content");
    const float height = content->rect().height;
    ASSERT_GT(height, 750.F);
    Click(1816, "Rect_Display/GameButton_Down");
    // At the lower end the content has moved up by what does not fit: a text 1800 high in a view
    // of 750 would stand at 1050.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, height - 750.F);
    EXPECT_TRUE(Shown(1816, "Rect_Display/GameButton_Up")) << "both stay whatever the position";
    Click(1816, "Rect_Display/GameButton_Up");
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.F);
    if (fonts) engine::FontLibrary::Close();
}

TEST_F(AllianceWindows, TheMemberAndAllianceListsGiveUpTheNotchOnceForTheWindow) {
    // The notch is set before the first opening, as the lists take their share of it when the
    // window is built.
    LayerManager::Instance().UIAspectRatioInfo()->SetNotchHeight(80.F);
    const auto height = [](const char* path) { return Find<engine::RectTransform>(1802, path)->sizeDelta().y; };
    constexpr const char* kMembers = "Rect_Members/Scroll View";
    constexpr const char* kAlliances = "Rect_AllianceList/AllianceSearch/Rect_Search/Scroll View";
    OpenAlliance(1);
    CompleteLoads();
    // The template's areas are 760 and 1310 high.
    EXPECT_FLOAT_EQ(height(kMembers), 760.F - 80.F);
    // Both lists are shortened although just one of them is on the page in view: 760 becomes 680
    // and 1310 becomes 1230.
    EXPECT_FLOAT_EQ(height(kAlliances), 1310.F - 80.F);
    UITwoManager::HideWindow(1802);
    CompleteLoads();
    Open(1802, std::any(param::Window_AllianceScript{1}));
    CompleteLoads();
    // Taking the notch off again on each opening would leave 600 here.
    EXPECT_FLOAT_EQ(height(kMembers), 760.F - 80.F) << "a second opening keeps the sizes";
    EXPECT_FLOAT_EQ(height(kAlliances), 1310.F - 80.F);
    // The layer manager is shared by all windows, so the notch is set back to none for the tests
    // that follow.
    LayerManager::Instance().UIAspectRatioInfo()->SetNotchHeight(0.F);
}
