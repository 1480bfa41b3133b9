/*
 * Connects the battle to the layers that cannot call it directly, by filling their hooks with
 * functions that forward to the battle manager, the current model, the board and the random
 * stream. The installed lambdas capture nothing and look their objects up at call time, so they
 * can be installed before a battle exists and hold on to none that has ended. Where there is no
 * current model, queries answer false, 0 or an empty list and actions do nothing. Start installs
 * the hooks first, then starts the background task and registers the battle's message handler;
 * Stop ends that task.
 */
#include "battle/flow/BattleLayer.h"

#include <memory>

#include "battle/board/LevelModel.h"
#include "battle/board/SysModel.h"
#include "battle/board/BoardHooks.h"
#include "battle/flow/BattleHooks.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModel.h"
#include "battle/flow/BattleTeamModel.h"
#include "battle/presentation/BattleItem.h"
#include "battle/presentation/BattlePreLoadRes.h"
#include "battle/presentation/DamageUI.h"
#include "battle/presentation/BattleViewTypes.h"
#include "battle/presentation/MonsterTip.h"
#include "battle/presentation/PresentationHooks.h"
#include "battle/units/BattleEnemy.h"
#include "battle/units/BattleHeroData.h"
#include "battle/units/BattleMinionData.h"
#include "battle/units/UnitHooks.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/flow/RandomBattle.h"
#include "battle/flow/SCBattleHandler.h"
#include "battle/presentation/EffectViewTypes.h"
#include "battle/presentation/MatchEffectManager.h"
#include "battle/rules/TalentHooks.h"
#include "battle/units/UnitHooks.h"
#include "config/rules/RandomBattleHook.h"
#include "engine/EngineLog.h"
#include "foundation/RandomBattleDraw.h"
#include "net/MessageManger.h"
#include "net/NetServices.h"
#include "state/StateHooks.h"

namespace {
// A reason number of a lower layer's draw as the stream's reason; an unknown number is a
// programming fault that must not pass as another reason's draw.
const BattleRandomClass& reasonOf(int reason) {
    if (const BattleRandomClass* r = BattleRandomType::ByReason(reason)) return *r;
    throw std::invalid_argument("no battle draw reason " + std::to_string(reason));
}

// Both hooks end in the same RandomBattle::GetRandomValue and differ in the type of their
// parameters. The reason is resolved while the arguments are evaluated, so an unknown number
// throws before a draw is made.
void installStream() {
    RandomBattleHook::Install([](int maxValue, int reason, std::span<const RandomBattleHook::Param> params) {
        return RandomBattle::GetRandomValue(maxValue, reasonOf(reason), params);
    });
    RandomBattleDraw::GetRandomValue.Install([](int maxValue, int reason, std::span<const int> params) {
        return RandomBattle::GetRandomValue(maxValue, reasonOf(reason), params);
    });
}

// The units read the live board's combo count and cell places; the simulator draws its jewels
// from the live board's colour weights.
void installBoard() {
    UnitHooks::ComboNum.Install([] { return SysModel::ComboNum(); });
    UnitHooks::BoardCellX.Install([](std::int32_t column, std::int32_t row) {
        const MatchItem* cell = SysModel::Instance().getItem(column, row);
        // An existing cell gives its own picX, which can differ from its column's resting
        // position; with no cell, the position is worked out from the column and the row plays no
        // part.
        return cell ? cell->picX : MatchItem::BoardX(column);
    });
    LevelModel::InstallSimulatorHooks();
}

// What the board, the units and the server exchange read of the running battle.
void installBattleQueries() {
    BoardHooks::IsCanSpecialElement.Install([] { return BattleManager::Instance().IsCanSpecialElement(); });
    BoardHooks::isBattleEndQuickly.Install([] { return BattleManager::Instance().isBattleEndQuickly(); });
    BoardHooks::ComboBRtype.Install([] { return BattleManager::Instance().ComboBRtype; });
    // The board asks whether a hero skill is under way, which is what the manager's flag is not.
    BoardHooks::isSkillCom.Install([] { return !BattleManager::Instance().isSkillCom; });
    // The caller's buffer is reused: it grows when needed but is not shrunk, and the returned
    // count says how many entries are valid. With a buffer of 5 and 3 enemies alive, the call
    // returns 3 and entries 3 and 4 keep values from an earlier call, so callers must go by the
    // count and not by the size.
    BoardHooks::AliveEnemyColumns.Install([](BoardHooks::EnemyColumns& columns) {
        std::size_t n = 0;
        for (BattleEnemy* e : BattleManager::Instance().aliveEnemys()) {
            if (n == columns.size()) columns.emplace_back();
            columns[n++] = e->positionX;
        }
        return n;
    });
    BoardHooks::HasBattleModel.Install([] { return BattleManager::CurrentModel() != nullptr; });
    BoardHooks::ResetBossWeak.Install([] {
        if (BattleModel* m = BattleManager::CurrentModel()) m->ResetBossWeak();
    });
    BoardHooks::IsUseMatchItem.Install(
        [] { return BattleManager::CurrentModel() && BattleManager::CurrentModel()->IsUseMatchItem; });
    BoardHooks::IsFirstMatchAfterUse.Install(
        [] { return BattleManager::CurrentModel() && BattleManager::CurrentModel()->IsFirstMatchAfterUse; });
    // Without a current model the value is dropped, and the matching query goes on answering
    // false.
    BoardHooks::SetIsUseMatchItem.Install([](bool v) {
        if (BattleModel* m = BattleManager::CurrentModel()) m->IsUseMatchItem = v;
    });
    BoardHooks::SetIsFirstMatchAfterUse.Install([](bool v) {
        if (BattleModel* m = BattleManager::CurrentModel()) m->IsFirstMatchAfterUse = v;
    });
    // The answer 0 also stands for no current model, so a caller that must tell the two apart has
    // to ask for the model separately.
    UnitHooks::CurBattleType.Install(
        [] { return BattleManager::CurrentModel() ? BattleManager::CurrentModel()->battleType : 0; });
    BattleHooks::CurWave.Install(
        [] { return BattleManager::CurrentModel() ? BattleManager::CurrentModel()->waveAmount : 0; });
    // The summary is filled by position, so the values must keep the field order of EnemySummary:
    // sn, skillId, skillLevel, position, oldRound, maxHp, hp. Swapping two neighbours of the same
    // type, such as maxHp and hp, would still compile.
    BattleHooks::AllEnemies.Install([] {
        std::vector<BattleHooks::EnemySummary> list;
        if (BattleModel* m = BattleManager::CurrentModel())
            for (const auto& e : m->getAllEnemies())
                list.push_back({e->Sn(), e->skillId, e->getSkillLevel(), e->GetPosition(), e->OldRound, e->getMaxHp(),
                                e->getHp()});
        return list;
    });
    // Entries without hero data or a Dhero record are left out, so the list can be shorter than
    // the team: match its entries by id, not by index.
    BattleHooks::HeroHps.Install([] {
        std::vector<BattleHooks::HeroHp> list;
        if (BattleModel* m = BattleManager::CurrentModel())
            for (const auto& h : m->GetAllHerosData())
                if (h && h->heroData && h->heroData->Dhero) list.push_back({h->heroData->Dhero->id(), h->getHp()});
        return list;
    });
}

// What auto play, the replay of recorded steps and the revive reply ask the manager to do.
void installBattleActions() {
    // True means that a hero was found and its attack was requested, which lets the caller tell
    // this from having nobody ready to cast.
    BoardHooks::CastReadyHeroSkill.Install([] {
        BattleHeroData* hero = BattleManager::Instance().getCanSkillHero();
        if (!hero) return false;
        BattleManager::Instance().heroSkillAttack(*hero);
        return true;
    });
    BoardHooks::ChooseTarget.Install([](std::int32_t position) {
        BattleModel* m = BattleManager::CurrentModel();
        if (!m) return false;
        // No enemy there clears the choice: the step's skill is cast on no chosen target.
        BattleEnemy* e = BattleManager::Instance().GetAliveEnemyByPos(position);
        // The result is false both without a model and without an enemy at the position, but only
        // the second case changes the current choice.
        m->chooseTarget(e ? m->EnemyPtrOf(e) : nullptr);
        return e != nullptr;
    });
    BoardHooks::ClearTarget.Install([] {
        if (BattleModel* m = BattleManager::CurrentModel()) m->clearTarget();
    });
    // A position without a hero is passed over silently; unlike ChooseTarget, this hook gives the
    // caller no result.
    BoardHooks::HeroSkillAttack.Install([](std::int32_t position) {
        if (BattleHeroData* hero = BattleManager::Instance().GetHeroDataByIndex(position))
            BattleManager::Instance().heroSkillAttack(*hero);
    });
    // Reports separately whether a target and an item slot were found. A missing target does not
    // stop the use: the slot is still handed to the manager, with the model's itemTarget set to
    // null.
    BoardHooks::ItemSkillAttack.Install([](std::int32_t itemSn, bool onHero, std::int32_t position) {
        BoardHooks::ItemUse found;
        BattleModel* m = BattleManager::CurrentModel();
        if (!m) return found;
        BattleHuman* target = nullptr;
        if (onHero) {
            // Heroes are matched by position alone, with no test of whether they are alive, while
            // the enemy branch looks among living enemies. The loop runs to the end, so the last
            // hero at the position would win.
            for (const auto& h : m->GetAllHerosData())
                if (h && h->GetPosition() == position) target = h.get();
        } else {
            target = BattleManager::Instance().GetAliveEnemyByPos(position);
        }
        found.target = target != nullptr;
        // Must come before itemSkillAttack, which receives only the slot, so the target has to
        // reach it through the model. Writing null as well keeps a target from an earlier use out
        // of this one.
        m->itemTarget = target;
        BattleItem* slot = BattleManager::Instance().GetBattleItemById(itemSn);
        found.item = slot != nullptr;
        if (slot) BattleManager::Instance().itemSkillAttack(*slot);
        return found;
    });
    UnitHooks::MinionSkillAttack.Install(
        [](BattleHuman& minion) { BattleManager::Instance().MinionSkillAttack(minion, nullptr); });
    BattleHooks::ReviveAllHero.Install([] { BattleManager::Instance().ReviveAllHero(); });
    // The item slot's click and the item tip aim through the model and use the slot on a target.
    PresentationHooks::ClearTap.Install([] {
        if (BattleModel* m = BattleManager::CurrentModel()) m->clearTap();
    });
    PresentationHooks::SetItemChoose.Install([](BattleItem* slot) {
        if (BattleModel* m = BattleManager::CurrentModel()) m->itemChoose = slot;
    });
    PresentationHooks::ItemChooseEnemy.Install(
        [] { return BattleManager::CurrentModel() && BattleManager::CurrentModel()->itemChooseEnenmy(); });
    PresentationHooks::ItemChooseHero.Install([](bool onlyDead, std::int32_t useItemType) {
        return BattleManager::CurrentModel() && BattleManager::CurrentModel()->itemChooseHero(onlyDead, useItemType);
    });
    // The pointers are copied one by one because a vector of BattleHeroData pointers does not
    // convert to a vector of BattleHuman pointers, the base type that the presentation layer works
    // with.
    PresentationHooks::GetItemChooseHeros.Install([](std::int32_t itemSn) {
        std::vector<BattleHuman*> heroes;
        if (BattleModel* m = BattleManager::CurrentModel())
            for (BattleHeroData* h : m->GetItemChooseHeros(itemSn)) heroes.push_back(h);
        return heroes;
    });
    PresentationHooks::AliveEnemies.Install([] {
        std::vector<BattleHuman*> enemies;
        if (BattleModel* m = BattleManager::CurrentModel())
            for (BattleEnemy* e : m->getAliveEnemies()) enemies.push_back(e);
        return enemies;
    });
    // Here the caller has already picked both slot and target, so no lookup is needed. The model
    // stores the bare address of the target, which must therefore stay alive for as long as the
    // use reads it.
    PresentationHooks::ItemSkillAttackOn.Install([](BattleItem& slot, BattleHuman& target) {
        BattleModel* m = BattleManager::CurrentModel();
        if (!m) return;
        m->itemTarget = &target;
        BattleManager::Instance().itemSkillAttack(slot);
    });
}
}  // namespace

// The order matters at the end: by the time the background task runs and the handler can receive
// messages, the hooks above are filled. The installers themselves run no battle logic, since they
// only store functions for later calls.
void BattleLayer::Start() {
    installStream();
    installBoard();
    MatchEffectManager::InstallHooks();
    EffectViewTypes::Register();
    BattleViewTypes::Register();
    MonsterSkillBigTipsScript::InstallHook();
    installBattleQueries();
    installBattleActions();
    TalentHooks::InstallHandlers();
    NetServices::BattleManagerIsInBattle.Install([] { return BattleManager::Instance().IsInBattle; });
    StateHooks::SendBattleDataLocal.Install(
        [](const std::string& token) { BattleServerModel::Instance().SendBattleDataLocal(token); });
    // The pointer form of dynamic_cast yields null for a unit that is not a minion, so heroes and
    // enemies pass through here without effect.
    UnitHooks::PlayDeadMovie.Install([](BattleHuman& unit) {
        if (auto* minion = dynamic_cast<BattleMinionData*>(&unit)) minion->PlayDeadMovie();
    });
    // A summon needs its summoner: the minion takes its side and its stats from it.
    TalentHooks::NewMinion.Install(
        [](const ConfMinion& config, BattleHuman* father, BattleHuman& godfather) -> BattleHuman* {
            // Checked before father is dereferenced for Create. Callers must be ready for a null
            // result, which means that no minion was made. Otherwise they get the address of the
            // object Create refers to, without taking ownership of it.
            if (father == nullptr) return nullptr;
            return &BattleMinionData::Create(config, *father, godfather);
        });
    TalentHooks::ShowNewMinion.Install([](BattleHuman& unit) {
        if (auto* minion = dynamic_cast<BattleMinionData*>(&unit)) {
            // The removal of the last minion is requested before the new one's entry, so keep
            // these two calls in this order.
            minion->PlayLastMinionRemove();
            minion->AddMinionMovie();
        }
    });
    // A plain static function slot, set by assignment and not through Install. What goes back to
    // the pool is the number's game object, not the DamageUI itself.
    DamageUI::ReturnToPool = [](DamageUI& number) {
        BattlePreLoadRes::Instance().unSpawnDamageUIItem(&number.gameObject());
    };
    BattleManager::Instance().StartBackgroundTask();
    // The unique_ptr hands ownership of the handler to the message manager, so nothing is kept
    // here to release later.
    MessageManger::Add(std::make_unique<SCBattleHandler>());
}

// Only the background task is ended; the hooks and the message handler stay in place, and a hook
// called afterwards still reaches the battle singletons.
void BattleLayer::Stop() { BattleManager::Instance().StopBackgroundTask(); }
