#pragma once
#include <optional>
#include <string_view>

#include "engine/Delegate.h"
#include "engine/Graphic.h"
#include "engine/ObjectRef.h"
#include "features/home/scene/HomeScreenElement.h"

// One bird of a flock: a tap makes it fall, ever faster, and fade away.
class HomeBird : public HomeScreenElement {
public:
    static constexpr float G = 100.0f;
    static constexpr float dropEnd = -1000.0f;

    void ClickBird();
    bool isDrop = false;
    float dropSpeed = 0.0f;

protected:
    void Awake() override;
    void OnDisable() override { isDrop = false; }
    void Update() override;

private:
    engine::WeakRef<engine::Image> icon;
};

// Now and then a flock of birds crosses the sky of the home screen from left to right.
class HomeBirdFlockLogic {
public:
    explicit HomeBirdFlockLogic(engine::SceneObject* container);
    // Closing is the owner's: a screen torn down at exit finds the frame's events gone already.
    ~HomeBirdFlockLogic() = default;
    HomeBirdFlockLogic(const HomeBirdFlockLogic&) = delete;
    HomeBirdFlockLogic& operator=(const HomeBirdFlockLogic&) = delete;

    // A setting of the constants table as a number; none when its row is missing or unreadable.
    static std::optional<float> Setting(std::string_view key);

    void OnOpen();
    void OnClose();
    void OnUpdate();
    void SetPosition();
    float DeltaTime() const;
    void CreateBirdFlock();
    void DestoryBirdFlock();
    void Dispose();

    engine::SceneObject* flock() const { return flock_.get(); }
    float moveSpeed = 0.0f, appearTime = 30.0f, intervalTime = 10.0f;
    float createTime = 0.0f;

private:
    engine::WeakRef<engine::Transform> container;
    engine::WeakRef<engine::SceneObject> flock_;
    engine::Vector3 startPos, endPos;
    float closeLogicTime = -1.0f;
    bool flying = false;
    engine::Delegate<void()> update{this, &HomeBirdFlockLogic::OnUpdate};
};
