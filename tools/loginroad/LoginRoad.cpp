#include "loginroad/LoginRoad.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "config/tables/ConfEquip.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfTroops.h"
#include "loginroad/GiftRoad.h"
#include "loginroad/HudRoad.h"
#include "loginroad/MissionRoad.h"
#include "loginroad/RaidRoad.h"
#include "loginroad/SharedPlayer.h"
#include "loginroad/ShopRoad.h"
#include "loginroad/WorldMapRoad.h"
#include "protocol/MsgDef.h"

namespace loginroad {

namespace {
constexpr std::int32_t kGuideRewardHero = 4303;
// The place, among the start heroes, of the one who has ascended (past the two saved teams' six).
constexpr int kAscendedHero = 9;

template <class Row>
const Row& Cycle(const std::vector<std::shared_ptr<const Row>>& rows, int i) {
    return *rows[static_cast<std::size_t>(i) % rows.size()];
}

int CountOr(int asked, std::size_t rows) {
    return asked > 0 ? asked : static_cast<int>(rows);
}

void FillHuman(msg::DHuman& h, std::int64_t nowMs) {
    h.set_id(10001001);
    h.set_name("Sample Captain");
    h.set_imageid(201);
    h.set_level(5);
    h.set_diamond(3'000'000'000LL);  // beyond 32 bits: the amounts travel as 64-bit
    h.set_food(15000);
    h.set_iron(8000);
    h.set_recruit(12);
    h.set_medal(120);
    h.set_defendteamid(1);
    h.set_pveenergy(30);
    h.set_raidenergy(4);
    h.set_bossenergy(2);
    h.set_exp(800);
    h.set_isnewuser(false);
    h.set_locale("en_US");
    h.set_lastlogindate(nowMs);
    h.set_lastlogoutdate(nowMs - 3'600'000);
    h.set_clientset("{}");
    h.set_buyherobagamount(1);
    h.set_freecntimes(1);
    h.set_timecreate(nowMs - 86'400'000LL * 30);
    h.set_shrotid("SC-1001");
    h.set_vipexpiretime(nowMs + 86'400'000LL * 7);
    h.set_avatarinfo(0);
    msg::DSettingInfo& s = *h.mutable_settings();
    s.set_lang("en");
    s.set_music(true);
    s.set_sound(true);
    s.set_push(true);
}

// The album the server keeps in the player's settings: every hero the player owns.
std::string HeroAlbum(const msg::SCHeroInit& heroes) {
    std::vector<std::int32_t> album;
    for (const msg::DHero& hero : heroes.hero())
        if (std::find(album.begin(), album.end(), hero.confid()) == album.end()) album.push_back(hero.confid());
    return nlohmann::json{{"HeroAlbumList", album}}.dump();
}
}  // namespace

std::vector<google::protobuf::Message*> SamplePlayer::Pushes() {
    std::vector<google::protobuf::Message*> list{&session, &character, &records, &switches, &heroes, &equipment,
                                                 &items,   &troops,    &teams,   &missions, &gifts, &missionInit};
    for (const auto& push : homePushes) list.push_back(push.get());
    for (const auto& push : raidPushes) list.push_back(push.get());
    list.insert(list.end(), {&rechargePackages, &giftBags, &avatarOffers, &campaign, &quests});
    list.push_back(&finish);
    return list;
}

void SamplePlayer::PurseIntoRecord() {
    if (!home) return;
    const HomeServer::Amounts held = home->Held();
    msg::DHuman& human = *character.mutable_human();
    human.set_food(held.food);
    human.set_iron(held.iron);
    human.set_diamond(held.gems);
    human.set_recruit(held.recruits);
}

std::vector<loopserver::Action> SamplePlayer::LoginActions() {
    PurseIntoRecord();
    std::vector<loopserver::Action> road;
    for (auto* message : Pushes()) {
        if (message == &finish)
            for (const auto& push : loginPushes) road.push_back(push());
        road.push_back(loopserver::Action::Reply(*message));
    }
    return road;
}

SamplePlayer BuildSamplePlayer(std::int64_t nowMs, const PlayerSize& size) {
    SamplePlayer p;
    p.loginResult.set_resultcode(1);
    p.loginResult.set_token("loopback-login-token");
    p.loginResult.set_servertimestamp(nowMs);
    p.session.set_sessionid("loopback-session");
    p.character.set_resultcode(1);
    FillHuman(*p.character.mutable_human(), nowMs);
    p.records.mutable_humanrecord()->set_highestcombo(12);
    // The one raid the sample's log shows the player winning.
    p.records.mutable_humanrecord()->set_raidwins(1);
    p.records.mutable_humanrecord()->set_highesttrophies(p.character.human().medal());
    auto* talents = p.switches.add_switchs();
    talents->set_switchkey("talent_system_open");
    talents->set_switchvalue("1");
    auto* seasons = p.switches.add_switchs();
    seasons->set_switchkey("s2_map_open");
    seasons->set_switchvalue("1");
    // The sample serves avatar offers, so the avatar's Get more and the shop's avatar row lead to them.
    auto* avatars = p.switches.add_switchs();
    avatars->set_switchkey("avatar_shop_func_open");
    avatars->set_switchvalue("1");

    const int equipCount = CountOr(size.equipment, ConfEquip::array.size());
    for (int i = 0; i < equipCount; ++i) {
        const ConfEquip& row = Cycle(ConfEquip::array.Rows(), i);
        msg::DEquipInfo& e = *p.equipment.add_equip();
        e.set_id(5000 + i);
        e.set_configid(row.sn);
        e.set_level(1 + i % 10);
        e.set_rank(1 + i % 2);
        e.set_affix(0);
        e.set_basepro(row.MainStatBase() + 0.35f * static_cast<float>(i % 3));
        e.set_isnew(i == 0);
    }
    // The guide's reward hero is earned at the end of the guide, not owned from the start.
    std::vector<std::shared_ptr<const ConfHero>> startHeroes;
    for (const auto& row : ConfHero::array)
        if (row->sn != kGuideRewardHero) startHeroes.push_back(row);
    const int heroCount = startHeroes.empty() ? 0 : CountOr(size.heroes, startHeroes.size());
    for (int i = 0; i < heroCount; ++i) {
        const ConfHero& row = Cycle(startHeroes, i);
        msg::DHero& h = *p.heroes.add_hero();
        h.set_id(1000 + i);
        h.set_confid(row.sn);
        h.set_level(1 + i % 10);
        // One hero outside the saved teams has ascended once: the talents its class opens from the
        // second rank are there to meet.
        h.set_rank(i == kAscendedHero ? std::min(row.title + 1, row.maxTitle) : row.title);
        h.set_skilllevel(1);
        h.set_isnew(i == 0);
        // The first hero wears the first pieces, one per slot.
        if (i == 0)
            for (const auto& piece : p.equipment.equip())
                if (h.equips_size() < 6) *h.add_equips() = piece;
    }
    p.character.mutable_human()->mutable_settings()->set_accessibility(HeroAlbum(p.heroes));
    const int itemCount = CountOr(size.items, ConfItem::array.size());
    for (int i = 0; i < itemCount; ++i) {
        msg::DItemInfo& item = *p.items.add_items();
        item.set_sn(Cycle(ConfItem::array.Rows(), i).sn);
        item.set_count(3 + i % 5);
    }
    std::vector<std::shared_ptr<const ConfTroops>> owned;
    for (const auto& row : ConfTroops::array)
        if (row->sn > 5) owned.push_back(row);
    const int troopCount = owned.empty() ? 0 : CountOr(size.troops, owned.size());
    for (int i = 0; i < troopCount; ++i) {
        msg::DTroop& t = *p.troops.add_troops();
        t.set_id(100 + i);
        t.set_confid(Cycle(owned, i).sn);
        t.set_level(1 + i % 5);
        t.set_locked(false);
    }
    for (int teamId : {1, 2}) {
        msg::DTeam& team = *p.teams.add_teams();
        team.set_teamtype(teamId);
        for (int position = 1; position <= 3 && position + (teamId - 1) * 3 <= heroCount; ++position) {
            msg::DTeamItem& slot = *team.add_items();
            slot.set_positionid(position);
            slot.set_heroid(1000 + (teamId - 1) * 3 + position - 1);
            slot.set_troopid(troopCount >= position ? 100 + position - 1 : 0);
        }
        if (itemCount > 0) team.add_itemsns(p.items.items(0).sn());
    }
    const msg::DHuman& human = p.character.human();
    p.home = std::make_shared<HomeServer>(nowMs, human.food(), human.iron(), human.recruit(), human.diamond());
    p.home->HoldItems(p.items);
    p.homePushes = p.home->LoginPushes(nowMs);
    p.raidPushes = RaidLoginPushes(nowMs);
    p.missions = HudMissions(nowMs);
    AddGiftPacks(p.gifts, nowMs);
    p.starterOffer = StarterOffer(nowMs);
    p.missionInit = SampleMissions();
    p.rechargePackages = ShopPackages();
    p.giftBags = ShopGiftBags();
    p.avatarOffers = ShopAvatarOffers(nowMs);
    p.campaign = SampleCampaign();
    // A few levels won, so that the quest's list shows each of its row states.
    p.quests = SampleQuests(nowMs, 3);
    return p;
}

bool IsNewAccount(std::string_view account) { return account == kNewAccount; }

SamplePlayer BuildAccountPlayer(std::string_view account, std::int64_t nowMs) {
    SamplePlayer player = BuildSamplePlayer(nowMs);
    if (IsNewAccount(account)) MakeNewAccount(player, nowMs);
    return player;
}

std::string KeptFileName(std::string_view account) { return IsNewAccount(account) ? "new-account.json" : "player.json"; }

void Teach(loopserver::LoopServer& server, SamplePlayer& player, std::function<std::int64_t()> nowMs) {
    server.On(msg::MsgDef::CSLogin, {loopserver::Action::Reply(player.loginResult)});
    server.OnFrame(msg::MsgDef::CSCharacterLogin, [&player](const loopserver::ReceivedFrame&) { return player.LoginActions(); });
    // A session outlives the connection it began on: a resume that names it and its token takes
    // it up again on the new connection, with everything the player did in it.
    server.OnFrame(msg::MsgDef::CSAccountReconnect, [&player](const loopserver::ReceivedFrame& frame) {
        const auto resume = loopserver::Decode<msg::CSAccountReconnect>(frame);
        msg::SCAccountReconnectResult result;
        const bool live = resume.oldsessionid() == player.session.sessionid() && resume.token() == player.loginResult.token();
        result.set_resultcode(live ? 1 : 0);
        return std::vector<loopserver::Action>{loopserver::Action::Reply(result)};
    });
    if (player.home) {
        player.home->ShareBag(player.items);
        player.home->ShareHeroes(player.heroes);
        player.home->Teach(server, nowMs);
    }
    // The client's heartbeat is the loopback's clock tick: the home's work that ended since (a
    // training, a craft, a research) is pushed with the answer, as the real server pushes it when
    // its time comes, so a player who only watches still sees it end.
    std::shared_ptr<HomeServer> home = player.home;
    server.OnFrame(msg::MsgDef::CSPing, [nowMs, home](const loopserver::ReceivedFrame&) {
        const std::int64_t now = nowMs();
        std::vector<loopserver::Action> out = home ? Steps(home->Due(now)) : std::vector<loopserver::Action>{};
        msg::SCPing pong;
        pong.set_date(now);
        out.push_back(loopserver::Action::Reply(pong));
        return out;
    });
    // The bag's close and the hero list's say their new marks were seen: the next login shows none
    // of them again.
    server.OnFrame(msg::MsgDef::CSClearRedPoint, [&player](const loopserver::ReceivedFrame& frame) {
        ClearNewMarks(player, loopserver::Decode<msg::CSClearRedPoint>(frame).type());
        return std::vector<loopserver::Action>{};
    });
    TeachHud(server, player, nowMs);
    player.missionServer = TeachMissions(server, player);
}

}  // namespace loginroad
