/*
 * Carries out the two ways a piece of equipment grows: eating other pieces for experience, and
 * rising a rank for items and iron. Each is reachable by a direct request, which pays in iron
 * alone, and by a home exchange, which may buy the missing iron with gems. All four routes end in
 * LevelUpPiece or RankUp, which get the payment as a callback, make every check before calling it,
 * and change the account only once it succeeds. The result is an Outcome, turned into replies by
 * Answer or handed back to the home as pushes.
 */
#include "loginroad/EquipRoad.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "config/rules/DiamondPrice.h"
#include "config/tables/ConfEquip.h"
#include "config/tables/ConfEquipUpLevel.h"
#include "config/tables/ConfEquipUpgrade.h"
#include "config/tables/ConfIronPrice.h"
#include "loginroad/HomeRoad.h"
#include "loginroad/SharedPlayer.h"
#include "protocol/MsgDef.h"
#include "protocol/schema/equipment.pb.h"
#include "protocol/schema/hero.pb.h"
#include "protocol/schema/item.pb.h"
#include "protocol/schema/resource.pb.h"

namespace loginroad {

namespace {

using Pushes = HomeServer::Pushes;
using Purse = HomeServer::Purse;

// What a request comes to: a refusal code, or the pushes of the accepted change.
struct Outcome {
    // 0 means accepted. `pushes` is filled only then, and its first message is the reply to the
    // request itself.
    std::int32_t error = 0;
    Pushes pushes;
};

// Pays `cost` iron from the purse; with `withGems` the missing iron is bought first at the iron
// curve's price. False, with the purse untouched, when the player cannot pay.
bool Pay(Purse& purse, std::int64_t cost, bool withGems) {
    std::int64_t gems = 0;
    // With 200 iron and a cost of 500, 300 is missing. Its gem price is taken, and the iron
    // changes by 300 - 500 = -200, down to 0. With enough iron nothing is missing and the whole
    // cost comes off.
    const std::int64_t missing = std::max<std::int64_t>(0, cost - purse.iron);
    if (missing > 0) {
        if (!withGems) return false;
        gems = DiamondPrice::GetLackTokForGem(missing, DiamondPrice::InitDiamondPairs<ConfIronPrice>());
        // A price of 0 or less counts as a refusal, so missing iron is never handed out for
        // nothing.
        if (gems <= 0 || purse.gems < gems) return false;
    }
    purse.gems -= gems;
    purse.iron += missing - cost;
    return true;
}

// Points at the account's own record, so a change through it changes the account. Null for an id
// the player does not hold.
msg::DEquipInfo* PieceOf(SamplePlayer& p, std::int32_t id) {
    for (auto& piece : *p.equipment.mutable_equip())
        if (piece.id() == id) return &piece;
    return nullptr;
}

// The wearer's copy of the piece follows the piece, a piece eaten leaves its wearer, and the
// wearer's update tells the client, whose hero reckons its stats from the copies it wears.
msg::SCHeroUpdate KeepWornCopies(SamplePlayer& p, const msg::DEquipInfo& piece, const std::vector<std::int32_t>& eaten = {}) {
    msg::SCHeroUpdate wearers;
    for (auto& hero : *p.heroes.mutable_hero()) {
        bool changed = false;
        auto& equips = *hero.mutable_equips();
        // Backwards, because a deletion shifts the later entries down and those have already been
        // looked at.
        for (int i = equips.size() - 1; i >= 0; --i)
            if (std::find(eaten.begin(), eaten.end(), equips[i].id()) != eaten.end()) {
                equips.DeleteSubrange(i, 1);
                changed = true;
            }
        for (auto& e : equips)
            if (e.id() == piece.id()) {
                e = piece;
                changed = true;
            }
        // A hero is sent whole and at most once, even when he both wears the raised piece and
        // loses an eaten one.
        if (changed) *wearers.add_mod() = hero;
    }
    return wearers;
}

// The pushes of a changed piece: its own update, then its wearer's.
void AddPieceUpdates(Pushes& out, const msg::SCEquipUpdate& piece, const msg::SCHeroUpdate& wearers) {
    out.push_back(Make(piece));
    if (wearers.mod_size() > 0) out.push_back(Make(wearers));
}

// The row depends on star, rank and level, so it has to be looked up again after any of them
// changes. Null when the piece's config or the row does not exist.
const ConfEquipUpLevel* PieceLevelRow(const msg::DEquipInfo& piece) {
    const auto& conf = ConfEquip::Get(piece.configid());
    return conf ? ConfEquipUpLevel::Find(conf->star, piece.rank(), piece.level()) : nullptr;
}

// The experience raises the piece one level per covered requirement, up to its rank's last level
// (a requirement of 0, or no row).
void Raise(msg::DEquipInfo& piece, std::int64_t supply) {
    // With 30 held, 100 supplied and requirements of 50 and then 60, the piece gains two levels
    // and keeps 130 - 50 - 60 = 20. Experience left over at the last level stays on the piece.
    std::int64_t exp = piece.exp() + supply;
    for (const ConfEquipUpLevel* row = PieceLevelRow(piece); row && row->upgradeExp > 0 && exp >= row->upgradeExp;
         row = PieceLevelRow(piece)) {
        exp -= row->upgradeExp;
        piece.set_level(piece.level() + 1);
    }
    piece.set_exp(static_cast<std::int32_t>(exp));
}

Outcome LevelUpPiece(SamplePlayer& p, std::int32_t targetId, const std::vector<std::int32_t>& eaten,
                     const std::function<bool(std::int64_t)>& pay) {
    msg::DEquipInfo* target = PieceOf(p, targetId);
    const ConfEquipUpLevel* own = target ? PieceLevelRow(*target) : nullptr;
    if (!target || !own) return {EquipRoadError::NoPiece, {}};
    // Refused before any material is looked at, so a piece at its rank's last level cannot swallow
    // others for nothing.
    if (own->upgradeExp <= 0) return {EquipRoadError::AtTheTop, {}};
    std::int64_t iron = 0, supply = 0;
    for (std::size_t i = 0; i < eaten.size(); ++i) {
        const msg::DEquipInfo* material = PieceOf(p, eaten[i]);
        const ConfEquipUpLevel* row = material ? PieceLevelRow(*material) : nullptr;
        // Looks for the id among the entries before this one: in 5, 7, 5 the third is a repeat.
        // Counted twice, one piece would supply its experience twice.
        const bool twice = std::find(eaten.begin(), eaten.begin() + static_cast<std::ptrdiff_t>(i), eaten[i]) !=
                           eaten.begin() + static_cast<std::ptrdiff_t>(i);
        if (!row || eaten[i] == targetId || twice) return {EquipRoadError::BadMaterial, {}};
        // Both the price and the experience come from the eaten pieces' rows, not the target's:
        // materials costing 100 and 150 make 250 iron. Experience a material had gathered itself
        // is not passed on.
        iron += row->equipIron;
        supply += row->supplyExp;
    }
    if (eaten.empty()) return {EquipRoadError::BadMaterial, {}};
    // The last thing that can refuse. From here on the account changes, so a new check belongs
    // above this line.
    if (!pay(iron)) return {EquipRoadError::NotEnoughIron, {}};
    Raise(*target, supply);
    // After the raise, since the wearer's copy is taken from the piece as it now stands.
    const msg::SCHeroUpdate wearers = KeepWornCopies(p, *target, eaten);
    msg::SCEquipUpgrade reply;
    reply.set_result(true);
    *reply.mutable_upgradeequip() = *target;
    msg::SCEquipUpdate update;
    *update.add_mod() = *target;
    // The same update names the raised piece and the eaten ids, so the client drops the materials
    // in the step that shows the new level.
    for (std::int32_t id : eaten) update.add_del(id);
    auto& pieces = *p.equipment.mutable_equip();
    for (int i = pieces.size() - 1; i >= 0; --i)
        if (std::find(eaten.begin(), eaten.end(), pieces[i].id()) != eaten.end()) pieces.DeleteSubrange(i, 1);
    Outcome done{0, {Make(reply)}};
    AddPieceUpdates(done.pushes, update, wearers);
    return done;
}

Outcome RankUp(SamplePlayer& p, std::int32_t targetId, const std::function<bool(std::int64_t)>& pay) {
    msg::DEquipInfo* target = PieceOf(p, targetId);
    const auto& conf = target ? ConfEquip::Get(target->configid()) : nullptr;
    if (!conf) return {EquipRoadError::NoPiece, {}};
    // Null at the highest title or when the table has no row for this rank; either way the piece
    // counts as being at the top.
    const ConfEquipUpgrade* row = target->rank() < conf->maxTitle ? conf->UpgradeRow(target->rank()) : nullptr;
    if (!row) return {EquipRoadError::AtTheTop, {}};
    // With an upgradeLevel of 20, a piece at level 19 is refused and one at level 20 passes.
    if (target->level() < row->upgradeLevel) return {EquipRoadError::LevelTooLow, {}};
    std::map<std::int32_t, std::int32_t> spent;
    for (std::size_t i = 0; i < row->material.size(); ++i) {
        // The two columns are read in parallel; a material without a number costs nothing and is
        // skipped.
        const int need = i < row->costNum.size() ? row->costNum[i] : 0;
        if (need <= 0) continue;
        if (HeldItem(p, row->material[i]) < need) return {EquipRoadError::NotEnoughItems, {}};
        // Noted as a negative change for AddItems (a need of 3 becomes -3) and applied only after
        // the iron is paid.
        spent[row->material[i]] -= need;
    }
    if (!pay(row->upgradeIron)) return {EquipRoadError::NotEnoughIron, {}};
    const msg::SCItemChange items = AddItems(p, spent);
    target->set_rank(target->rank() + 1);
    // Levels count anew within each rank, and the experience gathered at the old one is given up.
    target->set_level(1);
    target->set_exp(0);
    const msg::SCHeroUpdate wearers = KeepWornCopies(p, *target);
    msg::SCEquipUpgradeRank reply;
    reply.set_result(true);
    *reply.mutable_upgradeequip() = *target;
    msg::SCEquipUpdate update;
    *update.add_mod() = *target;
    Outcome done{0, {Make(reply)}};
    AddPieceUpdates(done.pushes, update, wearers);
    done.pushes.push_back(Make(items));
    return done;
}

template <class Reply>
std::vector<loopserver::Action> Answer(const Outcome& outcome, const Pushes& human) {
    std::vector<loopserver::Action> steps;
    // A refusal is one message with its code; the home's pushes are left out.
    if (outcome.error != 0) {
        Reply refused;
        refused.set_result(false);
        refused.set_errorcode(outcome.error);
        steps.push_back(loopserver::Action::Reply(refused));
        return steps;
    }
    // The request's own reply goes first, then the piece and its wearer, and last what the home
    // reports about the purse.
    for (const auto& m : outcome.pushes) steps.push_back(loopserver::Action::Reply(*m));
    for (const auto& m : human) steps.push_back(loopserver::Action::Reply(*m));
    return steps;
}

// The request paid from the home's purse, or refused with the purse as it was.
template <class Reply>
std::vector<loopserver::Action> Direct(SamplePlayer& p, const std::function<Outcome(const std::function<bool(std::int64_t)>&)>& run) {
    // Stands as the answer when the player has no home, as there is then no purse to pay from.
    Outcome outcome{EquipRoadError::NotEnoughIron, {}};
    Pushes human;
    if (p.home)
        human = p.home->WithPurse([&](Purse& purse) {
            outcome = run([&purse](std::int64_t cost) { return Pay(purse, cost, false); });
            // True only for an accepted change, which tells the home whether the purse was spent.
            return outcome.error == 0;
        });
    return Answer<Reply>(outcome, human);
}

std::vector<std::int32_t> Ids(const google::protobuf::RepeatedField<std::int32_t>& ids) { return {ids.begin(), ids.end()}; }

}  // namespace

void TeachEquipment(loopserver::LoopServer& server, SamplePlayer& player) {
    auto lock = std::make_shared<std::mutex>();
    // The handlers keep this bare pointer, so the player must outlive both the server's and the
    // home's use of them.
    SamplePlayer* p = &player;
    server.OnFrame(msg::MsgDef::CSEquipUpgrade, [lock, p](const loopserver::ReceivedFrame& frame) {
        const auto request = loopserver::Decode<msg::CSEquipUpgrade>(frame);
        std::lock_guard guard(*lock);
        return Direct<msg::SCEquipUpgrade>(*p, [&](const auto& pay) {
            return LevelUpPiece(*p, request.targetid(), Ids(request.equipids()), pay);
        });
    });
    server.OnFrame(msg::MsgDef::CSEquipUpgradeRank, [lock, p](const loopserver::ReceivedFrame& frame) {
        const auto request = loopserver::Decode<msg::CSEquipUpgradeRank>(frame);
        std::lock_guard guard(*lock);
        return Direct<msg::SCEquipUpgradeRank>(*p, [&](const auto& pay) { return RankUp(*p, request.targetid(), pay); });
    });
    // Without a home only the two direct requests are taught, and both are refused for lack of
    // iron.
    if (!player.home) return;
    // The exchanges run under the home's lock with its purse; a refusal is the home's failed result.
    player.home->OnExchange(kExchangeEquipLevelUp, [lock, p](const msg::CSExchangeFunc& request, Purse& purse) {
        if (request.params_size() < 1) return Pushes{};
        std::vector<std::int32_t> eaten;
        // The first parameter is the piece to raise and the rest are eaten: 12, 30, 31 feeds
        // pieces 30 and 31 to piece 12.
        for (int i = 1; i < request.params_size(); ++i) eaten.push_back(static_cast<std::int32_t>(request.params(i)));
        std::lock_guard guard(*lock);
        Outcome outcome = LevelUpPiece(*p, static_cast<std::int32_t>(request.params(0)), eaten,
                                       [&purse](std::int64_t cost) { return Pay(purse, cost, true); });
        // Empty pushes are how the home learns of a refusal, so the particular error code does not
        // reach the client on this route.
        return outcome.error == 0 ? outcome.pushes : Pushes{};
    });
    player.home->OnExchange(kExchangeEquipRankUp, [lock, p](const msg::CSExchangeFunc& request, Purse& purse) {
        // Only the first parameter, the piece's id, is used; the materials come from the upgrade
        // table.
        if (request.params_size() < 1) return Pushes{};
        std::lock_guard guard(*lock);
        Outcome outcome = RankUp(*p, static_cast<std::int32_t>(request.params(0)),
                                 [&purse](std::int64_t cost) { return Pay(purse, cost, true); });
        return outcome.error == 0 ? outcome.pushes : Pushes{};
    });
}

}  // namespace loginroad
