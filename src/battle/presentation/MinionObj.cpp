#include "battle/presentation/MinionObj.h"

#include "battle/presentation/BattlePreLoadRes.h"
#include "battle/units/BattleHuman.h"

void MinionObjAnim::Init() {
    ColorFillPhase = 0.0f;
    ColorAlpha = 1.0f;
    FillColor = engine::Color::white();
    materialAlpha = 1.0f;
    materialFillPhase = 0.0f;
    materialColor = engine::Color::white();
}

void MinionObjAnim::InitMaterial() {
    if (whiteShader) return;
    whiteShader = true;
    ++materialChanges;
    Init();
}

void MinionObjAnim::Update(const std::string& playing) {
    if (!whiteShader) return;
    if (playing == "minionStart") {
        materialColor = engine::Color::white();
        materialAlpha = ColorAlpha;
        materialFillPhase = ColorFillPhase;
    } else if (playing == "minionDeadAnim") {
        materialAlpha = ColorAlpha;
        materialFillPhase = ColorFillPhase;
        materialColor = FillColor;
    } else if (playing == "minionAnim" && materialFillPhase > 0.0f) {
        materialFillPhase = 0.0f;
    }
}

void MinionObj::Init(const BattleHuman& minion_, const std::string& icon_) {
    minion = &minion_;
    icon = icon_;
    enemyBar = minion_.IsEnemy;
    shownHp = minion_.hp;
    SetHp();
    NormalBody();
    AnimObj.InitMaterial();
    AnimObj.Init();
    play("minionStart");
}

std::int64_t MinionObj::getHp() const { return minion ? minion->hp : shownHp; }

void MinionObj::SetHp() {
    if (!minion) return;
    shownHp = minion->hp;
    const std::int64_t maximum = minion->maxHp;
    const float ratio = maximum > 0 ? static_cast<float>(minion->hp) / static_cast<float>(maximum) : 0.0f;
    hpBarSize = {TotleHpLen * ratio, TotleHpheightLen};
}

void MinionObj::SetHpEmpty() { hpBarSize = {0.0f, TotleHpheightLen}; }

void MinionObj::SetDead() {
    play("minionDeadAnim");
    shownHp = 0;
    SetHpEmpty();
}

void MinionObj::AttackAction(Action callBack) {
    play("minionAtkAnim");
    After(AttackHitMs, std::move(callBack));
}

void MinionObj::ShowWhiteColor(std::int32_t) {
    bodyColor = engine::Color{1.0f, 0.0f, 0.0f, 1.0f};
    std::weak_ptr<int> alive = life_;
    After(WhiteBackMs, [this, alive] {
        if (alive.lock()) NormalBody();
    });
}

void MinionObj::DeadAnimEnd() { BattlePreLoadRes::Instance().unSpawnMinionItem(this); }
