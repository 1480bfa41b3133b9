/*
 * Keeps a fractional position in a row of cards and makes objects only for the positions near it.
 * Jumps, drags and the glide in Update all change that position and then call layOut, which
 * destroys far cards, makes missing ones and places the rest. Init must come first, as layOut does
 * nothing without a content object.
 */
#include "features/summon/SummonCarousel.h"

#include <cmath>

#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"

namespace {

// Cards on each side of the centre that have an object.
constexpr std::int64_t kReach = 2;
// The share of the way to the snap target covered per second of glide.
constexpr double kGlideRate = 10.0;

}  // namespace

void SummonCarousel::Init(engine::SceneObject* content, float itemWidth, std::int64_t count, Factory factory) {
    content_ = content;
    // Drag divides by the width, so zero or less is replaced by 1.
    itemWidth_ = itemWidth > 0.0f ? itemWidth : 1.0f;
    count_ = count;
    factory_ = std::move(factory);
}

void SummonCarousel::Clear() {
    for (auto& [position, item] : items_) {
        // The owner hears of the card before it is destroyed, while the object can still be used.
        if (OnItemGone) OnItemGone(item);
        engine::Object::DestroyImmediate(item);
    }
    items_.clear();
    shown_.clear();
    // No position is -1, so the next layout reports its nearest card even if it is the same one as
    // before.
    lastNearest_ = -1;
}

void SummonCarousel::MovePanelToItemIndex(std::int64_t position) {
    pos_ = target_ = static_cast<double>(position);
    snapping_ = false;
    layOut();
}

void SummonCarousel::SetSnapTargetItemIndex(std::int64_t position) {
    // A target outside the row is ignored, and a glide already under way goes on.
    if (position < 0 || position >= count_) return;
    target_ = static_cast<double>(position);
    snapping_ = true;
}

void SummonCarousel::FinishSnapImmediately() {
    if (snapping_) pos_ = target_;
    snapping_ = false;
    layOut();
}

std::int64_t SummonCarousel::CurSnapNearestItemIndex() const { return static_cast<std::int64_t>(std::llround(pos_)); }

void SummonCarousel::BeginDrag() {
    dragging_ = true;
    snapping_ = false;
    velocity_ = 0.0f;
    if (OnBeginDragAction) OnBeginDragAction();
}

void SummonCarousel::Drag(float dx, float dt) {
    if (!dragging_) return;
    // Dragging right moves towards lower positions: with a width of 200, a dx of 100 takes off
    // 0.5.
    pos_ -= dx / itemWidth_;
    if (pos_ < 0) pos_ = 0;
    if (pos_ > static_cast<double>(count_ - 1)) pos_ = static_cast<double>(count_ - 1);
    if (dt > 0.0f) velocity_ = dx / dt;
    layOut();
}

void SummonCarousel::EndDrag() {
    // The row stays where it was let go; a glide starts only once SetSnapTargetItemIndex is
    // called.
    dragging_ = false;
    if (OnEndDragAction) OnEndDragAction();
}

void SummonCarousel::Update(float dt) {
    if (!content_) return;
    if (snapping_) {
        // A frame of 0.02 s covers 0.2 of the remaining way, and the cap at 1 keeps a long frame
        // from overshooting. Since the way left only shrinks by a share, the 0.001 limit below
        // ends the glide.
        const double step = std::min(1.0, kGlideRate * dt);
        pos_ += (target_ - pos_) * step;
        if (std::fabs(target_ - pos_) < 0.001) {
            pos_ = target_;
            snapping_ = false;
        }
    }
    layOut();
}

void SummonCarousel::layOut() {
    if (!content_) return;
    // At position 4.6 the nearest is 5, so positions 3 to 7 keep objects; with a width of 200,
    // card 5 is placed at 80.
    const std::int64_t nearest = CurSnapNearestItemIndex();
    for (auto it = items_.begin(); it != items_.end();) {
        if (std::llabs(it->first - nearest) <= kReach) {
            ++it;
            continue;
        }
        if (OnItemGone) OnItemGone(it->second);
        engine::Object::DestroyImmediate(it->second);
        it = items_.erase(it);
    }
    shown_.clear();
    for (std::int64_t p = nearest - kReach; p <= nearest + kReach; ++p) {
        if (p < 0 || p >= count_) continue;
        auto it = items_.find(p);
        if (it == items_.end()) {
            engine::SceneObject* made = factory_ ? factory_(p) : nullptr;
            // A position without an object is left out of the shown list, and the factory is asked
            // again at the next layout.
            if (!made) continue;
            it = items_.emplace(p, made).first;
        }
        const float d = static_cast<float>((static_cast<double>(p) - pos_) * itemWidth_);
        if (auto* rect = it->second->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({d, 0.0f});
        shown_.push_back({p, it->second, d, d});
    }
    // Reported last, so the callback finds the shown list complete; the new value is stored first,
    // so a layout started by the callback does not report it again.
    if (nearest != lastNearest_) {
        lastNearest_ = nearest;
        if (OnSnapNearestChanged) OnSnapNearestChanged();
    }
}

void SummonCarouselDrag::OnDrag(engine::PointerEventData& e) {
    if (carousel) carousel->Drag(e.delta.x, engine::Time::unscaledDeltaTime());
}
