/*
 * Moves squads of soldier pictures up the board, all stepped from one shared timer tick.
 * PlayMove() fixes the acceleration and end height and puts the troop on the running list; Step()
 * then climbs frame by frame until the end is passed, where endRun() takes it off the list and
 * arrive() runs the callback. The fields hold the state and mirror() copies them to the view, so a
 * troop without a view moves and arrives just the same. The destructor leaves the list too, as the
 * list holds raw pointers.
 */
#include "battle/presentation/CommonAttackItem.h"

#include <algorithm>
#include <vector>

#include "assets/managers/AssetItemManager.h"
#include "battle/board/Calculate4.h"
#include "battle/board/SysModel.h"
#include "battle/flow/BattleManager.h"
#include "battle/presentation/MatchEffectManager.h"
#include "battle/presentation/ScreenMatchEffectManager.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "foundation/EventHelper.h"
#include "foundation/RunTimer.h"
#include "ui/GameButton.h"

namespace {
// Every running troop, stepped by one shared tick rather than a routine each.
std::vector<CommonAttackItem*>& running() {
    static std::vector<CommonAttackItem*> list;
    return list;
}
engine::WeakRef<RunTimer>& tickSource() {
    static engine::WeakRef<RunTimer> source;
    return source;
}
void tickAll() {
    const float dt = RunTimer::DeltaTime();
    // A troop's arrival may start or end other runs: step a copy.
    const std::vector<CommonAttackItem*> list = running();
    // A troop removed by an earlier step of this same tick may already be destroyed, so its
    // pointer is only compared with the live list and not followed unless still there.
    for (CommonAttackItem* troop : list)
        if (std::find(running().begin(), running().end(), troop) != running().end()) troop->Step(dt);
}
void subscribe(CommonAttackItem* troop) {
    RunTimer* timer = RunTimer::Instance();
    // The tick is attached once per timer. The remembered timer tells a new instance, which needs
    // attaching, from the one already served.
    if (timer && tickSource().get() != timer) {
        tickSource() = timer;
        timer->OnUpdate += &tickAll;
    }
    // A second entry for the same troop would step it twice a frame.
    if (std::find(running().begin(), running().end(), troop) == running().end()) running().push_back(troop);
}
void unsubscribe(CommonAttackItem* troop) { std::erase(running(), troop); }
}  // namespace

CommonAttackItem::~CommonAttackItem() {
    unsubscribe(this);
    if (engine::SceneObject* v = view_.get()) {
        engine::Tweens::Kill(&v->transform());
        engine::Object::Destroy(v);
    }
}

// Both indexes are clamped to the ten entries of their tables: matches 3 to 12 and combos 1 to 10
// map to 0 to 9. The smaller table value wins, as it gives the faster start: match 5 and combo 3
// read 16 and 17, so the step is 0.1 / 16 = 0.00625. The result is then scaled by frame time, so a
// 0.032 second frame doubles it.
float CommonAttackItem::Acceleration(std::int32_t matched, std::int32_t combo, float frameSeconds) {
    const std::size_t m = static_cast<std::size_t>(std::max(0, std::min(12, matched) - 3));
    const std::size_t c = static_cast<std::size_t>(std::max(0, std::min(10, combo) - 1));
    const float step = std::min(kCruise, std::max(kCruise / comboMoveList[c], kCruise / matchMoveList[m]));
    // A run started on a frame without time (paused, or the very first) would never move.
    return step * ((frameSeconds > 0.0f ? frameSeconds : 0.016f) / 0.016f);
}

void CommonAttackItem::Bind(engine::SceneObject* view) {
    view_ = view;
    // Pictures and numbers set before the view existed are brought to it here.
    updateImg();
    mirror();
}

engine::RectTransform* CommonAttackItem::rectTransform() const {
    engine::SceneObject* v = view_.get();
    return v ? dynamic_cast<engine::RectTransform*>(&v->transform()) : nullptr;
}

engine::Image* CommonAttackItem::troopImage(int index) const {
    engine::SceneObject* v = view_.get();
    engine::Transform* found = v ? v->transform().FindDescendant("troopImage" + std::to_string(index)) : nullptr;
    return found ? found->gameObject().GetComponent<engine::Image>() : nullptr;
}

void CommonAttackItem::updateImg() {
    if (!view_) return;
    engine::SpritePtr sprite = AssetItemManager_IconObjectDictionary::Instance().GetIconSprite(IconType::TroopsIcon, spriteName);
    for (int i = 1; i <= 4; ++i)
        if (engine::Image* image = troopImage(i)) image->set_sprite(sprite);
}

void CommonAttackItem::mirror() {
    engine::SceneObject* v = view_.get();
    if (!v) return;
    v->transform().SetPosition({position.x, position.y, position.z});
    v->transform().SetLocalScale({scale, scale, scale});
    for (int i = 1; i <= 4; ++i)
        if (engine::Image* image = troopImage(i)) {
            engine::Color c = image->color();
            c.a = alpha[static_cast<std::size_t>(i - 1)];
            image->set_color(c);
        }
    if (v->activeSelf() != active) v->SetActive(active);
}

void CommonAttackItem::Reset() {
    unsubscribe(this);
    // Tweens still running would write over the values that mirror() restores below.
    StopTween();
    position = {};
    scale = 1.0f;
    active = paused = moving = animShown = hadTarget = running_ = false;
    SpecialSoundId = 0;
    speed = Addspeed = endPos = 0.0f;
    matchList = 0;
    alpha = {1.0f, 1.0f, 1.0f, 1.0f};
    callBack_ = nullptr;
    mirror();
}

void CommonAttackItem::Show(Point3 at) {
    position = at;
    scale = 1.0f;
    active = true;
    paused = false;
    mirror();
}

void CommonAttackItem::Hide() {
    active = false;
    moving = false;
    mirror();
}

void CommonAttackItem::StopTween() {
    if (engine::SceneObject* v = view_.get()) {
        engine::Tweens::Kill(&v->transform());
        for (int i = 1; i <= 4; ++i)
            if (engine::Image* image = troopImage(i)) engine::Tweens::Kill(image);
    }
}

void CommonAttackItem::ShowAnim() {
    animShown = true;
    StopTween();
    // mirror() puts these start values on the view. The fields then jump to the end values without
    // a second mirror(), so the tweens still begin from alpha 0 and half size.
    alpha = {0.0f, 0.0f, 0.0f, 0.0f};
    scale = 0.5f;
    mirror();
    // The entrance's numbers land where its tweens end, whether or not a view draws them.
    alpha = {1.0f, 1.0f, 1.0f, 1.0f};
    scale = 1.0f;
    engine::SceneObject* v = view_.get();
    if (!v) return;
    for (int i = 1; i <= 4; ++i)
        if (engine::Image* image = troopImage(i)) engine::Tweens::Fade(*image, 1.0f, kEntranceSeconds)->SetEase(engine::Ease::Linear);
    engine::Tweens::Scale(v->transform(), 1.0f, kEntranceSeconds)->SetEase(engine::Ease::Linear);
}

void CommonAttackItem::PlayMove(Action callback, float endY, bool hasTarget) {
    paused = false;
    moving = true;
    hadTarget = hasTarget;
    BattleManager::Instance().AddMoveTroop(this);
    matchList = std::max(0, std::min(12, Calculate4::Instance().GetCurMatchList()) - 3);
    // Worked out once per run: a combo or match that changes during the climb does not alter it.
    Addspeed = Acceleration(Calculate4::Instance().GetCurMatchList(), SysModel::ComboNum(), RunTimer::DeltaTime());
    speed = 0.0f;
    // An endY of 3.0 ends the run at 2.2.
    endPos = endY - StopBelow;
    callBack_ = std::move(callback);
    running_ = true;
    subscribe(this);
}

// The stored callback is not called here, so a run stopped this way has no arrival.
void CommonAttackItem::Destroy() {
    unsubscribe(this);
    running_ = false;
}

void CommonAttackItem::endRun() {
    unsubscribe(this);
    running_ = false;
    endPos = 0.0f;
    if (!hadTarget) {
        if (auto* screen = dynamic_cast<ScreenMatchEffectManager*>(&MatchEffectManager::Current()))
            screen->showBingzhongzhuangji_kong({position.x, position.y, position.z});
    }
}

void CommonAttackItem::arrive() {
    moving = false;
    BattleManager::Instance().RemoveMoveTroop(this);
    // Callback and sound are taken out of the troop before the call. The callback may put the
    // troop back in its pool or start it on a new run, and clearing the members afterwards would
    // wipe the new run's values.
    Action done = std::move(callBack_);
    callBack_ = nullptr;
    const std::int32_t sound = SpecialSoundId;
    SpecialSoundId = 0;
    // Invoked directly: the arrival is the run's own end.
    if (done) done();
    if (sound >= 1) GameButton::SoundManagerPlaySound(sound);
}

void CommonAttackItem::Step(float frameSeconds) {
    // The run's end is its own flag: an end height that happens to be 0 still ends.
    if (!running_) return;
    // Checked before moving, so the troop is drawn once above its end before it arrives, and a run
    // that starts above its end arrives on its first step.
    if (position.y > endPos) {
        endRun();
        arrive();
        return;
    }
    // While accelerating, the climb is counted per step: with Addspeed 0.00625 it takes about 16
    // steps to reach 0.1. From then on it follows real time, so 0.016 seconds climb 0.096.
    if (speed < kCruise) {
        speed = std::min(kCruise, speed + Addspeed);
        position.y += speed;
    } else {
        position.y += kCruisePerSecond * frameSeconds;
    }
    position.z = 0.0f;
    // At 0.035 a frame, full alpha is gone after 29 frames above the top of the board.
    if (!hadTarget && position.y > MatchTopPosY)
        for (float& a : alpha) a = std::max(0.0f, a - kFadePerFrame);
    mirror();
}
