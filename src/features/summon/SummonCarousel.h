#pragma once
// The pool windows' endless row of cards: a virtual list of positions of which only the few in
// sight have an object, made on demand by the owner's factory. The row rests with one position at
// its snap centre and glides to a position it is asked to snap to; a drag moves it by hand. It
// runs on the owner's frame calls (unscaled time), so tests step it exactly.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/SceneObject.h"

class SummonCarousel {
public:
    // The object of a position, made under `content`; null when the position has none.
    using Factory = std::function<engine::SceneObject*(std::int64_t position)>;
    struct Shown {
        std::int64_t position;
        engine::SceneObject* item;
        // From the snap centre to the card's centre, in content units.
        float distance;
        // The card's top-left corner, measured from where it rests when centred: above 0 once the
        // card has moved right of its resting place.
        float cornerX;
    };

    void Init(engine::SceneObject* content, float itemWidth, std::int64_t count, Factory factory);
    bool IsInit() const { return content_ != nullptr; }
    // Drops every made object (the owner calls this when its cards' sources changed).
    void Clear();

    void MovePanelToItemIndex(std::int64_t position);
    void SetSnapTargetItemIndex(std::int64_t position);
    void FinishSnapImmediately();
    void ClearSnapData() { snapping_ = false; }
    std::int64_t CurSnapNearestItemIndex() const;
    bool HasShownItemAt(std::int64_t position) const { return items_.count(position) > 0; }
    const std::vector<Shown>& ShownItems() const { return shown_; }

    void BeginDrag();
    void Drag(float dx, float dt);
    void EndDrag();
    float Velocity() const { return velocity_; }

    // The frame step: glide towards the snap target, then place the cards in sight.
    void Update(float dt);

    std::function<void()> OnSnapNearestChanged;
    std::function<void()> OnBeginDragAction;
    std::function<void()> OnEndDragAction;
    // A card object leaves sight and is destroyed.
    std::function<void(engine::SceneObject*)> OnItemGone;

private:
    void layOut();
    engine::SceneObject* content_ = nullptr;
    Factory factory_;
    float itemWidth_ = 1.0f;
    std::int64_t count_ = 0;
    double pos_ = 0.0;
    double target_ = 0.0;
    bool snapping_ = false;
    bool dragging_ = false;
    float velocity_ = 0.0f;
    std::int64_t lastNearest_ = -1;
    std::map<std::int64_t, engine::SceneObject*> items_;
    std::vector<Shown> shown_;
};

// Hands the player's drags on the row's object to its carousel.
class SummonCarouselDrag : public engine::Copyable<SummonCarouselDrag>,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler {
public:
    SummonCarousel* carousel = nullptr;
    void OnBeginDrag(engine::PointerEventData&) override {
        if (carousel) carousel->BeginDrag();
    }
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData&) override {
        if (carousel) carousel->EndDrag();
    }
};
