#include <memory>
#include <set>
#include <string>
#include <vector>

#include "NetFixture.h"
#include "engine/OutsideTime.h"
#include "net/FrameCodec.h"
#include "protocol/Wire.h"
#include "protocol/schema/account.pb.h"
#include "protocol/schema/chat_server.pb.h"
#include "protocol/schema/system.pb.h"

using Functions::Net;
using Functions::NewChatNet;
using loopserver::Action;
using loopserver::LoopServer;

namespace {
std::string frameOf(google::protobuf::Message& message, std::int32_t seq) {
    return net::FrameCodec::Frame(protocol::MsgCatalog::Id(message), seq, protocol::Wire::Encode(message));
}
}  // namespace

class TcpClientTest : public NetTest {
protected:
    TcpClientTest() {
        NetManager::Instance().Init();
        NewChatNetManager::Instance().Init();
        NetEvent::OnDisConnect.Add(onDisConnect);
    }
    ~TcpClientTest() override { NetEvent::OnDisConnect.Remove(onDisConnect); }

    // Connected, and the server has taken the connection (its pushes go to the newest one).
    bool ConnectGame(LoopServer& server, const std::string& host = "127.0.0.1") {
        int accepted = server.Accepted();
        Net::Connect.Invoke(host, server.Port());
        return FramesUntil([] { return NetManager::Instance().IsConnected; }) &&
               server.WaitUntil([&] { return server.Accepted() > accepted; });
    }
    TcpClient& Game() { return NetManager::Instance().TcpClient(); }

    int disconnects = 0;
    engine::Delegate<void()> onDisConnect{this, 1, [this] { ++disconnects; }};
};

TEST_F(TcpClientTest, SentFramesNumberFromOneAfterEveryConnect) {
    LoopServer server;
    ASSERT_TRUE(ConnectGame(server));
    for (int i = 0; i < 10; ++i) {
        msg::CSPing ping;
        Net::Send(ping, false);
    }
    ASSERT_TRUE(server.WaitForFrames(msg::MsgDef::CSPing, 10));
    std::vector<std::int32_t> seqs;
    for (const auto& frame : server.Received()) seqs.push_back(frame.seq);
    EXPECT_EQ(seqs, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    Net::Disconnect.Invoke();
    ASSERT_TRUE(FramesUntil([this] { return disconnects == 1; }));
    server.ClearReceived();
    ASSERT_TRUE(ConnectGame(server));
    msg::CSPing ping;
    Net::Send(ping, false);
    ASSERT_TRUE(server.WaitForFrames(msg::MsgDef::CSPing, 1));
    EXPECT_EQ(server.Received()[0].seq, 1);
}

TEST_F(TcpClientTest, FramesSplitAtEveryByteBoundaryAreDispatchedWholeInOrder) {
    LoopServer server;
    Dispatched(msg::MsgDef::SCPing);
    Dispatched(msg::MsgDef::SCSessionId);
    ASSERT_TRUE(ConnectGame(server));
    msg::SCPing first;
    first.set_date(11);
    msg::SCSessionId session;
    session.set_sessionid("session");
    msg::CSPing request;  // a request id: decoded to nothing, never dispatched
    msg::SCPing last;
    last.set_date(33);
    std::string stream = frameOf(first, 1) + frameOf(session, 57) + frameOf(request, 60) + frameOf(last, 0);
    for (std::size_t cut = 1; cut < stream.size(); ++cut)
        server.Run({Action::Raw(stream.substr(0, cut)), Action::Raw(stream.substr(cut))});
    std::size_t expected = 3 * (stream.size() - 1);
    ASSERT_TRUE(FramesUntil([&] { return received.size() >= expected; }));
    for (std::size_t i = 0; i < received.size(); i += 3) {
        ASSERT_EQ(received[i], msg::MsgDef::SCPing);
        ASSERT_EQ(received[i + 1], msg::MsgDef::SCSessionId);
        ASSERT_EQ(received[i + 2], msg::MsgDef::SCPing);
        ASSERT_EQ(Utils::MsgHandler::Cast<msg::SCPing>(messages[i + 2]).date(), 33);
    }
    // 1 and 0 leave the remembered number alone; the request's 60 counts, it is a frame of the server.
    EXPECT_EQ(Game().lastMsgSeq.load(), 60);
    EXPECT_EQ(disconnects, 0);
}

TEST_F(TcpClientTest, TheLargestLegalFrameIsDispatched) {
    LoopServer server;
    Dispatched(msg::MsgDef::SCInform);
    ASSERT_TRUE(ConnectGame(server));
    msg::SCInform inform;
    inform.set_channel(1);
    inform.set_date(1);
    std::size_t bodySize = net::FrameCodec::MAX_BUFF_SIZE - 8;
    inform.set_content(std::string(bodySize - 16, 'x'));
    while (protocol::Wire::Encode(inform).size() < bodySize) inform.mutable_content()->push_back('x');
    ASSERT_EQ(protocol::Wire::Encode(inform).size(), bodySize);
    server.Push(inform);
    ASSERT_TRUE(FramesUntil([&] { return received.size() == 1; }));
    EXPECT_EQ(Utils::MsgHandler::Cast<msg::SCInform>(messages[0]).content().size(), inform.content().size());
}

TEST_F(TcpClientTest, ABurstOfManyReceiveBuffersIsDispatchedWholeInOrder) {
    // Far more bytes than one receive holds, sent at once: the socket thread reads on only once it
    // has decoded and handed over what it read, and nothing is lost or reordered on the way.
    LoopServer server;
    Dispatched(msg::MsgDef::SCInform);
    ASSERT_TRUE(ConnectGame(server));
    const int frames = 32 * TcpClient::RECV_BUFFER_SIZE / 4096;
    std::string burst;
    for (int i = 0; i < frames; ++i) {
        msg::SCInform inform;
        inform.set_channel(1);
        inform.set_date(i);
        inform.set_content(std::string(4000, 'x'));
        burst += frameOf(inform, i + 2);
    }
    server.Run({Action::Raw(burst)});
    ASSERT_TRUE(FramesUntil([&] { return received.size() == static_cast<std::size_t>(frames); }));
    for (int i = 0; i < frames; ++i) ASSERT_EQ(Utils::MsgHandler::Cast<msg::SCInform>(messages[i]).date(), i);
    EXPECT_EQ(Game().lastMsgSeq.load(), frames + 1);
    EXPECT_EQ(disconnects, 0);
}

TEST_F(TcpClientTest, ABurstThatTheServerEndsWithItsCloseIsDispatchedWholeBeforeTheClose) {
    // The close lands while the socket thread is still reading on after a receive: what came
    // before it is delivered, in order, and the close is reported once after it.
    LoopServer server;
    std::vector<std::int64_t> dates;
    int closedAt = -1;
    Utils::MsgHandler::Reg(msg::MsgDef::SCPing, [&](const Utils::MsgObject& m) {
        EXPECT_EQ(disconnects, 0);
        dates.push_back(Utils::MsgHandler::Cast<msg::SCPing>(m).date());
    });
    ASSERT_TRUE(ConnectGame(server));
    const int frames = 3 * TcpClient::RECV_BUFFER_SIZE / 16;
    std::string burst;
    for (int i = 0; i < frames; ++i) {
        msg::SCPing ping;
        ping.set_date(i);
        burst += frameOf(ping, i + 2);
    }
    server.Run({Action::Raw(burst), Action::Cut()});
    ASSERT_TRUE(FramesUntil([&] {
        if (disconnects == 1 && closedAt < 0) closedAt = static_cast<int>(dates.size());
        return disconnects == 1;
    }));
    EXPECT_EQ(closedAt, frames);
    ASSERT_EQ(dates.size(), static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) ASSERT_EQ(dates[static_cast<std::size_t>(i)], i);
    Utils::MsgHandler::UnReg(msg::MsgDef::SCPing);
}

TEST_F(TcpClientTest, AServerThatPausesMidFrameIsReadOnAfterEachPauseAndItsCloseComesLast) {
    // Pieces cut inside frames, some right behind the last, some after a pause long enough for the
    // socket thread to give up looking and go back to its wait, and the close after a last pause.
    LoopServer server;
    std::vector<std::int64_t> dates;
    int closedAt = -1;
    Utils::MsgHandler::Reg(msg::MsgDef::SCPing, [&](const Utils::MsgObject& m) {
        dates.push_back(Utils::MsgHandler::Cast<msg::SCPing>(m).date());
    });
    ASSERT_TRUE(ConnectGame(server));
    std::string stream;
    for (int i = 0; i < 6; ++i) {
        msg::SCPing ping;
        ping.set_date(i);
        stream += frameOf(ping, i + 2);
    }
    std::vector<Action> steps;
    const std::size_t piece = stream.size() / 9 + 1;
    for (std::size_t at = 0, n = 0; at < stream.size(); at += piece, ++n) {
        steps.push_back(Action::Raw(stream.substr(at, piece)));
        steps.push_back(Action::Delay(std::chrono::milliseconds(n % 2 == 0 ? 0 : 3)));
    }
    steps.push_back(Action::Delay(std::chrono::milliseconds(3)));
    steps.push_back(Action::Cut());
    server.Run(std::move(steps));
    ASSERT_TRUE(FramesUntil([&] {
        if (disconnects == 1 && closedAt < 0) closedAt = static_cast<int>(dates.size());
        return disconnects == 1;
    }));
    EXPECT_EQ(closedAt, 6);
    EXPECT_EQ(dates, (std::vector<std::int64_t>{0, 1, 2, 3, 4, 5}));
    Utils::MsgHandler::UnReg(msg::MsgDef::SCPing);
}

TEST_F(TcpClientTest, AMessageNobodyKeptIsFilledAgainByTheVeryNextReceive) {
    // The pump hands a dispatched message back at once, so the next receive decodes into it
    // instead of allocating while the old one waits a frame.
    LoopServer server;
    std::vector<const void*> objects;
    Utils::MsgHandler::Reg(msg::MsgDef::SCPing, [&](const Utils::MsgObject& m) { objects.push_back(m.get()); });
    ASSERT_TRUE(ConnectGame(server));
    for (int i = 1; i <= 3; ++i) {
        msg::SCPing ping;
        ping.set_date(i);
        server.Push(ping);
        ASSERT_TRUE(FramesUntil([&] { return objects.size() == static_cast<std::size_t>(i); }));
    }
    EXPECT_EQ(objects[1], objects[0]);
    EXPECT_EQ(objects[2], objects[0]);
    Utils::MsgHandler::UnReg(msg::MsgDef::SCPing);
}

TEST_F(TcpClientTest, AMessageAHandlerKeepsIsNeverFilledAgain) {
    // Messages nobody keeps are decoded into again; the one a handler holds on to must stay as it
    // was while later messages of its class arrive.
    LoopServer server;
    std::vector<std::int64_t> dates;
    Utils::MsgObject kept;
    Utils::MsgHandler::Reg(msg::MsgDef::SCPing, [&](const Utils::MsgObject& m) {
        dates.push_back(Utils::MsgHandler::Cast<msg::SCPing>(m).date());
        if (!kept) kept = m;
    });
    ASSERT_TRUE(ConnectGame(server));
    for (int round = 0; round < 5; ++round) {
        std::string burst;
        for (int i = 0; i < 20; ++i) {
            msg::SCPing ping;
            ping.set_date(round * 20 + i + 1);
            burst += frameOf(ping, 2);
        }
        server.Run({Action::Raw(burst)});
        ASSERT_TRUE(FramesUntil([&] { return dates.size() == static_cast<std::size_t>(20 * (round + 1)); }));
    }
    for (std::size_t i = 0; i < dates.size(); ++i) ASSERT_EQ(dates[i], static_cast<std::int64_t>(i + 1));
    EXPECT_EQ(Utils::MsgHandler::Cast<msg::SCPing>(kept).date(), 1);
    Utils::MsgHandler::UnReg(msg::MsgDef::SCPing);
}

TEST_F(TcpClientTest, MessagesOfABurstWaitForReuseUpToTheSpareBoundAndNoFurther) {
    // A burst larger than the bound, all decoded before the pump runs, so that each message has an
    // object of its own: the spares left over are the bound's worth exactly, none lost on the way
    // back to the socket thread and none beyond it. The next burst is kept by its handler, so it
    // decodes into those spares and then allocates.
    LoopServer server;
    // By owner, not address: an object freed at the bound may give its address to a new one.
    using Owners = std::set<std::weak_ptr<google::protobuf::Message>, std::owner_less<>>;
    Owners first;
    Owners reused;
    std::vector<Utils::MsgObject> kept;
    int dispatched = 0;
    bool keep = false;
    Utils::MsgHandler::Reg(msg::MsgDef::SCInform, [&](const Utils::MsgObject& m) {
        if (!keep) {
            ++dispatched;
            first.insert(m);
            return;
        }
        if (first.contains(m)) reused.insert(m);
        kept.push_back(m);
    });
    ASSERT_TRUE(ConnectGame(server));
    msg::SCInform inform;
    inform.set_channel(1);
    inform.set_date(1);
    inform.set_content(std::string(1000, 'x'));
    const std::size_t bodySize = protocol::Wire::Encode(inform).size();
    const int frames = static_cast<int>(3 * TcpClient::SPARE_BYTES / 2 / bodySize);
    std::string burst;
    for (int i = 0; i < frames; ++i) burst += frameOf(inform, i + 2);
    server.Run({Action::Raw(burst)});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (Game().lastMsgSeq.load() != frames + 1 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    ASSERT_TRUE(FramesUntil([&] { return dispatched == frames; }));
    keep = true;
    server.Run({Action::Raw(burst)});
    ASSERT_TRUE(FramesUntil([&] { return kept.size() == static_cast<std::size_t>(frames); }));
    EXPECT_EQ(reused.size(), TcpClient::SPARE_BYTES / bodySize);
    Utils::MsgHandler::UnReg(msg::MsgDef::SCInform);
}

TEST_F(TcpClientTest, StreamsThatAreNotFramesCloseTheConnectionOnce) {
    auto lengthOnly = [](std::int32_t length) {
        std::string bytes(4, '\0');
        net::FrameCodec::PutInt(reinterpret_cast<std::uint8_t*>(bytes.data()), length);
        return bytes;
    };
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"one byte above the largest frame", lengthOnly(net::FrameCodec::MAX_BUFF_SIZE + 5)},
        {"a length below the header", lengthOnly(8) + "abcd"},
        {"a length of the length field alone", lengthOnly(4) + "more bytes"},
        {"a body that does not decode", net::FrameCodec::Frame(msg::MsgDef::SCPing, 2, "\xff\xff\xff")},
    };
    LoopServer server;
    Dispatched(msg::MsgDef::SCPing);
    for (const auto& [what, bytes] : cases) {
        disconnects = 0;
        ASSERT_TRUE(ConnectGame(server)) << what;
        server.Run({Action::Raw(bytes)});
        ASSERT_TRUE(FramesUntil([this] { return disconnects == 1; })) << what;
        EXPECT_FALSE(Game().HasSocket()) << what;
        EXPECT_TRUE(server.WaitUntil([&] { return server.Open() == 0; })) << what;
    }
    EXPECT_TRUE(received.empty());
}

TEST_F(TcpClientTest, ANewConnectionStartsFromACleanStream) {
    LoopServer server;
    Dispatched(msg::MsgDef::SCPing);
    ASSERT_TRUE(ConnectGame(server));
    msg::SCPing ping;
    ping.set_date(5);
    std::string frame = frameOf(ping, 2);
    server.Run({Action::Raw(frame.substr(0, 6)), Action::Cut()});
    ASSERT_TRUE(FramesUntil([this] { return disconnects == 1; }));
    ASSERT_TRUE(ConnectGame(server));
    server.Run({Action::Raw(frame)});
    ASSERT_TRUE(FramesUntil([this] { return received.size() == 1; }));
    EXPECT_EQ(Utils::MsgHandler::Cast<msg::SCPing>(messages[0]).date(), 5);
    EXPECT_EQ(disconnects, 1);
}

TEST_F(TcpClientTest, EachConnectionDispatchesOnlyItsOwnServersMessagesAndKeepsItsOwnSequence) {
    LoopServer game;
    LoopServer chat;
    Dispatched(msg::MsgDef::SCSessionId);
    Dispatched(msg::MsgDef::SCPellioLoginResult);
    ASSERT_TRUE(ConnectGame(game));
    NewChatNet::Connect.Invoke("127.0.0.1", chat.Port());
    ASSERT_TRUE(FramesUntil([] { return NewChatNetManager::Instance().IsConnected; }));
    ASSERT_TRUE(chat.WaitUntil([&] { return chat.Accepted() == 1; }));

    msg::SCSessionId session;
    session.set_sessionid("s");
    msg::SCPellioLoginResult chatLogin;
    chatLogin.set_resultcode(1);
    game.Run({Action::Reply(chatLogin, 40), Action::Reply(session, 57)});
    chat.Run({Action::Reply(session, 98), Action::Reply(chatLogin, 99)});
    ASSERT_TRUE(FramesUntil([this] { return received.size() == 2; }));
    for (int i = 0; i < 5; ++i) Frame(0.0);
    EXPECT_EQ(received.size(), 2u);
    EXPECT_EQ(Game().lastMsgSeq.load(), 57);
    EXPECT_EQ(NewChatNetManager::Instance().TcpClient().lastMsgSeq.load(), 99);
    // The chat login result arms only the chat connection's heartbeat.
    EXPECT_FALSE(Game().IsHeartArmed());
    EXPECT_TRUE(NewChatNetManager::Instance().TcpClient().IsHeartArmed());
}

// Messages still waiting in the pump when a handler closes or reconnects belong to the old
// connection: dispatched on, a stale one would clear the new connection's pending request. A
// connection cut under a handler (the server gone, its sends failing) is no close a handler asked
// for: the rest of what the server sent before it, a session id say, is still dispatched.
TEST_F(TcpClientTest, AHandlerThatClosesOrReconnectsEndsTheDispatchOfTheOldConnection) {
    LoopServer server;
    enum class Then { Disconnect, Reconnect, CutUnderIt };
    for (Then then : {Then::Disconnect, Then::Reconnect, Then::CutUnderIt}) {
        SCOPED_TRACE(static_cast<int>(then));
        int handled = 0;
        Utils::MsgHandler::Reg(msg::MsgDef::SCPing, [&](const Utils::MsgObject&) {
            if (++handled > 1) return;
            if (then == Then::Reconnect) {
                Net::Connect.Invoke("127.0.0.1", server.Port());
                msg::CSBackToMainCity request;
                Net::Send(request, true);  // not sent yet: marked pending all the same
            } else if (then == Then::Disconnect) {
                Net::Disconnect.Invoke();
            } else {
                // Sent on until the cut shows: a write fails or the server's end is read.
                server.CutAll();
                for (int i = 0; i < 1000 && Game().HasSocket(); ++i) {
                    msg::CSPing ping;
                    Net::Send(ping, false);
                }
            }
        });
        ASSERT_TRUE(ConnectGame(server));
        const int accepted = server.Accepted();
        msg::SCPing ping;
        server.Run({Action::Raw(frameOf(ping, 2) + frameOf(ping, 3) + frameOf(ping, 4))});
        ASSERT_TRUE(FramesUntil([&] { return handled >= 1; }));
        for (int i = 0; i < 3; ++i) Frame();
        if (then == Then::CutUnderIt) {
            EXPECT_EQ(handled, 3);
            FramesUntil([this] { return disconnects >= 1; });
            disconnects = 0;
            continue;
        }
        EXPECT_EQ(handled, 1);
        if (then == Then::Reconnect) {
            EXPECT_TRUE(WaitManager::Instance().IsWaiting());
            // IsConnected still stands from the old connection: the new one is up once the
            // manager stops connecting (a connect asked before that is dropped), and the next
            // round's frames go to the server's newest connection, which must be this one.
            ASSERT_TRUE(FramesUntil([] { return !NetManager::Instance()._connecting; }));
            ASSERT_TRUE(NetManager::Instance().IsConnected);
            ASSERT_TRUE(server.WaitUntil([&] { return server.Accepted() > accepted; }));
        } else {
            EXPECT_FALSE(Game().HasSocket());
            FramesUntil([this] { return disconnects == 1; });
        }
    }
}

TEST_F(TcpClientTest, SendsBeforeTheConnectionExistsAreDropped) {
    NetManager::ResetRun();
    NewChatNetManager::ResetRun();
    msg::CSPing ping;
    EXPECT_NO_THROW(Net::Send(ping, false));
    EXPECT_NO_THROW(NewChatNet::Send(ping, false));
    TcpClient unconnected;
    EXPECT_NO_THROW(unconnected.Send(ping));
    EXPECT_EQ(unconnected.Seq(), 0);
}

TEST_F(TcpClientTest, ConnectsOverIPv6Loopback) {
    std::unique_ptr<LoopServer> server;
    try {
        server = std::make_unique<LoopServer>("::1");
    } catch (const std::exception&) {
        GTEST_SKIP() << "no IPv6 loopback on this machine";
    }
    ASSERT_TRUE(ConnectGame(*server, "::1"));
    msg::CSPing ping;
    Net::Send(ping, false);
    EXPECT_TRUE(server->WaitForFrames(msg::MsgDef::CSPing, 1));
}

TEST_F(TcpClientTest, AnotherHostNameIsResolvedAfresh) {
    LoopServer first("127.0.0.1");
    std::unique_ptr<LoopServer> second;
    try {
        second = std::make_unique<LoopServer>("127.0.0.2");
    } catch (const std::exception&) {
        GTEST_SKIP() << "no second loopback address on this machine";
    }
    ASSERT_TRUE(ConnectGame(first));
    Net::Disconnect.Invoke();
    ASSERT_TRUE(FramesUntil([this] { return disconnects == 1; }));
    ASSERT_TRUE(ConnectGame(*second, "127.0.0.2"));
    EXPECT_EQ(second->Accepted(), 1);
    EXPECT_EQ(first.Accepted(), 1);
}

class HeartbeatTest : public TcpClientTest {
protected:
    // 0.5 s frames until the connection closes or 60 s pass; the virtual times of the pings sent.
    std::vector<double> RunUntilClosed(LoopServer& server, const std::function<bool(int ping)>& answered) {
        std::vector<double> pings;
        for (int i = 0; i < 120 && disconnects == 0; ++i) {
            int before = Game().heartBeatNum();
            Frame(0.5);
            if (Game().heartBeatNum() <= before) continue;
            pings.push_back(engine::Time::realtimeSinceStartupAsDouble());
            EXPECT_TRUE(server.WaitForFrames(msg::MsgDef::CSPing, pings.size()));
            if (answered(static_cast<int>(pings.size()))) {
                EXPECT_TRUE(FramesUntil([this] { return Game().heartBeatNum() == 0; }));
            }
        }
        return pings;
    }
};

TEST_F(HeartbeatTest, PingsTenSecondsApartAndCloseAfterThreeUnanswered) {
    LoopServer server;
    ASSERT_TRUE(ConnectGame(server));
    msg::SCCharacterLoginResult login;
    login.set_resultcode(0);  // armed whatever the result
    server.Push(login);
    ASSERT_TRUE(FramesUntil([this] { return Game().IsHeartArmed(); }));
    std::vector<double> pings = RunUntilClosed(server, [](int) { return false; });
    ASSERT_EQ(pings.size(), 3u);
    EXPECT_GT(pings[1] - pings[0], 10.0);
    EXPECT_LE(pings[1] - pings[0], 10.5);
    EXPECT_GT(pings[2] - pings[1], 10.0);
    EXPECT_EQ(disconnects, 1);
    EXPECT_LE(engine::Time::realtimeSinceStartupAsDouble() - pings[2], 11.0);
}

TEST_F(HeartbeatTest, OnePongResetsTheCount) {
    LoopServer server;
    int pingsSeen = 0;
    server.OnFrame(msg::MsgDef::CSPing, [&](const loopserver::ReceivedFrame&) -> std::vector<Action> {
        if (++pingsSeen != 2) return {};
        msg::SCPing pong;
        pong.set_date(1);
        return {Action::Reply(pong)};
    });
    ASSERT_TRUE(ConnectGame(server));
    msg::SCCharacterLoginResult login;
    server.Push(login);
    ASSERT_TRUE(FramesUntil([this] { return Game().IsHeartArmed(); }));
    std::vector<double> pings = RunUntilClosed(server, [](int ping) { return ping == 2; });
    EXPECT_EQ(pings.size(), 5u);
    EXPECT_EQ(disconnects, 1);
}

// A battle runs its frames on a virtual clock of their own, as fast as the machine goes: the
// heartbeat counts the outside world's seconds, so a minute of such frames pings nobody.
TEST_F(HeartbeatTest, FramesOnAClockOfTheirOwnLeaveTheHeartbeatToTheOutsideTime) {
    LoopServer server;
    ASSERT_TRUE(ConnectGame(server));
    msg::SCCharacterLoginResult login;
    server.Push(login);
    ASSERT_TRUE(FramesUntil([this] { return Game().heartBeatNum() == 1; }, 0.1));
    ASSERT_TRUE(server.WaitForFrames(msg::MsgDef::CSPing, 1));
    const std::size_t pingsBefore = 1;
    const int sentBefore = 1;
    engine::VirtualClock outside;
    engine::OutsideTime::Use(&outside);
    const struct Restore {
        ~Restore() { engine::OutsideTime::Use(nullptr); }
    } restore;
    for (int i = 0; i < 1200; ++i) Frame(0.05);
    EXPECT_EQ(Game().heartBeatNum(), sentBefore);
    EXPECT_EQ(disconnects, 0);
    // The outside world's ten seconds bring the next ping.
    outside.Advance(10.5);
    Frame(0.05);
    EXPECT_EQ(Game().heartBeatNum(), sentBefore + 1);
    EXPECT_TRUE(server.WaitForFrames(msg::MsgDef::CSPing, pingsBefore + 1));
    EXPECT_EQ(disconnects, 0);
}

TEST_F(TcpClientTest, OnResumeALiveSocketIsPingedAndALostNetworkDisconnects) {
    LoopServer server;
    ASSERT_TRUE(ConnectGame(server));
    NetManager::Instance().CheckConnect();
    EXPECT_TRUE(server.WaitForFrames(msg::MsgDef::CSPing, 1));
    EXPECT_EQ(disconnects, 0);

    auto identity = engine::Application::identity();
    identity.internetReachability = 0;
    engine::Application::SetIdentity(identity);
    NetManager::Instance().CheckConnect();
    EXPECT_TRUE(FramesUntil([this] { return disconnects == 1; }));
    EXPECT_EQ(server.Received(msg::MsgDef::CSPing).size(), 1u);
}

TEST_F(TcpClientTest, ThreeLossesOfTheNetworkWithinTenSecondsGiveUpOutsideBattles) {
    LoopServer server;
    auto setNetwork = [](int reachability) {
        auto identity = engine::Application::identity();
        identity.internetReachability = reachability;
        engine::Application::SetIdentity(identity);
    };
    for (int loss = 1; loss <= 3; ++loss) {
        setNetwork(2);
        ASSERT_TRUE(ConnectGame(server)) << loss;
        setNetwork(0);
        // The watch looks every 60 frames.
        for (int i = 0; i < 60 && disconnects < loss && Count("Dialog reconnect_title_network") == 0; ++i) Frame(0.05);
        FramesUntil([&] { return disconnects == loss || Count("Dialog reconnect_title_network") > 0; });
    }
    EXPECT_EQ(disconnects, 2);
    EXPECT_EQ(Count("Dialog reconnect_title_network"), 1);
    EXPECT_TRUE(NetManager::Instance().TimeOutList().empty());
}

TEST_F(TcpClientTest, WithTheCipherOnTheConnectWaitsForTheKeyAndFramesShareOneKeystream) {
    LoopServer server;
    TcpClient client;
    client.SetEncrypt(true);
    bool connected = false;
    client.OnConnect = [&] { connected = true; };
    client.Connect("127.0.0.1", server.Port());
    ASSERT_TRUE(server.WaitUntil([&] { return server.Accepted() == 1; }));
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!client.IsReady() && std::chrono::steady_clock::now() < deadline) client.DealMessage();
    ASSERT_TRUE(client.IsReady());
    client.DealMessage();
    EXPECT_FALSE(connected);

    const std::string key = "0123456789abcdef";
    std::string keyFrame(4, '\0');
    net::FrameCodec::PutInt(reinterpret_cast<std::uint8_t*>(keyFrame.data()), static_cast<std::int32_t>(4 + key.size()));
    server.Run({Action::Raw(keyFrame + key)});
    deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!connected && std::chrono::steady_clock::now() < deadline) client.DealMessage();
    ASSERT_TRUE(connected);

    msg::SCSessionId first;  // any message: the server only records the bytes
    first.set_sessionid("abc");
    msg::CSPing second;
    client.Send(first);
    client.Send(second);
    ASSERT_TRUE(server.WaitUntil([&] { return server.Received().size() == 2; }));
    // The server cut the frames by their plain length fields; the rest deciphers with one keystream.
    RC4 cipher(reinterpret_cast<const std::uint8_t*>(key.data()), key.size());
    std::vector<std::pair<std::int32_t, std::int32_t>> headers;
    for (const auto& frame : server.Received()) {
        std::string bytes(8, '\0');
        net::FrameCodec::PutInt(reinterpret_cast<std::uint8_t*>(bytes.data()), frame.id);
        net::FrameCodec::PutInt(reinterpret_cast<std::uint8_t*>(bytes.data()) + 4, frame.seq);
        bytes += frame.body;
        cipher.Crypt(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size(), 0, -1);
        headers.emplace_back(net::FrameCodec::GetInt(reinterpret_cast<const std::uint8_t*>(bytes.data())),
                             net::FrameCodec::GetInt(reinterpret_cast<const std::uint8_t*>(bytes.data()) + 4));
    }
    EXPECT_EQ(headers, (std::vector<std::pair<std::int32_t, std::int32_t>>{{msg::MsgDef::SCSessionId, 1}, {msg::MsgDef::CSPing, 2}}));
}

TEST_F(TcpClientTest, TheServerRunsItsScriptInOrderAndRecordsWhatItReceived) {
    LoopServer server;
    msg::SCPing pong;
    pong.set_date(1);
    msg::SCSessionId later;
    later.set_sessionid("late");
    server.On(msg::MsgDef::CSPing, {Action::Reply(pong), Action::Delay(std::chrono::milliseconds(20)), Action::Reply(later),
                                    Action::Cut()});
    Dispatched(msg::MsgDef::SCPing);
    Dispatched(msg::MsgDef::SCSessionId);
    ASSERT_TRUE(ConnectGame(server));
    msg::CSPing ping;
    Net::Send(ping, false);
    ASSERT_TRUE(FramesUntil([this] { return disconnects == 1; }));
    EXPECT_EQ(received, (std::vector<std::int32_t>{msg::MsgDef::SCPing, msg::MsgDef::SCSessionId}));
    ASSERT_EQ(server.Received().size(), 1u);
    EXPECT_EQ(server.Received()[0].id, msg::MsgDef::CSPing);
    EXPECT_EQ(server.Received()[0].connection, 1);
}

TEST_F(TcpClientTest, AHostThatDoesNotResolveFailsTheConnectInsideTheCall) {
    int timeOuts = 0;
    engine::Delegate<void()> onTimeOut{this, 3, [&] { ++timeOuts; }};
    NetEvent::OnConnectTimeOut.Add(onTimeOut);
    // Whether the name service answers at once or not at all, the wait is bounded.
    Game().ConnectTimeout = std::chrono::milliseconds(300);
    Net::Connect.Invoke("no-such-host.invalid", 8780);
    EXPECT_EQ(timeOuts, 1);
    EXPECT_FALSE(NetManager::Instance()._connecting);
    EXPECT_FALSE(Game().HasSocket());
    NetEvent::OnConnectTimeOut.Remove(onTimeOut);
}
