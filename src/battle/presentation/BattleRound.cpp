/*
 * Shows a banner that plays its animation and then ends by a timed call. Both public entry points
 * choose the visible child and its text, then go through show(), which starts the clip and
 * schedules the end. That end hides the object and hands over the stored callback. A shared ticket
 * ties each scheduled end to the show that made it.
 */
#include "battle/presentation/BattleRound.h"

#include "battle/presentation/ViewClock.h"
#include "battle/presentation/ViewParts.h"
#include "engine/Animation.h"
#include "engine/Graphic.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "foundation/EventHelper.h"
#include "ui/GameButton.h"

engine::SceneObject* BattleRound::BossImg() const { return ViewParts::Child(&gameObject(), "BossImg"); }
engine::SceneObject* BattleRound::bociImg() const { return ViewParts::Child(&gameObject(), "bociImg"); }
engine::Text* BattleRound::bociText() const { return ViewParts::ChildOf<engine::Text>(&gameObject(), "bociText"); }

void BattleRound::UpdateRound(const std::string& textContent, bool boss, std::function<void()> callBack) {
    callBack_ = std::move(callBack);
    ViewParts::Show(BossImg(), boss);
    ViewParts::Show(bociImg(), !boss);
    if (boss) {
        GameButton::SoundManagerPlaySound(kBossSound);
    } else if (engine::Text* text = bociText()) {
        text->set_fontSize(36);
        text->set_text(textContent);
    }
    show();
}

void BattleRound::ShowPvpBattleCd(const std::string& textContent) {
    ViewParts::Show(BossImg(), false);
    ViewParts::Show(bociImg(), true);
    if (engine::Text* text = bociText()) {
        text->set_fontSize(30);
        text->set_text(textContent);
    }
    show();
}

// The banner's end comes from the clip's length on the battle's clock, not from the animation's
// event: a banner whose screen is hidden still ends, and the wave it announces still comes.
void BattleRound::show() {
    gameObject().SetActive(true);
    float seconds = 0.0f;
    if (auto* anim = GetComponent<engine::Animation>()) {
        anim->Play();
        if (anim->clip()) seconds = anim->clip()->length;
    }
    // Replacing the ticket frees the previous one, so an end still scheduled by an earlier show
    // finds its weak copy expired and does nothing.
    showTicket_ = std::make_shared<int>(0);
    std::weak_ptr<int> ticket = showTicket_;
    engine::WeakRef<engine::SceneObject> self = &gameObject();
    // A clip of 1.25 seconds gives 1250; with no animation or no clip the delay is 0.
    PlayAfter(static_cast<int>(seconds * 1000.0f), [this, ticket, self] {
        if (ticket.expired() || !self) return;
        handleOnShowOneFinished();
    });
}

void BattleRound::handleOnShowOneFinished() {
    // Dropped before the callback, so that a show started from the callback keeps its own new
    // ticket.
    showTicket_.reset();
    gameObject().SetActive(false);
    if (callBack_) EventHelper::Instance.Do(callBack_);
}

void BattleRound::CancelPending() { showTicket_.reset(); }
