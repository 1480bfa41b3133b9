/*
 * Forwards battle effect requests to one shared, replaceable player, and implements the player
 * that draws nothing. Hooks fired by the table rules and the units look up the current player at
 * the moment of the call and pass the request on. The headless player writes a label for most
 * requests to `shown`, plays the sound if there is one, and hands the callback to a timer or
 * straight to EventHelper, so battle logic waiting on an effect can go on without visuals. Delayed
 * work captures copies rather than the player itself, so replacing the player does not invalidate
 * it.
 */
#include "battle/presentation/MatchEffectManager.h"

#include <algorithm>

#include "battle/board/MatchItem.h"
#include "battle/presentation/CommonAttackItem.h"
#include "battle/presentation/UnitViewBase.h"
#include "battle/presentation/ViewClock.h"
#include "battle/units/UnitHooks.h"
#include "config/tables/ConfBullet.h"
#include "config/tables/ConfEffect.h"
#include "config/tables/ConfSkill.h"
#include "foundation/EventHelper.h"
#include "foundation/TimeUtil.h"
#include "ui/GameButton.h"

namespace {

void After(std::int32_t ms, MatchEffectManager::Action action) { UnitViewBase::After(ms, std::move(action)); }

// Built on first use, so a call during another static's construction still finds a player. The
// pointer is never empty between calls, which lets Current dereference it unchecked.
std::unique_ptr<MatchEffectManager>& installed() {
    static std::unique_ptr<MatchEffectManager> implementation = std::make_unique<HeadlessMatchEffectManager>();
    return implementation;
}
}  // namespace

MatchEffectManager& MatchEffectManager::Current() { return *installed(); }

// The assignment destroys the previous player together with its `shown` log. References taken from
// Current before this call dangle afterwards, so fetch the player again instead of keeping it.
void MatchEffectManager::Install(std::unique_ptr<MatchEffectManager> implementation) {
    installed() = implementation ? std::move(implementation) : std::make_unique<HeadlessMatchEffectManager>();
}

void HeadlessMatchEffectManager::playShandianStart(float, float, int, std::function<void()> followUp) {
    GameButton::SoundManagerPlaySound(10);
    EventHelper::Instance.Do(followUp);
}

// Emptying the list changes the cell rather than the picture, so it has to happen even though no
// blast is drawn.
void HeadlessMatchEffectManager::showBoomEffect(MatchItem& cell) {
    GameButton::SoundManagerPlaySound(9);
    cell.ClearSuperBoomArr();
}

// The lambdas capture nothing and ask for Current() each time, so this may run before or after
// Install, and a later change of player needs no new hooks.
void MatchEffectManager::InstallHooks() {
    MatchEffectManagerHook::ShowSKillEffect().Install(
        [](const MatchEffectManagerHook::UnitEffect& e) { Current().showSKillEffect(e); });
    MatchEffectManagerHook::ShowTotemEffect().Install(
        [](const MatchEffectManagerHook::ScreenEffect& e) { Current().ShowTotemEffect(e); });
    MatchEffectManagerHook::ShowSKillBullet().Install(
        [](const MatchEffectManagerHook::Bullet& b) { Current().showSKillBullet(b); });
    UnitHooks::ShowSkillEffectNew.Install([](BattleHuman& unit, std::int32_t id) { Current().showSKillEffectNew(unit, id); });
    UnitHooks::ShowSkillEffectNew2.Install(
        [](BattleHuman& unit, const std::string& name) { Current().showSKillEffectNew2(unit, name); });
    UnitHooks::ShowReviveHeroEffect.Install([](BattleHuman& unit) { Current().ShowReviveHeroEffect(unit.getSkillEndPoint()); });
    UnitHooks::ShowZhuangjiEffect.Install([](BattleHuman& unit) { Current().showBingzhongzhuangji(unit.getSkillEndPoint()); });
}

namespace {
// An id of zero or below means the effect has no sound.
void playSound(int audioId) {
    if (audioId > 0) GameButton::SoundManagerPlaySound(audioId);
}
}  // namespace

void HeadlessMatchEffectManager::showSKillEffect(const MatchEffectManagerHook::UnitEffect& effect) {
    shown.push_back(effect.asset);
    // The sound id and callback are copied because the delayed lambda may outlive `effect`. With a
    // delay of 300 ms the asset is logged now, and the sound and callback follow at 300.
    const int audioId = effect.audioId;
    auto onShown = effect.onShown;
    PlayAfter(effect.delayMs, [audioId, onShown] {
        playSound(audioId);
        EventHelper::Instance.Do(onShown);
    });
}

void HeadlessMatchEffectManager::ShowTotemEffect(const MatchEffectManagerHook::ScreenEffect& effect) {
    shown.push_back(effect.asset);
    const int audioId = effect.audioId;
    if (effect.startMs > 0) PlayAfter(effect.startMs, [audioId] { playSound(audioId); });
    else playSound(audioId);
    // The callback time counts from the effect's start, not from the request: a start of 200 and a
    // callback time of 500 give the sound at 200 ms and the callback at 700.
    PlayAfter(effect.startMs + effect.callbackAfterMs, effect.onDone);
}

void HeadlessMatchEffectManager::showSKillBullet(const MatchEffectManagerHook::Bullet& bullet) {
    shown.push_back(bullet.asset);
    playSound(bullet.audioId);
}

void HeadlessMatchEffectManager::showSKillEffectNew(BattleHuman&, int effectId) {
    const auto row = ConfEffect::Get(effectId);
    if (!row) return;
    shown.push_back(row->effectStart);
    playSound(row->audioId);
}

void HeadlessMatchEffectManager::showSKillEffectNew2(BattleHuman&, const std::string& effectName) {
    shown.push_back(effectName);
}

// No animation length is waited for, so the callback is handed on as soon as the name is logged.
void HeadlessMatchEffectManager::endAnim(const char* name, Action callback) {
    shown.push_back(name);
    EventHelper::Instance.Do(callback);
}

void HeadlessMatchEffectManager::showSKillEffect(BattleHuman&, std::int32_t effectId, std::int32_t delayMs, BattleHuman*,
                                                 Action callBack) {
    const auto row = ConfEffect::Get(effectId);
    // Leaves before logging and drops the callback, so a caller must not depend on it for an id
    // without a row.
    if (!row) return;
    shown.push_back("effect " + std::to_string(effectId));
    // The sound plays at the request; only the callback waits for delayMs. The hook overload
    // delays both.
    if (row->audioId > 0) GameButton::SoundManagerPlaySound(row->audioId);
    After(delayMs, std::move(callBack));
}

// A flying bullet lands one frame after it was launched, so its landing never runs inside the cast.
void HeadlessMatchEffectManager::showSKillBullet1(SkillPoint&, SkillPoint&, const ConfBullet& bullet, Action arrive) {
    shown.push_back("bullet1 " + std::to_string(bullet.sn));
    Framework::Util::TimeUtil::SetTimeOut(0.001f, [arrive] { EventHelper::Instance.Do(arrive); });
}

void HeadlessMatchEffectManager::showSKillBullet2(SkillPoint&, SkillPoint&, const ConfBullet& bullet, Action arrive,
                                                  std::int32_t) {
    shown.push_back("bullet2 " + std::to_string(bullet.sn));
    // The hold time is ignored. Logging comes before the arrival is handed over, so whatever the
    // arrival triggers is logged after its bullet.
    After(0, std::move(arrive));
}

void HeadlessMatchEffectManager::showSKillBullet3(Point3, const ConfBullet& bullet, Action arrive, bool isEnemy) {
    // The parentheses keep the conditional apart from the string joining. Bullet 12 gives "bullet3
    // 12 enemy" or "bullet3 12 hero".
    shown.push_back("bullet3 " + std::to_string(bullet.sn) + (isEnemy ? " enemy" : " hero"));
    After(0, std::move(arrive));
}

void HeadlessMatchEffectManager::showSKillBullet5(SkillPoint&, SkillPoint&, const ConfBullet& bullet, Action arrive) {
    shown.push_back("bullet5 " + std::to_string(bullet.sn));
    After(0, std::move(arrive));
}

void HeadlessMatchEffectManager::showSKillBullet6(SkillPoint&, SkillPoint&, const ConfBullet& bullet, Action arrive) {
    shown.push_back("bullet6 " + std::to_string(bullet.sn));
    After(0, std::move(arrive));
}

void HeadlessMatchEffectManager::showSKillBullet7(SkillPoint&, SkillPoint&, const ConfBullet& bullet, Action arrive) {
    shown.push_back("bullet7 " + std::to_string(bullet.sn));
    After(0, std::move(arrive));
}

void HeadlessMatchEffectManager::ShowTotemEffect(Point3, const ConfSkill& skill, std::int32_t durationMs,
                                                 std::int32_t startMs, Action callBack) {
    shown.push_back("totem " + std::to_string(skill.sn));
    // Each time is clamped separately so a negative start cannot shorten the duration: -200 and
    // 1500 give 1500 ms, not 1300.
    After(std::max(0, startMs) + std::max(0, durationMs), std::move(callBack));
}

void HeadlessMatchEffectManager::BossSkillJuqiEff(Point3, std::int32_t colour, Action callBack) {
    shown.push_back("juqi " + std::to_string(colour));
    // The kJuqiSeconds length is not waited for here. HeroSkillJuqiEff ends here too, so hero and
    // boss charges log alike.
    After(0, std::move(callBack));
}

void HeadlessMatchEffectManager::showNewTuowei(CommonAttackItem&, std::int32_t colour, std::int32_t height, float) {
    shown.push_back("trail " + std::to_string(colour) + " " + std::to_string(height));
}

void HeadlessMatchEffectManager::showPowerPoint(Point3, Point3, std::int32_t colour, Action landed, BattleHuman&) {
    shown.push_back("power " + std::to_string(colour));
    After(0, std::move(landed));
}

void HeadlessMatchEffectManager::PlayDeadEffect(engine::Vector3, Action comAction) {
    record("tx_zhandou_siwangmonster");
    // After takes whole milliseconds, so 2.0 s becomes 2000. Boss and titan deaths use the same
    // wait.
    UnitViewBase::After(static_cast<std::int32_t>(kDeadEffectSeconds * 1000.0f), std::move(comAction));
}

void HeadlessMatchEffectManager::PlayBossDeadEffect(engine::Vector3, Action comAction) {
    record("tx_zhandou_siwangboss");
    UnitViewBase::After(static_cast<std::int32_t>(kDeadEffectSeconds * 1000.0f), std::move(comAction));
}

void HeadlessMatchEffectManager::PlayTitanDeadEffect(engine::Vector3, Action comAction) {
    record("tx_zhandou_siwangtaitan");
    UnitViewBase::After(static_cast<std::int32_t>(kDeadEffectSeconds * 1000.0f), std::move(comAction));
}

void HeadlessMatchEffectManager::HeroDeadSkill(engine::Vector3) {
    record("tx_zhandou_siwanghero");
    GameButton::SoundManagerPlaySound(29);
}
