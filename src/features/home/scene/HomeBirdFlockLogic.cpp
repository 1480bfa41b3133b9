#include "features/home/scene/HomeBirdFlockLogic.h"

#include <charconv>
#include <string>

#include "config/tables/ConfConstants.h"
#include "engine/Animation.h"
#include "engine/Format.h"
#include "engine/Time.h"
#include "features/home/scene/HomeSceneServices.h"
#include "foundation/RunTimer.h"

namespace {
constexpr int kFallSound = 2026;
}

void HomeBird::Awake() {
    icon = home_scene::Get<engine::Image>(&gameObject(), "Image");
    SetClickEvent([this](engine::SceneObject*) { ClickBird(); });
    if (icon) SetOperateObj(&icon->gameObject());
    HomeScreenElement::Awake();
}

void HomeBird::ClickBird() {
    if (isDrop) return;
    isDrop = true;
    home_scene::PlaySound(kFallSound);
}

void HomeBird::Update() {
    if (!isDrop) return;
    const float dt = RunTimer::DeltaTime();
    dropSpeed += dt * G;
    engine::Vector3 p = transform().localPosition();
    p.y -= dt * dropSpeed;
    transform().SetLocalPosition(p);
    if (engine::Image* i = icon.get()) {
        engine::Color c = i->color();
        c.a = (dropEnd - p.y) / dropEnd;
        i->set_color(c);
    }
    if (p.y <= dropEnd) {
        isDrop = false;
        gameObject().SetActive(false);
    }
}

std::optional<float> HomeBirdFlockLogic::Setting(std::string_view key) {
    const auto& row = ConfConstants::Get(std::string(key));
    if (!row) return std::nullopt;
    const std::string& text = row->value;
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end == text.data()) return std::nullopt;
    return value;
}

HomeBirdFlockLogic::HomeBirdFlockLogic(engine::SceneObject* parent) : container(parent ? &parent->transform() : nullptr) {
    if (engine::SceneObject* s = home_scene::Child(parent, "StartPos")) startPos = s->transform().localPosition();
    if (engine::SceneObject* e = home_scene::Child(parent, "EndPos")) endPos = e->transform().localPosition();
    // A missing or unreadable speed starts no flight at all, rather than a flock that stands at
    // its start for good and blocks every later one.
    moveSpeed = Setting("CITY_BIRDS_FLYING_SPEED").value_or(0.0f);
    appearTime = Setting("CITY_BIRDS_FIRST_APPEAR_TIME").value_or(30.0f) + home_scene::Random(-10.0f, 10.0f);
    intervalTime = Setting("CITY_BIRDS_INTERVAL_TIME").value_or(10.0f);
    createTime = engine::Time::time() - intervalTime + appearTime;
}

void HomeBirdFlockLogic::OnOpen() {
    SetPosition();
    closeLogicTime = -1.0f;
    if (!flying)
        if (RunTimer* timer = RunTimer::Instance()) {
            timer->OnUpdate.Add(update);
            flying = true;
        }
}

void HomeBirdFlockLogic::OnClose() {
    closeLogicTime = engine::Time::time();
    if (flying)
        if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Remove(update);
    flying = false;
}

void HomeBirdFlockLogic::OnUpdate() {
    if (!flock_ && moveSpeed > 0.0f && engine::Time::time() - createTime > intervalTime) return CreateBirdFlock();
    SetPosition();
}

float HomeBirdFlockLogic::DeltaTime() const {
    return closeLogicTime > 0.0f ? engine::Time::time() - closeLogicTime : RunTimer::DeltaTime();
}

void HomeBirdFlockLogic::SetPosition() {
    engine::SceneObject* f = flock_.get();
    if (!f) return;
    engine::Vector3 p = f->transform().localPosition();
    p.x += DeltaTime() * moveSpeed;
    f->transform().SetLocalPosition(p);
    if (p.x > endPos.x) DestoryBirdFlock();
}

void HomeBirdFlockLogic::CreateBirdFlock() {
    createTime = engine::Time::time();
    const int n = home_scene::Random(1, 3);
    engine::SceneObject* f = home_scene::Instantiate(engine::Format("{0}{1}", "Home/HomeBirdFlock", n), container.get());
    flock_ = f;
    if (!f) return;
    f->transform().SetLocalPosition(startPos);
    for (int i = 0; i < f->transform().childCount(); ++i) f->transform().GetChild(i)->gameObject().AddComponent<HomeBird>();
}

void HomeBirdFlockLogic::DestoryBirdFlock() {
    if (engine::SceneObject* f = flock_.get()) engine::Object::Destroy(f);
    flock_ = nullptr;
}

void HomeBirdFlockLogic::Dispose() {
    OnClose();
    DestoryBirdFlock();
    container = nullptr;
}
