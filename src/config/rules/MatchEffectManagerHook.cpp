/*
 * Works out from the config tables what a battle effect looks like, where it stands and when it
 * plays, then hands the finished description to a hook that displays it. Unit effects, screen
 * effects and bullets each have their own hook. The file also decides which bullet impacts fly,
 * which needs a memory of the skills whose type-3 bullet has already flown.
 */
#include "config/rules/MatchEffectManagerHook.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "config/tables/ConfBullet.h"
#include "config/tables/ConfEffect.h"
#include "config/tables/ConfImpact.h"
#include "config/tables/ConfSkill.h"

// Only an effect with effectPos 2 and a source is aimed; the others just undo the row's own angle.
// The 90 degrees make straight up the zero direction: with angle 30, a vector of (0, 1) gives -30
// and (1, 0) gives -120.
float ConfEffect::UnitEffectTurn(bool hasSource, float dx, float dy) const {
    const float angleDeg = static_cast<float>(angle);
    if (!hasSource || effectPos != 2) return -angleDeg;
    const float d = std::atan2(dy, dx) * (180.0f / std::numbers::pi_v<float>);
    return d - 90.0f - angleDeg;
}

MatchEffectManagerHook::Point MatchEffectManagerHook::ScreenEffectPosition(int screenEffectPos,
                                                                          const ScreenPoints& points) {
    switch (screenEffectPos) {
    case 0: return {0, 0, 10};
    case 1: return points.casterStart;
    case 2: return points.enemySide;
    // This choice depends on who casts: a hero's effect stands on the enemy side and an enemy's on
    // the hero side, whereas value 2 means the enemy side for both.
    case 3: return points.casterIsHero ? points.enemySide : points.heroSide;
    case 4: return points.selectedTargetStart;
    default: return {};
    }
}

Hook<void(const MatchEffectManagerHook::UnitEffect&)>& MatchEffectManagerHook::ShowSKillEffect() {
    static Hook<void(const UnitEffect&)> hook("MatchEffectManager.showSKillEffect");
    return hook;
}

Hook<void(const MatchEffectManagerHook::ScreenEffect&)>& MatchEffectManagerHook::ShowTotemEffect() {
    static Hook<void(const ScreenEffect&)> hook("MatchEffectManager.ShowTotemEffect");
    return hook;
}

Hook<void(const MatchEffectManagerHook::Bullet&)>& MatchEffectManagerHook::ShowSKillBullet() {
    static Hook<void(const Bullet&)> hook("MatchEffectManager.showSKillBullet");
    return hook;
}

bool MatchEffectManagerHook::ShowUnitEffect(int effectSn, int delayMs, const Point* source,
                                            std::function<void()> onShown) {
    const auto row = ConfEffect::Get(effectSn);
    // The callback is dropped unrun here, so a caller that waits for it must check the result and
    // carry on by itself.
    if (!row) return false;
    UnitEffect call;
    call.asset = row->effectStart;
    call.atBottom = row->effectPos == 1;
    // The zeros passed without a source are placeholders; the first argument keeps them out of the
    // angle.
    call.turnDegrees = row->UnitEffectTurn(source != nullptr, source ? source->x : 0.0f, source ? source->y : 0.0f);
    call.audioId = row->audioId;
    call.delayMs = delayMs > 0 ? delayMs : 0;
    call.onShown = std::move(onShown);
    ShowSKillEffect()(call);
    return true;
}

bool MatchEffectManagerHook::ShowScreenEffect(const ConfSkill& skill, Point position, int startMs,
                                              std::function<void()> onDone) {
    if (skill.screenEffect == 0) return false;
    const auto row = ConfEffect::Get(skill.screenEffect);
    if (!row || row->effectStart.empty()) return false;
    const std::string asset = row->ScreenEffectAsset();
    if (asset.empty()) return false;
    ScreenEffect call;
    call.asset = asset;
    // The effect is moved 5 along z from the chosen point, so the fixed point of position value 0,
    // at z 10, ends up at z 5.
    call.position = {position.x, position.y, position.z - 5.0f};
    call.startMs = startMs;
    call.releaseAtCallback = row->effectType == 2;
    // Effects of type 2 call back halfway through the skill's screen time, rounded down: 1501
    // gives 750. Others wait the full time.
    call.callbackAfterMs = call.releaseAtCallback ? skill.screenTimeLast / 2 : skill.screenTimeLast;
    call.audioId = row->audioId;
    call.onDone = std::move(onDone);
    ShowTotemEffect()(call);
    return true;
}

void MatchEffectManagerHook::ShowBullet(const ConfBullet& bullet) {
    const auto row = ConfEffect::Get(bullet.effect);
    // Every bullet names an existing effect row; a broken one still flies, unseen and silent.
    Bullet call;
    call.bulletType = bullet.type;
    if (row) {
        call.asset = row->effectStart;
        call.effectType = row->effectType;
        call.audioId = row->audioId;
    }
    ShowSKillBullet()(call);
}

bool BulletFlight::TypeFlies(int bulletType) {
    switch (bulletType) {
    case 1: case 2: case 3: case 5: case 6: case 7: return true;
    default: return false;
    }
}

bool BulletFlight::Flies(const ConfImpact& impact, const ConfBullet* firstBullet, int skillSn) {
    // These tests come before the type-3 bookkeeping, so an impact that arrives at once does not
    // use up the skill's single flight.
    if (impact.waveNum == 0 || !firstBullet || !TypeFlies(firstBullet->type)) return false;
    // The insert both asks and records: it is true only the first time a skill is seen. Calling
    // this twice for one impact would therefore give true and then false.
    if (firstBullet->type == 3) return flownOnce_.insert(skillSn).second;
    return true;
}
