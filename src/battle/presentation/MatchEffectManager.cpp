#include "battle/presentation/MatchEffectManager.h"

#include "battle/board/MatchItem.h"
#include "battle/presentation/CommonAttackItem.h"
#include "battle/presentation/ViewClock.h"
#include "battle/units/UnitHooks.h"
#include "config/tables/ConfEffect.h"
#include "engine/Format.h"
#include "foundation/EventHelper.h"
#include "ui/GameButton.h"

namespace {
std::unique_ptr<MatchEffectManager>& installed() {
    static std::unique_ptr<MatchEffectManager> implementation = std::make_unique<HeadlessMatchEffectManager>();
    return implementation;
}
}  // namespace

MatchEffectManager& MatchEffectManager::Current() { return *installed(); }

void MatchEffectManager::Install(std::unique_ptr<MatchEffectManager> implementation) {
    installed() = implementation ? std::move(implementation) : std::make_unique<HeadlessMatchEffectManager>();
}

void HeadlessMatchEffectManager::playShandianStart(float, float, int, std::function<void()> followUp) {
    GameButton::SoundManagerPlaySound(10);
    EventHelper::Instance.Do(followUp);
}

void HeadlessMatchEffectManager::showBoomEffect(MatchItem& cell) {
    GameButton::SoundManagerPlaySound(9);
    cell.ClearSuperBoomArr();
}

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
void playSound(int audioId) {
    if (audioId > 0) GameButton::SoundManagerPlaySound(audioId);
}
}  // namespace

void HeadlessMatchEffectManager::showSKillEffect(const MatchEffectManagerHook::UnitEffect& effect) {
    played.push_back(effect.asset);
    const int audioId = effect.audioId;
    auto onShown = effect.onShown;
    PlayAfter(effect.delayMs, [audioId, onShown] {
        playSound(audioId);
        EventHelper::Instance.Do(onShown);
    });
}

void HeadlessMatchEffectManager::ShowTotemEffect(const MatchEffectManagerHook::ScreenEffect& effect) {
    played.push_back(effect.asset);
    const int audioId = effect.audioId;
    if (effect.startMs > 0) PlayAfter(effect.startMs, [audioId] { playSound(audioId); });
    else playSound(audioId);
    PlayAfter(effect.startMs + effect.callbackAfterMs, effect.onDone);
}

void HeadlessMatchEffectManager::showSKillBullet(const MatchEffectManagerHook::Bullet& bullet) {
    played.push_back(bullet.asset);
    playSound(bullet.audioId);
}

void HeadlessMatchEffectManager::showSKillEffectNew(BattleHuman&, int effectId) {
    const auto row = ConfEffect::Get(effectId);
    if (!row) return;
    played.push_back(row->effectStart);
    playSound(row->audioId);
}

void HeadlessMatchEffectManager::showSKillEffectNew2(BattleHuman&, const std::string& effectName) {
    played.push_back(effectName);
}

void HeadlessMatchEffectManager::showNewTuowei(CommonAttackItem&, int colour, int, float) {
    played.push_back(engine::Format("tuowei_{0}", colour));
}

void HeadlessMatchEffectManager::showPowerPoint(Point3, Point3, int colour, Action callback, Point3) {
    played.push_back(engine::Format("powerPoint_{0}", colour));
    EventHelper::Instance.Do(callback);
}

void HeadlessMatchEffectManager::BossSkillJuqiEff(Point3, int colour, Action callback) {
    played.push_back(engine::Format("juqi_{0}", colour));
    EventHelper::Instance.Do(callback);
}

void HeadlessMatchEffectManager::endAnim(const char* name, Action callback) {
    played.push_back(name);
    EventHelper::Instance.Do(callback);
}
