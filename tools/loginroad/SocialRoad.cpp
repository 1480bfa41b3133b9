/*
 * Answers the inbox, ranking, profile, gift code and invite requests of the loopback server.
 * TeachSocial builds one shared state, seeds the inbox, lays the player's saved mail over it and
 * then registers handlers that take the state and a request and return the actions to send.
 * TeachInvites does the same with a state and lock of its own, and hands back a function that
 * checks an invite code and pushes the outcome itself. Both states hold the player by raw pointer,
 * so the player must outlive the handlers. Rewards go through GiveDrop, whose actions are placed
 * ahead of the confirming reply.
 */
#include "loginroad/SocialRoad.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "config/tables/ConfConstants.h"
#include "config/tables/ConfInviteReward.h"
#include "loginroad/AllianceRoad.h"
#include "loginroad/PlayerFile.h"
#include "loginroad/RoadReplies.h"
#include "loginroad/SharedPlayer.h"
#include "loginroad/WorldMapRoad.h"
#include "protocol/MsgDef.h"
#include "protocol/schema/account.pb.h"
#include "protocol/schema/mail.pb.h"
#include "protocol/schema/ranking.pb.h"

namespace loginroad {

// Held by shared_ptr in the handlers and in the save source of KeepMail. Only the mails and the
// gift code flag are written to the mail part of the player's file; name, picture and settings
// live in the player's own record.
struct SocialServerState {
    std::mutex lock;
    std::vector<msg::DMailMessageInfo> mails;
    SamplePlayer* player = nullptr;  // the run's one player: the purse, the bag, the name
    // Saved beside the mails, so a player kept in a file cannot redeem the code again after a
    // restart.
    bool giftCodeUsed = false;

    // Dereferences the player, so it may be called only once TeachSocial has set the pointer; a
    // scratch state as in MailPartReads has none.
    const msg::DHuman& human() const { return player->character.human(); }
};

namespace {

using loopserver::Action;
using loopserver::Decode;
using loopserver::ReceivedFrame;
using Actions = std::vector<Action>;
// Both ids are 1 and are told apart by the kind that leads a reward row: {1, 1, n} is gems, {2, 1,
// 3} is three potions.
constexpr std::uint32_t kGemToken = 1, kPotionItem = 1;

// The length is not checked here; ClaimMailAward passes over a row with fewer than three values.
msg::DIntList Row(std::initializer_list<std::uint32_t> values) {
    msg::DIntList row;
    for (std::uint32_t v : values) row.add_value(v);
    return row;
}

// Gives the common shape: type 1, subtype 0, reward not taken, blank link. SeedSocial changes the
// fields in which a mail differs after this returns.
msg::DMailMessageInfo Mail(const char* id, std::int64_t sent, std::int64_t expires, std::uint32_t state,
                           const char* title, const std::string& body) {
    msg::DMailMessageInfo m;
    m.set_mailid(id);
    m.set_createtime(static_cast<std::uint64_t>(sent));
    m.set_invalidtimer(static_cast<std::uint64_t>(expires));
    m.set_state(state);
    m.set_mailtype(1);
    m.mutable_content()->set_title(title);
    m.mutable_content()->set_content(body);
    m.mutable_content()->set_url("");
    m.set_reward(false);
    m.set_mailsubtype(0);
    return m;
}

// Dates are offsets from `now`, so a fresh inbox looks recent whenever the server starts. The last
// step replaces the whole list, which is why this must run before KeepMail; mails read from the
// file keep the dates they were saved with.
void SeedSocial(SocialServerState& s, std::int64_t now) {
    auto link = Mail(MailRoad::LinkMail, now - 2 * kHour, now + 10 * kDay, 0, "Season of the Titans",
                     "A new season begins today with fresh rewards for every commander.\r\nRead the full notes.");
    // The {0} is sent as it stands; the server puts nothing in its place.
    link.mutable_content()->set_url("https://news.game.invalid/season?player={0}");
    auto read = Mail(MailRoad::ReadMail, now - 3 * kDay, now + 40 * kDay, 1, "Welcome, Commander",
                     "Thank you for joining. Your first heroes await.");
    auto reward = Mail(MailRoad::RewardMail, now - 5 * kHour, now + 6 * kDay, 0, "Maintenance compensation",
                       "Sorry for the downtime. Please accept these gifts.");
    *reward.mutable_content()->add_reward() = Row({1, kGemToken, static_cast<std::uint32_t>(MailRoad::RewardGems)});
    *reward.mutable_content()->add_reward() = Row({2, kPotionItem, 3});
    *reward.mutable_content()->add_reward() = Row({2});  // a short row the client skips
    auto update = Mail(MailRoad::UpdateMail, now - 1 * kDay, now + 20 * kDay, 1, "A new version is out",
                       "Update now for new heroes and a faster board.");
    update.set_mailsubtype(4);
    update.mutable_content()->set_updateurl("https://store.game.invalid/update");
    auto claimed = Mail(MailRoad::ClaimedMail, now - 8 * kDay, now + 2 * kDay, 1, "Weekly chest",
                        "Fifty gems for a week of play.");
    *claimed.mutable_content()->add_reward() = Row({1, kGemToken, 50});
    // Taken from the start: ClaimMailAward answers 0 for this mail although it carries a reward
    // row.
    claimed.set_reward(true);
    s.mails = {link, read, reward, update, claimed};
}

// Returns a pointer into the vector, or null for an unknown id. Erasing from or assigning to the
// list makes the pointer stale, so use it before either.
msg::DMailMessageInfo* FindMail(SocialServerState& s, const std::string& id) {
    for (auto& m : s.mails)
        if (m.mailid() == id) return &m;
    return nullptr;
}

Actions List(SocialServerState& s) {
    msg::SCGainOperatorMailMessage reply;
    for (const auto& m : s.mails) *reply.add_mailmessage() = m;
    return {Action::Reply(reply)};
}

// State 1 marks a mail read and state 2 deletes it. Any other state, or an unknown id, changes
// nothing and gets result 0, with the requested state still echoed.
Actions ModifyState(SocialServerState& s, const msg::CSModifyMailStateMessage& request) {
    msg::SCModifyMailStateMessage reply;
    reply.set_mailtype(request.mailtype());
    reply.set_mailid(request.mailid());
    reply.set_state(request.state());
    msg::DMailMessageInfo* mail = FindMail(s, request.mailid());
    const bool known = request.state() == 1 || request.state() == 2;
    reply.set_resultcode(mail && known ? 1 : 0);
    // Read before the deletion below, after which `mail` no longer points at this mail.
    reply.set_reward(mail && mail->reward());
    if (mail && known) {
        if (request.state() == 2) {
            // Compares with the request's id, not with mail->mailid(): the erase moves later mails
            // down into the freed slot, so the id behind `mail` would change during the pass.
            std::erase_if(s.mails, [&](const msg::DMailMessageInfo& m) { return m.mailid() == request.mailid(); });
        } else {
            mail->set_state(1);
        }
    }
    return {Action::Reply(reply)};
}

// A mail pays once: it must exist, hold at least one reward row and not be taken yet. The seeded
// compensation mail has three rows, of which the one-value row is skipped, so the player gets two
// bonuses; a second claim gets result 0 with the reward flag true.
Actions ClaimMailAward(SocialServerState& s, const msg::CSReceivingAwardsMessage& request) {
    msg::SCReceivingAwardsMessage reply;
    reply.set_mailtype(request.mailtype());
    reply.set_mailid(request.mailid());
    msg::DMailMessageInfo* mail = FindMail(s, request.mailid());
    const bool claimable = mail && mail->content().reward_size() > 0 && !mail->reward();
    reply.set_resultcode(claimable ? 1 : 0);
    reply.set_state(mail ? static_cast<std::int32_t>(mail->state()) : 0);
    reply.set_reward(mail && mail->reward());
    // A refusal still reports the mail's current state and reward flag, or 0 and false when the id
    // is unknown.
    if (!claimable) return {Action::Reply(reply)};
    // A reward row is its kind, its config id and its amount, as a drop's entries are.
    msg::DDropInfo rewards;
    for (const auto& row : mail->content().reward()) {
        if (row.value_size() < 3) continue;
        msg::DBonus& bonus = *rewards.add_bonus();
        bonus.set_type(static_cast<std::int32_t>(row.value(0)));
        bonus.set_amounttype(static_cast<std::int32_t>(row.value(1)));
        bonus.set_amount(static_cast<std::int32_t>(row.value(2)));
    }
    mail->set_state(1);
    mail->set_reward(true);
    reply.set_state(1);
    reply.set_reward(true);
    // The grant's actions come first and the reply last, so the goods are on their way before the
    // client is told of success.
    Actions out = GiveDrop(*s.player, rewards);
    out.push_back(Action::Reply(reply));
    return out;
}

// Icons cycle through 201 to 205 by place: place 1 gets 202 and place 5 gets 201. Place 0, used
// for the player's own row, gets 201 as well.
msg::DHumanRankingInfo RankedPlayer(std::int64_t id, const std::string& name, int level, int score, int place,
                                    const std::string& league) {
    msg::DHumanRankingInfo p;
    p.set_id(id);
    p.set_name(name);
    p.set_level(level);
    p.set_icon(201 + place % 5);
    p.set_leaguename(league);
    p.set_score(score);
    p.set_ranking(place);
    // The picture id sits in the upper 32 bits. The value must be 64 bits wide before the shift,
    // as shifting a 32-bit int by 32 is undefined.
    p.set_avatarinfo(place == 1 ? (std::int64_t{102} << 32) : (std::int64_t{101} << 32));
    return p;
}

const char* const kNames[] = {"Oskar", "Mira", "Red Baron", "Talia", "Grim", "Yuki", "Bram", "Sela",
                              "Dorn", "Ilse", "Kato", "Vera"};
const char* const kLeagues[] = {"Iron Hand", "Night Watch", "", "Sun Guard", "Iron Hand"};

// Falls by 140 a row from 3200 at index 0, so index 3 gives 2780. The boards and TrophyPlace both
// use it, which keeps a computed place in step with the listed rows.
int ListedScore(int index) { return 3200 - index * 140; }

// `base` shifts only ids and names, so two boards show different people with the same scores. With
// base 3 the first row is id 80004, Talia, level 30, score 3200, place 1.
void FillPlayers(const SocialServerState& s, int count, int base, msg::DHumanRankingInfo* own,
                 google::protobuf::RepeatedPtrField<msg::DHumanRankingInfo>* list) {
    for (int i = 0; i < count; ++i)
        *list->Add() = RankedPlayer(80001 + i + base, kNames[(i + base) % 12], 30 - i, ListedScore(i), i + 1, kLeagues[i % 5]);
    // The sample player's own row: below the listed ones, in its own alliance, with the trophies
    // its profile shows.
    *own = RankedPlayer(s.human().id(), s.human().name(), s.human().level(), s.human().medal(), 0, AllianceSample::OwnName);
    // Set after the row is built, because the place given to RankedPlayer also picks the icon and
    // picture. TrophyPlace uses the same sum for the global board, so change both together.
    own->set_ranking(count + MailRoad::OwnPlaceBelowList);
}

// The local name table has five entries and is indexed without a modulo, so MailRoad::Alliances
// must not exceed five. Scores step down by 4100: 52000, 47900, 43800 and so on.
void FillAlliances(const SocialServerState& s, msg::SCGainRanking& reply) {
    const char* names[] = {"Iron Hand", "Night Watch", "Sun Guard", "Storm Born", "Deep Roots"};
    for (int i = 0; i < MailRoad::Alliances; ++i) {
        auto* a = reply.add_leaguerankings2();
        a->set_id(5001 + i);
        a->set_name(names[i]);
        a->set_leader(kNames[i]);
        // Real rows of the flag table, every alliance its own symbol on its own ground: an id the
        // table lacks leaves the template's flat placeholder where the flag belongs.
        a->set_banner(201 + i % 5);
        // The offset of 2 pairs symbols and grounds unevenly: row 0 is 201 on 103, row 1 is 202 on
        // 104, row 3 is 204 on 101. The player's own flag, 202 on 101, therefore matches no listed
        // one.
        a->set_bannerbackgroud(101 + (i + 2) % 5);
        a->set_score(52000 - i * 4100);
        a->set_ranking(i + 1);
    }
    msg::DLeagueRankingInfo& own = *reply.mutable_leaguerankings1();
    own.set_id(AllianceSample::Own);
    own.set_name(AllianceSample::OwnName);
    own.set_leader(s.human().name());
    // The flag the alliance's own window shows for it.
    own.set_banner(202);
    own.set_bannerbackgroud(101);
    // The score the alliance window shows for it.
    own.set_score(AllianceSample::Score);
    own.set_ranking(MailRoad::Alliances + 9);
}

// Type 1 is the global board, 2 the local one, 3 the alliances and 4 all three in one reply. The
// local board uses the first pair of fields when asked for alone, but under type 4 the global
// board fills that pair and the local one moves to the second. Another type gets back only its
// number.
Actions GainRanking(const SocialServerState& s, const msg::CSGainRanking& request) {
    msg::SCGainRanking reply;
    const int type = request.rankingtype();
    reply.set_rankingtype(type);
    if (type == 1 || type == 4) FillPlayers(s, MailRoad::GlobalPlayers, 0, reply.mutable_rankings1(), reply.mutable_rankings2());
    if (type == 2) FillPlayers(s, MailRoad::LocalPlayers, 3, reply.mutable_rankings1(), reply.mutable_rankings2());
    if (type == 4) FillPlayers(s, MailRoad::LocalPlayers, 3, reply.mutable_rankings3(), reply.mutable_rankings4());
    if (type == 3 || type == 4) FillAlliances(s, reply);
    return {Action::Reply(reply)};
}

// Refuses with code 1 for a taken name or one under three bytes, and with code 2 when the gems do
// not suffice. A refusal leaves the name and the free changes as they were.
Actions Rename(SocialServerState& s, const msg::CSChangeName& request) {
    msg::SCChangeName reply;
    const std::string& name = request.name();
    const bool taken = name == MailRoad::TakenName || name.size() < 3;
    msg::DHuman& account = *s.player->character.mutable_human();
    const bool free = account.freecntimes() > 0;
    Actions paid;
    // The order of the tests matters: PayGems runs only for an acceptable name with no free change
    // left. With one free change the first rename brings the count to 0 and costs nothing; the
    // next one pays RenameGems.
    if (taken || (!free && !PayGems(*s.player, MailRoad::RenameGems, paid))) {
        reply.set_result(false);
        reply.set_errorcode(taken ? 1 : 2);
        return {Action::Reply(reply)};
    }
    if (free) account.set_freecntimes(account.freecntimes() - 1);
    account.set_name(name);
    msg::SCHumanUpdate human;
    human.mutable_human()->set_name(name);
    human.mutable_human()->set_freecntimes(account.freecntimes());
    reply.set_result(true);
    // The answer first, then the record: a client that waits for the record has had the answer.
    Actions out{Action::Reply(reply), Action::Reply(human)};
    out.insert(out.end(), paid.begin(), paid.end());
    // Runs after the account has its new name, so a listener that reads the record finds it there.
    // What the listeners return goes out last, behind the payment's actions.
    for (const auto& tell : s.player->renamed) {
        const Actions told = tell();
        out.insert(out.end(), told.begin(), told.end());
    }
    return out;
}

// Stores the choice in the player's record and sends back a record holding just the two changed
// fields, ahead of the reply.
Actions ChangeAvatar(SocialServerState& s, const msg::CSChangeAvatar& request) {
    s.player->character.mutable_human()->set_imageid(request.avatarsn());
    s.player->character.mutable_human()->set_avatarinfo(request.avatarinfo());
    msg::SCHumanUpdate human;
    human.mutable_human()->set_imageid(request.avatarsn());
    human.mutable_human()->set_avatarinfo(request.avatarinfo());
    msg::SCChangeAvatar reply;
    reply.set_result(true);
    return {Action::Reply(human), Action::Reply(reply)};
}

// The switches and the language live in the account's record, which the player's file keeps: the
// next login hands back what the player last chose. A field the request leaves out stays as it was.
Actions SetConfig(SocialServerState& s, const msg::CSSetConfig& request) {
    msg::DSettingInfo& settings = *s.player->character.mutable_human()->mutable_settings();
    if (request.has_lang()) settings.set_lang(request.lang());
    if (request.has_music()) settings.set_music(request.music());
    // The request calls this switch audio, the record calls it sound.
    if (request.has_audio()) settings.set_sound(request.audio());
    if (request.has_push()) settings.set_push(request.push());
    if (request.has_accessibility()) settings.set_accessibility(request.accessibility());
    // No actions: this request gets no reply.
    return {};
}

// The gift code works once and gives 50 diamonds. The flag is raised before the grant, and later
// tries fall through to the refusal below.
Actions KeyActivate(SocialServerState& s, const msg::CSKeyActivate& request) {
    msg::SCKeyActivate reply;
    const std::string& code = request.keyactivate();
    if (code == MailRoad::GiftCode && !s.giftCodeUsed) {
        s.giftCodeUsed = true;
        msg::DDropInfo gift;
        gift.set_diamond(50);
        Actions out = GiveDrop(*s.player, gift);
        reply.set_result(true);
        out.push_back(Action::Reply(reply));
        return out;
    }
    reply.set_result(false);
    // The gift code reaches this line only when already used, reason "9"; the expired code gets
    // "2" and any other text "3".
    reply.set_reason(code == MailRoad::GiftCode ? "9" : code == MailRoad::ExpiredCode ? "2" : "3");
    return {Action::Reply(reply)};
}

// The rating prompt's answer goes out with the waiting flag and has no reply of its own: the
// server keeps the answer and pushes it back, and that push, as any message, ends the wait.
Actions RateGame(SocialServerState&, const msg::CSGameRate& request) {
    msg::SCGameRate kept;
    kept.set_raterecord(request.raterecord());
    return {Action::Reply(kept)};
}

}  // namespace

namespace {
// Into `s` only when the whole part reads.
bool ReadMailPart(const nlohmann::json& part, SocialServerState& s) {
    // Reads into a local list and moves it over only after the flag has passed too, so a bad part
    // leaves the state as it was. The tests run left to right: a key is looked up only once known
    // to exist, and the flag's type is checked because get<bool> throws on anything else.
    std::vector<msg::DMailMessageInfo> mails;
    if (!part.is_object() || !part.contains("mails") || !ReadMessages(part["mails"], mails) || !part.contains("giftCodeUsed") ||
        !part["giftCodeUsed"].is_boolean())
        return false;
    s.mails = std::move(mails);
    s.giftCodeUsed = part["giftCodeUsed"].get<bool>();
    return true;
}

// The inbox as the last run left it (a claimed mail stays claimed, a deleted one gone), and kept
// from now on.
void KeepMail(PlayerFile& file, const std::shared_ptr<SocialServerState>& state) {
    // With no saved part, or one that does not read, the seeded inbox stays; an unreadable one is
    // also set aside. Reading comes before the source is registered, so the source starts from the
    // restored mails.
    if (const nlohmann::json* kept = file.Part(KeptPart::Mail); kept && !ReadMailPart(*kept, *state)) file.SetAside("has no readable mail");
    file.Source(KeptPart::Mail, [state] {
        // The source takes the lock itself, so it must not be called by a thread that already
        // holds it: std::mutex cannot be locked twice by one thread.
        std::lock_guard guard(state->lock);
        return nlohmann::json{{"mails", MessageTexts(state->mails)}, {"giftCodeUsed", state->giftCodeUsed}};
    });
}
}  // namespace

// Counts the places with more trophies than `medal`: the listed rows, then made-up scores for the
// gap above the player, then the player. Suppose 10 listed and an own place 5 below them: the last
// listed score is 1940, and with 940 own trophies the gap holds 1740, 1540, 1340 and 1140. A medal
// of 1500 has 10 + 2 above it and gets place 13; 940 itself has 14 above and gets 15.
int TrophyPlace(std::int64_t medal, std::int64_t ownMedal) {
    int above = 0;
    for (int i = 0; i < MailRoad::GlobalPlayers; ++i) above += ListedScore(i) > medal;
    const std::int64_t last = ListedScore(MailRoad::GlobalPlayers - 1);
    // Capped at the last listed score, so the gap scores never climb above the list when the
    // player has more trophies than its last row.
    const std::int64_t bottom = std::min(ownMedal, last);
    constexpr int unlisted = MailRoad::OwnPlaceBelowList - 1;
    // The comparison applies to the whole difference, so each step adds 0 or 1. Multiplying before
    // dividing keeps small gaps from rounding to zero: a gap of 3 over 5 steps gives 3 * 2 / 5 = 1
    // at k = 2.
    for (int k = 1; k <= unlisted; ++k) above += last - (last - bottom) * k / (unlisted + 1) > medal;
    if (ownMedal > medal) ++above;
    // The unlisted places are spread down to the player's own trophies, so one with more trophies
    // than the player stands above the player's place and one with fewer below it: only the player's own trophies share its place.
    constexpr int ownPlace = MailRoad::GlobalPlayers + MailRoad::OwnPlaceBelowList;
    // The bounds settle what counting alone gets wrong. In the same supposed case 1000 against 940
    // counts to place 15, the player's own, and is held at 14. With 3000 own trophies a medal of
    // 2900 counts to 5 and is moved down to 16.
    if (medal > ownMedal) return std::min(above + 1, ownPlace - 1);
    if (medal < ownMedal) return std::max(above + 1, ownPlace + 1);
    return above + 1;
}

// A dry run of the reader KeepMail uses: the result goes into a scratch state that is thrown away,
// so a part can be tested without touching a live inbox.
bool MailPartReads(const nlohmann::json& part) {
    SocialServerState scratch;
    return ReadMailPart(part, scratch);
}

// The order is seed, player pointer, saved mail, then handlers, so no request meets a half-built
// state. The clock is read once, for the seed dates, and is not kept.
void TeachSocial(loopserver::LoopServer& server, SamplePlayer& player, std::function<std::int64_t()> nowMs) {
    auto state = std::make_shared<SocialServerState>();
    SeedSocial(*state, nowMs());
    state->player = &player;
    // The inbox's social and invite tabs are open here; an invite switch of 1 would keep the
    // invite button saying it is still to come.
    for (const auto& [key, value] : {std::pair{"social_function_close", "1"}, std::pair{"invite_function_close", "2"}}) {
        auto* open = player.switches.add_switchs();
        open->set_switchkey(key);
        open->set_switchvalue(value);
    }
    // Without a player file the inbox starts from the seeds on each run.
    if (player.kept) KeepMail(*player.kept, state);
    using D = msg::MsgDef;
    // The lambda only drops the request, which List has no use for; the other handlers already
    // take the state and the request.
    AnswerLocked<msg::CSGainOperatorMailMessage>(server, D::CSGainOperatorMailMessage, state,
                                                 [](SocialServerState& s, const msg::CSGainOperatorMailMessage&) { return List(s); });
    AnswerLocked<msg::CSModifyMailStateMessage>(server, D::CSModifyMailStateMessage, state, ModifyState);
    AnswerLocked<msg::CSReceivingAwardsMessage>(server, D::CSReceivingAwardsMessage, state, ClaimMailAward);
    AnswerLocked<msg::CSGainRanking>(server, D::CSGainRanking, state, GainRanking);
    AnswerLocked<msg::CSChangeName>(server, D::CSChangeName, state, Rename);
    AnswerLocked<msg::CSChangeAvatar>(server, D::CSChangeAvatar, state, ChangeAvatar);
    AnswerLocked<msg::CSKeyActivate>(server, D::CSKeyActivate, state, KeyActivate);
    AnswerLocked<msg::CSSetConfig>(server, D::CSSetConfig, state, SetConfig);
    AnswerLocked<msg::CSGameRate>(server, D::CSGameRate, state, RateGame);
}


namespace {

// Separate from the social state, with its own lock. TeachInvites starts the record at zeros, so
// invite progress lasts for the run.
struct InviteState {
    std::mutex lock;
    SamplePlayer* player = nullptr;  // the run's one player: its id and level, and what a reward gives
    msg::SCInviteInfoMsg info;
};

// The order decides which refusal wins: a player who already has an introducer hears that even
// when typing their own code. The level limit itself is refused, so with a limit of 10 level 9
// passes and 10 does not. Only acceptance writes to the state, and InviteRoad::Introducer must be
// above 0, since that is how an accepted code is recognised later.
std::int32_t CheckCode(InviteState& s, const std::string& code) {
    if (s.info.introducer() > 0) return InviteRoad::AlreadyInvited;
    const msg::DHuman& human = s.player->character.human();
    if (code == std::to_string(human.id())) return InviteRoad::OwnCode;
    if (code != InviteRoad::Code) return InviteRoad::WrongCode;
    if (human.level() >= ConfConstants::BeInvitedLevelLimit()) return InviteRoad::LevelTooHigh;
    s.info.set_introducer(InviteRoad::Introducer);
    s.info.set_introducername(InviteRoad::IntroducerName);
    return InviteRoad::Accepted;
}

// The reward row a claim of this kind would take now, or none.
std::shared_ptr<const ConfInviteReward> Claimable(const InviteState& s, std::int32_t rtype) {
    // Kind 2 is the reward for having entered a code: it needs an introducer, is given once and is
    // always row 100.
    if (rtype == 2) {
        if (s.info.introducer() <= 0 || s.info.introducerrewardindex() > 0) return nullptr;
        return ConfInviteReward::Get(100);
    }
    if (rtype != 1) return nullptr;
    // Kind 1 pays tiers in order, one a claim: with index 0 it looks at row 1, with index 1 at row
    // 2. A missing row, or one of another invite type, ends the ladder.
    const auto& tier = ConfInviteReward::Get(s.info.inviterewardindex() + 1);
    return tier && tier->invitetype == 1 && s.info.invitenum() >= tier->inviteNum ? tier : nullptr;
}

// Sends the grant, then the reply, then the updated invite record. The same drop is both granted
// and reported, so the two cannot differ.
Actions ClaimInvite(InviteState& s, const msg::CSGetInviteReward& request) {
    msg::SCGetInviteReward reply;
    const auto row = Claimable(s, request.rtype());
    if (!row) {
        reply.set_ret(0);
        return {Action::Reply(reply)};
    }
    // Only kinds 1 and 2 get this far, as Claimable returns none for others. The index moves
    // before the record is copied below, so the client receives the new value.
    if (request.rtype() == 2) s.info.set_introducerrewardindex(1);
    else s.info.set_inviterewardindex(s.info.inviterewardindex() + 1);
    reply.set_ret(1);
    *reply.mutable_dropinfo() = DropOf(row->Dropindex);
    msg::SCInviteInfoMsg state = s.info;
    Actions out = GiveDrop(*s.player, reply.dropinfo());
    out.push_back(Action::Reply(reply));
    out.push_back(Action::Reply(state));
    return out;
}

}  // namespace

// The returned function keeps the state alive by shared_ptr but holds the server by reference, so
// it must not be called after the server is gone.
InviteCodeCheck TeachInvites(loopserver::LoopServer& server, SamplePlayer& player) {
    auto state = std::make_shared<InviteState>();
    state->player = &player;
    state->info.set_introducer(0);
    state->info.set_introducerrewardindex(0);
    state->info.set_invitenum(0);
    state->info.set_inviterewardindex(0);
    server.OnFrame(msg::MsgDef::CSGetInviteReward, [state](const ReceivedFrame& frame) {
        std::lock_guard guard(state->lock);
        return ClaimInvite(*state, Decode<msg::CSGetInviteReward>(frame));
    });
    return [state, &server](const std::string& code) {
        Actions pushes;
        {
            std::lock_guard guard(state->lock);
            msg::SCInvitePushMsg result;
            result.set_ret(CheckCode(*state, code));
            pushes.push_back(Action::Reply(result));
            // Acceptance adds the invite record, now with the introducer's id and name; a refusal
            // sends only its code.
            if (result.ret() == InviteRoad::Accepted) {
                msg::SCInviteInfoMsg info = state->info;
                pushes.push_back(Action::Reply(info));
            }
        }
        // Runs after the lock is released, so an invite claim handled meanwhile can take it
        // without waiting on this push.
        server.Run(std::move(pushes));
    };
}

}  // namespace loginroad
