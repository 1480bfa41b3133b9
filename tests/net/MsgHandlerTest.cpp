/*
 * Drives the static message table of MsgHandler, which maps an id to one handler, and the
 * MessageManger registry that binds handler objects to it. Handlers note what they receive, so a
 * test can tell which one ran, in what order and with which date. Call passes a message by the
 * intercept hook first, while RealCall goes straight to the handler.
 */
#include <gtest/gtest.h>

#include <vector>

#include "net/MessageManger.h"
#include "net/MsgHandler.h"
#include "protocol/schema/system.pb.h"

using Utils::MsgHandler;

class MsgHandlerTest : public ::testing::Test {
protected:
    // The tables outlive each test, and handlers bound here capture the fixture or locals.
    // Resetting at both ends gives a test an empty start and leaves no handler pointing at a
    // destroyed object.
    MsgHandlerTest() { reset(); }
    ~MsgHandlerTest() override { reset(); }
    static void reset() {
        MsgHandler::ResetRun();
        MessageManger::ResetRun();
        MsgHandler::CheckInterceptMsg.Install(nullptr);
    }
    static Utils::MsgObject ping(std::int64_t date) {
        auto msg = std::make_shared<msg::SCPing>();
        msg->set_date(date);
        return msg;
    }
    std::vector<std::string> calls;
};

TEST_F(MsgHandlerTest, ALaterRegistrationReplacesAndUnRegRemovesWhateverIsBound) {
    MsgHandler::Reg(1110, [this](const Utils::MsgObject&) { calls.push_back("A"); });
    MsgHandler::Reg(1110, [this](const Utils::MsgObject& m) {
        calls.push_back("B " + std::to_string(MsgHandler::Cast<msg::SCPing>(m).date()));
    });
    MsgHandler::Call(1110, ping(7));
    EXPECT_EQ(calls, (std::vector<std::string>{"B 7"}));

    // The lambda passed here was never registered, yet B goes: removal is decided by the id alone.
    MsgHandler::UnReg(1110, [](const Utils::MsgObject&) {});
    EXPECT_FALSE(MsgHandler::IsRegistered(1110));
    MsgHandler::Call(1110, ping(8));
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(MsgHandlerTest, TheTutorialHoldKeepsAMessageUntilItReleasesIt) {
    std::vector<Utils::MsgObject> held;
    MsgHandler::CheckInterceptMsg.Install([&](std::int32_t id, const Utils::MsgObject& m) {
        // Returning false lets the message go on to its handler; true means the hook has kept it.
        if (id != 1110) return false;
        held.push_back(m);
        return true;
    });
    MsgHandler::Reg(1110, [this](const Utils::MsgObject& m) { calls.push_back(std::to_string(MsgHandler::Cast<msg::SCPing>(m).date())); });
    MsgHandler::Call(1110, ping(1));
    MsgHandler::Call(1110, ping(2));
    EXPECT_TRUE(calls.empty());
    // Call would run the hook again, which would append to held while this loop walks it, and the
    // handler would still get nothing.
    for (auto& m : held) MsgHandler::RealCall(1110, m);
    EXPECT_EQ(calls, (std::vector<std::string>{"1", "2"}));
}

TEST_F(MsgHandlerTest, NamesAndCasts) {
    EXPECT_EQ(MsgHandler::GetMsgdef(1110), "SCPing");
    // An id without a name comes back as its own digits.
    EXPECT_EQ(MsgHandler::GetMsgdef(99999), "99999");
    EXPECT_THROW(MsgHandler::Cast<msg::SCSessionId>(ping(1)), std::bad_cast);
    EXPECT_EQ(Utils::MsgParser::Parse(1109, ""), nullptr);
}

namespace {
class PingHandler : public IMessageHandler {
public:
    // Keeps a reference, so the counter must outlive every call of the bound handler.
    explicit PingHandler(int& calls) : calls_(calls) {}
    void Register() override {
        MsgHandler::Reg(1110, [this](const Utils::MsgObject&) { ++calls_; });
    }
    void UnRigester() override { MsgHandler::UnReg(1110); }

private:
    int& calls_;
};
}  // namespace

TEST_F(MsgHandlerTest, TheRegistryBindsOnceHoweverOftenInitRunsAndDisposeUnbinds) {
    int calls = 0;
    // The registry takes ownership of the handler, whose binding captures its address, so it has
    // to stay alive while bound.
    MessageManger::Add(std::make_unique<PingHandler>(calls));
    MessageManger::Init();
    MessageManger::Init();
    MsgHandler::Call(1110, ping(1));
    EXPECT_EQ(calls, 1);
    MessageManger::Dispose();
    EXPECT_FALSE(MsgHandler::IsRegistered(1110));
}
