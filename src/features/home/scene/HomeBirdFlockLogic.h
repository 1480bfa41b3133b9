#pragma once
#include <optional>
#include <string_view>

#include "engine/Delegate.h"
#include "engine/Graphic.h"
#include "engine/ObjectRef.h"
#include "features/home/scene/HomeRoleParam.h"
#include "features/viewparts/HomeScreenElement.h"
#include "foundation/RunTimer.h"

// One bird of a flock: a tap makes it fall, ever faster, and fade away. Its picture is drawn
// smaller than a fingertip over ground that takes taps of its own, so its template gives the
// picture a clear tap area a fingertip across at the farthest zoom; the fade leaves it alone.
class HomeBird : public HomeScreenElement {
public:
    static constexpr float G = 100.0f;
    static constexpr float dropEnd = -1000.0f;
    static constexpr const char* kFlap = "item_swan_1";
    static constexpr const char* kFall = "item_swan_die_1";

    void ClickBird();
    bool isDrop = false;
    float dropSpeed = 0.0f;

protected:
    void Awake() override;
    // The birds of a flock do not flap in step.
    void OnEnable() override;
    void OnDisable() override { isDrop = false; }
    void Update() override;

private:
    engine::WeakRef<engine::Image> icon;
};

// Something that now and then crosses the home screen's sky along the container's "StartPos" and
// "EndPos" markers, timed by three settings of the constants table. Only while the screen is open
// does it move; a reopening moves it on by the time the screen was closed.
class HomeFlyer {
public:
    virtual ~HomeFlyer() = default;
    HomeFlyer(const HomeFlyer&) = delete;
    HomeFlyer& operator=(const HomeFlyer&) = delete;

    void OnOpen();
    void OnClose();
    void OnUpdate();
    void SetPosition();
    float MoveSpeed() const;
    float DeltaTime() const;
    void Dispose();

    engine::SceneObject* flight() const { return flight_.get(); }
    float moveSpeed = 0.0f, appearTime = 30.0f, intervalTime = 10.0f;
    float createTime = 0.0f;
    engine::WeakRef<HomeRoleParam> homeRoleParam;

protected:
    struct Keys {
        std::string_view speed, firstAppear, interval;
    };
    // `heading` is +1 for a flight to the right, -1 for one to the left.
    HomeFlyer(engine::SceneObject* container, Keys keys, float heading);
    // A new flight of the template at the start marker; null when the template does not load.
    engine::SceneObject* Launch(std::string_view templatePath);
    void Land();

private:
    virtual void Create() = 0;
    virtual float TunedSpeed(const HomeRoleParam& tuning) const = 0;

    engine::WeakRef<engine::Transform> container;
    engine::WeakRef<engine::SceneObject> flight_;
    engine::Vector3 startPos, endPos;
    float heading = 1.0f;
    float closeLogicTime = -1.0f;
    RunTimer::Subscription flying{&RunTimer::OnUpdate, {this, &HomeFlyer::OnUpdate}};
};

// Now and then a flock of birds crosses the sky of the home screen from left to right.
class HomeBirdFlockLogic : public HomeFlyer {
public:
    explicit HomeBirdFlockLogic(engine::SceneObject* container);
    void CreateBirdFlock();
    void DestoryBirdFlock() { Land(); }
    engine::SceneObject* flock() const { return flight(); }

private:
    void Create() override { CreateBirdFlock(); }
    float TunedSpeed(const HomeRoleParam& tuning) const override { return tuning.birdMoveSpeed; }
};

// A single dragon on the same timing, crossing from right to left; it cannot be tapped.
class HomeDragon : public HomeFlyer {
public:
    explicit HomeDragon(engine::SceneObject* container);
    void CreateDragon() { Launch("Home/HomeDragon"); }
    void DestoryDragon() { Land(); }
    engine::SceneObject* dragon() const { return flight(); }

private:
    void Create() override { CreateDragon(); }
    float TunedSpeed(const HomeRoleParam& tuning) const override { return tuning.dragonMoveSpeed; }
};
