/*
 * Checks the queue that shows pop-ups one at a time on the home screen. AddMessage places a kind
 * by priority, and an attempt, started by CheckMessageQueue or by AddMessage itself, waits two
 * frames and then shows the first kind if the conditions allow. The fixture opens the home screen,
 * registers the windows involved and replaces the outgoing calls with functions that write to
 * sent. Tests compare the open window, the remaining queue and that record. The queue is a
 * singleton and is emptied before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/LogCapture.h"
#include "config/SettingsFixture.h"
#include "engine/SettingsStore.h"
#include "foundation/GameObject_DonotDestroyOnLoadScript.h"
#include "protocol/schema/account.pb.h"
#include "ui/AppEngine.h"
#include "ui/BlackTransitionsManager.h"
#include "ui/DialogServices.h"
#include "ui/MessageQueueManager.h"
#include "ui/ShellConstants.h"
#include "ui/UiTestFixture.h"

namespace {

using Kind = MessageQueueType;

// The guide flag is read through an installed function at each query, so a test can start and end
// a tutorial between two attempts.
class MessageQueueTest : public UiTest {
protected:
    MessageQueueTest() {
        GameObject_DonotDestroyOnLoadScript::ResetRun();
        queue.Clear();
        for (int id : {2, 3}) {
            std::string name = "S" + std::to_string(id);
            Template(name);
            UIOneManager::RegistScreen<RecordingScreen>(id, name, name, AlignType::None);
        }
        for (int id : {1905, 2309, 2511, 2601, 4001}) Window(id, 2);
        // Attempts only show something on the home screen, so each test starts there with the load
        // completed.
        UIOneManager::ShowScreen(ScreenType::HOME_SCREEN);
        CompleteLoads();
        AppEngine::GuideManagerIsGuide.Install([this] { return guide; });
        auto& m = MessageQueueManager::Models();
        // The player's id becomes part of the setting names checked later, as in
        // "VipPastTip_77_1000".
        m.PlayerModelID.Install([] { return std::int64_t{77}; });
        // No gift is ever held, which is how the Christmas kind comes to have nothing to show.
        m.GiftModelGetGift.Install([](int) { return std::optional<int>{}; });
        m.SpecialSellShowCollection.Install([this](int sn, bool, bool, bool, bool, bool) {
            sent.push_back("offer " + std::to_string(sn));
        });
        m.LoadInviteCollection.Install([this](int sn) { sent.push_back("event " + std::to_string(sn)); });
        DialogServices::NetSend.Install([this](const google::protobuf::Message& message, bool wait) {
            // The cast gives null for another message type, which is then recorded as -1 and
            // cannot pass for an invitation claim.
            auto* request = dynamic_cast<const msg::CSGetInviteReward*>(&message);
            sent.push_back("invite " + std::to_string(request ? request->rtype() : -1) + (wait ? " wait" : ""));
        });
        m.ShowAllianceTwiceNotarize.Install([this](const std::any&) { sent.push_back("alliance notice"); });
    }
    // These functions write to members of this fixture, so they are removed before the members go
    // away.
    ~MessageQueueTest() override {
        queue.Clear();
        AppEngine::GuideManagerIsGuide.Install({});
        auto& m = MessageQueueManager::Models();
        m.SpecialSellShowCollection.Install({});
        m.LoadInviteCollection.Install({});
        DialogServices::NetSend.Install({});
        m.ShowAllianceTwiceNotarize.Install({});
    }
    // A showing attempt and the two frames it waits.
    void Attempt() {
        queue.CheckMessageQueue(0);
        Frame();
        Frame();
        CompleteLoads();
    }
    static std::vector<Kind> Queued() { return MessageQueueManager::Instance().MessageList(); }

    ScratchSettings settings;
    MessageQueueManager& queue = MessageQueueManager::Instance();
    std::vector<std::string> sent;
    bool guide = false;
};

TEST_F(MessageQueueTest, KindsShowOneAtATimeInPriorityOrder) {
    queue.AddMessage(Kind::Rate, false);
    queue.AddMessage(Kind::PVP, false);
    // Passing true starts an attempt at once; the two calls with false only queue. The kind added
    // last comes first in the list, so the order follows priority and not arrival.
    queue.AddMessage(Kind::WheelSurf, true);
    EXPECT_EQ(Queued(), (std::vector<Kind>{Kind::WheelSurf, Kind::PVP, Kind::Rate}));

    Frame();
    EXPECT_EQ(UITwoManager::CurrentWindow(), -1);  // two frames later, not one
    Frame();
    CompleteLoads();
    std::vector<int> shown;
    // In each round the window is noted, a blocked attempt is made over it, and closing it
    // followed by a new attempt brings the next one. In the last round the queue is empty and that
    // attempt opens nothing.
    for (int i = 0; i < 3; ++i) {
        int open = UITwoManager::CurrentWindow();
        shown.push_back(open);
        // While a prompt is open a further attempt opens nothing over it.
        Attempt();
        EXPECT_EQ(UITwoManager::CurrentWindow(), open);
        // Each prompt window asks for the next one as it closes.
        UITwoManager::HideWindow(open);
        Attempt();
    }
    EXPECT_EQ(shown, (std::vector<int>{4001, 1905, 2601}));
    EXPECT_TRUE(Queued().empty());
}

TEST_F(MessageQueueTest, ADuplicateIsRefusedAndKeepsItsFirstData) {
    LogCapture log;
    queue.AddMessage(Kind::VipPast, false, MessageQueueManager::Data{std::int64_t{1000}});
    // Both repeats are refused, so 1000 stays as the data, and the second refusal adds no further
    // log line.
    queue.AddMessage(Kind::VipPast, false, MessageQueueManager::Data{std::int64_t{2000}});
    queue.AddMessage(Kind::VipPast, false, MessageQueueManager::Data{std::int64_t{3000}});
    // Said once a kind: a re-login queues every kind again.
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"#Error#contains this type, ===VipPast"});
    EXPECT_EQ(Queued(), std::vector<Kind>{Kind::VipPast});

    Attempt();
    EXPECT_TRUE(UITwoManager::IsOpen(2309));
    // The mark is saved under the player's id and the message's data, which shows that the first
    // data was used when the window opened.
    EXPECT_EQ(engine::SettingsStore::GetInt("VipPastTip_77_1000"), 1);
    EXPECT_FALSE(engine::SettingsStore::HasKey("VipPastTip_77_2000"));
}

TEST_F(MessageQueueTest, AttemptsWaitForTheHomeScreenWithNothingOpenAndNoTutorial) {
    queue.AddMessage(Kind::PVP, false);

    // The three blocked cases follow one after the other, and each is lifted before the next, so
    // every failed attempt has one cause. The queued kind must survive them all.
    UIOneManager::ShowScreen(2);  // the battle
    CompleteLoads();
    Attempt();
    EXPECT_FALSE(UITwoManager::IsOpen(1905));
    UIOneManager::ShowScreen(ScreenType::HOME_SCREEN);
    CompleteLoads();

    Open(2601);
    Attempt();
    EXPECT_FALSE(UITwoManager::IsOpen(1905));
    UITwoManager::HideWindow(2601);

    guide = true;
    Attempt();
    guide = false;
    // The attempt made during the tutorial is dropped and not postponed: two frames after the
    // tutorial ends nothing has opened, and a new attempt would be needed.
    Frame();
    Frame();
    EXPECT_FALSE(UITwoManager::IsOpen(1905));
    EXPECT_EQ(Queued(), std::vector<Kind>{Kind::PVP});

    // A kind asked for by name skips the conditions, but only with its data.
    guide = true;
    queue.AddMessage(Kind::AllianceJoin, false);
    queue.CheckMessageQueue(Kind::AllianceJoin);
    // Without data the request does nothing and the kind stays queued.
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(queue.IsContainKey(Kind::AllianceJoin));
    // The entry without data has to go first. A second one would be refused as a duplicate and its
    // data lost.
    queue.RemoveMessage(Kind::AllianceJoin);
    queue.AddMessage(Kind::AllianceJoin, false, MessageQueueManager::Data{std::string("notice")});
    // Nothing is awaited after this call: a kind asked for by name is shown within the call, even
    // though the tutorial flag is set.
    queue.CheckMessageQueue(Kind::AllianceJoin);
    EXPECT_EQ(sent, std::vector<std::string>{"alliance notice"});
    EXPECT_FALSE(queue.IsContainKey(Kind::AllianceJoin));
}

// A fade covering home is a switch under way: the pop-up waits for it, and shows only if home is
// where the switch ends.
TEST_F(MessageQueueTest, APopUpWaitsForAScreenSwitchAndShowsOnlyIfItEndsAtHome) {
    auto& black = BlackTransitionsManager::Instance();
    black.ResetRun();
    queue.AddMessage(Kind::PVP, false);

    // The callback switches to screen 2, so this fade ends away from home, whereas the fade
    // further down has no callback and ends where it began.
    ASSERT_TRUE(black.ShowBlack([] { UIOneManager::ShowScreen(2); }, 0.1f, 9));
    Attempt();
    EXPECT_FALSE(UITwoManager::IsOpen(1905)) << "not over the fade";
    black.HideBlack(nullptr, 0, 0);
    CompleteLoads();
    // Six frames leave ample time for the two-frame wait, so a pop-up held back by the fade would
    // have opened by now if it were going to.
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_FALSE(UITwoManager::IsOpen(1905)) << "not over the screen the switch led to";
    EXPECT_EQ(Queued(), std::vector<Kind>{Kind::PVP});

    UIOneManager::ShowScreen(ScreenType::HOME_SCREEN);
    CompleteLoads();
    ASSERT_TRUE(black.ShowBlack(nullptr, 0.1f, 9));
    Attempt();
    EXPECT_FALSE(UITwoManager::IsOpen(1905));
    black.HideBlack(nullptr, 0, 0);
    // No new attempt is started here. The one made under the fade was held and completes once the
    // fade has lifted, unlike one refused by a tutorial.
    for (int i = 0; i < 4; ++i) Frame();
    CompleteLoads();
    EXPECT_TRUE(UITwoManager::IsOpen(1905)) << "home again once the fade lifted";
    EXPECT_TRUE(Queued().empty());
    black.ResetRun();
}

// The kinds a window swept away unread is queued again as: those that open it with no data of
// their own; a window no kind opens has none.
TEST(MessageQueueKinds, AWindowNamesTheKindThatOpensIt) {
    // Window numbers map back to kinds, and a number that no kind opens, including 0, gives an
    // empty optional.
    const std::pair<int, std::optional<MessageQueueType>> cases[] = {
        {2501, MessageQueueType::NewbieGift},     {2524, MessageQueueType::FirstRechargeGift},
        {1990, MessageQueueType::PointsStore},    {2511, MessageQueueType::ChristmasGift},
        {1204, std::nullopt},                     {0, std::nullopt},
    };
    for (const auto& [window, kind] : cases) EXPECT_EQ(MessageQueueManager::KindOpening(window), kind) << window;
}

TEST_F(MessageQueueTest, AKindWithNothingToShowIsStillConsumed) {
    // No Christmas pack held, and a month race that changed while its prompt waited.
    MessageQueueManager::Models().CurMonthRaceQuestInfo.Install(
        [] { return std::optional<MessageQueueManager::MonthRaceQuest>({8, 5000, {}}); });
    MessageQueueManager::Models().CurrentTimestamp.Install([] { return std::int64_t{100}; });
    // The saved 7 differs from the 8 the model now reports; this is the changed race.
    engine::SettingsStore::SetInt("Window_MonthRaceOpen_77", 7);
    queue.AddMessage(Kind::ChristmasGift, false);
    queue.AddMessage(Kind::MonthRace, false);
    queue.AddMessage(Kind::PVP, false);

    // Each attempt uses up one kind even when it opens nothing. The first removes the Christmas
    // gift and leaves PVP and MonthRace, the second opens 1905 and the third removes MonthRace
    // without a window.
    Attempt();
    EXPECT_EQ(UITwoManager::CurrentWindow(), -1);
    EXPECT_EQ(Queued(), (std::vector<Kind>{Kind::PVP, Kind::MonthRace}));
    Attempt();
    EXPECT_EQ(UITwoManager::CurrentWindow(), 1905);
    UITwoManager::HideWindow(1905);
    Attempt();
    EXPECT_EQ(UITwoManager::CurrentWindow(), -1);
    EXPECT_TRUE(Queued().empty());
    // The models are shared by all tests, so the race and the fixed time are taken out again.
    MessageQueueManager::Models().CurMonthRaceQuestInfo.Install({});
    MessageQueueManager::Models().CurrentTimestamp.Install({});
}

TEST_F(MessageQueueTest, AnInvitationRewardIsClaimedWithItsType) {
    for (int type : {1, 2}) {
        // Each type is checked against its own calls, so those of the previous round are dropped.
        sent.clear();
        queue.AddMessage(Kind::Invite, false, MessageQueueManager::Data{type});
        Attempt();
        EXPECT_EQ(GlobalConstants::inviteType, type);
        // Type 1 only sends the claim. Type 2 first loads event 430007 and then sends it, and
        // comparing the whole list also fixes that order.
        const std::vector<std::string> expected =
            type == 1 ? std::vector<std::string>{"invite 1 wait"}
                      : std::vector<std::string>{"event 430007", "invite 2 wait"};
        EXPECT_EQ(sent, expected);
    }
    // The attempt writes the type into a global, and the last round leaves 2 there, so it is set
    // back to 1 for later tests.
    GlobalConstants::inviteType = 1;
}

}  // namespace
