// The mailbox and its badge through the mail handler's messages, the rows' preview and expiry,
// the mail links, and the leaderboards' routing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/social/mail/EmailLink.h"
#include "features/social/mail/EmailModel.h"
#include "features/social/mail/EmailWindowParams.h"
#include "features/social/mail/EmailWindows.h"
#include "features/social/rank/RankModel.h"
#include "net/Net.h"
#include "protocol/schema/ranking.pb.h"
#include "state/PlayerModel.h"
#include "ui/DialogFixture.h"
#include "ui/HongDianManager.h"
#include "ui/NotificationManager.h"
#include "ui/TipManager.h"

namespace {

msg::DMailMessageInfo BareMail(const std::string& id, std::uint32_t state, std::uint64_t created = 0) {
    msg::DMailMessageInfo m;
    m.set_mailid(id);
    m.set_createtime(created);
    m.set_invalidtimer(0);
    m.set_state(state);
    m.set_mailtype(1);
    m.mutable_content()->set_title("t-" + id);
    m.mutable_content()->set_content("c");
    m.mutable_content()->set_url("");
    m.set_reward(false);
    m.set_mailsubtype(0);
    return m;
}

google::protobuf::RepeatedPtrField<msg::DMailMessageInfo> Mails(std::vector<msg::DMailMessageInfo> list) {
    google::protobuf::RepeatedPtrField<msg::DMailMessageInfo> out;
    for (auto& m : list) *out.Add() = m;
    return out;
}

msg::SCModifyMailStateMessage State(const std::string& id, int state, int result = 1) {
    msg::SCModifyMailStateMessage r;
    r.set_resultcode(result);
    r.set_mailtype(1);
    r.set_mailid(id);
    r.set_state(state);
    r.set_reward(false);
    return r;
}

}  // namespace

class MailModelTest : public DialogTest {
protected:
    MailModelTest() {
        Window(EmailModel::Window_Email, 1);
        HongDianManager::Instance().ResetRun();
        model.ClearData();
        model.IsGet = false;
        Functions::Net::SendWait.Add(onSend);
    }
    ~MailModelTest() override {
        Functions::Net::SendWait.Remove(onSend);
        model.ClearData();
        HongDianManager::Instance().ResetRun();
    }
    static int Badge() { return HongDianManager::Instance().GetDianShu(EmailModel::MailBadge); }
    bool InboxOpen() {
        CompleteLoads();
        return UITwoManager::IsOpen(EmailModel::Window_Email);
    }

    EmailModel& model = EmailModel::Instance();
    std::vector<std::string> sent;
    engine::Delegate<void(Utils::msg_base&, bool)> onSend{this, 1, [this](Utils::msg_base& m, bool) { sent.push_back(m.GetTypeName()); }};
};

TEST_F(MailModelTest, TheBadgeFollowsListsPushesAndReplies) {
    // A push before any list becomes the store; every unread mail counts.
    model.SCNewMailNotifyMessage(Mails({BareMail("a", 0), BareMail("b", 0), BareMail("c", 1)}));
    EXPECT_EQ(model.Length(), 3);
    EXPECT_EQ(Badge(), 2);

    // The list sets the count of its unread records, duplicates included; the first record wins.
    auto dup = BareMail("x", 1);
    model.SCGainOperatorMailMessage(Mails({BareMail("x", 0), dup, BareMail("y", 0), BareMail("z", 1)}));
    EXPECT_EQ(model.Length(), 3);
    EXPECT_EQ(model.KeyChaData("x")->State, 0);
    EXPECT_EQ(Badge(), 2);
    EXPECT_FALSE(InboxOpen()) << "the first list is taken in silently";

    // A pushed mail already stored keeps the stored record and adds no unread mail, so it does
    // not count; pushed again while unread, nor does it.
    model.SCNewMailNotifyMessage(Mails({BareMail("z", 0), BareMail("w", 0)}));
    EXPECT_EQ(model.KeyChaData("z")->State, 1);
    EXPECT_EQ(Badge(), 3);
    model.SCNewMailNotifyMessage(Mails({BareMail("w", 0)}));
    EXPECT_EQ(Badge(), 3);

    // Read once lowers once: a second read of the same mail, a failed reply, an unknown mail and
    // the deletion of a read mail leave it; deleting an unread mail lowers it.
    model.SCModifyMailStateMessage(State("x", 1));
    EXPECT_EQ(Badge(), 2);
    model.SCModifyMailStateMessage(State("x", 1));
    model.SCModifyMailStateMessage(State("y", 1, 0));
    model.SCModifyMailStateMessage(State("nope", 1));
    model.SCModifyMailStateMessage(State("z", 2));
    EXPECT_EQ(Badge(), 2);
    EXPECT_FALSE(model.IsBaoHanKey("z"));
    model.SCModifyMailStateMessage(State("y", 2));
    EXPECT_EQ(Badge(), 1);
    EXPECT_FALSE(model.IsBaoHanKey("y"));

    // Never below zero, whatever the server sends.
    HongDianManager::Instance().SetDianShu(EmailModel::MailBadge, 0, 0);
    model.SCModifyMailStateMessage(State("w", 1));
    EXPECT_EQ(Badge(), 0);

    // The list asked for after an inbox press opens the inbox on Messages.
    model.SCGainOperatorMailMessage(Mails({BareMail("x", 1)}));
    ASSERT_TRUE(InboxOpen());
    const auto* p = std::any_cast<param::Window_EmailScript>(&Get(EmailModel::Window_Email)->Data());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->type, 1);
}

TEST_F(MailModelTest, AClaimShowsItsToastOnlyOnSuccessAndAnotherAccountStartsEmpty) {
    model.SCGainOperatorMailMessage(Mails({BareMail("r", 1)}));
    int raised = 0;
    const engine::Delegate<void()> count{this, 2, [&raised] { ++raised; }};
    model.UpDateData.Add(count);
    msg::SCReceivingAwardsMessage claim;
    claim.set_resultcode(0);
    claim.set_mailtype(1);
    claim.set_mailid("r");
    claim.set_state(1);
    claim.set_reward(true);
    model.SCReceivingAwardsMessage(claim);
    EXPECT_FALSE(model.KeyChaData("r")->IsGetReward);
    EXPECT_EQ(raised, 0);
    claim.set_resultcode(1);
    claim.set_mailid("gone");
    model.SCReceivingAwardsMessage(claim);  // the toast still shows for a mail no longer stored
    claim.set_mailid("r");
    model.SCReceivingAwardsMessage(claim);
    EXPECT_TRUE(model.KeyChaData("r")->IsGetReward);
    EXPECT_EQ(raised, 2);
    model.UpDateData.Remove(count);

    // Signing out clears the box and the badge; the next HUD start asks for the list once.
    HongDianManager::Instance().SetDianShu(EmailModel::MailBadge, 5, 0);
    model.ClearData();
    EXPECT_FALSE(model.IsInit());
    EXPECT_EQ(Badge(), 0);
    sent.clear();
    model.OnHudInit();
    model.FetchSilently();
    EXPECT_EQ(sent, (std::vector<std::string>{"msg.CSGainOperatorMailMessage"}));
    model.SCGainOperatorMailMessage(Mails({BareMail("n", 0)}));
    EXPECT_FALSE(InboxOpen());
    model.OnHudInit();
    EXPECT_EQ(sent.size(), 1u) << "a loaded box is not asked for again";
    // With no silent fetch under way, the next list is the player's tap on the inbox.
    model.GetOperationMail();
    model.SCGainOperatorMailMessage(Mails({BareMail("n", 0)}));
    EXPECT_TRUE(InboxOpen());
}

static std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST(EmailItemScriptTest, PreviewCutsAt45UnitsOrTheFirstLineBreak) {
    const std::string a44(44, 'a'), a45(45, 'a'), a60(60, 'a');
    struct Case {
        std::string content, shown;
    } cases[] = {
        {a44, a44},
        {a45, a45 + "..."},
        {a60.substr(0, 50) + "\r\n" + a60.substr(0, 8), a45 + "..."},
        {a60.substr(0, 10) + "\r\n" + a60.substr(0, 48), a60.substr(0, 10) + "..."},
        {"short\r\nrest", "short..."},
        {"line\nonly", "line\nonly"},
        // Counted in UTF-16 units: 45 two-byte letters are cut whole.
        {Repeat("é", 46), Repeat("é", 45) + "..."},
        // An emoji is two units: one whose second half is the 46th is left out whole.
        {std::string(44, 'a') + "\U0001F600" + "b", a44 + "..."},
        {std::string(43, 'a') + "\U0001F600" + "b", std::string(43, 'a') + "\U0001F600..."},
    };
    for (const auto& c : cases) EXPECT_EQ(EmailItemScript::Preview(c.content), c.shown) << c.content;

    constexpr std::int64_t day = 86'400'000, now = 1'700'000'000'000;
    EXPECT_TRUE(EmailItemScript::ShowsExpiry(now + 29 * day + day / 2, now));
    EXPECT_FALSE(EmailItemScript::ShowsExpiry(now + 30 * day, now));
}

TEST(EmailLinkTest, OnlyWebLinksOpenWithTheIdEncodedInPlace) {
    EXPECT_EQ(EmailLink::Resolve("  https://news.invalid/p?u={0}&again={0} ", "a b&{1}"),
              "https://news.invalid/p?u=a%20b%26%7B1%7D&again=a%20b%26%7B1%7D");
    EXPECT_EQ(EmailLink::Resolve("HTTP://x.invalid/", "7"), "HTTP://x.invalid/");
    EXPECT_EQ(EmailLink::Resolve("   ", "7"), "");
    EXPECT_EQ(EmailLink::Resolve("javascript:alert({0})", "7"), "");
    EXPECT_EQ(EmailLink::Resolve("file:///etc/passwd", "7"), "");
    EXPECT_EQ(EmailLink::Resolve("intent://x#{0}", "7"), "");
}

class RankModelTest : public DialogTest {
protected:
    static constexpr const char* kLists[] = {"ApplicationCMD_RANK_GLOBAL_LIST", "ApplicationCMD_RANK_LOCAL_LIST",
                                             "ApplicationCMD_RANK_ALLIANCE_LIST"};
    RankModelTest() {
        RankModel::Instance().Reset();
        for (const char* n : kLists) NotificationManager::Instance().Add(n, listener(n));
    }
    ~RankModelTest() override {
        for (const char* n : kLists) NotificationManager::Instance().Remove(n, listener(n));
        RankModel::Instance().Reset();
    }
    MsgCallback listener(const char* n) {
        return MsgCallback(this, reinterpret_cast<std::uintptr_t>(n), [this, n](const std::any&) { raised.push_back(n); });
    }
    // The notifications delivered since the last call.
    std::vector<std::string> Raised() {
        raised.clear();
        NotificationManager::Instance().Update();
        return raised;
    }
    std::vector<std::string> raised;
};

TEST_F(RankModelTest, AllBoardsComeFromOneReplyAndAnUnknownTypeChangesNothing) {
    msg::SCGainRanking reply;
    reply.set_rankingtype(4);
    auto add = [](google::protobuf::RepeatedPtrField<msg::DHumanRankingInfo>* list, std::int64_t id) {
        auto* p = list->Add();
        p->set_id(id);
        p->set_name("p");
        p->set_level(1);
        p->set_score(1);
    };
    reply.mutable_rankings1()->set_ranking(7);
    add(reply.mutable_rankings2(), 1);
    add(reply.mutable_rankings2(), 2);
    add(reply.mutable_rankings4(), 3);
    reply.add_leaguerankings2()->set_id(9);
    RankModel& rank = RankModel::Instance();
    rank.SCGainRanking(&reply);
    EXPECT_EQ(rank.globalRankList.size(), 2u);
    EXPECT_EQ(rank.localRankList.size(), 1u);
    EXPECT_EQ(rank.localRankList[0].id(), 3);
    EXPECT_EQ(rank.allianceRankList.size(), 1u);
    EXPECT_FALSE(rank.curLocalRank.has_value());
    EXPECT_EQ(PlayerModel::Instance().globalRank, 7);
    EXPECT_FALSE(rank.isFirstGlobal || rank.isFirstLocal || rank.isFirstAlliance);
    EXPECT_EQ(Raised(), (std::vector<std::string>{"ApplicationCMD_RANK_GLOBAL_LIST", "ApplicationCMD_RANK_LOCAL_LIST",
                                                  "ApplicationCMD_RANK_ALLIANCE_LIST"}));
    reply.set_rankingtype(5);
    reply.clear_rankings2();
    rank.SCGainRanking(&reply);
    EXPECT_EQ(rank.globalRankList.size(), 2u);
    EXPECT_TRUE(Raised().empty());
    rank.SCGainRanking(nullptr);
    EXPECT_EQ(log.Count("SCGainRanking error null"), 1);
}
