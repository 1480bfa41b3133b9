// The inbox (1134), the plain mail (1138) and the reward mail (1139) on their packaged templates:
// the rows newest first with at most 9 row objects, the row's tap by kind, the read on opening,
// the buttons by sub-type and claim, the reward cells (short and unknown rows skipped), the links
// through the system browser only for web links, and the rows drawn offscreen.
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <variant>

#include "config/SampleGame.h"
#include "engine/HostBridge.h"
#include "engine/InputField.h"
#include "engine/Selectable.h"
#include "engine/ScriptedHost.h"
#include "features/PixelCheck.h"
#include "features/social/mail/EmailModel.h"
#include "features/social/mail/EmailWindows.h"
#include "features/social/mail/InviteModel.h"
#include "net/Net.h"
#include "protocol/schema/mail.pb.h"
#include "state/PlayerModel.h"
#include "ui/DialogFixture.h"
#include "ui/DialogServices.h"
#include "ui/NotificationManager.h"
#include "ui/ScrollViewLoop.h"
#include "ui/ShellConstants.h"

namespace {

// Builds the mail the tests vary: type 3, sub-type 0, reward unclaimed, and an expiry five days of
// milliseconds after its creation, so a mail created at 1000 runs out at 432,001,000. Tests set
// links or other times on the returned message.
msg::DMailMessageInfo ExpiringMail(const std::string& id, std::uint32_t state, std::uint64_t created,
                           std::vector<std::vector<std::uint32_t>> rewards = {}) {
    msg::DMailMessageInfo m;
    m.set_mailid(id);
    m.set_createtime(created);
    m.set_invalidtimer(created + 86'400'000ull * 5);
    m.set_state(state);
    m.set_mailtype(3);
    m.mutable_content()->set_title("Title " + id);
    m.mutable_content()->set_content("Body of " + id);
    m.mutable_content()->set_url("");
    for (const auto& r : rewards) {
        // Each inner list becomes one reward row with its values in order and no check of its
        // length, so a test can send a short row such as {2} on purpose.
        auto* row = m.mutable_content()->add_reward();
        for (auto v : r) row->add_value(v);
    }
    m.set_reward(false);
    m.set_mailsubtype(0);
    return m;
}

}  // namespace

// The models, the window registry, the send hook and the host are shared by the whole process, so
// the constructor puts them in a known state and the destructor takes out what refers to this
// object. Tests feed server messages straight into the model and read the result from the windows,
// the sent messages and the host's calls.
class MailWindows : public DialogTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(sample_game::Loaded()); }
    MailWindows() {
        // The tests find the windows again by these ids, in GetWindow, Shown, TextAt and Click, so
        // an id changed here has to change there too.
        UITwoManager::RegistWindow<Window_EmailScript>(1134, "Window_Email/Window_Email", "Window_Email/Window_Email", false,
                                                       false, AlignType::Center, false, 1);
        UITwoManager::RegistWindow<Window_NormalEmailScript>(1138, "Window_Email/Window_NormalEmail",
                                                             "Window_Email/Window_NormalEmail", true, true, AlignType::Center, false, 2);
        UITwoManager::RegistWindow<Window_AwardEmailScript>(1139, "Window_Email/Window_AwardEmail",
                                                            "Window_Email/Window_AwardEmail", true, true, AlignType::Center, false, 2);
        // onSend is a member with an initializer, so it is already built when the constructor body
        // runs.
        Functions::Net::SendWait.Add(onSend);
        // The bridge takes over the scripted host. The plain pointer is kept beside it only so
        // that Urls() can read the recorded calls, and it owns nothing.
        auto owned = std::make_unique<engine::ScriptedHost>();
        host = owned.get();
        engine::HostBridge::Install(std::move(owned));
        // The space is deliberate: the link test expects the id to arrive in the address as
        // u%2042, which shows that it is escaped.
        PlayerModel::Instance().Uid = "u 42";
        model.ClearData();
        model.IsGet = true;  // the lists below come as the player's own fetches
    }
    ~MailWindows() override {
        // The delegate captures this object, so it leaves the shared send hook before the members
        // are destroyed; otherwise a later test's send would call into a dead fixture.
        Functions::Net::SendWait.Remove(onSend);
        engine::HostBridge::Install(nullptr);
        model.ClearData();
        model.IsGet = false;
    }
    // Hands the mails to the model as the server's list would come. Nothing here opens a window:
    // the tests find the inbox open right after this call, also for an empty list.
    void Load(std::vector<msg::DMailMessageInfo> mails) {
        google::protobuf::RepeatedPtrField<msg::DMailMessageInfo> list;
        for (auto& m : mails) *list.Add() = m;
        model.SCGainOperatorMailMessage(list);
        // Pending loads are finished before the frame runs, so the frame already works on the
        // loaded template.
        CompleteLoads();
        Frame();
    }
    // Null when the window does not exist or has another type; RowObjects relies on that, and the
    // first test asserts on it before using the inbox.
    Window_EmailScript* Inbox() { return dynamic_cast<Window_EmailScript*>(UITwoManager::GetWindow(1134)); }
    // Counts the objects under the scroll content, not the mails. A missing inbox, list or content
    // gives -1, so that it can't pass for an empty list with 0 rows.
    int RowObjects() {
        auto* list = Inbox() ? Inbox()->List() : nullptr;
        return list && list->content() ? list->content()->gameObject().childCount() : -1;
    }
    // Picks the OpenURL calls out of everything the host recorded, in call order. A call without
    // arguments, or whose first one is no string, is left out.
    std::vector<std::string> Urls() const {
        std::vector<std::string> out;
        for (const auto& call : host->calls())
            if (call.method == "OpenURL" && !call.args.empty())
                if (const auto* s = std::get_if<std::string>(&call.args[0])) out.push_back(*s);
        return out;
    }

    EmailModel& model = EmailModel::Instance();
    engine::ScriptedHost* host = nullptr;
    // Copies of the state changes sent, in order, so their fields can be checked after the send
    // has returned.
    std::vector<msg::CSModifyMailStateMessage> states;
    // The type names of all messages sent, the state changes included; back() is the latest.
    std::vector<std::string> sent;
    engine::Delegate<void(Utils::msg_base&, bool)> onSend{this, 1, [this](Utils::msg_base& m, bool) {
        sent.push_back(m.GetTypeName());
        if (auto* s = dynamic_cast<msg::CSModifyMailStateMessage*>(&m)) states.push_back(*s);
    }};
};

// Runs three list sizes and a push through one window: 0, 7 and 8 mails give 0, 7 and 9 row
// objects, and a ninth mail adds no further object.
TEST_F(MailWindows, TheInboxListsNewestFirstInAtMostNineRows) {
    Load({});
    ASSERT_NE(Inbox(), nullptr);
    EXPECT_TRUE(Shown(1134, "Rect_Messages/Text_NoData"));
    EXPECT_EQ(RowObjects(), 0);
    // Closed between the lists, so that the next one is checked on a window opened anew and not on
    // a redraw.
    UITwoManager::HideWindow(1134);

    std::vector<msg::DMailMessageInfo> seven;
    // Odd mails get times of their own and even ones tie: m1 is 1001, m3 is 1003, m5 is 1005,
    // while m0, m2, m4 and m6 all stay at 1000. That tests the order by time and the order among
    // equals in one list.
    for (int i = 0; i < 7; ++i) seven.push_back(ExpiringMail("m" + std::to_string(i), 1, 1000 + i * (i % 2 ? 1 : 0)));
    Load(seven);
    EXPECT_FALSE(Shown(1134, "Rect_Messages/Text_NoData"));
    EXPECT_EQ(RowObjects(), 7);
    // Newest first; equal times keep the store's order.
    std::vector<std::string> order;
    for (const auto& m : Inbox()->emailDatas()) order.push_back(m->MailId);
    EXPECT_EQ(order, (std::vector<std::string>{"m5", "m3", "m1", "m0", "m2", "m4", "m6"}));
    UITwoManager::HideWindow(1134);

    auto eight = seven;
    // Created at 5000, later than the other seven, so it takes the first row. State 0 and a reward
    // give that row both its new mark and its award picture.
    eight.push_back(ExpiringMail("m7", 0, 5000, {{2, 1, 3}}));
    Load(eight);
    EXPECT_EQ(RowObjects(), 9);
    // The row clones share one name, so this path leads to the first of them, which holds the
    // newest mail.
    const std::string row = "Rect_Messages/ScrollViewLoop_EmailList/Content/EmailItem(Clone)/";
    EXPECT_EQ(TextAt(1134, row + "Text_Title"), "Title m7");
    EXPECT_TRUE(Shown(1134, row + "Rect_New"));
    EXPECT_TRUE(Shown(1134, row + "Image_Award"));
    EXPECT_FALSE(Shown(1134, row + "Image_CloseIcon"));

    // A push redraws the same rows.
    google::protobuf::RepeatedPtrField<msg::DMailMessageInfo> push;
    *push.Add() = ExpiringMail("m8", 0, 9000);
    // The window stays open here and no load or frame is run: the model's handler alone has to
    // bring m8, created at 9000, to the front of the shown list.
    model.SCNewMailNotifyMessage(push);
    EXPECT_EQ(Inbox()->emailDatas().front()->MailId, "m8");
    EXPECT_EQ(RowObjects(), 9);
}

// Follows two mails through the plain window: p is new and has a web link, q is already read and
// has a script link. The counts in states and Urls() run on from the first mail to the second, so
// the order of the steps matters.
TEST_F(MailWindows, APlainMailIsReadOnOpeningAndItsLinksOpenOnlyOnTheWeb) {
    auto link = ExpiringMail("p", 0, 100);
    // The blanks around the address and the {0} are both part of the check: the browser gets the
    // trimmed address with the player's id in place of {0}.
    link.mutable_content()->set_url(" https://news.invalid/?id={0} ");
    auto bad = ExpiringMail("q", 1, 50);
    bad.mutable_content()->set_url("javascript:steal({0})");
    Load({link, bad});
    // Calls the row's tap handler directly with the model's own entry, so no row has to be found
    // and clicked. The mail's window loads after that, hence the second CompleteLoads.
    EmailItemScript::onHandleClick(model.KeyChaData("p"));
    CompleteLoads();
    Frame();
    ASSERT_TRUE(UITwoManager::IsOpen(1138));
    // A fatal check, because the lines below index into the list. The one message is the change to
    // read, state 1, sent by opening the mail and not by a button.
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].state(), 1);
    EXPECT_EQ(states[0].mailid(), "p");
    EXPECT_EQ(states[0].mailtype(), 3);
    EXPECT_EQ(TextAt(1138, "Image_Bg/Rect_Up/Rect_Title/Text_Title"), "Title p");
    EXPECT_FALSE(Shown(1138, "Image_Bg/GameButton_Update"));
    Click(1138, "Image_Bg/Rect_Button/GameButton_OK");
    EXPECT_EQ(Urls(), (std::vector<std::string>{"https://news.invalid/?id=u%2042"}));
    EXPECT_TRUE(UITwoManager::IsOpen(1138)) << "opening a link keeps the mail open";
    // Delete sends state 2 and closes the window, unlike the link button, which leaves it open.
    Click(1138, "Image_Bg/Rect_Button/GameButton_Delete");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[1].state(), 2);
    EXPECT_FALSE(UITwoManager::IsOpen(1138));

    EmailItemScript::onHandleClick(model.KeyChaData("q"));
    CompleteLoads();
    Frame();
    EXPECT_EQ(states.size(), 2u) << "a read mail is not marked again";
    // The count stays at the one address opened for p, so the tap on q's link added no call.
    Click(1138, "Image_Bg/Rect_Button/GameButton_OK");
    EXPECT_EQ(Urls().size(), 1u) << "a link that is not a web link never reaches the browser";
}

TEST_F(MailWindows, ARewardMailShowsItsCellsAndClaimOrDeleteByItsState) {
    // Gems, an item, a short row, a hero twice, an unknown kind and an avatar part the table lacks.
    Load({ExpiringMail("r", 1, 10, {{1, 1, 120}, {2, 1, 3}, {2}, {3, 10001, 2, 1, 1}, {9, 1, 1}, {5, 999, 1}})});
    EmailItemScript::onHandleClick(model.KeyChaData("r"));
    CompleteLoads();
    Frame();
    auto* w = dynamic_cast<Window_AwardEmailScript*>(UITwoManager::GetWindow(1139));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(UITwoManager::IsOpen(1139));
    // One cell for the gems, one for the item and two for the hero counted twice make 4; the short
    // row, the unknown kind and the missing avatar part add none and don't stop the rows around
    // them.
    EXPECT_EQ(w->CellCount(), 4u);
    // The line names the mail and the message it came with, and it is logged once even though the
    // mail is first listed and then opened.
    EXPECT_EQ(log.Count("mail r (SCGainOperatorMailMessage): no avatar part 999 in the tables, reward not shown"), 1);
    // While the reward is unclaimed the window offers Claim and hides Delete; after the reply
    // below the two change places.
    EXPECT_TRUE(Shown(1139, "Image_Bg/Rect_Button/GameButton_Claim"));
    EXPECT_FALSE(Shown(1139, "Image_Bg/Rect_Button/GameButton_Delete"));
    EXPECT_FALSE(Shown(1139, "Image_Bg/Rect_Button/GameButton_MoreInfo"));
    // The claim sends its message and closes the window at once, but the mail's claimed mark waits
    // for the server, so a failed claim has nothing to take back.
    Click(1139, "Image_Bg/Rect_Button/GameButton_Claim");
    EXPECT_EQ(sent.back(), "msg.CSReceivingAwardsMessage");
    EXPECT_FALSE(UITwoManager::IsOpen(1139));
    EXPECT_FALSE(model.KeyChaData("r")->IsGetReward) << "nothing changes before the reply";

    // The reply carries the same type and id as the loaded mail and reward set to true, which is
    // what marks that mail as claimed.
    msg::SCReceivingAwardsMessage reply;
    reply.set_resultcode(1);
    reply.set_mailtype(3);
    reply.set_mailid("r");
    reply.set_state(1);
    reply.set_reward(true);
    model.SCReceivingAwardsMessage(reply);
    // The claim closed the window, so the mail is opened again to see the buttons for its new
    // state.
    EmailItemScript::onHandleClick(model.KeyChaData("r"));
    CompleteLoads();
    Frame();
    EXPECT_FALSE(Shown(1139, "Image_Bg/Rect_Button/GameButton_Claim"));
    EXPECT_TRUE(Shown(1139, "Image_Bg/Rect_Button/GameButton_Delete"));
}

// Amounts and times past the 32-bit and 63-bit ranges: a reward of 3,000,000,000 gems shows whole,
// a hero counted 2^32 - 1 times is capped with a line instead of sizing billions of cells, and an
// expiry at or past 2^63 ms reads as far ahead, not as long past.
TEST_F(MailWindows, AmountsAndTimesPastTheRangesShowWhole) {
    // 3,000,000,000 is above 2,147,483,647, the top of a signed 32-bit number, and would turn
    // negative in one; 4,294,967,295 is the largest unsigned 32-bit value.
    Load({ExpiringMail("big", 1, 10, {{1, 1, 3'000'000'000u}, {3, 10001, 4'294'967'295u, 1, 1}})});
    EmailItemScript::onHandleClick(model.KeyChaData("big"));
    CompleteLoads();
    Frame();
    auto* w = dynamic_cast<Window_AwardEmailScript*>(UITwoManager::GetWindow(1139));
    ASSERT_NE(w, nullptr);
    // One cell for the gems and the 100 heroes the cap lets through.
    EXPECT_EQ(w->CellCount(), 101u);
    EXPECT_EQ(log.Count("mail big (SCGainOperatorMailMessage): 4294967295 of one hero, 100 shown"), 1);
    auto* content = w->ViewRoot()->transform().Find("Image_Bg/Rect_Award/ScrollViewLoop_Award/Viewport/Content");
    ASSERT_NE(content, nullptr);
    ASSERT_GT(content->childCount(), 0);
    // The gems are the first reward row, so their cell is the first child of the content.
    engine::Transform* nums = content->GetChild(0)->Find("Text_Nums");
    ASSERT_NE(nums, nullptr);
    EXPECT_EQ(nums->gameObject().GetComponent<engine::Text>()->text(), "3000000000");

    // Plainly converted to a signed 64-bit number, 2^63 would become the lowest value and 2^64 - 1
    // would become -1, both long past. InitData has to hold them at the top instead.
    for (const std::uint64_t at : {std::uint64_t{1} << 63, ~std::uint64_t{0}}) {
        msg::DMailMessageInfo far = ExpiringMail("far", 1, 10);
        far.set_invalidtimer(at);
        far.set_createtime(at);
        EmailData data;
        data.InitData(far);
        EXPECT_EQ(data.InvalidTimer, INT64_MAX) << at;
        EXPECT_EQ(data.CreateTime, INT64_MAX) << at;
        // Measured from a present of 1,700,000,000,000 ms, an expiry this far ahead isn't shown on
        // the row.
        EXPECT_FALSE(EmailItemScript::ShowsExpiry(data.InvalidTimer, 1'700'000'000'000)) << at;
    }
}

class MailPixels : public PixelTest<MailWindows> {
protected:
    // Turns a window id and a path into the object to sample. A path that isn't found gives null
    // instead of being dereferenced.
    static engine::SceneObject* Element(int id, const std::string& path) {
        auto* t = Find<engine::RectTransform>(id, path);
        return t ? &t->gameObject() : nullptr;
    }
};

// The mail needs both state 0 and a reward, because the one row must show the new mark and the
// award picture together.
TEST_F(MailPixels, TheRowShowsTheRewardIconAndTheNewMarkOfItsMail) {
    Load({ExpiringMail("r", 0, 10, {{1, 1, 5}})});
    const std::string row = "Rect_Messages/ScrollViewLoop_EmailList/Content/EmailItem(Clone)/";
    // The icons' text sits in their middle: sample their lower edge.
    Check("reward icon", Element(1134, row + "Image_Award"), {0, -65}, {0.3f, 0.75f, 0.4f, 1});
    // Sampled 30 to the left of the middle, where the mark's plain red is expected.
    Check("new mark", Element(1134, row + "Rect_New"), {-30, 0}, {0.9f, 0.15f, 0.15f, 1});
}

// Reuses the mail fixture but opens the inbox directly on its invite tab instead of through a mail
// list. The invitation and the player's level live in shared models, so both are set back
// afterwards.
class InviteTabTest : public MailWindows {
protected:
    InviteTabTest() {
        // Short texts that differ from each other, so a status read from the window tells which
        // key was chosen; the {0}, {1} and {2} show where the arguments land.
        Keys({{"Mail.inviteRSatus.noinvite", "noinvite"},
              {"Mail.inviteRSatus.validinvite", "validinvite"},
              {"Mail.inviteRSatus.rewardsclaimed", "claimed"},
              {"Mail.inviteRSatus.wronginvite", "wrong"},
              {"Mail.inviteRSatusDisp.wronginvite", "wrong code, level {0}"},
              {"Mail.inviteRSatus.leveltoohigh", "too high"},
              {"Mail.inviteRSatusDisp.leveltoohigh", "too high, sorry"},
              {"Mail.Sub.total_successful_invites", "{0} invited"},
              {"Mail.Sub.title.friendsNum5", "five friends"},
              {"Mail.inviteRSatusDisp.rewardsclaimed", "level {0} from {1}, theirs at {2}"}});
        InviteModel::Instance().Reset();
    }
    ~InviteTabTest() override {
        InviteModel::Instance().Reset();
        PlayerModel::Instance().Level = 1;
    }
    // The level is set before the window opens, because the tab picks its view from it on opening.
    // A test that changes the level closes the window first and calls this again.
    void OpenAt(int level) {
        PlayerModel::Instance().Level = level;
        Open(1134, std::any(param::Window_EmailScript{3}));
        Frame();
    }
    Window_EmailScript* Inbox() { return dynamic_cast<Window_EmailScript*>(UITwoManager::GetWindow(1134)); }
    // The common start of the reward paths. It is a plain character pointer, so it is wrapped in
    // std::string before a literal is added to it; two pointers can't be joined with a plus.
    static constexpr const char* kReward = "Rect_Invite/ScrollView/Viewport/Reward_Content/";
    std::string Status() { return TextAt(1134, "Rect_Invite/top/sub_text/valid_invite"); }
};

// Walks the invited player's side through its cases. The level limit lies between 4 and 5, and an
// inviter, once known, decides the view at levels on both sides of it.
TEST_F(InviteTabTest, TheViewFollowsTheLevelAndTheInvitation) {
    // Below the invited limit, not invited: the code can be typed over the backdrop.
    OpenAt(4);
    EXPECT_TRUE(Shown(1134, "Rect_Invite/bottom/inputField"));
    EXPECT_TRUE(Shown(1134, "Rect_Invite/ScrollView/Viewport/Image (1)"));
    EXPECT_FALSE(Shown(1134, "Rect_Invite/bottom/GameButton_Invite"));
    EXPECT_EQ(Status(), "noinvite");
    EXPECT_FALSE(Find<GameButton>(1134, "Rect_Invite/bottom/gameButton_Send")->IsButtonEnable) << "an empty code";
    UITwoManager::HideWindow(1134);

    // From the limit, still not invited: no input, and the valid-invite status.
    OpenAt(5);
    EXPECT_FALSE(Shown(1134, "Rect_Invite/bottom"));
    EXPECT_EQ(Status(), "validinvite");
    UITwoManager::HideWindow(1134);

    // Invited and claimed at 7: the cover, the claimed texts and the extra line; at 3 no extra line.
    InviteModel& invite = InviteModel::Instance();
    // A set introducer makes the player an invited one, and reward index 1 makes the reward a
    // claimed one. Both stay set for the two levels in the loop.
    invite.introducer = 9;
    invite.introducerName = "<b>Oskar</b>";
    invite.introducerRewardIndex = 1;
    for (int level : {7, 3}) {
        OpenAt(level);
        EXPECT_TRUE(Shown(1134, std::string(kReward) + "cover")) << level;
        EXPECT_EQ(Status(), "claimed") << level;
        // The inviter's name shows as they typed it.
        const std::string description = TextAt(1134, std::string(kReward) + "desc");
        // Stripping finds no live tag, so the text is unchanged by it. The search for the name
        // below is needed as well, since a description without any name would pass this check too.
        EXPECT_EQ(engine::Text::StripRichText(description), description);
        EXPECT_NE(description.find("Oskar"), std::string::npos) << description;
        // The extra line depends on the level alone here: the invitation is the same in both
        // rounds, and only level 7 shows it.
        EXPECT_EQ(Shown(1134, std::string(kReward) + "reward_other"), level == 7);
        EXPECT_GT(Inbox()->ViewRoot()->transform().Find(std::string(kReward) + "Content")->childCount(), 0) << "the invitee reward's cells";
        UITwoManager::HideWindow(1134);
    }
}

// The invite tab is the invitation lesson's target exactly while the mail window is open.
TEST_F(InviteTabTest, TheInviteTabIsTheGuidesTargetWhileTheWindowIsOpen) {
    std::map<int, engine::SceneObject*> targets;
    // The map stands in for the guide: adding records the object under its id and removing erases
    // it, so the map holds the targets that are live at the moment.
    DialogServices::GuideManagerAdd.Install([&targets](int id, engine::SceneObject* o) { targets[id] = o; });
    DialogServices::GuideManagerRemove.Install([&targets](int id) { targets.erase(id); });
    OpenAt(10);
    ASSERT_EQ(targets.count(1070003), 1u);
    // Compares addresses: the target must be the tab's own toggle object in the window, not just
    // some object under the right id.
    EXPECT_EQ(targets[1070003], &Find<engine::Toggle>(1134, "Rect_Top/Toggle_Group/Viewport/Content/Toggle_Invite")->gameObject());
    UITwoManager::HideWindow(1134);
    Frame();
    EXPECT_EQ(targets.count(1070003), 0u);
    // Both callbacks refer to the local map, so they are taken out before it goes out of scope.
    DialogServices::GuideManagerAdd.Install(nullptr);
    DialogServices::GuideManagerRemove.Install(nullptr);
}

// Level 10 without an inviter gives the inviting side: the invite button instead of the code
// input. With reward index 2 the first two tiers count as claimed and the third doesn't.
TEST_F(InviteTabTest, TheInviterSeesTheTiersWithTheClaimedOnesCovered) {
    InviteModel::Instance().inviteNum = 4;
    InviteModel::Instance().inviteRewardIndex = 2;
    OpenAt(10);
    EXPECT_TRUE(Shown(1134, "Rect_Invite/bottom/GameButton_Invite"));
    EXPECT_FALSE(Shown(1134, "Rect_Invite/bottom/inputField"));
    EXPECT_EQ(TextAt(1134, "Rect_Invite/top/sub_text/invite_num"), "4 invited");
    const auto rows = Inbox()->Invite().List().ShownRows();
    // Fatal, because the rows are indexed below.
    ASSERT_EQ(rows.size(), 3u);
    const auto covered = [](engine::SceneObject* row) { return row->transform().Find("cover")->gameObject().activeSelf(); };
    EXPECT_TRUE(covered(rows[0]));
    EXPECT_TRUE(covered(rows[1]));
    EXPECT_FALSE(covered(rows[2]));
    EXPECT_EQ(rows[2]->transform().Find("levelText")->gameObject().GetComponent<engine::Text>()->text(), "five friends");
    // The sample's first tier drops 20 gems, 300 food and one potion: two token cells, then the item.
    EXPECT_EQ(rows[0]->transform().Find("Content")->childCount(), 3);
}

// Sends a code once and then plays the server's answers one after another in the same open window,
// so each answer must replace the texts of the one before.
TEST_F(InviteTabTest, TheServersAnswerToACodeShowsInTheStatusLines) {
    OpenAt(4);
    Find<engine::InputField>(1134, "Rect_Invite/bottom/inputField")->set_text("ABC123");
    // Run by hand after the text is set, so that the send button follows the new code before it is
    // clicked.
    Inbox()->Invite().UpdateSendBtnStatus();
    Click(1134, "Rect_Invite/bottom/gameButton_Send");
    EXPECT_EQ(PlayerModel::Instance().inviteCode, "ABC123");
    // The button stays off while the answer is awaited; each failure below has to turn it on
    // again.
    EXPECT_FALSE(Find<GameButton>(1134, "Rect_Invite/bottom/gameButton_Send")->IsButtonEnable);
    const struct Case {
        int code;
        const char* status;
        const char* description;
    } cases[] = {{639, "wrong", "wrong code, level 15"}, {1052, "too high", "too high, sorry"}, {7, "", ""}};
    for (const Case& c : cases) {
        // Update follows Notify so that the handlers have run before the texts are read.
        NotificationManager::Instance().Notify(ApplicationCMD::INVITE_INFO_FAILED, c.code);
        NotificationManager::Instance().Update();
        EXPECT_EQ(Status(), c.status) << c.code;
        EXPECT_EQ(TextAt(1134, std::string(kReward) + "desc"), c.description) << c.code;
        EXPECT_TRUE(Find<GameButton>(1134, "Rect_Invite/bottom/gameButton_Send")->IsButtonEnable) << c.code;
    }
    // An accepted code: the state message names the inviter and the tab moves to the invited view.
    InviteModel::Instance().introducer = 9;
    // The introducer is set first because the success notice carries no data: the tab reads the
    // inviter from the model. At level 4 the input would otherwise still be shown.
    NotificationManager::Instance().Notify(ApplicationCMD::INVITE_INFO_SUCCESS);
    NotificationManager::Instance().Update();
    EXPECT_EQ(Status(), "validinvite");
    EXPECT_FALSE(Shown(1134, "Rect_Invite/bottom"));
}
