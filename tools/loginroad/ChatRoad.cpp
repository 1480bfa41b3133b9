/*
 * Answers a chat client out of one in-memory state: login, pings, room history, sent messages, the
 * room list, room changes and the block list. Teach fills that state with sample rooms, players
 * and lines and registers the handlers, so it has to run before Keep and PushFromOthers, which
 * build on the filled state. A handler takes the decoded request, reads or changes the state and
 * returns the messages to send back. Keep lays a kept run over the sample, then hands a fresh copy
 * of the state to the player file whenever the server's after-script callback runs.
 */
#include "loginroad/ChatRoad.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "loginroad/PlayerFile.h"
#include "loginroad/RoadReplies.h"
#include "protocol/MsgDef.h"
#include "protocol/schema/account.pb.h"
#include "protocol/schema/system.pb.h"

namespace loginroad {

// What the handlers, the pushes and the keeping share, guarded by `lock`. `nowMs` is empty until
// Teach sets it, and stamping a line calls it.
struct ChatServerState {
    std::mutex lock;
    std::int64_t playerId = 0;
    std::function<ChatServer::Sender()> player;
    // Must name an entry of `rooms`, because the handlers dereference FindRoom's result for it
    // unchecked. ChangeRoom stores only ids it has found, and Keep falls back to the world room
    // for a kept id that is gone.
    std::string room = ChatRoad::WorldRoom;
    std::uint64_t order = 0;
    std::vector<msg::DPellioRoomInfo> rooms;
    std::map<std::string, std::vector<msg::DPellioMessageInfo>> history;  // by room id
    // `others` is addressed by position (0 the markup sender, 1 Mira, 2 Oskar) in SeedChat and
    // PushFromOthers, so reordering it changes who says what.
    std::vector<msg::DPellioUserInfo> others, blocked;
    std::function<std::int64_t()> nowMs;
};

namespace {

using loopserver::Action;
using loopserver::Decode;
using loopserver::ReceivedFrame;
using Actions = std::vector<Action>;

msg::DPellioRoomInfo Room(std::uint32_t type, std::uint32_t subType, const std::string& id) {
    msg::DPellioRoomInfo r;
    r.set_roomid(id);
    r.set_roomtype(type);
    r.set_roomsubtype(subType);
    return r;
}

// Each sample sender has a head of its own among the sample's photos.
std::int32_t SampleHead(std::uint64_t uid) { return 201 + static_cast<std::int32_t>(uid % 7); }

msg::DPellioUserInfo User(std::uint64_t uid, const std::string& name, int level, int medal, const std::string& league,
                          int rank, std::int32_t head = 0, std::int64_t frame = 0) {
    msg::DPellioUserInfo u;
    u.set_uid(uid);
    u.set_name(name);
    u.set_level(level);
    u.set_medal(medal);
    // A head of 0 means none was chosen, and one is derived from the uid: 70001 % 7 is 1, which
    // gives 202.
    u.set_imageid(head > 0 ? head : SampleHead(uid));
    u.set_leaguename(league);
    u.set_leaguerank(rank);
    u.set_avatarinfo(frame);
    return u;
}

// The pointer goes into `s.rooms` and holds only while that vector is unchanged. Null for an
// unknown id, the alliance room's included, as that room is not in the list.
const msg::DPellioRoomInfo* FindRoom(const ChatServerState& s, const std::string& id) {
    for (const auto& r : s.rooms)
        if (r.roomid() == id) return &r;
    return nullptr;
}

// Player 42 gets "1000#42". The history is filed under this id, so seeding, reading and sending
// must all build it here.
std::string AllianceRoomId(const ChatServerState& s) { return "1000#" + std::to_string(s.playerId); }

// Stamps a line but does not store it; the caller adds it to the history. A null `from` leaves the
// sender unset, as for the alliance's join notice.
msg::DPellioMessageInfo Line(ChatServerState& s, const std::string& room, const msg::DPellioUserInfo* from,
                             const std::string& content, std::uint32_t contentType = 0) {
    msg::DPellioMessageInfo m;
    m.set_roomid(room);
    m.set_order(++s.order);
    if (from) *m.mutable_uidinfo() = *from;
    m.set_content(content);
    m.set_contenttype(contentType);
    // Five minutes (300,000 ms) back, so sample lines look older than the session. SendMessage
    // overwrites this with the present time.
    m.set_receivedtime(static_cast<std::uint64_t>(s.nowMs() - 60'000 * 5));
    return m;
}

void SeedChat(ChatServerState& s) {
    // Room types are language rows: 1 English, 2 German.
    s.rooms = {Room(1, 1, "101#1_1"), Room(1, 1, "101#1_2"), Room(1, 2, "101#2_1"), Room(1, 3, "101#3_1"),
               Room(2, 1, "201#1_1")};
    s.others = {User(ChatRoad::MarkupSender, "<color=#ff0000>Red</color> Baron", 12, 650, "Night Watch", 2),
                User(70002, "Mira", 7, 0, "", 4), User(70003, "Oskar", 21, 1300, "Iron Hand", 1)};
    // Someone the sample player blocked earlier, so the block list has a row to unblock.
    s.blocked = {User(70004, "Grim", 15, 420, "Sun Guard", 3)};
    // The reference stays good when the alliance's entry is added below, since a std::map does not
    // move its elements on insertion.
    auto& world = s.history[ChatRoad::WorldRoom];
    // As another player's client sends it: the emoji as its code.
    world.push_back(Line(s, ChatRoad::WorldRoom, &s.others[1], "Hello everyone! <sprite=0><br>Anyone for a raid?"));
    world.push_back(Line(s, ChatRoad::WorldRoom, &s.others[0], "<size=80>LOUD</size> and <b>bold</b> {0}"));
    world.push_back(Line(s, ChatRoad::WorldRoom, &s.others[2], "The titan falls at nine. Bring heals."));
    const std::string alliance = AllianceRoomId(s);
    auto& league = s.history[alliance];
    // A notice rather than a talk line: no sender, content type 2, and a JSON body naming the
    // event and its parameters.
    league.push_back(Line(s, alliance, nullptr, R"({"type":"Join","params":["Mira"]})", 2));
    league.push_back(Line(s, alliance, &s.others[2], "Welcome, Mira!"));
    league.push_back(Line(s, alliance, &s.others[1], "Thanks! Glad to be here."));
}

// Built anew for each message, so a stored line keeps the name, level and head the player had when
// it was sent.
msg::DPellioUserInfo PlayerCard(const ChatServerState& s) {
    const ChatServer::Sender me = s.player();
    return User(static_cast<std::uint64_t>(s.playerId), me.name, me.level, me.trophies, "", 0, me.head, me.frame);
}

Actions GainMessage(ChatServerState& s, const msg::CSPellioGainMessage& request) {
    msg::SCPellioGainMessage reply;
    const bool alliance = request.roomtype() == 2;
    // Room type 2 asks for the alliance room; any other value means the room the player sits in,
    // whatever else the request says.
    const std::string id = alliance ? AllianceRoomId(s) : s.room;
    *reply.mutable_chatroom() = alliance ? Room(ChatRoad::AllianceRoomType, 1, id) : *FindRoom(s, s.room);
    // The lookup adds an empty entry for a room without lines, so a quiet room answers with its
    // room info and no messages.
    for (const auto& m : s.history[id]) *reply.add_chatmessage() = m;
    return {Action::Reply(reply)};
}

Actions SendMessage(ChatServerState& s, const msg::CSPellioSendMessage& request) {
    // An empty message is dropped without any answer and uses up no order number.
    if (request.content().empty()) return {};
    const bool alliance = request.roomtype() == 2;
    const std::string id = alliance ? AllianceRoomId(s) : s.room;
    const msg::DPellioUserInfo me = PlayerCard(s);
    msg::SCPellioSendMessage push;
    *push.mutable_chatroom() = alliance ? Room(ChatRoad::AllianceRoomType, 1, id) : *FindRoom(s, s.room);
    msg::DPellioMessageInfo line = Line(s, id, &me, request.content());
    line.set_receivedtime(static_cast<std::uint64_t>(s.nowMs()));
    // The stored line and the pushed one are the same copy, so a later history read shows the
    // order and time the client already has.
    s.history[id].push_back(line);
    *push.add_chatmessage() = line;
    return {Action::Reply(push)};
}

Actions BlackList(const ChatServerState& s) {
    msg::SCPellioBlackList list;
    for (const auto& u : s.blocked) *list.add_blacklist() = u;
    return {Action::Reply(list)};
}

Actions ModifyBlackList(ChatServerState& s, const msg::CSPellioModifyBlackList& request) {
    auto same = [&](const msg::DPellioUserInfo& u) { return u.uid() == request.uid(); };
    // Taking the player out first serves both directions: an unblock is then finished, and
    // blocking the same uid twice still leaves one row.
    s.blocked.erase(std::remove_if(s.blocked.begin(), s.blocked.end(), same), s.blocked.end());
    if (request.modifytype() == 0) {
        auto known = std::find_if(s.others.begin(), s.others.end(), same);
        // A uid outside the sample is still blocked, with a card that has no name and level 0.
        // Blocking 70002 copies Mira's card.
        msg::DPellioUserInfo user = known != s.others.end() ? *known : User(request.uid(), "", 0, 0, "", 0);
        s.blocked.push_back(user);
    }
    return BlackList(s);
}

// An accepted change sends two messages, the result and then the new room's history, so the client
// need not ask for the lines. A refusal sends the result alone and leaves the player where he was.
Actions ChangeRoom(ChatServerState& s, const msg::CSPellioChangeChatRoom& request) {
    msg::SCPellioChangeChatRoom reply;
    const msg::DPellioRoomInfo* room = FindRoom(s, request.roomid());
    // The full room is in the room list like the others and is refused only here. An alliance id
    // fails the lookup and is refused the same way.
    if (!room || request.roomid() == ChatRoad::FullRoom) {
        reply.set_resultcode(0);
        return {Action::Reply(reply)};
    }
    s.room = room->roomid();
    reply.set_resultcode(1);
    msg::SCPellioGainMessage history;
    *history.mutable_chatroom() = *room;
    for (const auto& m : s.history[s.room]) *history.add_chatmessage() = m;
    return {Action::Reply(reply), Action::Reply(history)};
}

// What the chat keeps of a run: every room's lines in their order, whom the player blocked, and
// the room it sat in. The rooms themselves and the other players are the server's sample.
nlohmann::json ChatPart(const ChatServerState& s) {
    nlohmann::json history = nlohmann::json::object();
    for (const auto& [room, lines] : s.history) history[room] = MessageTexts(lines);
    return {{"room", s.room}, {"order", s.order}, {"history", history}, {"blocked", MessageTexts(s.blocked)}};
}

// Into `s` only when the whole part reads.
bool ReadChatPart(const nlohmann::json& part, ChatServerState& s) {
    // Checks the shape before any value is read, because the typed reads further down throw on a
    // wrong type. A negative or fractional order fails as well.
    if (!part.is_object()) return false;
    const auto field = [&part](const char* name) -> const nlohmann::json* {
        const auto found = part.find(name);
        return found == part.end() ? nullptr : &*found;
    };
    const nlohmann::json *room = field("room"), *order = field("order"), *history = field("history"),
                         *blocked = field("blocked");
    if (!room || !room->is_string() || !order || !order->is_number_unsigned() || !history || !history->is_object() ||
        !blocked)
        return false;
    // Read into locals first: a bad line in the last room must not leave `s` with half of the kept
    // history.
    std::map<std::string, std::vector<msg::DPellioMessageInfo>> lines;
    std::vector<msg::DPellioUserInfo> users;
    for (const auto& [id, texts] : history->items())
        if (!ReadMessages(texts, lines[id])) return false;
    if (!ReadMessages(*blocked, users)) return false;
    s.room = room->get<std::string>();
    // Restored together with the lines, so new messages go on counting after the kept ones instead
    // of repeating their numbers.
    s.order = order->get<std::uint64_t>();
    s.history = std::move(lines);
    s.blocked = std::move(users);
    return true;
}

}  // namespace

// Tries the part on a throwaway state, so no running chat is touched. Whether the kept room still
// exists is not judged here; Keep does that.
bool ChatPartReads(const nlohmann::json& part) {
    ChatServerState scratch;
    return ReadChatPart(part, scratch);
}

ChatServer::ChatServer(std::int64_t playerId, std::function<Sender()> now) : state_(std::make_shared<ChatServerState>()) {
    state_->playerId = playerId;
    state_->player = std::move(now);
}

// The returned function holds references, so both the game server and the player must outlive it.
std::function<ChatServer::Sender()> PlayerAsSender(const loopserver::LoopServer& game, const SamplePlayer& player) {
    return [&game, &player] {
        ChatServer::Sender me;
        game.WhileIdle([&] {
            const msg::DHuman& human = player.character.human();
            me = {human.name(), human.level(), human.medal(), human.imageid(), human.avatarinfo()};
        });
        return me;
    };
}

void ChatServer::Teach(loopserver::LoopServer& chat, std::function<std::int64_t()> nowMs) {
    {
        // The clock goes in before the seeding, since each seeded line is stamped with it; an
        // empty std::function would throw.
        std::lock_guard guard(state_->lock);
        state_->nowMs = nowMs;
        SeedChat(*state_);
    }
    msg::SCPellioLoginResult login;
    login.set_resultcode(1);
    chat.On(msg::MsgDef::CSPellioLogin, {Action::Reply(login)});
    // Needs only its own copy of the clock, so a ping neither reads the shared state nor waits for
    // its lock.
    chat.OnFrame(msg::MsgDef::CSPing, [nowMs](const ReceivedFrame&) {
        msg::SCPing pong;
        pong.set_date(nowMs());
        return Actions{Action::Reply(pong)};
    });
    AnswerLocked<msg::CSPellioGainMessage>(chat, msg::MsgDef::CSPellioGainMessage, state_, GainMessage);
    AnswerLocked<msg::CSPellioSendMessage>(chat, msg::MsgDef::CSPellioSendMessage, state_, SendMessage);
    AnswerLocked<msg::CSPellioGainBlackList>(chat, msg::MsgDef::CSPellioGainBlackList, state_,
                                             [](ChatServerState& s, const msg::CSPellioGainBlackList&) { return BlackList(s); });
    AnswerLocked<msg::CSPellioModifyBlackList>(chat, msg::MsgDef::CSPellioModifyBlackList, state_, ModifyBlackList);
    AnswerLocked<msg::CSPellioChangeChatRoom>(chat, msg::MsgDef::CSPellioChangeChatRoom, state_, ChangeRoom);
    AnswerLocked<msg::CSPellioGainRoomListMessage>(chat, msg::MsgDef::CSPellioGainRoomListMessage, state_,
                                                   [](ChatServerState& s, const msg::CSPellioGainRoomListMessage&) {
                                                       msg::SCPellioGainRoomListMessage list;
                                                       for (const auto& r : s.rooms) *list.add_roominfos() = r;
                                                       return Actions{Action::Reply(list)};
                                                   });
}

// The lines go to the room the player sits in at that moment, and the order count moves on by two.
void ChatServer::PushFromOthers(loopserver::LoopServer& chat) {
    msg::SCPellioSendMessage push;
    {
        std::lock_guard guard(state_->lock);
        ChatServerState& s = *state_;
        *push.mutable_chatroom() = *FindRoom(s, s.room);
        *push.add_chatmessage() = Line(s, s.room, &s.others[0], "<quad size=400 width=4>" + std::string(100'000, 'W'));
        *push.add_chatmessage() = Line(s, s.room, &s.others[2], "Who wants to trade iron for food?");
        // Filed as well as pushed, so a client that reads the history afterwards finds the same
        // lines.
        for (const auto& m : push.chatmessage()) s.history[s.room].push_back(m);
    }
    // Outside the block, so the state's lock is not held during the call into the server.
    chat.Push(push);
}

void ChatServer::Keep(loopserver::LoopServer& chat, PlayerFile& file) {
    {
        std::lock_guard guard(state_->lock);
        if (const nlohmann::json* kept = file.Part(KeptPart::Chat)) {
            // A part that does not read changes nothing, so the chat goes on with Teach's sample
            // while the file is told why.
            if (!ReadChatPart(*kept, *state_)) file.SetAside("has no readable chat");
            // A room the server no longer has seats the player in the world room.
            else if (!FindRoom(*state_, state_->room)) state_->room = ChatRoad::WorldRoom;
        }
    }
    // The callback owns a share of the state but only refers to the file, which is why the file's
    // lifetime matters and this object's does not.
    chat.AfterEachScript([state = state_, &file] {
        nlohmann::json part;
        {
            std::lock_guard guard(state->lock);
            // The copy is made under the lock and handed to the file after it is released.
            part = ChatPart(*state);
        }
        file.Keep(KeptPart::Chat, std::move(part));
    });
}

void TeachChatReports(loopserver::LoopServer& game) {
    game.OnFrame(msg::MsgDef::CSReportChat, [](const ReceivedFrame& frame) {
        msg::SCReportChat reply;
        // The report itself is not stored: target 70001 gets 0, target 0 gets 1.
        reply.set_ret(Decode<msg::CSReportChat>(frame).targetid() != 0 ? 0 : 1);
        return Actions{Action::Reply(reply)};
    });
}

}  // namespace loginroad
