/*
 * Sends bird flocks and a dragon across the sky and lets a tapped bird fall. HomeFlyer holds the
 * timing and the movement of one flight at a time, while its subclasses supply the template, the
 * settings and the direction. OnOpen and OnClose switch the per-frame OnUpdate, which either
 * launches a flight or moves the current one. A bird's fall runs in its own Update, on top of the
 * flock's movement.
 */
#include "features/home/scene/HomeBirdFlockLogic.h"

#include <string>

#include "config/tables/ConfConstants.h"
#include "engine/Animation.h"
#include "engine/Format.h"
#include "engine/Time.h"
#include "features/home/scene/HomeSceneServices.h"
#include "foundation/RunTimer.h"

namespace {
constexpr int kFallSound = 2026;

void PlayState(engine::SceneObject& bird, const char* state, float normalizedTime) {
    if (auto* animator = bird.GetComponent<engine::Animator>()) animator->Play(state, -1, normalizedTime);
}
}  // namespace

void HomeBird::Awake() {
    icon = home_scene::Get<engine::Image>(&gameObject(), "Image");
    SetClickEvent([this](engine::SceneObject*) { ClickBird(); });
    if (icon) SetOperateObj(&icon->gameObject());
    HomeScreenElement::Awake();
}

void HomeBird::OnEnable() {
    HomeScreenElement::OnEnable();
    PlayState(gameObject(), kFlap, home_scene::Random(0.1f, 0.8f));
}

void HomeBird::ClickBird() {
    // Further taps during the fall are ignored, so sound and animation do not restart.
    if (isDrop) return;
    isDrop = true;
    home_scene::PlaySound(kFallSound);
    PlayState(gameObject(), kFall, 0.0f);
}

void HomeBird::Update() {
    if (!isDrop) return;
    const float dt = RunTimer::DeltaTime();
    // Speed grows by 100 units per second each second, so a bird starting at rest from height 0
    // needs about 4.5 seconds for the 1000 units down to dropEnd.
    dropSpeed += dt * G;
    engine::Vector3 p = transform().localPosition();
    p.y -= dt * dropSpeed;
    transform().SetLocalPosition(p);
    if (engine::Image* i = icon.get()) {
        engine::Color c = i->color();
        // Alpha follows the height: 1 at y = 0, 0.5 at -500 and 0 at -1000.
        c.a = (dropEnd - p.y) / dropEnd;
        i->set_color(c);
    }
    if (p.y <= dropEnd) {
        isDrop = false;
        // The bird is switched off, not destroyed; it goes with its flock when that lands.
        gameObject().SetActive(false);
    }
}


HomeFlyer::HomeFlyer(engine::SceneObject* parent, Keys keys, float way)
    : container(parent ? &parent->transform() : nullptr), heading(way) {
    if (engine::SceneObject* s = home_scene::Child(parent, "StartPos")) startPos = s->transform().localPosition();
    if (engine::SceneObject* e = home_scene::Child(parent, "EndPos")) endPos = e->transform().localPosition();
    // A missing or unreadable speed starts no flight at all, rather than one that stands at its
    // start for good and blocks every later one. A setting is read whole: "90 s" or "nan" is no
    // number of seconds and keeps the default.
    using Need = ConfConstants::Need;
    moveSpeed = ConfConstants::GetDecimal(keys.speed, 0.0f, Need::Optional);
    // The random part spreads the first flight: the default of 30 gives 20 to 40 seconds.
    appearTime = ConfConstants::GetDecimal(keys.firstAppear, 30.0f, Need::Optional) + home_scene::Random(-10.0f, 10.0f);
    intervalTime = ConfConstants::GetDecimal(keys.interval, 10.0f, Need::Optional);
    // Shifts the launch time so that the interval test in OnUpdate first passes after appearTime.
    // At time 100 with interval 10 and appearTime 30 this is 120, and the test passes just after
    // 130.
    createTime = engine::Time::time() - intervalTime + appearTime;
}

void HomeFlyer::OnOpen() {
    // Must run before closeLogicTime is reset, because DeltaTime reads it: closed at 50 and
    // reopened at 80, the flight jumps on by 30 seconds of travel.
    SetPosition();
    closeLogicTime = -1.0f;
    flying.Start();
}

void HomeFlyer::OnClose() {
    closeLogicTime = engine::Time::time();
    flying.Stop();
}

void HomeFlyer::OnUpdate() {
    // The interval counts from the last launch, not the landing, so a flight longer than the
    // interval is followed by the next one right after it lands.
    if (!flight_ && MoveSpeed() > 0.0f && engine::Time::time() - createTime > intervalTime) return Create();
    SetPosition();
}

float HomeFlyer::MoveSpeed() const {
    const HomeRoleParam* tuning = homeRoleParam.get();
    // A live tuning object replaces the table's speed even when its value is 0, which then
    // launches nothing.
    return tuning ? TunedSpeed(*tuning) : moveSpeed;
}

float HomeFlyer::DeltaTime() const {
    return closeLogicTime > 0.0f ? engine::Time::time() - closeLogicTime : RunTimer::DeltaTime();
}

void HomeFlyer::SetPosition() {
    engine::SceneObject* f = flight_.get();
    if (!f) return;
    engine::Vector3 p = f->transform().localPosition();
    p.x += heading * DeltaTime() * MoveSpeed();
    f->transform().SetLocalPosition(p);
    // Just x is compared, in the direction of flight, so EndPos must lie ahead of StartPos or the
    // flight lands on its first move.
    if (heading > 0.0f ? p.x > endPos.x : p.x < endPos.x) Land();
}

engine::SceneObject* HomeFlyer::Launch(std::string_view templatePath) {
    // Stamped before the load, so a template that fails waits a full interval instead of being
    // tried each frame.
    createTime = engine::Time::time();
    engine::SceneObject* f = home_scene::Instantiate(templatePath, container.get());
    flight_ = f;
    if (f) f->transform().SetLocalPosition(startPos);
    return f;
}

void HomeFlyer::Land() {
    if (engine::SceneObject* f = flight_.get()) engine::Object::Destroy(f);
    flight_ = nullptr;
    // Dropping the tuning returns the speed to the table's value for the next launch.
    homeRoleParam = nullptr;
}

void HomeFlyer::Dispose() {
    OnClose();
    Land();
    container = nullptr;
}

HomeBirdFlockLogic::HomeBirdFlockLogic(engine::SceneObject* container)
    : HomeFlyer(container, {"CITY_BIRDS_FLYING_SPEED", "CITY_BIRDS_FIRST_APPEAR_TIME", "CITY_BIRDS_INTERVAL_TIME"}, 1.0f) {}

void HomeBirdFlockLogic::CreateBirdFlock() {
    engine::SceneObject* f = Launch(engine::Format("{0}{1}", "Home/HomeBirdFlock", home_scene::Random(1, 3)));
    if (!f) return;
    // Every direct child of a flock is a bird.
    for (int i = 0; i < f->transform().childCount(); ++i) f->transform().GetChild(i)->gameObject().AddComponent<HomeBird>();
}

HomeDragon::HomeDragon(engine::SceneObject* container)
    : HomeFlyer(container, {"CITY_DRAGON_FLYING_SPEED", "CITY_DRAGON_FIRST_APPEAR_TIME", "CITY_DRAGON_INTERVAL_TIME"}, -1.0f) {}
