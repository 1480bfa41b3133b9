/*
 * Builds a summoned minion from its config row and the current stats of its father and godfather,
 * borrows a pooled view for it, and logs the new unit. The constructor leaves the view hidden;
 * AddMinionMovie shows it, and PlayDeadMovie later starts its death on the same view. Rule state
 * and view are kept apart: kill only marks the minion dead, while the movie methods touch only the
 * view. Most view access tolerates a missing view or node, so the rules can go on without one.
 */
#include "battle/units/BattleMinionData.h"

#include <memory>
#include <string>

#include "battle/flow/BattleManager.h"
#include "battle/presentation/BattlePreLoadRes.h"
#include "battle/presentation/MinionObj.h"
#include "config/tables/ConfMinion.h"
#include "engine/EngineLog.h"
#include "engine/SceneObject.h"
#include "engine/Format.h"
#include "foundation/EventHelper.h"
#include "foundation/GameUtility.h"

BattleMinionData::BattleMinionData(const ConfMinion& config, BattleHuman& father, BattleHuman& godfather)
    : Config(config), Father(&father), Godfather(&godfather) {
    // Null when the godfather had no minion to push out, since dynamic_cast of null gives null;
    // PlayLastMinionRemove relies on that.
    RemovedLastMinion = dynamic_cast<BattleMinionData*>(godfather.RemoveLastMinion());
    IsMinion = true;
    IsEnemy = father.IsEnemy;
    // Stats come before SaveLocal, which logs hp and atk, and the view must be set before
    // PlaceView, which reads it unchecked.
    init();
    UI = BattlePreLoadRes::Instance().getFreeMinionItem();
    UI->Init(*this, std::string(Config.icon));
    PlaceView();
    SaveLocal();
}

BattleMinionData::~BattleMinionData() {
    // A view that its death already gave back may be another minion's by now: that one keeps it.
    if (!UI || UI->minion != this) return;
    // Hidden before it is given back, because after that the view may already serve another
    // minion.
    if (engine::SceneObject* node = UI->node()) node->SetActive(false);
    BattlePreLoadRes::Instance().unSpawnMinionItem(UI);
}

void BattleMinionData::PlaceView() {
    engine::SceneObject* node = UI->node();
    if (!node) return;
    node->SetActive(false);
    engine::Transform& t = node->transform();
    // A pooled view can still carry the scale and position of its earlier use.
    t.SetLocalScale(engine::Vector3::one());
    t.SetLocalPosition(engine::Vector3{});
    IBattleUnit* godfatherView = Godfather->GetUI();
    // A pooled view leaves the row of the minion it showed before, also when this godfather has none.
    engine::Transform* row = godfatherView ? godfatherView->GetMinionGroup() : nullptr;
    t.SetParent(row, false);
    if (row) t.SetAsFirstSibling();
}

BattleMinionData& BattleMinionData::Create(const ConfMinion& config, BattleHuman& father, BattleHuman& godfather) {
    auto minion = std::make_unique<BattleMinionData>(config, father, godfather);
    BattleMinionData& made = *minion;
    // Moving the unique_ptr leaves the minion itself where it is, so the reference stays valid
    // even if the list reallocates.
    godfather.ownedMinions.push_back(std::move(minion));
    return made;
}

// Runs once, from the constructor: relation and crit are copied from the godfather here and not
// refreshed later by this class.
void BattleMinionData::init() {
    const ConfMinion::Stats stats =
        Config.StatsFrom({Father->getMaxHp(), Father->getAtk()}, {Godfather->getMaxHp(), Godfather->getAtk()});
    // The server keeps a minion's hit points in 32 bits.
    hp = maxHp = static_cast<std::int32_t>(stats.hp);
    atk = stats.atk;
    def = 0;
    CritAdd = Godfather->GetCritAdd();
    power = 0;
    maxPower = 0;
    relation = Godfather->relation;
    commonSkillId = Config.skillID;
    skillId = Config.per1Turn;
}

void BattleMinionData::SaveLocal() const {
    const std::string line = engine::Format("增加傀儡; monser:{0}, hp:{1}, pos:{2}, confId:{3}, atk:{4}", IsEnemy, hp,
                                            Godfather->GetPosition(), Godfather->GetConfSn(), atk);
    engine::EngineLog::Log(line);
    GameUtility::BattleMinionDate record(line);
    // The file is written on the battle's worker, away from the frame; without one (a battle
    // before the layer started) it is written here, so no line is lost.
    if (BackgroundTasks* worker = BattleManager::Instance().GetBackgroundTask()) {
        // The record is captured by value, as this function may have returned before the worker
        // runs the task.
        worker->Add([record] { GameUtility::SaveBattleMinionDataLocal(record); });
    } else {
        GameUtility::SaveBattleMinionDataLocal(record);
    }
}

Point3 BattleMinionData::ViewPoint(Point3& cache, bool raised) {
    return CachedPoint(cache, [this, raised] {
        const engine::SceneObject* node = UI ? UI->node() : nullptr;
        Point3 at = Godfather->getSkillBottomPoint();
        if (node && node->parent()) {
            const engine::Vector3 p = node->transform().position();
            at = {p.x, p.y, p.z};
        }
        // Raising replaces z only, in the fallback too: a view at (3, 5, 0) gives (3, 5, 10)
        // raised and (3, 5, 0) otherwise.
        if (raised) at.z = 10;
        return at;
    });
}

engine::Transform* BattleMinionData::GetTransform() {
    engine::SceneObject* node = UI ? UI->node() : nullptr;
    return node ? &node->transform() : nullptr;
}

IBattleUnit* BattleMinionData::GetUI() { return UI; }

void BattleMinionData::kill(CallBackContext*) {
    engine::EngineLog::Log("杀死傀儡，表现执行");
    engine::EngineLog::Log(engine::Format("傀儡死亡; monser:{0}, hp:{1}, maxHp:{2}, godFatherPos:{3}, godFatherSn:{4}",
                                          IsEnemy, hp, maxHp, Godfather->GetPosition(), Godfather->GetConfSn()));
    // Sets the flag that isDead reports and that stops tick; the view stays up until
    // PlayDeadMovie.
    dead = true;
}

void BattleMinionData::PlayLastMinionRemove() {
    if (RemovedLastMinion) RemovedLastMinion->PlayDeadMovie();
}

void BattleMinionData::PlayDeadMovie() {
    if (UI) UI->SetDead();
}

void BattleMinionData::AddMinionMovie() {
    if (engine::SceneObject* node = UI ? UI->node() : nullptr) node->SetActive(true);
}

void BattleMinionData::tick() {
    if (!dead && UI) UI->tick();
}

void BattleMinionData::AttackAction(Action callBack) {
    if (UI) {
        UI->AttackAction(std::move(callBack));
    } else {
        // With no view there is no blow to wait for, so the callback goes out at once and whatever
        // depends on it is not left hanging.
        EventHelper::Instance.Do(callBack);
    }
}

void BattleMinionData::AttackEndAction(Action callBack) {
    if (UI) {
        UI->AttackEndAction(std::move(callBack));
    } else {
        EventHelper::Instance.Do(callBack);
    }
}
