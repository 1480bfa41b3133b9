#include "loginroad/HeroRoad.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "config/rules/TalentResetPrice.h"
#include "config/tables/ConfClass.h"
#include "config/tables/ConfEquip.h"
#include "config/tables/ConfHero.h"
#include "protocol/MsgDef.h"

namespace loginroad {

namespace {

constexpr std::int32_t kPutOnAll = -3, kTakeOffAll = -2;
constexpr std::int32_t kResetWithItem = 1, kResetWithGems = 2;

// The player as the server keeps it while the connection lives.
struct HeroState {
    std::mutex lock;
    msg::DHuman human;
    std::map<std::int32_t, msg::DHero> heroes;
    std::vector<msg::DEquipInfo> pieces;
    std::map<std::int32_t, std::int32_t> items;  // sn → count
};

using Actions = std::vector<loopserver::Action>;

// A frame of the message, encoded now.
template <class M>
loopserver::Action Send(M message) {
    return loopserver::Action::Reply(message);
}

msg::SCHeroUpdate Modified(const msg::DHero& hero) {
    msg::SCHeroUpdate update;
    *update.add_mod() = hero;
    return update;
}

template <class Reply>
Actions Refuse(std::int32_t code) {
    Reply reply;
    reply.set_result(false);
    reply.set_errorcode(code);
    return {Send(reply)};
}

int ClassOf(const msg::DEquipInfo& piece) {
    const auto& row = ConfEquip::Get(piece.configid());
    return row ? row->classA : 0;
}

bool Worn(const HeroState& s, std::int32_t pieceId) {
    for (const auto& [id, hero] : s.heroes)
        for (const auto& e : hero.equips())
            if (e.id() == pieceId) return true;
    return false;
}

Actions Lock(HeroState& s, const msg::CSHeroLock& request) {
    const auto it = s.heroes.find(request.targetid());
    if (it == s.heroes.end()) return Refuse<msg::SCHeroLock>(HeroRoadError::NoHero);
    it->second.set_locked(request.locked());
    msg::SCHeroLock reply;
    reply.set_result(true);
    *reply.mutable_hero() = it->second;
    return {Send(Modified(it->second)), Send(reply)};
}

Actions Reset(HeroState& s, const msg::CSResetHeroTalent& request) {
    const auto it = s.heroes.find(request.heroid());
    if (it == s.heroes.end()) return Refuse<msg::SCResetHeroTalent>(HeroRoadError::NoHero);
    msg::DHero& hero = it->second;
    if (hero.talents_size() == 0) return Refuse<msg::SCResetHeroTalent>(HeroRoadError::NoTalents);
    const TalentResetPrice price = TalentResetPrice::Read();
    const std::vector<std::int32_t> grids(hero.talents().begin(), hero.talents().end());
    const std::int32_t back = price.GivenBack(grids);
    msg::SCItemChange items;
    if (request.resettype() == kResetWithItem) {
        std::int32_t& held = s.items[price.costItemId];
        if (held < price.costItemNum) return Refuse<msg::SCResetHeroTalent>(HeroRoadError::NotEnoughItems);
        held -= price.costItemNum;
        msg::DItemInfo& spent = *items.add_mod();
        spent.set_sn(price.costItemId);
        spent.set_count(held);
    } else if (request.resettype() == kResetWithGems) {
        const std::int32_t gems = price.GemCost(back);
        if (s.human.diamond() < gems) return Refuse<msg::SCResetHeroTalent>(HeroRoadError::NotEnoughGems);
        s.human.set_diamond(s.human.diamond() - gems);
    } else {
        return Refuse<msg::SCResetHeroTalent>(HeroRoadError::UnknownResetType);
    }
    hero.clear_talents();
    const auto& heroRow = ConfHero::Get(hero.confid());
    const auto& classRow = heroRow ? ConfClass::Get(heroRow->heroClass) : nullptr;
    if (classRow) {
        std::int32_t& held = s.items[classRow->classItemId];
        held += back;
        msg::DItemInfo& given = *items.add_mod();
        given.set_sn(classRow->classItemId);
        given.set_count(held);
    }
    msg::SCHumanUpdate human;
    *human.mutable_human() = s.human;
    msg::SCResetHeroTalent reply;
    reply.set_result(true);
    return {Send(Modified(hero)), Send(items), Send(human),
            Send(reply)};
}

Actions Equip(HeroState& s, const msg::CSEquipHeroUp& request) {
    const auto it = s.heroes.find(request.heroid());
    if (it == s.heroes.end()) return Refuse<msg::SCEquipHeroUp>(HeroRoadError::NoHero);
    msg::DHero& hero = it->second;
    if (request.targetid() == kTakeOffAll) {
        if (hero.equips_size() == 0) return Refuse<msg::SCEquipHeroUp>(HeroRoadError::NothingToTakeOff);
        hero.clear_equips();
    } else if (request.targetid() == kPutOnAll) {
        std::set<int> worn;
        for (const auto& e : hero.equips()) worn.insert(ClassOf(e));
        int added = 0;
        for (const auto& piece : s.pieces) {
            const int cls = ClassOf(piece);
            if (cls < 1 || worn.count(cls) || Worn(s, piece.id())) continue;
            *hero.add_equips() = piece;
            worn.insert(cls);
            ++added;
        }
        if (added == 0) return Refuse<msg::SCEquipHeroUp>(HeroRoadError::NothingToWear);
    } else {
        const auto piece = std::find_if(s.pieces.begin(), s.pieces.end(),
                                        [&](const msg::DEquipInfo& p) { return p.id() == request.targetid(); });
        if (piece == s.pieces.end() || Worn(s, piece->id())) return Refuse<msg::SCEquipHeroUp>(HeroRoadError::NoPiece);
        // A piece replaces the one of its class.
        auto& equips = *hero.mutable_equips();
        const int cls = ClassOf(*piece);
        for (int i = equips.size() - 1; i >= 0; --i)
            if (ClassOf(equips[i]) == cls) equips.DeleteSubrange(i, 1);
        *hero.add_equips() = *piece;
    }
    msg::SCEquipHeroUp reply;
    reply.set_result(true);
    return {Send(Modified(hero)), Send(reply)};
}

// One worn piece comes off its hero; a piece nobody wears has nothing to take off.
Actions TakeOff(HeroState& s, const msg::CSEquipHeroDown& request) {
    for (auto& [id, hero] : s.heroes) {
        auto& equips = *hero.mutable_equips();
        for (int i = 0; i < equips.size(); ++i)
            if (equips[i].id() == request.targetid()) {
                equips.DeleteSubrange(i, 1);
                msg::SCEquipHeroDown reply;
                reply.set_result(true);
                return {Send(Modified(hero)), Send(reply)};
            }
    }
    return Refuse<msg::SCEquipHeroDown>(HeroRoadError::NothingToTakeOff);
}

}  // namespace

void TeachHeroes(loopserver::LoopServer& server, const SamplePlayer& player) {
    auto state = std::make_shared<HeroState>();
    state->human = player.character.human();
    for (const auto& hero : player.heroes.hero()) state->heroes[hero.id()] = hero;
    state->pieces.assign(player.equipment.equip().begin(), player.equipment.equip().end());
    for (const auto& item : player.items.items()) state->items[item.sn()] += item.count();
    server.OnFrame(msg::MsgDef::CSHeroLock, [state](const loopserver::ReceivedFrame& frame) {
        std::lock_guard guard(state->lock);
        return Lock(*state, loopserver::Decode<msg::CSHeroLock>(frame));
    });
    server.OnFrame(msg::MsgDef::CSResetHeroTalent, [state](const loopserver::ReceivedFrame& frame) {
        std::lock_guard guard(state->lock);
        return Reset(*state, loopserver::Decode<msg::CSResetHeroTalent>(frame));
    });
    server.OnFrame(msg::MsgDef::CSEquipHeroUp, [state](const loopserver::ReceivedFrame& frame) {
        std::lock_guard guard(state->lock);
        return Equip(*state, loopserver::Decode<msg::CSEquipHeroUp>(frame));
    });
    server.OnFrame(msg::MsgDef::CSEquipHeroDown, [state](const loopserver::ReceivedFrame& frame) {
        std::lock_guard guard(state->lock);
        return TakeOff(*state, loopserver::Decode<msg::CSEquipHeroDown>(frame));
    });
}

}  // namespace loginroad
