/*
 * Plays battle effects on screen by taking pooled particle or skeletal copies, placing them in one
 * of three scene layers and timing the callbacks that let the battle go on. Bind installs an
 * instance as the MatchEffectManager player, and many overrides run the HeadlessMatchEffectManager
 * version before adding their picture. particle(), held() and spine() fetch a copy and pass it to
 * place(). Delayed work that uses the player goes through guarded(), which drops it once the
 * player is gone, and scene objects are kept across delays as weak references. The victory and
 * defeat endings share BattleEndCallBack, a generation counter and a serial number, so that a
 * skip, a timer and late steps do not disturb one another.
 */
#include "battle/presentation/ScreenMatchEffectManager.h"

#include <algorithm>
#include <cmath>

#include "assets/media/EffectObject.h"
#include "assets/media/ParMove.h"
#include "assets/media/PoolInstantiater.h"
#include "battle/board/MatchItem.h"
#include "battle/board/SysModel.h"
#include "battle/presentation/CommonAttackItem.h"
#include "battle/presentation/Match3Manager.h"
#include "battle/units/BattleHeroData.h"
#include "battle/units/BattleHuman.h"
#include "config/tables/ConfBullet.h"
#include "config/tables/ConfEffect.h"
#include "config/tables/ConfSkill.h"
#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/EngineRandom.h"
#include "engine/Format.h"
#include "engine/FrameLoop.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/TrailRenderer.h"
#include "engine/Tweens.h"
#include "foundation/EventHelper.h"
#include "foundation/GlobalConstants.h"
#include "foundation/OrbexUtil.h"
#include "foundation/TimeUtil.h"
#include "ui/AspectRatioInfo.h"
#include "ui/GameButton.h"
#include "ui/LayerManager.h"
#include "ui/NotificationManager.h"

namespace {
// Degrees in one radian: atan2 answers in radians, while the scene's Euler angles take degrees.
constexpr float kRadToDeg = 57.295776f;
// Event sent while a battle's end is shown. Its value is 1 when the victory text is due, 0 when
// the defeat text is due and 2 when the end is cleaned up.
constexpr const char* kEndTexts = "ApplicationCMD_SHOW_BATTLE_VorD";

engine::Vector3 v3(Point3 p) { return {p.x, p.y, p.z}; }
// An id of zero or below means the row has no sound, so callers pass audio ids on unchecked.
void sound(int id) {
    if (id > 0) GameButton::SoundManagerPlaySound(id);
}
void call(const std::function<void()>& action) { EventHelper::Instance.Do(action); }
void after(float seconds, std::function<void()> action) { Framework::Util::TimeUtil::SetTimeOut(seconds, std::move(action)); }
// Accepts null, so the result of particle() can be passed straight in. The x and y turns are
// overwritten with zero, not kept.
void turnZ(engine::SceneObject* effect, float degrees) {
    if (effect) effect->transform().SetEulerAngles({0.0f, 0.0f, degrees});
}
// Accepts null because callers pass what a weak reference still holds, which may be nothing by the
// time a timer fires.
void giveBack(engine::SceneObject* effect) {
    if (effect) PoolInstantiater::UnSpawn(true, effect);
}
// A pooled effect is a holder around its template's copy: the skeleton is the copy's, and the
// holder may still be hidden when it is asked for.
engine::SkeletalAnimation* skeletonOf(const engine::SceneObject* effect) {
    return effect ? effect->GetComponentInChildren<engine::SkeletalAnimation>(true) : nullptr;
}
// The skeleton's one animation, played once from its start; its length, 0 without one.
float playOnce(engine::SceneObject* effect) {
    auto* skeleton = skeletonOf(effect);
    // Length 0 lets the callers' clocks run on without a skeleton: a victory whose banner is
    // missing still finishes after 0 + 2.0 seconds.
    if (!skeleton) return 0.0f;
    engine::TrackEntry* track = skeleton->SetAnimation(0, "animation", false);
    if (!track) return 0.0f;
    track->set_trackTime(0.0f);
    return track->animationEnd();
}
// The template's copy inside a pooled effect's holder: the effect's own parts are found under it.
engine::Transform* copyOf(const engine::SceneObject* effect) {
    // Relies on the holder bearing its template's name: a holder "abc" is searched for a child
    // "abc(Clone)". The answer is null when there is none, and callers check for that.
    return effect ? effect->transform().Find(effect->name() + "(Clone)") : nullptr;
}
// An effect shown at its own size: the holder and the template's copy in it both at scale 1, so a
// template's scale does not carry over.
void atScaleOne(engine::SceneObject* effect) {
    if (!effect) return;
    effect->transform().SetLocalScale(engine::Vector3::one());
    if (engine::Transform* copy = copyOf(effect)) copy->SetLocalScale(engine::Vector3::one());
}
// Puts the running track back to its start without choosing an animation; the end clean-up does
// this to the banner before handing it to the pool.
void rewind(engine::SceneObject* effect) {
    auto* skeleton = skeletonOf(effect);
    if (engine::TrackEntry* track = skeleton ? skeleton->GetCurrent(0) : nullptr) track->set_trackTime(0.0f);
}
// Falls back to 1 when there is no ratio or it is not positive, so FlightSeconds never gets a
// scale from here that would turn a flight into an instant landing.
float uiScale() {
    const AspectRatioInfo* info = LayerManager::Instance().UIAspectRatioInfo();
    return info && info->RealMultiple > 0.0f ? info->RealMultiple : 1.0f;
}
}  // namespace

// Any of the three groups may be null. Without an effect group the player creates a layer of its
// own and remembers it in ownLayer_, which is how the destructor tells it from a group that
// belongs to the caller.
ScreenMatchEffectManager::ScreenMatchEffectManager(engine::SceneObject* effectGroup, engine::SceneObject* tuoweiGroup,
                                                   engine::SceneObject* enemyStage)
    : effectGroup_(effectGroup), tuoweiGroup_(tuoweiGroup), enemyStage_(enemyStage) {
    if (!effectGroup) {
        engine::SceneObject* own = engine::SceneObject::Create("BattleEffectLayer");
        ownLayer_ = own;
        effectGroup_ = own;
    }
    // Both fallbacks copy effectGroup_, the member, and not the parameter, so they have to come
    // after the block that may have just created the layer.
    if (!tuoweiGroup) tuoweiGroup_ = effectGroup_;
    if (!enemyStage) enemyStage_ = effectGroup_;
}

ScreenMatchEffectManager::~ScreenMatchEffectManager() {
    // At process exit the scene may be gone before the installed player.
    if (!engine::FrameLoop::Current()) return;
    // ownLayer_ is set only when the constructor made the layer, so groups passed in by the caller
    // are left standing.
    if (engine::SceneObject* own = ownLayer_.get()) engine::Object::Destroy(own);
}

// Takes the reference before the move, because afterwards the local pointer is empty. The
// installed player is owned elsewhere, so the returned reference is good only as long as that
// player stays alive.
ScreenMatchEffectManager& ScreenMatchEffectManager::Bind(engine::SceneObject* effectGroup, engine::SceneObject* tuoweiGroup,
                                                         engine::SceneObject* enemyStage) {
    auto player = std::make_unique<ScreenMatchEffectManager>(effectGroup, tuoweiGroup, enemyStage);
    ScreenMatchEffectManager& bound = *player;
    MatchEffectManager::Install(std::move(player));
    return bound;
}

// Angle in degrees in the x-y plane, z ignored: from (0, 0) to (1, 0) it is 0, to (0, 1) it is 90.
// Callers add or subtract 90 to suit the way their art is drawn.
float ScreenMatchEffectManager::Heading(Point3 a, Point3 b) { return std::atan2(b.y - a.y, b.x - a.x) * kRadToDeg; }

// Speed is in pixels a second before the UI scale is applied: 900 pixels at speed 1500 and scale
// 1.5 take 900 / 1500 / 1.5 = 0.4 seconds.
float ScreenMatchEffectManager::FlightSeconds(float screenPixels, float speed, float scale) {
    // A bullet without a speed would never arrive: it lands at once.
    if (speed <= 0.0f || scale <= 0.0f) return 0.0f;
    return screenPixels / speed / scale;
}

void ScreenMatchEffectManager::place(engine::SceneObject* effect, engine::Vector3 at, bool local) {
    if (!effect) return;
    engine::SceneObject* layer = effectGroup_.get();
    // A pooled copy waits outside the UI at its template's own size, which is the size it has in a
    // layer: it joins the layer keeping its local scale, and only its place is in world units.
    effect->SetParent(layer, false);
    // The position comes after the parent: with the local transform kept on joining, a world
    // position set earlier would shift with the new layer.
    if (local) effect->transform().SetLocalPosition(at);
    else effect->transform().SetPosition(at);
}

// Fetches a copy that callers may simply drop, as PlayDeadWuEffect does. It differs from held() in
// the next to last pool argument and in leaving the active state as the pool gave it. The result
// may be null.
engine::SceneObject* ScreenMatchEffectManager::particle(const std::string& name, engine::Vector3 at, int order, bool local) {
    engine::SceneObject* effect = PoolInstantiater::GetPoolObject(name, engine::Vector3::zero(), false, true, 1, true, order);
    place(effect, at, local);
    return effect;
}

// For effects that stay until somebody hands them back: the caller either books the return itself,
// as ShowMatchNewEffect does, or passes the copy on to its own caller.
engine::SceneObject* ScreenMatchEffectManager::held(const std::string& name, engine::Vector3 at, int order, bool local) {
    engine::SceneObject* effect = PoolInstantiater::GetPoolObject(name, engine::Vector3::zero(), false, true, 1, false, order);
    place(effect, at, local);
    // The pool hands a held effect back as it was given back, hidden: it is asked for shown.
    if (effect) effect->SetActive(true);
    return effect;
}

// Fetches a skeletal copy and, unlike held(), does not switch it on. The victory and defeat
// banners are activated by their own step a frame later.
engine::SceneObject* ScreenMatchEffectManager::spine(const std::string& name, engine::Vector3 at, int order, bool local) {
    engine::SceneObject* effect = PoolInstantiater::GetPoolSpineObject(name, engine::Vector3::zero(), true, order, 1);
    place(effect, at, local);
    return effect;
}

// --- the board

void ScreenMatchEffectManager::showBoomEffect(MatchItem& cell) {
    HeadlessMatchEffectManager::showBoomEffect(cell);
    const engine::Vector3 at = Match3Manager::CellWorldPosition(cell.OrderX, cell.OrderY);
    engine::SceneObject* effect =
        particle(engine::Format("tx_zhandou_crossboom_{0}", cell._Type()), {at.x, at.y, 10.0f}, -1);
    // Recorded before the null check, so the list holds the boom even when the pool gave no copy.
    shown.push_back("crossboom " + std::to_string(cell._Type()));
    if (!effect) return;
    effect->transform().SetLocalScale({kBoomScale, kBoomScale, kBoomScale});
    engine::Transform* inner = copyOf(effect);
    const SysModel& board = SysModel::Instance();
    const struct {
        const char* arm;
        int dx, dy;
    } arms[] = {{"left", -1, 0}, {"right", 1, 0}, {"up", 0, -1}, {"down", 0, 1}};
    // An arm shows only where the board has an item next to the cell, and up means a smaller
    // OrderY: a cell at (2, 3) asks for (1, 3), (3, 3), (2, 2) and (2, 4).
    for (const auto& a : arms) {
        engine::Transform* arm = inner ? inner->Find(std::string("pivot/trail_") + a.arm) : nullptr;
        // Set both ways, not just switched off, since a reused copy keeps whatever arms an earlier
        // boom left on it.
        if (arm) arm->gameObject().SetActive(board.getItem(cell.OrderX + a.dx, cell.OrderY + a.dy) != nullptr);
    }
}

float ScreenMatchEffectManager::ShowMatchFanzhuanEff(engine::Vector3 pos, int type) {
    if (engine::SceneObject* effect = particle(engine::Format("tx_zhandou_jieshuzhuan_{0}", type), pos, -1))
        effect->transform().SetLocalScale(ScaleVec);
    // The same time is returned whether or not a copy was found, so the caller's wait does not
    // depend on the asset.
    return kClearEffectSeconds;
}

float ScreenMatchEffectManager::ShowMatchNewSpine(MatchItem& cell) {
    return ShowMatchFanzhuanEff(Match3Manager::CellWorldPosition(cell.OrderX, cell.OrderY), cell._Type());
}

// --- units

void ScreenMatchEffectManager::ShowReviveHeroEffect(Point3 point) {
    HeadlessMatchEffectManager::ShowReviveHeroEffect(point);
    if (engine::SceneObject* effect = particle("tx_zengyi_jin_01", v3(point), 50)) effect->transform().SetLocalScale(ScaleVec);
}

void ScreenMatchEffectManager::showBingzhongzhuangji(Point3 point) {
    HeadlessMatchEffectManager::showBingzhongzhuangji(point);
    // Cosmetic: the engine's own random, never the battle's seeded stream.
    const int turn = engine::ViewRandom::Range(0, 4);
    const int tilt = engine::ViewRandom::Range(0, 10);
    if (engine::SceneObject* effect = particle("tx_zhandou_jin_nick", {point.x, point.y, 10.0f}, -1)) {
        effect->transform().SetLocalScale(ScaleVec);
        // The copy's own x turn is read first and put back, because SetEulerAngles replaces all
        // three angles.
        const float x = effect->transform().eulerAngles().x;
        // A turn below 3 flips the flash half round the y axis. The tilt is a small spread around
        // a slant: a draw of 0 gives -45 degrees, a draw of 9 gives -36.
        effect->transform().SetEulerAngles({x, turn < 3 ? 180.0f : 0.0f, static_cast<float>(tilt - 45)});
    }
    // One is taken off the draw to make it an array index: a draw of 1 picks the first sound.
    sound(baseHitInts[static_cast<std::size_t>(engine::ViewRandom::Range(1, 3) - 1)]);
}

void ScreenMatchEffectManager::showBingzhongzhuangji_hero(Point3 point) {
    if (engine::SceneObject* effect = particle("tx_zhandou_hong_nick", {point.x, point.y + 0.5f, 10.0f}, 6)) {
        effect->transform().SetLocalScale(ScaleVec);
        const float x = effect->transform().eulerAngles().x;
        effect->transform().SetEulerAngles({x, x, 180.0f});
    }
}

// The marker's animation loops, so it has no end of its own and is returned for the caller to
// keep. Here pos is a world position, while selectTargetEffect_UseItem takes one local to the
// effect layer.
engine::SceneObject* ScreenMatchEffectManager::selectTargetEffect(engine::Vector3 pos) {
    HeadlessMatchEffectManager::selectTargetEffect(pos);
    engine::SceneObject* marker = spine("guangbiao", pos, 6);
    if (auto* skeleton = skeletonOf(marker))
        skeleton->SetAnimation(0, "animation", true);
    return marker;
}

engine::SceneObject* ScreenMatchEffectManager::selectTargetEffect_UseItem(engine::Vector3 pos) {
    HeadlessMatchEffectManager::selectTargetEffect_UseItem(pos);
    engine::SceneObject* marker = spine("guangquan", pos, 6, true);
    if (auto* skeleton = skeletonOf(marker))
        skeleton->SetAnimation(0, "animation", true);
    return marker;
}

namespace {
// A death's step holds its own callback: it comes also once the battle screen is gone.
void afterDeath(MatchEffectManager::Action comAction) {
    // The lambda holds nothing but the callback, with no reference to the player, which is what
    // lets it run after the player has been destroyed.
    after(MatchEffectManager::kDeadEffectSeconds, [comAction = std::move(comAction)] { call(comAction); });
}
}  // namespace

void ScreenMatchEffectManager::PlayDeadEffect(engine::Vector3 pos, Action comAction) {
    // The headless method is not called here: the callback is booked by afterDeath() instead.
    // PlayDeadWuEffect does the reverse and moves its callback into the headless method, so it
    // must not book it again.
    record("tx_zhandou_siwangmonster");
    // The last argument makes pos local to the effect layer, whereas PlayDeadWuEffect and the boss
    // and titan deaths take a world position.
    particle("tx_zhandou_siwangmonster", {pos.x, pos.y, 10.0f}, -1, true);
    afterDeath(std::move(comAction));
}

void ScreenMatchEffectManager::PlayDeadWuEffect(engine::Vector3 pos, Action comAction) {
    HeadlessMatchEffectManager::PlayDeadWuEffect(pos, std::move(comAction));
    particle("tx_zhandou_siwangfog", {pos.x, pos.y, 10.0f}, -1);
}

void ScreenMatchEffectManager::PlayBossDeadEffect(engine::Vector3 pos, Action comAction) {
    record("tx_zhandou_siwangboss");
    atScaleOne(particle("tx_zhandou_siwangboss", pos, 5));
    afterDeath(std::move(comAction));
}

void ScreenMatchEffectManager::PlayTitanDeadEffect(engine::Vector3 pos, Action comAction) {
    record("tx_zhandou_siwangtaitan");
    atScaleOne(particle("tx_zhandou_siwangtaitan", pos, 5));
    afterDeath(std::move(comAction));
}

void ScreenMatchEffectManager::PlayBossDeadStartEffect(engine::Vector3 pos) {
    HeadlessMatchEffectManager::PlayBossDeadStartEffect(pos);
    particle("tx_zhandou_siwangshouji", {pos.x, pos.y - 0.6f, pos.z}, -1);
}

void ScreenMatchEffectManager::showBingzhongzhuangji_kong(engine::Vector3 pos) {
    HeadlessMatchEffectManager::showBingzhongzhuangji_kong(pos);
    particle("tx_zhandou_budui_kong", pos, 2);
}

engine::SceneObject* ScreenMatchEffectManager::showHeroenergyfullburst(engine::Vector3 pos) {
    HeadlessMatchEffectManager::showHeroenergyfullburst(pos);
    // The burst is dropped after scaling, while the ring fetched below it is a held effect and
    // goes back to the caller, who has to keep it to be able to remove it.
    if (engine::SceneObject* burst = particle("tx_zhandou_nengliangfull", pos, 5))
        burst->transform().SetLocalScale({kBoomScale, kBoomScale, kBoomScale});
    return held("tx_zhandou_nengliangfulling", {pos.x, pos.y + 0.13f, 10.0f}, 12, true);
}

engine::SceneObject* ScreenMatchEffectManager::showHeroHandBookGuangxian(engine::Vector3 pos) {
    HeadlessMatchEffectManager::showHeroHandBookGuangxian(pos);
    return held("tx_zhandou_handbook_guangxian", pos, 23, true);
}

engine::SceneObject* ScreenMatchEffectManager::showHeroHandBookLizi(engine::Vector3 pos) {
    HeadlessMatchEffectManager::showHeroHandBookLizi(pos);
    engine::SceneObject* sparks = held("tx_zhandou_handbook_xingguang", pos, 23, true);
    // held() has just switched the sparks on. They are returned hidden, so the caller decides when
    // they appear.
    if (sparks) sparks->SetActive(false);
    return sparks;
}

void ScreenMatchEffectManager::ShowMatchNewEffect(MatchItem& item) {
    const engine::Vector3 at = Match3Manager::CellWorldPosition(item.OrderX, item.OrderY);
    engine::SceneObject* outline = held(engine::Format("wailuokuo_{0}", item._Type()), {at.x, at.y, 10.0f}, 2);
    // A held copy needs its return booked by hand; here the pool is asked to take it back after
    // 0.35 seconds. The method itself does not wait.
    if (outline) PoolInstantiater::UnSpawn(true, outline, 0.35f);
}

void ScreenMatchEffectManager::HeroDeadSkill(engine::Vector3 pos) {
    HeadlessMatchEffectManager::HeroDeadSkill(pos);
    particle("tx_zhandou_siwanghero", pos, -1);
}

engine::SceneObject* ScreenMatchEffectManager::ShowEnemyWillAttackEff(engine::Vector3 pos) {
    HeadlessMatchEffectManager::ShowEnemyWillAttackEff(pos);
    // Fetched from the pool directly, because particle() would put the copy in the effect layer
    // and this warning belongs on the enemy stage.
    engine::SceneObject* effect =
        PoolInstantiater::GetPoolObject("tx_zhandou_dajizhunbei", engine::Vector3::zero(), false, false, 1, true, -1);
    if (!effect) return nullptr;
    effect->SetParent(enemyStage_.get(), false);
    effect->transform().SetPosition(pos);
    // The world position is set first and only then is the local depth flattened to 0, leaving the
    // effect in the stage's own plane. In the other order SetPosition would overwrite the depth
    // again.
    engine::Vector3 local = effect->transform().localPosition();
    local.z = 0.0f;
    effect->transform().SetLocalPosition(local);
    return effect;
}

// --- the battle's end

std::function<void()> ScreenMatchEffectManager::guarded(std::function<void()> action, bool endStepOnly) {
    // The weak pointer lapses when the player is destroyed, so an action that captured the player
    // is not run after that. The generation is noted when the step is booked and matters only for
    // end steps: one booked at generation 4 is dropped if an end has been cleaned up since and the
    // counter stands at 5.
    std::weak_ptr<int> alive = life_;
    const int generation = endGeneration_;
    return [alive, generation, endStepOnly, action = std::move(action)] {
        if (!alive.lock()) return;
        if (endStepOnly && generation != endGeneration_) return;
        call(action);
    };
}

void ScreenMatchEffectManager::endStep(float seconds, std::function<void()> action) {
    // For steps that make sense only while this end is still on screen: raising endGeneration_
    // cancels all those still waiting.
    after(seconds, guarded(std::move(action), true));
}

void ScreenMatchEffectManager::endFrames(int frames, std::function<void()> action) {
    // Same rule as endStep(), but counted in frames, so the time it takes follows the frame rate.
    OrbexUtil::SetFrameOut(frames, guarded(std::move(action), true));
}

// The end timer finishes only its own animation: once skipped, a later battle's end may be running
// when it comes, and that one keeps its full length.
void ScreenMatchEffectManager::finishAfter(float seconds) {
    // Each end takes the next serial and its timer remembers it: if end 1 is skipped and end 2 has
    // begun, timer 1 finds the serial at 2 and does nothing.
    const int serial = ++endSerial_;
    after(seconds, guarded([serial] {
              if (serial == endSerial_) SkipBattleEnd();
          }, false));
}

void ScreenMatchEffectManager::SkipBattleEnd() {
    // Both the player's skip and the end timer come through here, and the first one takes the
    // action. It is moved out and the slot cleared before the call, so the action may start
    // another end or come back here without being run twice. The explicit null is needed because a
    // moved-from std::function has no specified content.
    auto finish = std::move(BattleEndCallBack);
    BattleEndCallBack = nullptr;
    call(finish);
}

// What an end animation's clean-up gives back: the banner, its background, the victory burst and
// the latest of its glows (the earlier glows end by themselves).
struct ScreenMatchEffectManager::EndEffects {
    // Weak references, because the scene may destroy these objects while timers still hold this
    // record.
    engine::WeakRef<engine::SceneObject> banner, background, burst, glow;
    void giveBackAll() {
        // Rewound while the reference is still set, since the loop below empties it.
        rewind(banner.get());
        for (auto* e : {&banner, &background, &burst, &glow}) {
            // Each reference is emptied after its return, so a repeated clean-up does not hand the
            // same copy to the pool twice.
            giveBack(e->get());
            *e = nullptr;
        }
    }
};

// A step of the banner's own: it runs only while the banner shows, so a clean-up that came
// first (the banner back in its pool) leaves it undone.
std::function<void()> ScreenMatchEffectManager::onBanner(std::shared_ptr<EndEffects> end, std::function<void()> step) {
    return guarded([end, step = std::move(step)] {
        // This check also covers the steps themselves: they use the banner without testing it,
        // which is sound only because they are booked through here.
        engine::SceneObject* banner = end->banner.get();
        if (banner && banner->activeInHierarchy()) step();
    }, false);
}

// Runs the winning end for both kinds of battle. The banner is fetched now, brought into place a
// frame later, and glows and bursts follow by the clock. With an animation of 3.0 seconds an
// ordinary victory finishes at 5.0 unless skipped; a titan's callback comes at 4.6 and its
// clean-up at 5.0.
void ScreenMatchEffectManager::victory(Action callback, bool titan) {
    shown.push_back(titan ? "titan" : "victory");
    auto end = std::make_shared<EndEffects>();
    // Starts far to the side at x 2000; the step booked for the next frame moves it to its real
    // place and switches it on.
    engine::SceneObject* skeleton = spine("shengliSpine", {2000.0f, 1.0f, 1.0f}, 10, true);
    end->banner = skeleton;
    const float length = playOnce(skeleton);
    // Shared by both endings. It captures only the shared record and not the player, so it can
    // also run from BattleEndCallBack after the player is gone.
    const auto cleanUp = [end] {
        end->giveBackAll();
        NotificationManager::Instance().Notify(kEndTexts, 2);
    };
    // The glows and bursts keep coming after an early clean-up; they end by themselves.
    const auto spawn = [this, end](const char* name, int order) -> engine::SceneObject* {
        engine::SceneObject* banner = end->banner.get();
        // Read at each spawn so that a glow follows the banner's current place. After a clean-up
        // the reference is empty and the glow goes to the world's origin.
        const engine::Vector3 at = banner ? banner->transform().position() : engine::Vector3::zero();
        engine::SceneObject* effect = particle(name, engine::Vector3::zero(), -1, true);
        if (!effect) return nullptr;
        effect->transform().SetPosition(at);
        // A negative order leaves the sorting the pool gave; zero or more restacks the particles,
        // as the glows do with 9 and 11.
        if (order >= 0)
            if (auto* timing = effect->GetComponent<EffectObject>()) timing->setParticleSystemSortingLayerByActor2(order);
        return effect;
    };
    OrbexUtil::SetFrameOut(1, onBanner(end, [this, end, spawn, titan] {
        engine::SceneObject* b = end->banner.get();
        // The titan's banner is centred in the world, the ordinary one within its layer and
        // brought forward in depth. The background is spawned after this because it copies the
        // banner's position.
        if (titan) b->transform().SetPosition(engine::Vector3::zero());
        else b->transform().SetLocalPosition({0.0f, 0.0f, -3000.0f});
        b->SetActive(true);
        end->background = spawn("FX_shengli_bg", -1);
        // Booked with guarded() and not onBanner(), so it depends on the player alone and not on
        // the banner still showing.
        after(0.16f, guarded([end, spawn] { end->glow = spawn("FX_shengli_he", 9); }, false));
        after(0.75f, guarded([end, spawn] {
                  end->burst = spawn("FX_shengli", -1);
                  end->glow = spawn("FX_shengli_he", 9);
              }, false));
        after(kVictoryTextSeconds, guarded([end, spawn] { end->glow = spawn("FX_shengli_he", 11); }, false));
    }));
    // Booked outside the banner's step, so the text is announced even when no banner could be
    // fetched, but not once the end has been cleaned up.
    endStep(kVictoryTextSeconds, [] { NotificationManager::Instance().Notify(kEndTexts, 1); });
    if (titan) {
        // The titan's end has no skip: its callback and its clean-up come by the clock alone.
        after(length + 1.6f, guarded(callback, false));
        after(length + 2.0f, guarded([cleanUp] {
                  // Raised before the clean-up so that end steps still waiting are dropped, as in
                  // the ordinary victory.
                  ++endGeneration_;
                  cleanUp();
              }, false));
        return;
    }
    // Set before the timer is booked: finishAfter() and a skip both do their work by running this
    // slot. It keeps the callback until then, and an empty callback is allowed.
    BattleEndCallBack = [cleanUp, callback] {
        // The texts still due would show again over what follows the battle.
        ++endGeneration_;
        cleanUp();
        if (callback) callback();
    };
    finishAfter(length + 2.0f);
}

void ScreenMatchEffectManager::ShowVictoryAnim(Action callback) { victory(std::move(callback), false); }
void ScreenMatchEffectManager::ShowTitanAnim(Action callback) { victory(std::move(callback), true); }

// Built like the ordinary victory, with a background but no glows. Its clean-up also needs only
// the shared record, so a skip works whether or not the player still exists.
void ScreenMatchEffectManager::ShowDefailAnim(Action callback) {
    shown.push_back("defeat");
    auto end = std::make_shared<EndEffects>();
    engine::SceneObject* skeleton = spine("shibaiSpine", {2000.0f, 1.0f, 1.0f}, 23, true);
    end->banner = skeleton;
    const float length = playOnce(skeleton);
    BattleEndCallBack = [end, callback] {
        ++endGeneration_;
        end->giveBackAll();
        NotificationManager::Instance().Notify(kEndTexts, 2);
        if (callback) callback();
    };
    OrbexUtil::SetFrameOut(1, onBanner(end, [this, end] {
        engine::SceneObject* b = end->banner.get();
        b->transform().SetLocalPosition({0.0f, 0.0f, -3000.0f});
        b->SetActive(true);
        // Spawned inside the banner's step, so it can take over the position the banner has just
        // been given.
        if (engine::SceneObject* bg = particle("FX_shibai_bg", engine::Vector3::zero(), -1, true)) {
            bg->transform().SetPosition(b->transform().position());
            end->background = bg;
        }
    }));
    // Counted in frames, where the victory text waits in seconds; a clean-up cancels it through
    // the generation in the same way.
    endFrames(kDefeatTextFrames, [] { NotificationManager::Instance().Notify(kEndTexts, 0); });
    // Ends 2 seconds before the animation does: a length of 5.0 finishes at 3.0, and one of 1.5 is
    // held at 0 instead of going negative.
    finishAfter(std::max(0.0f, length - 2.0f));
}

// --- skills

void ScreenMatchEffectManager::showSKillEffect(BattleHuman& unit, std::int32_t effectId, std::int32_t delayMs,
                                               BattleHuman* from, Action callBack) {
    const auto row = ConfEffect::Get(effectId);
    if (!row) return;
    shown.push_back("effect " + std::to_string(effectId));
    float turn = 0.0f;
    // Only a row with effectPos 2 is aimed along the line from the caster. A caster straight below
    // the unit gives a heading of 90, hence a turn of 0, and a row angle of 30 then makes it -30.
    if (from && row->effectPos == 2) turn = Heading(from->getSkillStartPoint(), unit.getSkillEndPoint()) - 90.0f;
    turn -= static_cast<float>(row->angle);
    BattleHuman* target = &unit;
    const std::string asset = row->effectStart;
    const int audio = row->audioId, anchor = row->effectPos;
    // Shown where the unit stands when the delay ends, unless its battle was released meanwhile.
    const std::uint32_t run = SysModel::Instance().BoardRun();
    auto showIt = [this, target, run, asset, audio, anchor, turn, callBack = std::move(callBack)] {
        sound(audio);
        // The target is a plain pointer, so the run number is compared before it is touched. The
        // sound and the callback do not need the unit and come either way.
        if (SysModel::Instance().BoardRun() == run) {
            const Point3 at = anchor == 1 ? target->getSkillBottomPoint() : target->getSkillEndPoint();
            turnZ(particle(asset, v3(at), MatchEffectManagerHook::UNIT_EFFECT_LAYER), turn);
        }
        call(callBack);
    };
    // Without a delay everything runs inside this call, so callBack may be over before the method
    // returns.
    if (delayMs > 0) after(static_cast<float>(delayMs) / 1000.0f, guarded(std::move(showIt), false));
    else showIt();
}

void ScreenMatchEffectManager::showSKillEffectNew(BattleHuman& unit, int effectId) {
    HeadlessMatchEffectManager::showSKillEffectNew(unit, effectId);
    const auto row = ConfEffect::Get(effectId);
    if (!row) return;
    // Position 1 is the unit's bottom point; other values use its end point. The spot is read now,
    // as this variant has no delay.
    const Point3 at = row->effectPos == 1 ? unit.getSkillBottomPoint() : unit.getSkillEndPoint();
    turnZ(particle(row->effectStart, v3(at), MatchEffectManagerHook::UNIT_EFFECT_LAYER), -static_cast<float>(row->angle));
}

void ScreenMatchEffectManager::showSKillEffectNew2(BattleHuman& unit, const std::string& effectName) {
    HeadlessMatchEffectManager::showSKillEffectNew2(unit, effectName);
    particle(effectName, v3(unit.getSkillEndPoint()), MatchEffectManagerHook::UNIT_EFFECT_LAYER, true);
}

void ScreenMatchEffectManager::ShowTotemEffect(const MatchEffectManagerHook::ScreenEffect& effect) {
    shown.push_back(effect.asset);
    const engine::Vector3 at{effect.position.x, effect.position.y, effect.position.z};
    // The fields are copied out one by one because the effect is only a reference and the work
    // below runs after the caller has returned.
    const std::string asset = effect.asset;
    const int audio = effect.audioId;
    const bool release = effect.releaseAtCallback;
    // Negative times count as 0. This wait starts when the effect appears and not at the call:
    // startMs 500 with callbackAfterMs 1200 brings the callback after 1.7 seconds.
    const float last = static_cast<float>(std::max(0, effect.callbackAfterMs)) / 1000.0f;
    auto done = effect.onDone;
    after(static_cast<float>(std::max(0, effect.startMs)) / 1000.0f, guarded([this, asset, at, audio, release, last, done] {
              sound(audio);
              // The release flag has a second use here: such an effect takes its point as local to
              // the layer, others as a world position.
              engine::WeakRef<engine::SceneObject> ref(particle(asset, at, MatchEffectManagerHook::SCREEN_EFFECT_LAYER, release));
              // Not guarded, and it captures no player: once the effect has appeared its callback
              // still comes after the player is gone.
              after(last, [ref, release, done] {
                  call(done);
                  if (release) giveBack(ref.get());
              });
          }, false));
}

void ScreenMatchEffectManager::showSKillBullet1(SkillPoint& start, SkillPoint& end, const ConfBullet& bullet, Action arrive) {
    shown.push_back("bullet1 " + std::to_string(bullet.sn));
    const auto row = ConfEffect::Get(bullet.effect);
    if (row) sound(row->audioId);
    const Point3 from = start.getSkillStartPoint(), to = end.getSkillEndPoint();
    engine::SceneObject* effect = row ? particle(row->effectStart, v3(from), MatchEffectManagerHook::BULLET_LAYER) : nullptr;
    // The distance in world units serves only when there is no camera at all; otherwise it is
    // replaced by the distance on screen, which is what the bullet's speed is measured in.
    float pixels = engine::Vector3::Distance(v3(from), v3(to));
    engine::Camera* camera = engine::Camera::main();
    // The UI's world is in units of a hundred pixels: a run with no main camera measures through
    // the UI camera.
    if (!camera) camera = GlobalConstants::UICamera();
    if (camera)
        pixels = engine::Vector3::Distance(camera->WorldToScreenPoint(v3(from)), camera->WorldToScreenPoint(v3(to)));
    const float seconds = FlightSeconds(pixels, static_cast<float>(bullet.speed), uiScale());
    // Turns art drawn pointing down into the line of flight: a target straight above has heading
    // 90 and gives a turn of 180.
    turnZ(effect, Heading(from, to) + 90.0f);
    engine::WeakRef<engine::SceneObject> flying(effect);
    // One landing for both routes below, the tween or the timer, so arrive comes once whichever is
    // taken. It comes before the copy goes back to the pool.
    auto landed = [flying, arrive = std::move(arrive)] {
        call(arrive);
        giveBack(flying.get());
    };
    if (effect && seconds > 0.0f) {
        // A reused copy may still carry a movement from an earlier flight, and two tweens would
        // pull it in different directions.
        engine::Tweens::Kill(&effect->transform());
        auto tween = engine::Tweens::Move(effect->transform(), v3(to), seconds);
        tween->SetEase(engine::Ease::Linear);
        tween->OnComplete(landed);
        return;
    }
    // Without a flying effect the landing still comes after the flight, never inside the cast.
    after(std::max(seconds, 0.001f), guarded(std::move(landed), false));
}

void ScreenMatchEffectManager::showSKillBullet2(SkillPoint& start, SkillPoint& end, const ConfBullet& bullet, Action arrive,
                                                std::int32_t holdMs) {
    shown.push_back("bullet2 " + std::to_string(bullet.sn));
    const auto row = ConfEffect::Get(bullet.effect);
    if (row) sound(row->audioId);
    const Point3 from = start.getSkillStartPoint(), toStart = end.getSkillStartPoint(), toEnd = end.getSkillEndPoint();
    if (engine::SceneObject* effect = row ? particle(row->effectStart, {from.x, from.y - 0.5f, from.z}, 5) : nullptr) {
        const float length = std::hypot(toStart.x - from.x, toStart.y - from.y);
        // The beam is the effect's first part; its sparks and end glows keep their size.
        engine::Transform* copy = copyOf(effect);
        if (engine::Transform* beam = copy ? copy->GetChild(0) : nullptr) {
            engine::Vector3 scale = beam->localScale();
            // A beam at scale 1 is taken to be 5.5 units long, so a target 11 units away gives a y
            // scale of 2. The other axes keep the template's scale.
            scale.y = length / 5.5f;
            beam->SetLocalScale(scale);
        }
        turnZ(effect, std::atan2(toEnd.y - from.y, toEnd.x - from.x - 0.1f) * kRadToDeg + 90.0f);
    }
    // The hit is reported within the cast. holdMs delays only the layer changes below and not the
    // skill.
    call(arrive);
    // A start point need not be a unit. The cast then gives null and only the health bars change
    // layer.
    auto* caster = dynamic_cast<BattleHuman*>(&start);
    if (caster) caster->ChangeLayer(true);
    if (ChangeHeroHpLayer) ChangeHeroHpLayer(true);
    // Undoes both layer changes in the opposite order after the hold: 800 milliseconds become 0.8
    // seconds.
    after(static_cast<float>(holdMs) / 1000.0f, guarded([caster] {
              if (ChangeHeroHpLayer) ChangeHeroHpLayer(false);
              if (caster) caster->ChangeLayer(false);
          }, false));
}

void ScreenMatchEffectManager::showSKillBullet3(Point3 point, const ConfBullet& bullet, Action arrive, bool isEnemy) {
    shown.push_back("bullet3 " + std::to_string(bullet.sn) + (isEnemy ? " enemy" : " hero"));
    const auto row = ConfEffect::Get(bullet.effect);
    if (row) {
        sound(row->audioId);
        // One picture serves both sides: it stays upright for an enemy and is turned half round
        // for a hero.
        turnZ(particle(row->effectStart, {point.x, point.y, point.z - 2.0f}, 5), isEnemy ? 0.0f : 180.0f);
    }
    call(arrive);
}

void ScreenMatchEffectManager::showSKillBullet5(SkillPoint& start, SkillPoint& end, const ConfBullet& bullet, Action arrive) {
    shown.push_back("bullet5 " + std::to_string(bullet.sn));
    const auto row = ConfEffect::Get(bullet.effect);
    if (row) sound(row->audioId);
    // The picture stands at the caster's end point, while its turn follows the line from the
    // caster's start point to the target.
    const Point3 at = start.getSkillEndPoint();
    const float turn = Heading(start.getSkillStartPoint(), end.getSkillEndPoint()) + 90.0f;
    if (row && row->effectType == 1) {
        turnZ(particle(row->effectStart, v3(at), 5), turn);
    } else if (row && row->effectType == 2) {
        engine::SceneObject* effect = spine(row->effectStart, {at.x, at.y, 10.0f}, 5);
        const float length = playOnce(effect);
        engine::WeakRef<engine::SceneObject> played(effect);
        // The skeleton is handed back when its animation is over. The timer needs only the weak
        // reference, so it works without the player.
        after(length, [played] {
            engine::SceneObject* e = played.get();
            giveBack(e);
            // The search includes hidden objects, so the skeleton is still found after the return.
            // Full alpha is restored for the copy's next use.
            if (auto* skeleton = skeletonOf(e)) skeleton->color.a = 1.0f;
        });
        turnZ(effect, turn);
    }
    // Whatever the row shows, the cast waits for this: a row of another kind shows nothing but
    // still lets the skill go on.
    call(arrive);
}

void ScreenMatchEffectManager::showSKillBullet6(SkillPoint& start, SkillPoint& end, const ConfBullet& bullet, Action arrive) {
    shown.push_back("bullet6 " + std::to_string(bullet.sn));
    const auto row = ConfEffect::Get(bullet.effect);
    if (row) {
        sound(row->audioId);
        // Nothing flies here: the effect stands at the target's start point and is only turned
        // along the line from the caster.
        turnZ(particle(row->effectStart, v3(end.getSkillStartPoint()), 5),
              Heading(start.getSkillStartPoint(), end.getSkillEndPoint()) + 90.0f);
    }
    call(arrive);
}

void ScreenMatchEffectManager::showSKillBullet7(SkillPoint& start, SkillPoint& end, const ConfBullet& bullet, Action arrive) {
    shown.push_back("bullet7 " + std::to_string(bullet.sn));
    if (const auto row = ConfEffect::Get(bullet.effect)) sound(row->audioId);
    // For this kind the speed field is the flight time in milliseconds and not a speed: 400 makes
    // the head travel for 0.4 seconds.
    const float flight = std::max(0.0f, static_cast<float>(bullet.speed) / 1000.0f);
    const Point3 from = start.getSkillStartPoint(), to = end.getSkillStartPoint();
    engine::SceneObject* ray = particle("effect_tong_ray_purple_01", {from.x, from.y - 0.5f, from.z}, 5);
    if (ray) {
        // The three parts are brought back to the caster because a reused ray still has them where
        // its last flight ended.
        for (const char* part : {"baodian", "Trail", "shifa"})
            if (engine::Transform* t = ray->transform().FindDescendant(part)) t->SetPosition(v3(from));
        // The burst stays hidden until the head has arrived; reach switches it on at the head's
        // place.
        if (engine::Transform* burst = ray->transform().FindDescendant("baodian")) burst->gameObject().SetActive(false);
        engine::WeakRef<engine::SceneObject> rayRef(ray);
        OrbexUtil::SetFrameOut(1, [rayRef, to, flight] {
            engine::SceneObject* r = rayRef.get();
            engine::Transform* head = r ? r->transform().FindDescendant("Trail") : nullptr;
            if (!head) return;
            // The head stood at the caster for a frame: what it drew getting there is no part of the ray.
            if (auto* trail = head->gameObject().GetComponent<engine::TrailRenderer>()) trail->Clear();
            // The parts are looked up again because the ray may have gone during the flight; then
            // nothing happens.
            auto reach = [rayRef] {
                engine::SceneObject* rr = rayRef.get();
                engine::Transform* h = rr ? rr->transform().FindDescendant("Trail") : nullptr;
                engine::Transform* b = rr ? rr->transform().FindDescendant("baodian") : nullptr;
                if (!h || !b) return;
                b->SetPosition(h->position());
                b->gameObject().SetActive(true);
            };
            if (flight > 0.0f) engine::Tweens::Move(*head, v3(to), flight)->OnComplete(reach);
            else reach();
        });
    }
    // The skill goes on at once, without waiting for the ray to reach its target.
    call(arrive);
    auto* caster = dynamic_cast<BattleHuman*>(&start);
    if (caster) caster->ChangeLayer(true);
    if (ChangeHeroHpLayer) ChangeHeroHpLayer(true);
    engine::WeakRef<engine::SceneObject> rayRef(ray);
    // Counted from the cast and not from the head's arrival: a speed of 400 and a linkTime of 600
    // hand the ray back and restore the layers after 1.0 second.
    after(static_cast<float>(bullet.speed + bullet.linkTime) / 1000.0f, guarded([rayRef, caster] {
              giveBack(rayRef.get());
              if (ChangeHeroHpLayer) ChangeHeroHpLayer(false);
              if (caster) caster->ChangeLayer(false);
          }, false));
}

void ScreenMatchEffectManager::ShowTotemEffect(Point3 point, const ConfSkill& skill, std::int32_t durationMs,
                                               std::int32_t startMs, Action callBack) {
    if (skill.screenEffect == 0) return;
    const auto row = ConfEffect::Get(skill.screenEffect);
    if (!row) return;
    const std::string name = row->effectStart;
    if (name.empty() || (row->effectType != 1 && row->effectType != 2)) return;
    shown.push_back("totem " + std::to_string(skill.sn));
    const engine::Vector3 at = v3(point) + totemVec;
    const bool skeletal = row->effectType == 2;
    // The skeletal row names the particle form by the first 17 characters; a shorter name is taken whole.
    const std::string asset = skeletal && name.size() > 17 ? name.substr(0, 17) : name;
    const float start = static_cast<float>(std::max(0, startMs)) / 1000.0f;
    const float last = static_cast<float>(std::max(0, durationMs)) / 1000.0f;
    const int audio = row->audioId;
    after(start, guarded([this, asset, at, audio, skeletal, last, callBack = std::move(callBack)] {
              sound(audio);
              // The skeletal flag also decides how the point is read: local to the layer for a
              // skeletal row, as a world position for a particle row.
              engine::SceneObject* effect = particle(asset, at, MatchEffectManagerHook::SCREEN_EFFECT_LAYER, skeletal);
              engine::WeakRef<engine::SceneObject> ref(effect);
              // A skeletal row calls back at half its duration and is handed back then; a particle
              // row calls back at the full one. With 3000 milliseconds that is 1.5 against 3.0
              // seconds.
              after(skeletal ? last / 2.0f : last, [ref, skeletal, callBack] {
                  call(callBack);
                  if (skeletal) giveBack(ref.get());
              });
          }, false));
}

void ScreenMatchEffectManager::BossSkillJuqiEff(Point3 position, std::int32_t colour, Action callBack) {
    shown.push_back("juqi " + std::to_string(colour));
    sound(33);
    engine::SceneObject* effect = particle(engine::Format("tx_shouji_{0}", colour), v3(position), 5);
    engine::WeakRef<engine::SceneObject> ref(effect);
    // Not guarded, so the boss's callback comes even after the player is gone. The copy is back in
    // the pool before the callback runs.
    after(kJuqiSeconds, [ref, callBack = std::move(callBack)] {
        giveBack(ref.get());
        call(callBack);
    });
}

// Sends power particles to a hero's card. The effect has one lane per colour, named "s" and the
// number; the lane's ParMove flies to a target object and holds the landed callback. The second
// point is not used, as the goal is read from the hero.
void ScreenMatchEffectManager::showPowerPoint(Point3 start, Point3, std::int32_t colour, Action landed, BattleHuman& hero) {
    shown.push_back("power " + std::to_string(colour));
    engine::SceneObject* effect = particle("tx_zhandou_nengliangpoint", v3(start), 10);
    atScaleOne(effect);
    engine::Transform* lane = effect ? effect->transform().FindDescendant("s" + std::to_string(colour)) : nullptr;
    auto* mover = lane ? lane->gameObject().GetComponent<ParMove>() : nullptr;
    if (!mover) {
        // No particles to carry the power: the card hears of it at once.
        call(landed);
        return;
    }
    // The copy may come back from the pool with another colour's lane on, so the whole row is
    // switched off before the wanted lane is lit.
    if (engine::Transform* lanes = lane->parent())
        for (int i = 0; i < lanes->childCount(); ++i) lanes->GetChild(i)->gameObject().SetActive(false);
    lane->gameObject().SetActive(true);
    // Handed over before Play(), so the mover already has it when the particles set off.
    mover->CallBack = std::move(landed);
    engine::WeakRef<engine::SceneObject> ref(effect);
    // The return is by the clock, 3 seconds after the start, and does not wait for the particles
    // to land.
    after(3.0f, [ref] { giveBack(ref.get()); });
    // The card's particle anchor is the target, moved into the particles' plane; a unit without
    // one is aimed at where its skills strike it.
    auto* card = dynamic_cast<BattleHeroData*>(&hero);
    engine::Transform* anchor = card ? card->ParticalPos() : nullptr;
    if (!anchor) {
        const Point3 end = hero.getSkillEndPoint();
        engine::Transform* kept = effect->transform().Find("PowerTarget");
        engine::SceneObject* stand = kept ? &kept->gameObject() : engine::SceneObject::Create("PowerTarget");
        if (!kept) stand->SetParent(effect, false);
        stand->transform().SetPosition({end.x, end.y, 0.0f});
        anchor = &stand->transform();
    }
    const engine::Vector3 at = anchor->position();
    // Only the depth changes; x and y stay as they were. This moves the anchor itself and not a
    // copy of it.
    anchor->SetPosition({at.x, at.y, lane->position().z});
    mover->SetTarget(&anchor->gameObject());
    mover->Play();
}

// --- troop trails

namespace {
// Height in the layout's own units when the troop has a rect, otherwise its plain y. The trail's
// growth is a difference of two such readings.
float anchoredY(const CommonAttackItem& troop) {
    const engine::RectTransform* rect = troop.rectTransform();
    return rect ? rect->anchoredPosition().y : troop.position.y;
}
// Seconds of the trail's timing tween: the troop's climb at 1.5 world units a second.
float trailSeconds(const CommonAttackItem& troop, float endY) { return (troop.position.y - endY) / -1.5f; }
}  // namespace

// Draws an image trail that stretches behind a climbing troop. A tween on the effect serves as a
// clock: its value is ignored and each tick reads the troop's position, alpha and active flag.
// When the troop stops being active, or the tween ends, the trail waits a moment, shrinks and goes
// back to the pool.
void ScreenMatchEffectManager::showNewTuowei(CommonAttackItem& troop, std::int32_t colour, std::int32_t height, float endY) {
    HeadlessMatchEffectManager::showNewTuowei(troop, colour, height, endY);
    const std::string name = engine::Format("tx_zhandou_budui_{0}", colour);
    engine::SceneObject* effect = PoolInstantiater::GetPoolObject(name, engine::Vector3::zero(), false, true, 1, true, -1);
    if (!effect) return;
    effect->SetParent(tuoweiGroup_.get(), false);
    effect->transform().SetPosition({troop.position.x, troop.position.y, 10.0f});
    engine::Transform* copy = copyOf(effect);
    engine::Transform* found = copy ? copy->Find("tuowei1") : nullptr;
    engine::Image* image = found ? found->gameObject().GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    const engine::Vector3 offset{0.0f, kTrailOffsetY, 0.0f};
    atScaleOne(effect);
    effect->transform().SetPosition(engine::Vector3{troop.position.x, troop.position.y, 10.0f} + offset);
    // Drawn over the trails still fading.
    effect->transform().SetAsLastSibling();
    effect->SetActive(true);
    // update() follows the troop while this flag is set and takes its clearing as the sign to end
    // the trail, so it has to be set before the tween starts.
    troop.active = true;
    found->SetLocalScale({1.2f, 0.1f, 1.0f});
    // State shared by the closures below, which keep it alive until the last of them is done. The
    // scene objects are weak, but the troop is a plain pointer and has to outlive the timing
    // tween. localPosY is the starting height from which the growth is measured.
    struct Trail {
        engine::WeakRef<engine::SceneObject> effect, image;
        CommonAttackItem* troop;
        engine::Vector3 offset;
        int addHeight;
        float localPosY, alpha;
        bool ended = false;
    };
    auto trail = std::make_shared<Trail>(Trail{effect, &found->gameObject(), &troop, offset, height, anchoredY(troop),
                                               kTrailStartAlpha});
    const auto imageOf = [](const Trail& t) {
        engine::SceneObject* o = t.image.get();
        return o ? o->GetComponent<engine::Image>() : nullptr;
    };
    const auto tint = [](engine::Image* i, float a) {
        if (i) i->set_color({1.0f, 1.0f, 1.0f, a});
    };
    const auto size = [](engine::Image* i, float h) {
        // The image is drawn at a y scale of 0.1, so the height is divided by 0.1 to make up for
        // it: a trail of height 3 starts at 3 * 100 + 110 = 410, set as 4100.
        if (auto* rect = i ? dynamic_cast<engine::RectTransform*>(&i->gameObject().transform()) : nullptr)
            rect->SetSizeDelta({100.0f, h / 0.1f});
    };
    // The trail starts in its own colour; only a fading troop turns it white.
    engine::Color start = image->color();
    start.a = trail->alpha;
    image->set_color(start);
    size(image, static_cast<float>(height) * 100.0f + 110.0f);
    // The fade: the image shrinks to nothing, the effect goes back a little before it is gone.
    const auto fade = [trail, imageOf] {
        // Booked before the image is looked up, so the effect goes back even if the image is gone.
        // The 0.45 seconds leave room for the 0.4 second shrink.
        after(0.45f, [trail] { giveBack(trail->effect.get()); });
        engine::Image* i = imageOf(*trail);
        if (!i) return;
        engine::Transform& t = i->gameObject().transform();
        engine::Tweens::Kill(&t);
        const engine::Vector3 from = t.localScale();
        // The tween is tied to the image's transform, the same object whose tweens are killed just
        // above, so a new fade replaces an old one.
        engine::Tweens::Value(from.y, 0.0f, 0.4f, [trail, imageOf, from](float y) {
            engine::Image* img = imageOf(*trail);
            if (!img) return;
            img->gameObject().transform().SetLocalScale({from.x, y, from.z});
            // Lowered by a fixed step at each tick, so its pace follows the frame rate; the floor
            // keeps it from going below zero.
            trail->alpha = std::max(0.0f, trail->alpha - 0.05f);
            engine::Color c = img->color();
            c.a = trail->alpha;
            img->set_color(c);
        }, &t)->SetEase(engine::Ease::Linear);
    };
    const auto end = [trail, fade] {
        // Both update() and the tween's completion may come here. The flag lets only the first one
        // book the fade.
        if (trail->ended) return;
        trail->ended = true;
        if (engine::SceneObject* e = trail->effect.get()) engine::Tweens::Kill(e);
        // Taller trails linger longer: a height of 4 waits 4 * 0.05 = 0.2 seconds before fading.
        after(static_cast<float>(trail->addHeight) * 0.05f, fade);
    };
    const auto update = [trail, imageOf, tint, size, end] {
        if (trail->ended) return;
        engine::SceneObject* e = trail->effect.get();
        if (!e) return;
        CommonAttackItem& t = *trail->troop;
        e->transform().SetPosition(v3(t.position) + trail->offset);
        engine::Image* i = imageOf(*trail);
        // While the troop itself is fading, the trail loses 0.01 of its alpha at each tick, on top
        // of following it.
        if (t.alpha[0] < 1.0f) {
            trail->alpha -= 0.01f;
            tint(i, trail->alpha);
        }
        if (t.active) {
            // The length is the climb so far plus the starting size: from -300 to -180 with a
            // height of 2 it is 120 + 110 + 200 = 430.
            size(i, anchoredY(t) - trail->localPosY + 110.0f + static_cast<float>(trail->addHeight) * 100.0f);
            return;
        }
        end();
    };
    // Positive when endY lies above the troop: from -2 to 1 it is (-2 - 1) / -1.5 = 2 seconds. A
    // target below gives a negative time, which is held at 0 for the tween.
    const float seconds = trailSeconds(troop, endY);
    // A tween that ends before its troop does still lets the trail fade: nothing is left behind.
    engine::Tweens::Value(0.0f, 1.0f, std::max(seconds, 0.0f), [update](float) { update(); }, effect)
        ->SetEase(engine::Ease::Linear)
        ->OnComplete(end);
}

// The skeletal form of the troop trail: it stretches the whole body by its y scale instead of
// resizing an image. It works by the same clock and fade, but adds no offset to the troop's
// position.
void ScreenMatchEffectManager::showTuowei(CommonAttackItem& troop, std::int32_t colour, std::int32_t height, float endY) {
    engine::SceneObject* skeletal = PoolInstantiater::GetPoolSpineObject(
        engine::Format("guangtiao_{0}", colour), {troop.position.x, troop.position.y, 10.0f}, false, 1, 1);
    if (!skeletal) return;
    playOnce(skeletal);
    // The fade below leaves a copy with lowered alpha, so a reused one has to be made opaque
    // again.
    if (auto* skeleton = skeletonOf(skeletal)) skeleton->color = engine::Color::white();
    skeletal->SetParent(tuoweiGroup_.get(), false);
    skeletal->transform().SetPosition({troop.position.x, troop.position.y, 10.0f});
    struct Trail {
        engine::WeakRef<engine::SceneObject> body;
        CommonAttackItem* troop;
        engine::Vector3 start;
        int addHeight;
        float alpha = 1.0f;
        bool ended = false;
    };
    auto trail = std::make_shared<Trail>(Trail{skeletal, &troop, v3(troop.position), height});
    const auto fade = [trail] {
        // The return is booked first and does not depend on the body still being there; 0.35
        // seconds cover the 0.3 second shrink.
        after(0.35f, [trail] { giveBack(trail->body.get()); });
        engine::SceneObject* b = trail->body.get();
        if (!b) return;
        engine::Tweens::Kill(&b->transform());
        const engine::Vector3 from = b->transform().localScale();
        engine::Tweens::Value(from.y, 0.0f, 0.3f, [trail, from](float y) {
            engine::SceneObject* body = trail->body.get();
            if (!body) return;
            body->transform().SetLocalScale({from.x, y, from.z});
            trail->alpha = std::max(0.0f, trail->alpha - 0.05f);
            if (auto* skeleton = skeletonOf(body))
                skeleton->color = engine::Color{1.0f, 1.0f, 1.0f, trail->alpha};
        }, &b->transform())->SetEase(engine::Ease::Linear);
    };
    const float seconds = trailSeconds(troop, endY);
    engine::Tweens::Value(0.0f, 1.0f, std::max(seconds, 0.0f), [trail, fade](float) {
        engine::SceneObject* b = trail->body.get();
        if (!b || trail->ended) return;
        CommonAttackItem& t = *trail->troop;
        b->transform().SetPosition(v3(t.position));
        if (t.active) {
            const float d = std::hypot(t.position.x - trail->start.x, t.position.y - trail->start.y);
            const engine::Vector3 s = b->transform().localScale();
            // Set afresh from the distance travelled and not multiplied on, so it does not build
            // up from tick to tick: 0.5 units with a height of 1 give 1.5 * 1100 + 120 = 1770.
            b->transform().SetLocalScale({s.x, (d + static_cast<float>(trail->addHeight)) * 1100.0f + 120.0f, s.z});
            return;
        }
        // Later ticks of the same tween stop at this flag, so the fade is booked once.
        trail->ended = true;
        after(static_cast<float>(trail->addHeight) * 0.05f, fade);
    }, skeletal)->SetEase(engine::Ease::Linear);
    // Switched on last, when it is in its layer and at the troop's place, so it is not seen where
    // it was left before.
    skeletal->SetActive(true);
}
