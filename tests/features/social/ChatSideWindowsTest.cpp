// The chat's side windows and pop-ups on their packaged templates: the room list's selection and
// move, the block list's unblock, the report's reason and its two requests, the message menu's
// block and placement, and the emoji pager's pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/raids/RaidWindowParams.h"
#include "config/NamedRows.h"
#include "config/SampleTableFixture.h"
#include "features/social/ChatRecords.h"
#include "config/tables/ConfChatRoom.h"
#include "config/tables/ConfEmoji.h"
#include "engine/RectTransform.h"
#include "features/social/chat/ChatMenus.h"
#include "features/social/chat/ChatSideWindows.h"
#include "features/social/chat/NewChatModel.h"
#include "net/Net.h"
#include "protocol/schema/account.pb.h"
#include "protocol/schema/chat_server.pb.h"
#include "state/PlayerModel.h"
#include "ui/FanYeView.h"
#include "ui/DialogFixture.h"
#include "ui/TipManager.h"
#include "ui/Window_TwiceNotarizeScript.h"

namespace {

using chat_records::Room;

// The sender is uid 77, not the player's own 42 that the fixture sets, so the message can be
// reported and its sender blocked. The tests expect this uid and text back in the requests, and
// the tags in the name let the report test check how markup is shown.
msg::DPellioMessageInfo FromOther() {
    msg::DPellioMessageInfo m;
    m.set_roomid("101#1_1");
    m.set_order(1);
    m.set_content("rude words");
    m.set_contenttype(0);
    m.mutable_uidinfo()->set_uid(77);
    m.mutable_uidinfo()->set_name("<b>Rude</b>");
    return m;
}

}  // namespace

// Opens the real windows and stands in for both servers: what the windows send is recorded by two
// delegates, and the tests play the answers by calling the model's SC methods. Tables, model,
// player and tips outlive a test, so the constructor sets them up and the destructor puts tables
// and chat state back.
class ChatSideTest : public DialogTest {
protected:
    ChatSideTest() {
        // The tag pointer is null and is never read; its type alone tells the lambda which window
        // class to register.
        const auto reg = [](auto* tag, int id, const char* path, bool modal) {
            using W = std::remove_pointer_t<decltype(tag)>;
            UITwoManager::RegistWindow<W>(id, path, path, modal, modal, AlignType::Center, false, 2);
        };
        reg(static_cast<Window_ChatRoomListScript*>(nullptr), 2005, "Window_Chat/Window_ChatRoomList", true);
        reg(static_cast<Window_ChatBlockListScript*>(nullptr), 2002, "Window_Chat/Window_ChatBlockPlayer", false);
        reg(static_cast<Window_ChatReportScript*>(nullptr), 2004, "Window_Chat/Window_ChatReport", true);
        Window(1114, 3);
        Window(1902, 2);
        TipManager::ResetRun();
        ChatMenus::Install();
        // Both delegates are members with initializers, so they already exist when the
        // constructor's body runs.
        Functions::NewChatNet::SendWait.Add(onChat);
        Functions::Net::SendWait.Add(onGame);
        table_fixture::Load<ConfChatRoom>({{"1", "world", "1"}, {"2", "newbie", "1"}, {"3", "veteran", "20"}});
        PlayerModel::Instance().ID = 42;
        PlayerModel::Instance().Level = 10;
        NewChatModel::Instance().ClearAllData();
        // The room the player is in. A test about another current room overwrites it before
        // opening the window.
        NewChatModel::Instance().roomInfo = Room(101, 1, "101#1_1");
    }
    // The delegates capture this fixture, so they must leave the senders before its members are
    // destroyed; a later send would otherwise call into a dead object.
    ~ChatSideTest() override {
        Functions::NewChatNet::SendWait.Remove(onChat);
        Functions::Net::SendWait.Remove(onGame);
        TipManager::ResetRun();
        NewChatModel::Instance().ClearAllData();
        NewChatModel::Instance().roomInfo.reset();
        table_fixture::LoadSample<ConfChatRoom>();
        table_fixture::LoadSample<ConfEmoji>();
    }
    // The confirm dialog's record, as the last opening gave it.
    Window_TwiceNotarizeScript::Param Confirm() {
        // The dialog may still be loading after the press that asked for it, so loads and a frame
        // are run before its record is read.
        CompleteLoads();
        Frame();
        // The pointer form of any_cast gives null on a record of another type instead of throwing.
        // The caller then gets an empty Param, and a check on its NotarizeAc fails as an ordinary
        // assertion.
        const auto* p = std::any_cast<Window_TwiceNotarizeScript::Param>(&Get(1114)->Data());
        return p ? *p : Window_TwiceNotarizeScript::Param{};
    }
    // Notifications wait in a queue until Update runs. Without this call after a model answer, the
    // open window has not yet heard of it.
    void Deliver() { NotificationManager::Instance().Update(); }

    std::vector<std::string> chat;
    // Pairs of modify type and uid. As the tests below show, type 0 adds to the block list and 1
    // takes off it.
    std::vector<std::pair<int, std::uint64_t>> blocks;
    std::vector<msg::CSReportChat> reports;
    // Notes the type name of whatever goes out on the chat connection, so a test can also prove
    // that nothing was sent; block changes are kept with their values as well.
    engine::Delegate<void(Utils::msg_base&, bool)> onChat{this, 1, [this](Utils::msg_base& m, bool) {
        chat.push_back(m.GetTypeName());
        if (auto* b = dynamic_cast<msg::CSPellioModifyBlackList*>(&m)) blocks.emplace_back(b->modifytype(), b->uid());
    }};
    // Reports go out on the game connection, not the chat one. The message is copied because the
    // reference belongs to the sender.
    engine::Delegate<void(Utils::msg_base&, bool)> onGame{this, 2, [this](Utils::msg_base& m, bool) {
        if (auto* r = dynamic_cast<msg::CSReportChat*>(&m)) reports.push_back(*r);
    }};
};

TEST_F(ChatSideTest, TheRoomListSelectsByWholeKeysAndMovesOnlyToAnotherRoom) {
    Open(2005);
    Frame();
    // Opening asks for the list, and this is the single request so far; the later size check of 1
    // relies on that.
    ASSERT_EQ(chat, (std::vector<std::string>{"msg.CSPellioGainRoomListMessage"}));
    msg::SCPellioGainRoomListMessage list;
    // Three rooms share type 101 and one has 201, which gives two type rows and, for the current
    // type 101, three room rows. The look-alike "101#11_1" comes first, so matching by ending, or
    // falling back to the first row, would pick the wrong room.
    for (auto r : {Room(101, 1, "101#11_1"), Room(101, 1, "101#1_1"), Room(101, 2, "101#2_2"), Room(201, 1, "201#1_1")})
        *list.add_roominfos() = r;
    NewChatModel::Instance().SCGainRoomListMessage(&list);
    Deliver();
    auto* w = dynamic_cast<Window_ChatRoomListScript*>(UITwoManager::GetWindow(2005));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->TypeRows().size(), 2u);
    ASSERT_EQ(w->SubRows().size(), 3u);
    // "11_1" ends like "1_1" but is another room: the current one stays selected.
    EXPECT_EQ(w->currentSelectRoomId(), "101#1_1");
    EXPECT_EQ(TextAt(2005, "ScrollView_RoomType/Viewport/Content/ItemPrefab1(Clone)/Text_Name").empty(), false);
    w->OnSelectChatRoom();  // the room the player is in: nothing is sent
    EXPECT_EQ(chat.size(), 1u);
    Open(2005);
    NewChatModel::Instance().SCGainRoomListMessage(&list);
    Deliver();
    // Row 2 is "101#2_2". Its key is the part after the '#', which the model keeps as the selected
    // sub type once the change is requested.
    w->SelectSubRoom(2);
    w->OnSelectChatRoom();
    EXPECT_EQ(chat.back(), "msg.CSPellioChangeChatRoom");
    EXPECT_EQ(NewChatModel::Instance().currentSelectRoomSubType, "2_2");
}

// However long the lists, the player's language and room are scrolled into sight.
TEST_F(ChatSideTest, TheRoomListScrollsTheCurrentLanguageAndRoomIntoSight) {
    // Type 115 is the fifteenth of 101 to 120 and room 1_15 the fifteenth of its type, so both
    // belong at row index 14, well down their lists.
    NewChatModel::Instance().roomInfo = Room(115, 1, "115#1_15");
    Open(2005);
    Frame();
    msg::SCPellioGainRoomListMessage list;
    for (int type = 101; type <= 120; ++type) *list.add_roominfos() = Room(type, 1, std::to_string(type) + "#1_1");
    // Type 115 already has its room 1_1 from the loop above; these nineteen bring it to twenty.
    for (int n = 2; n <= 20; ++n) *list.add_roominfos() = Room(115, 1, "115#1_" + std::to_string(n));
    NewChatModel::Instance().SCGainRoomListMessage(&list);
    Deliver();
    Frame();
    auto* w = dynamic_cast<Window_ChatRoomListScript*>(UITwoManager::GetWindow(2005));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->TypeRows().size(), 20u);
    ASSERT_EQ(w->SubRows().size(), 20u);
    // True when the row lies wholly within the viewport from bottom to top. The comparison is in
    // world units, with a small tolerance for float rounding.
    const auto inSight = [](engine::SceneObject* row, const char* view) {
        const engine::Rect r = dynamic_cast<engine::RectTransform*>(&row->transform())->worldRect();
        const engine::Rect v = dynamic_cast<engine::RectTransform*>(
                                   UITwoManager::GetWindow(2005)->ViewRoot()->transform().Find(std::string(view) + "/Viewport"))
                                   ->worldRect();
        return r.y >= v.y - 0.001f && r.yMax() <= v.yMax() + 0.001f;
    };
    // If the first row were visible too, the list might simply fit its view, and the next check
    // would prove no scrolling. The template's names run crosswise: type rows lie under
    // ScrollView_Room and room rows under ScrollView_RoomType.
    EXPECT_FALSE(inSight(w->TypeRows()[0], "ScrollView_Room")) << "scrolled past the first rows";
    EXPECT_TRUE(inSight(w->TypeRows()[14], "ScrollView_Room"));
    EXPECT_TRUE(inSight(w->SubRows()[14], "ScrollView_RoomType"));
}

// A room type 0 makes no row: the row pressed is still the one marked.
TEST_F(ChatSideTest, ThePressedRoomTypeRowIsMarkedPastATypeWithoutARow) {
    Open(2005);
    Frame();
    msg::SCPellioGainRoomListMessage list;
    // Type 0 stands first, so list entries and rows differ by one: type 101 is entry 1 but row 0.
    // Marking by list index would light the neighbour of the pressed row.
    for (auto r : {Room(0, 1, "0#1_1"), Room(101, 1, "101#1_1"), Room(201, 1, "201#1_1")}) *list.add_roominfos() = r;
    NewChatModel::Instance().SCGainRoomListMessage(&list);
    Deliver();
    auto* w = dynamic_cast<Window_ChatRoomListScript*>(UITwoManager::GetWindow(2005));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->TypeRows().size(), 2u);
    // The second row goes first because the player's room is of type 101, the first row; the
    // second press then has to move the mark back.
    for (std::size_t pressed : {1u, 0u}) {
        Press(w->TypeRows()[pressed]->GetComponent<GameButton>());
        EXPECT_EQ(NewChatModel::Instance().currentSelectRoomType, pressed == 0 ? 101 : 201);
        for (std::size_t i = 0; i < 2; ++i)
            EXPECT_EQ(w->TypeRows()[i]->transform().Find("Image_Select")->gameObject().activeSelf(), i == pressed)
                << "pressed " << pressed << ", row " << i;
    }
}

TEST_F(ChatSideTest, TheBlockListUnblocksAfterItsConfirmOnly) {
    Open(2002);
    Frame();
    EXPECT_EQ(chat.back(), "msg.CSPellioGainBlackList");
    msg::SCPellioBlackList empty;
    // An answer without entries must bring up the "no block" text, which the next answer, with one
    // entry, has to hide again.
    NewChatModel::Instance().SCBlackList(&empty);
    Deliver();
    EXPECT_TRUE(Shown(2002, "content/ScrollView_Block/text_NoBlock"));
    msg::SCPellioBlackList list;
    list.add_blacklist()->set_uid(77);
    list.mutable_blacklist(0)->set_name("Rude");
    NewChatModel::Instance().SCBlackList(&list);
    Deliver();
    auto* w = dynamic_cast<Window_ChatBlockListScript*>(UITwoManager::GetWindow(2002));
    ASSERT_EQ(w->Rows().size(), 1u);
    EXPECT_FALSE(Shown(2002, "content/ScrollView_Block/text_NoBlock"));
    Press(w->Rows()[0]->transform().Find("GameButton_Unblock")->gameObject().GetComponent<GameButton>());
    EXPECT_TRUE(blocks.empty());  // asked first
    const auto confirm = Confirm();
    // The dialog has no cancel action, so declining runs nothing; the unblock request leaves from
    // NotarizeAc alone.
    EXPECT_FALSE(confirm.CancelAc);
    ASSERT_TRUE(confirm.NotarizeAc);
    confirm.NotarizeAc();
    EXPECT_EQ(blocks, (std::vector<std::pair<int, std::uint64_t>>{{1, 77}}));
}

TEST_F(ChatSideTest, AReportSendsBothRequestsAndOnlyAnAnsweredOneSaysSo) {
    Open(2004, std::any(FromOther()));
    Frame();
    EXPECT_FALSE(Find<GameButton>(2004, "content/gameButton_Report")->IsButtonEnable);
    EXPECT_TRUE(Shown(2004, "content/warning"));
    // Stripping would shorten a text that still held live tags, so equality means the name's
    // markup is shown as typed.
    EXPECT_EQ(engine::Text::StripRichText(TextAt(2004, "content/name")), TextAt(2004, "content/name"));
    Find<engine::Toggle>(2004, "content/GameObject/SeriousViolation")->set_isOn(true);
    Find<engine::Toggle>(2004, "content/GameObject/Harassment")->set_isOn(true);
    auto* w = dynamic_cast<Window_ChatReportScript*>(UITwoManager::GetWindow(2004));
    // With no reason ticked the index reads 1, as after the reopening below, so it cannot tell
    // whether a reason was chosen; the button's state does.
    EXPECT_EQ(w->GetReportIndex(), 2);
    EXPECT_FALSE(Shown(2004, "content/warning"));
    // One press sends two requests on two connections: the report itself and a block of the same
    // sender.
    w->OnReport();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].targetid(), 77);
    EXPECT_EQ(reports[0].reporttype(), 2);
    EXPECT_EQ(reports[0].chatcontent(), "rude words");
    EXPECT_EQ(blocks, (std::vector<std::pair<int, std::uint64_t>>{{0, 77}}));
    // Reopened: every reason off again.
    Open(2004, std::any(FromOther()));
    EXPECT_EQ(w->GetReportIndex(), 1);
    EXPECT_FALSE(Find<GameButton>(2004, "content/gameButton_Report")->IsButtonEnable);

    Window_ChatReportScript::OnReportResult(std::int32_t{0});
    EXPECT_TRUE(TipManager::IsShowing(TipElement::DriftMessage));
    // The first tip must be gone, or the check after the second answer would still see it.
    TipManager::HideAllTips();
    Window_ChatReportScript::OnReportResult(std::int32_t{0});  // no report waits for it
    EXPECT_FALSE(TipManager::IsShowing(TipElement::DriftMessage));
}

TEST_F(ChatSideTest, TheMessageMenuBlocksAfterItsConfirmAndStaysAboveTheBottom) {
    const msg::DPellioMessageInfo message = FromOther();
    TipManager::Instance().ShowChatTip({0, -100}, message);
    engine::SceneObject* menu = TipManager::GetElement(TipElement::ChatTips);
    ASSERT_NE(menu, nullptr);
    auto* r = dynamic_cast<engine::RectTransform*>(&menu->transform());
    // The lower bound for the menu's centre on a screen 1920 high: a menu 400 high may go down to
    // (400 - 1920) / 2 = -760, which puts its bottom edge at -960, the screen's own.
    EXPECT_GE(r->anchoredPosition().y, (r->rect().height - 1920.0f) * 0.5f - 0.01f);
    ASSERT_TRUE(ChatMenus::MenuMessage());
    Press(menu->transform().Find("blockPlayerBtn")->gameObject().GetComponent<GameButton>());
    // The menu closes at the press, while the block itself still waits for the confirm.
    EXPECT_FALSE(TipManager::IsShowing(TipElement::ChatTips));
    EXPECT_TRUE(blocks.empty());
    Confirm().NotarizeAc();
    EXPECT_EQ(blocks, (std::vector<std::pair<int, std::uint64_t>>{{0, 77}}));
    ChatMenus::OnAddBlock();  // adds, as its name says
    EXPECT_EQ(blocks.back().first, 0);
}

// View opens the sender's profile with a record of its own, not whichever player was viewed last.
TEST_F(ChatSideTest, TheMessageMenusViewOpensTheSendersProfile) {
    TipManager::Instance().ShowChatTip({0, -100}, FromOther());
    engine::SceneObject* menu = TipManager::GetElement(TipElement::ChatTips);
    ASSERT_NE(menu, nullptr);
    Press(menu->transform().Find("viewBtn")->gameObject().GetComponent<GameButton>());
    CompleteLoads();
    ASSERT_TRUE(UITwoManager::IsOpen(1902));
    const auto* shown = std::any_cast<raid_params::PlayerInfo>(&UITwoManager::GetWindow(1902)->Data());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->targetId, 77);
    EXPECT_EQ(shown->teamId, 0);
    EXPECT_FALSE(shown->isRobot);
    EXPECT_EQ(shown->OpenRaidPlayerInfoType, OpenRaidPlayerInfoType::FromReadyToBattle);
}

TEST_F(ChatSideTest, TheEmojiPagerNumbersItsSlotsAcrossPagesAndNotifiesEachPress) {
    std::vector<table_fixture::NamedRow> rows;
    // Pages hold ten slots, so 24 emoji fill two pages and leave four, ids 21 to 24, on the third.
    for (int i = 1; i <= 24; ++i) {
        const std::string n = std::to_string(i);
        rows.push_back({{"sn", n}, {"imageName", "e" + n}, {"imageTxt", "[" + n + "]"}, {"spriteCode", "<sprite=" + n + ">"}});
    }
    table_fixture::LoadNamed<ConfEmoji>(rows);
    std::vector<std::int32_t> picked;
    // The callback writes to a local vector by reference, which is why it is removed again before
    // the test ends.
    MsgCallback onPick(this, 3, [&picked](const std::any& v) { picked.push_back(std::any_cast<std::int32_t>(v)); });
    NotificationManager::Instance().Add("ApplicationCMD_CHAT_CLICK_EMOJI", onPick);
    TipManager::Instance().ShowChatEmoji({0, 0});
    engine::SceneObject* pager = TipManager::GetElement(TipElement::ChatEmoji);
    ASSERT_NE(pager, nullptr);
    engine::Transform* grid = pager->transform().Find("ScrollView/Grid");
    ASSERT_EQ(grid->childCount(), ChatMenus::mPageCount);
    // A swipe to the second page moves the marker onto its dot.
    auto* swipe = pager->transform().Find("ScrollView")->gameObject().GetComponent<FanYeView>();
    ASSERT_NE(swipe, nullptr);
    EXPECT_EQ(swipe->GetFanYeViewCount(), ChatMenus::mPageCount);
    // Page indices start at 0, so 1 is the second page, whose dot is named Image2.
    swipe->SetYeIndex(1);
    const auto at = [pager](const char* path) { return dynamic_cast<engine::RectTransform*>(pager->transform().Find(path))->anchoredPosition().x; };
    EXPECT_FLOAT_EQ(at("DotsRoot/Image_Now"), at("DotsRoot/Image2"));
    // Showing it again starts on the first page.
    TipManager::Instance().ShowChatEmoji({0, 0});
    EXPECT_FLOAT_EQ(at("DotsRoot/Image_Now"), at("DotsRoot/Image1"));
    engine::Transform* third = grid->GetChild(2);
    int shown = 0;
    // Unused slots stay in the page as inactive children, so active ones are counted rather than
    // childCount; each true adds 1.
    for (int i = 0; i < third->childCount(); ++i) shown += third->GetChild(i)->gameObject().activeSelf();
    EXPECT_EQ(shown, 4);  // ids 21 to 24
    // Slot 3 of page 0 is the fourth emoji, and the notification carries its id, 4, not the slot
    // index.
    Press(grid->GetChild(0)->GetChild(3)->gameObject().GetComponent<GameButton>());
    Deliver();
    EXPECT_EQ(picked, (std::vector<std::int32_t>{4}));
    // A pick leaves the pager open, so several emoji can be chosen in a row.
    EXPECT_TRUE(TipManager::IsShowing(TipElement::ChatEmoji));
    NotificationManager::Instance().Remove("ApplicationCMD_CHAT_CLICK_EMOJI", onPick);
}
