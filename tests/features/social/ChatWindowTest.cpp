// The chat window on the packaged template over a filled chat model: rows of each kind with the
// players' markup shown as typed, the room title, the input's counter and cleaning, the send and
// its cool-down, the echo that clears the input, and the rows drawn offscreen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "config/LanguageTexts.h"
#include "config/SampleGame.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "ui/ShellConstants.h"
#include "engine/ViewTemplate.h"
#include "engine/LayoutGroup.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/RenderTarget.h"
#include "engine/SceneRenderer.h"
#include "engine/Screen.h"
#include "features/social/chat/ChatListItem.h"
#include "features/social/chat/NewChatModel.h"
#include "features/social/chat/TextCustomPreferredSize.h"
#include "features/social/chat/Window_ChatScript.h"
#include "features/viewparts/ChatListItemMain.h"
#include "foundation/GlobalConstants.h"
#include "net/Net.h"
#include "net/NetServices.h"
#include "protocol/schema/chat_server.pb.h"
#include "state/PlayerModel.h"
#include "ui/DialogFixture.h"
#include "ui/EventTap.h"
#include "ui/UIEventListener.h"

namespace {

msg::DPellioMessageInfo Line(std::uint64_t uid, const std::string& name, const std::string& league, std::uint64_t order,
                             const std::string& content, std::uint32_t type = 0) {
    msg::DPellioMessageInfo m;
    m.set_roomid("101#1_3");
    m.set_order(order);
    m.set_content(content);
    m.set_contenttype(type);
    if (uid != 0) {
        m.mutable_uidinfo()->set_uid(uid);
        m.mutable_uidinfo()->set_name(name);
        m.mutable_uidinfo()->set_leaguename(league);
        m.mutable_uidinfo()->set_level(7);
    }
    return m;
}

}  // namespace

class ChatWindowTest : public DialogTest {
protected:
    static constexpr int Id = Window_ChatScript::Id;
    static void SetUpTestSuite() { ASSERT_TRUE(sample_game::Loaded()); }

    ChatWindowTest() {
        UITwoManager::RegistWindow<Window_ChatScript>(Id, "Window_Chat/Window_Chat", "Window_Chat/Window_Chat", false, false,
                                                      AlignType::Center, false, 1);
        NetServices::AllianceModelHasLeague.Install([] { return true; });
        Functions::NewChatNet::SendWait.Add(onSend);
        PlayerModel::Instance().ID = 42;
        NewChatModel& m = model();
        m.ClearAllData();
        m.isFirstInChat = true;
        m.roomType = ChatType::ROOMCHAT;
        msg::SCPellioGainMessage history;
        history.mutable_chatroom()->set_roomid("101#1_3");
        history.mutable_chatroom()->set_roomtype(101);
        history.mutable_chatroom()->set_roomsubtype(1);
        *history.add_chatmessage() = Line(7, "<b>Bold</b>", "", 1, "<size=90>big</size> <sprite=0><br>next");
        *history.add_chatmessage() = Line(8, "Mira", "Night Watch", 2, "hi");
        m.OnSCGainChatMessage(&history);
        msg::SCPellioGainMessage alliance;
        alliance.mutable_chatroom()->set_roomtype(1000);
        *alliance.add_chatmessage() = Line(0, "", "", 1, R"({"type":"Join","params":["Mira"]})", 2);
        *alliance.add_chatmessage() = Line(8, "Mira", "", 2, "thanks");
        m.OnSCGainChatMessage(&alliance);
    }
    ~ChatWindowTest() override {
        Functions::NewChatNet::SendWait.Remove(onSend);
        NetServices::AllianceModelHasLeague.Install(nullptr);
        model().ClearAllData();
        model().isFirstInChat = true;
    }
    static NewChatModel& model() { return NewChatModel::Instance(); }
    Window_ChatScript* Chat() { return dynamic_cast<Window_ChatScript*>(UITwoManager::GetWindow(Id)); }
    void OpenChat() {
        Open(Id);
        Frame();
        ASSERT_NE(Chat(), nullptr);
    }
    static std::string Label(engine::SceneObject* row, const char* path) {
        engine::Transform* t = row->transform().Find(path);
        auto* text = t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }

    std::vector<std::string> sent;
    engine::Delegate<void(Utils::msg_base&, bool)> onSend{this, 1, [this](Utils::msg_base& m, bool) {
        if (auto* send = dynamic_cast<msg::CSPellioSendMessage*>(&m)) sent.push_back(send->content());
    }};
};

TEST_F(ChatWindowTest, TheRoomShowsEachMessageAsTypedWithTheNoticeRowLast) {
    OpenChat();
    const auto& rows = Chat()->Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2]->name(), "ItemPrefab2(Clone)");
    EXPECT_EQ(model().mainUIChatMsgList.size(), 2u);  // the notice row is the window's alone
    // The sender's markup and the message's are shown as typed; the line break and the emoji code stay.
    const std::string name = Label(rows[0], "Rect_Head/Text_Name");
    EXPECT_EQ(engine::Text::StripRichText(name), name);
    EXPECT_NE(name.find("Bold"), std::string::npos);
    const std::string text = Label(rows[0], "content/Text_Content");
    EXPECT_EQ(text.find("<size"), std::string::npos);
    EXPECT_NE(text.find("\nnext"), std::string::npos);
    EXPECT_NE(text.find("<sprite=0>"), std::string::npos);
    // No alliance: the label hides and the name drops to the middle; with one it stands at 27.
    EXPECT_FALSE(rows[0]->transform().Find("Rect_Head/Text_Alliance")->gameObject().activeSelf());
    EXPECT_EQ(rows[0]->transform().Find("Rect_Head/Text_Name")->localPosition().y, 0.0f);
    EXPECT_EQ(rows[1]->transform().Find("Rect_Head/Text_Name")->localPosition().y, 27.0f);
    // The room's number from the second on follows its title.
    EXPECT_EQ(Chat()->RoomTitle().back(), '3');
}

TEST_F(ChatWindowTest, TheAllianceShowsSystemAndPlayerRows) {
    model().roomType = ChatType::ALLIANCECHAT;
    OpenChat();
    const auto& rows = Chat()->Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->name(), "ItemPrefab3(Clone)");
    EXPECT_EQ(rows[1]->name(), "ChatListItem(Clone)");
    EXPECT_TRUE(Find<engine::Toggle>(Id, "Toggle_Group_Top/Toggle_Alliance")->isOn());
}

// A recycled alliance row shows its own sender's rank: a rank the table lacks leaves no other's.
TEST_F(ChatWindowTest, AnAllianceRowRefilledForAnUnknownRankShowsNoRank) {
    Keys({{"alliance_rank_1", "Leader"}});
    model().roomType = ChatType::ALLIANCECHAT;
    OpenChat();
    engine::SceneObject* row = Chat()->Rows()[1];
    msg::DPellioMessageInfo m = Line(8, "Mira", "", 3, "hello");
    m.mutable_uidinfo()->set_leaguerank(1);
    ChatListItem::SetItemData(*row, m, 1, ChatType::ALLIANCECHAT);
    EXPECT_EQ(Label(row, "Rect_Head/Text_Alliance"), "Leader");
    m.mutable_uidinfo()->set_leaguerank(99);
    ChatListItem::SetItemData(*row, m, 1, ChatType::ALLIANCECHAT);
    EXPECT_EQ(Label(row, "Rect_Head/Text_Alliance"), "");
    EXPECT_FALSE(row->transform().Find("Rect_Head/Text_Alliance")->gameObject().activeSelf());
    EXPECT_EQ(row->transform().Find("Rect_Head/Text_Name")->localPosition().y, 0.0f);
}

// A damage list shows one line per attacker; the names the server fills in show as typed, in the
// window's rows and on the one-line preview alike.
TEST_F(ChatWindowTest, AllianceSystemTextsKeepTheirLinesAndShowNamesAsTyped) {
    Keys({{"alliance_notice_join", "{0} joined"}, {"chat_system_title_001", "[System] {0}"}});
    const LanguageTexts texts([](const std::string& key, const std::vector<engine::FormatArg>& args) {
        return LanguageManager::Instance().GetLanguageTextArgs(key, args);
    });
    const std::string damage = R"({"type":"TitanAttacker","params":[{"name":"A","damage":5},{"name":"B","damage":3}]})";
    const std::string text = ChatListItem::SystemText(damage);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
    EXPECT_EQ(text.find("<br>"), std::string::npos);
    msg::DPellioMessageInfo join = Line(0, "", "", 1, R"({"type":"Join","params":["<color=red>Mira</color>"]})", 2);
    for (const std::string& shown : {ChatListItem::SystemText(join.content()), ChatListItemMain::SystemLine(join)}) {
        EXPECT_EQ(engine::Text::StripRichText(shown), shown);
        EXPECT_NE(shown.find("Mira"), std::string::npos) << shown;
    }
}

TEST_F(ChatWindowTest, TheInputCountsCleansSendsAndIsClearedByTheEcho) {
    OpenChat();
    engine::InputField* input = Chat()->input();
    ASSERT_NE(input, nullptr);
    const int limit = input->characterLimit;
    ASSERT_GT(limit, 4);
    for (int left : {4, 3, 0}) {
        Chat()->OnInputChanged(std::string(static_cast<std::size_t>(limit - left), 'a'));
        EXPECT_EQ(Shown(Id, "bottom/char_left"), left < 4) << left;
    }
    // Only line breaks and blanks: cleaned to nothing, so nothing can be sent.
    for (const char* blank : {"\n\n\n", " \n", "\n \n"}) {
        input->SetTextWithoutNotify(blank);
        Chat()->OnEndEdit(input->text());
        EXPECT_FALSE(Chat()->sendEnabled()) << testing::PrintToString(blank);
        EXPECT_TRUE(input->text().empty()) << testing::PrintToString(blank);
    }
    // Pressed before the edit ends, such a text sends nothing and leaves the button off.
    input->SetTextWithoutNotify("\n \n");
    Chat()->onSendChatMsg();
    Frame(1.1);
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(Chat()->sendEnabled());

    input->SetTextWithoutNotify("hi  [smile]\nthere");
    Chat()->OnEndEdit(input->text());
    ASSERT_TRUE(Chat()->sendEnabled());
    Chat()->onSendChatMsg();
    ASSERT_EQ(sent, (std::vector<std::string>{"hi <sprite=0><br>there"}));
    EXPECT_FALSE(Chat()->sendEnabled());
    Frame(1.1);
    EXPECT_TRUE(Chat()->sendEnabled());

    // The player's own message comes back: the input empties and the send waits for new text.
    msg::SCPellioSendMessage echo;
    echo.mutable_chatroom()->set_roomtype(101);
    *echo.add_chatmessage() = Line(42, "Me", "", 3, "hi <sprite=0><br>there");
    model().SCSendChatMessage(&echo);
    Frame();
    NotificationManager::Instance().Update();
    EXPECT_TRUE(input->text().empty());
    EXPECT_FALSE(Chat()->sendEnabled());
    EXPECT_EQ(Chat()->Rows().size(), 4u);
}

// Typed as the window delivers typing: a tap selects the field, the keyboard's text and keys go
// through the input the window feeds, and a tap on Send sends what the field holds.
TEST_F(ChatWindowTest, TypedTextReachesTheFieldAndIsSentAsTyped) {
    OpenChat();
    engine::InputField* input = Chat()->input();
    ASSERT_NE(input, nullptr);
    const auto frame = [this] { Frame(); };
    const auto tap = [&](const engine::Component& widget) {
        Frame(1.0);  // past the buttons' click interval
        event_tap::Tap(event_tap::CentreOf(widget), frame);
    };
    tap(*input);
    ASSERT_TRUE(input->isFocused());
    EXPECT_TRUE(engine::Input::textInputWanted());
    engine::Input::TypeText("h\xc3\xa9llo");
    Frame();
    EXPECT_EQ(input->text(), "h\xc3\xa9llo");
    engine::Input::PressKey(engine::KeyCode::Backspace);
    Frame();
    engine::Input::ReleaseKey(engine::KeyCode::Backspace);
    EXPECT_EQ(input->text(), "h\xc3\xa9ll");
    engine::Input::TypeText("o");
    Frame();
    tap(*Find<GameButton>(Id, "bottom/gameButton_Send"));
    EXPECT_EQ(sent, (std::vector<std::string>{"h\xc3\xa9llo"}));
    EXPECT_FALSE(engine::Input::textInputWanted()) << "the field let go of the keyboard";

    // However much is typed, the field holds its limit.
    input->SetTextWithoutNotify("");
    tap(*input);
    engine::Input::TypeText(std::string(static_cast<std::size_t>(input->characterLimit) + 5, 'z'));
    Frame();
    EXPECT_EQ(input->text(), std::string(static_cast<std::size_t>(input->characterLimit), 'z'));
}

TEST_F(ChatWindowTest, ClosingAndReopeningKeepsOneListenerPerNotification) {
    OpenChat();
    UITwoManager::HideWindow(Id);
    Frame();
    OpenChat();
    const std::size_t before = Chat()->Rows().size();
    msg::SCPellioSendMessage push;
    push.mutable_chatroom()->set_roomtype(101);
    *push.add_chatmessage() = Line(8, "Mira", "", 4, "one");
    *push.add_chatmessage() = Line(8, "Mira", "", 5, "two");
    model().SCSendChatMessage(&push);
    NotificationManager::Instance().Update();
    EXPECT_EQ(Chat()->Rows().size(), before + 2);  // a push of two shows two rows
}

TEST_F(ChatWindowTest, RowsAreDrawnWithTheirBubbles) {
    OpenChat();
    engine::SceneObject* row = Chat()->Rows()[1];
    engine::Transform* bubble = row->transform().Find("content");
    ASSERT_NE(bubble, nullptr);
    const auto at = [&](const engine::RenderTexture& picture) {
        // Left inside the bubble, under its text.
        const engine::Vector3 world = bubble->TransformPoint({-380, -20, 0});
        const engine::Vector2 p = engine::RectTransformUtility::WorldToScreenPoint(GlobalConstants::UICamera(), world);
        return picture.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    engine::Canvas::ForceUpdateCanvases();
    engine::RenderTexture picture(engine::Screen::width(), engine::Screen::height());
    engine::SceneRenderer::RenderScreen(picture);
    const engine::Color32 shown = at(picture);
    EXPECT_NEAR(shown.r, engine::RenderTarget::ColorByte(0.24f), 8);
    EXPECT_NEAR(shown.b, engine::RenderTarget::ColorByte(0.35f), 8);
    bubble->gameObject().SetActive(false);
    engine::Canvas::ForceUpdateCanvases();
    engine::RenderTexture without(engine::Screen::width(), engine::Screen::height());
    engine::SceneRenderer::RenderScreen(without);
    EXPECT_NE(at(without).b, shown.b);
}

// Pushes while the player reads older lines keep the place and light the arrow; the arrow, or a
// line of the player's own, brings the newest back.
TEST_F(ChatWindowTest, PushesWhileScrolledUpKeepThePlaceAndShowTheArrow) {
    msg::SCPellioGainMessage history;
    history.mutable_chatroom()->set_roomid("101#1_3");
    history.mutable_chatroom()->set_roomtype(101);
    for (int i = 0; i < 12; ++i) *history.add_chatmessage() = Line(8, "Mira", "", 10 + i, "line " + std::to_string(i));
    model().OnSCGainChatMessage(&history);
    OpenChat();
    LoopListView& list = Chat()->RoomList();
    const int count = list.ItemTotalCount();
    const int fit = static_cast<int>(Chat()->Rows().size());
    ASSERT_LT(fit, count);
    EXPECT_EQ(list.FirstShownIndex(), count - fit);
    EXPECT_FALSE(Chat()->ArrowShown());

    list.ScrollBy(-4);
    Frame();
    EXPECT_TRUE(Chat()->ArrowShown());
    EXPECT_FALSE(Chat()->IsFlickering());  // scrolled up, but nothing new yet
    const int first = list.FirstShownIndex();
    for (int i = 0; i < 3; ++i) {
        msg::SCPellioSendMessage push;
        push.mutable_chatroom()->set_roomtype(101);
        *push.add_chatmessage() = Line(8, "Mira", "", 30 + i, "new " + std::to_string(i));
        model().SCSendChatMessage(&push);
        NotificationManager::Instance().Update();
    }
    Frame();
    EXPECT_EQ(list.ItemTotalCount(), count + 3);
    EXPECT_EQ(list.FirstShownIndex(), first);
    EXPECT_TRUE(Chat()->ArrowShown());
    EXPECT_TRUE(Chat()->IsFlickering());

    Click(Id, "arrow");
    Frame();
    EXPECT_FALSE(Chat()->ArrowShown());
    EXPECT_FALSE(Chat()->IsFlickering());
    EXPECT_EQ(list.FirstShownIndex(), count + 3 - fit);
    EXPECT_EQ(Label(Chat()->Rows().back(), "content/Text_Content"), "new 2");

    // Scrolled up again, the player's own line goes straight to the end.
    list.ScrollBy(-5);
    Frame();
    msg::SCPellioSendMessage own;
    own.mutable_chatroom()->set_roomtype(101);
    *own.add_chatmessage() = Line(42, "Me", "", 40, "mine");
    model().SCSendChatMessage(&own);
    NotificationManager::Instance().Update();
    Frame();
    EXPECT_EQ(list.FirstShownIndex(), count + 4 - fit);
    EXPECT_FALSE(Chat()->ArrowShown());
}

// A list shorter than its view cannot scroll: new lines arrive at its end and no arrow shows.
TEST_F(ChatWindowTest, AShortListTakesNewLinesAtItsEnd) {
    OpenChat();
    ASSERT_TRUE(Chat()->RoomList().ContentFitsView());
    msg::SCPellioSendMessage push;
    push.mutable_chatroom()->set_roomtype(101);
    *push.add_chatmessage() = Line(8, "Mira", "", 9, "more");
    model().SCSendChatMessage(&push);
    NotificationManager::Instance().Update();
    Frame();
    EXPECT_FALSE(Chat()->ArrowShown());
    EXPECT_EQ(Label(Chat()->Rows().back(), "content/Text_Content"), "more");
}

// Selected, the input shows the plain texts of its emoji to edit; left, it draws them again.
TEST_F(ChatWindowTest, SelectingTheInputTurnsEmojiBackIntoTheirTexts) {
    OpenChat();
    engine::InputField* input = Chat()->input();
    input->SetTextWithoutNotify("hi <sprite=0>");
    UIEventListener* focus = UIEventListener::Get(input->gameObject());
    engine::BaseEventData e;
    focus->OnSelect(e);
    EXPECT_EQ(input->text(), "hi [smile]");
    EXPECT_FALSE(input->textComponent()->supportRichText);
    focus->OnDeselect(e);
    EXPECT_TRUE(input->textComponent()->supportRichText);
}

// A label's width is capped where its template puts the cap: a short text keeps its own width, a
// long one stops at the cap, and a language change measures the new words.
TEST_F(ChatWindowTest, ACappedLabelKeepsItsOwnWidthUpToTheCap) {
    TextCustomPreferredSize::Register();
    const auto label = engine::ViewTemplate::FromText(R"({"name": "Row", "components": [{"type": "RectTransform"}], "children": [
        {"name": "Text_Level", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "hi", "fontSize": 40},
            {"type": "LayoutElement"},
            {"type": "TextCustomPreferredSize", "LayoutElement": "Text_Level", "Text_Level": "Text_Level", "PreferredWidth": 300}]}]})");
    ASSERT_TRUE(label);
    engine::SceneObject* row = label->Instantiate();
    ASSERT_NE(row, nullptr);
    Frame();
    engine::SceneObject& level = row->transform().Find("Text_Level")->gameObject();
    auto* text = level.GetComponent<engine::Text>();
    auto* element = level.GetComponent<engine::LayoutElement>();
    ASSERT_TRUE(text && element && level.GetComponent<TextCustomPreferredSize>());
    ASSERT_LT(text->preferredWidth(), 300.0f);
    EXPECT_FLOAT_EQ(element->preferredWidthValue, text->preferredWidth()) << "a short text";
    text->set_text(std::string(80, 'W'));
    NotificationManager::Instance().Notify(ApplicationCMD::SETTING_LANGUAGE_CHANGE);
    NotificationManager::Instance().Update();
    EXPECT_FLOAT_EQ(element->preferredWidthValue, 300.0f) << "capped";
    engine::Object::DestroyImmediate(row);
}

