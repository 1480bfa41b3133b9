/*
 * Drives the combo counter through chains of delayed steps and tweens. play() writes the texts and
 * pops the block: it enlarges it, fades the white copies and then eases the scale back, while
 * playStopAnim() fades the base texts and slides the attack part away before hiding the view. Both
 * raise run_ first, and each delayed step carries the run it was made for, so steps from an
 * earlier run stop by themselves. The steps reach the counter through a weak pointer to self_,
 * never through a raw this.
 */
#include "battle/presentation/ComboUI.h"

#include <algorithm>
#include <functional>

#include "battle/board/SysModel.h"
#include "battle/presentation/ViewParts.h"
#include "engine/Format.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "foundation/OrbexUtil.h"
#include "ui/DialogWindow.h"

namespace {
engine::RectTransform* rect(engine::SceneObject& root, std::string_view name) {
    engine::Transform* found = root.transform().FindDescendant(name);
    return found ? dynamic_cast<engine::RectTransform*>(found) : nullptr;
}
void setAlpha(engine::Text* text, float alpha) {
    if (!text) return;
    engine::Color c = text->color();
    // Repeated steps of the fade would otherwise take alpha below 0.
    c.a = std::max(0.0f, alpha);
    text->set_color(c);
}
void lowerAlpha(engine::Text* text, float by) {
    if (text) setAlpha(text, text->color().a - by);
}
void setScale(engine::RectTransform* t, float s) {
    if (t) t->SetLocalScale({s, s, s});
}
}  // namespace

// A step that holds the shared pointer at this moment reads null from it; later steps find their
// weak pointer expired.
ComboUI::~ComboUI() {
    *self_ = nullptr;
    stopTweens();
}

void ComboUI::Bind(engine::SceneObject* view) {
    view_ = view;
    if (!view) return;
    CombRectTransform = rect(*view, "CombRectTransform");
    AttackRectTransform = rect(*view, "AttackRectTransform");
    ComboText = ViewParts::DescendantOf<engine::Text>(view, "ComboText");
    ComboNumText = ViewParts::DescendantOf<engine::Text>(view, "ComboNumText");
    AttTxtG = ViewParts::DescendantOf<engine::Text>(view, "AttTxtG");
    AttackNumText = ViewParts::DescendantOf<engine::Text>(view, "AttackNumText");
    ComboTextW = ViewParts::DescendantOf<engine::Text>(view, "ComboTextW");
    ComboNumTextW = ViewParts::DescendantOf<engine::Text>(view, "ComboNumTextW");
    AttNumTxtGW = ViewParts::DescendantOf<engine::Text>(view, "AttNumTxtGW");
    AttackNumTextW = ViewParts::DescendantOf<engine::Text>(view, "AttackNumTextW");
    // The counter stays hidden until the first play() that has something to show.
    view->SetActive(false);
}

// 0.9 + num / 10, counted in whole tenths: in float, combo 7 reads "1.5999999".
std::string ComboUI::MultiplierText(std::int32_t num) {
    // Widened to 64 bits so that adding 9 cannot overflow. Combo 7 gives 16 tenths, whole 1 and
    // tenth 6, so "1.6".
    const std::int64_t tenths = static_cast<std::int64_t>(num) + 9;
    const std::int64_t whole = tenths / 10, tenth = tenths % 10;
    // A whole multiplier drops its ".0" as the number's own text does, except for a single digit.
    if (tenth == 0 && (whole >= 10 || whole <= -10)) return engine::Format("{0}", whole);
    // Integer division drops the sign when the whole part is 0: num -14 gives -5 tenths, whole 0,
    // and needs the sign added to read "-0.5". For -15 tenths the whole part is -1 and carries the
    // sign itself.
    const std::string sign = tenths < 0 && whole == 0 ? "-" : "";
    return sign + engine::Format("{0}.{1}", whole, tenth < 0 ? -tenth : tenth);
}

void ComboUI::stopTweens() {
    if (CombRectTransform) engine::Tweens::Kill(CombRectTransform);
    if (AttackRectTransform) engine::Tweens::Kill(AttackRectTransform);
}

void ComboUI::play(std::int32_t num) {
    if (num < 2) return;
    DialogWindow::SetText(ComboNumText, std::to_string(num));
    DialogWindow::SetText(ComboNumTextW, std::to_string(num));
    const std::string multiplier = MultiplierText(num);
    DialogWindow::SetText(AttackNumText, multiplier);
    DialogWindow::SetText(AttackNumTextW, multiplier);
    // Raised before anything new is scheduled: this cancels the waiting steps of the last pop or
    // of a fade-out, and the new steps then take the new number.
    ++run_;
    if (engine::SceneObject* v = view_.get()) v->SetActive(true);
    if (firstPlay) {
        firstPlay = false;
        pop(0.0f, true);
    } else {
        // The board's own count sets the size; the screen passes that same count as num.
        pop(std::min(static_cast<float>(SysModel::ComboNum() - 2) * kExtraPerCombo, kExtraCap), false);
    }
}

void ComboUI::fadeFrames(bool whites, std::function<void()> then) {
    // The end is set by time but alpha falls by frame. At 60 frames a second, 0.33 seconds hold
    // about 20 steps, and 20 times 0.05 takes alpha from 1 to 0.
    fadeStep(self_, run_, engine::Time::time() + kHoldSeconds, whites, std::move(then));
}

void ComboUI::fadeStep(std::weak_ptr<ComboUI*> weak, int run, float until, bool whites, std::function<void()> then) {
    auto self = weak.lock();
    ComboUI* ui = self ? *self : nullptr;
    // current() also fails once the view is gone, so the chain ends without calling then.
    if (!ui || !ui->current(run)) return;
    if (engine::Time::time() >= until) {
        if (then) then();
        return;
    }
    if (whites)
        for (engine::Text* t : {ui->ComboTextW, ui->ComboNumTextW, ui->AttNumTxtGW, ui->AttackNumTextW}) lowerAlpha(t, kAlphaStep);
    else
        for (engine::Text* t : {ui->ComboText, ui->ComboNumText, ui->AttTxtG, ui->AttackNumText}) lowerAlpha(t, kAlphaStep);
    OrbexUtil::SetFrameOut(1, [weak, run, until, whites, then] { fadeStep(weak, run, until, whites, then); });
}

// extra grows with the combo: a board count of 5 gives 3 * 0.07 = 0.21, and from a count of 10 it
// stays at the cap of 0.56. With 0.21 the count block goes from 1.21 to 1.61 and eases back to
// 1.21.
void ComboUI::pop(float extra, bool first) {
    // The run number stops scheduled steps but not a tween already moving, such as the
    // three-second settling of the last pop, which would pull against the scale set here.
    stopTweens();
    for (engine::Text* t : {ComboTextW, ComboNumTextW, AttNumTxtGW, AttackNumTextW}) setAlpha(t, 1.0f);
    // Only playStopAnim() fades the base texts, and it sets firstPlay again, so they need
    // restoring just on the first pop. The white copies fade on every pop and are reset each time.
    if (first)
        for (engine::Text* t : {ComboText, ComboNumText, AttTxtG, AttackNumText}) setAlpha(t, 1.0f);
    setScale(AttackRectTransform, 1.0f + extra);
    if (AttackRectTransform) AttackRectTransform->SetAnchoredPosition(first ? AttackStart : AttackShown);
    setScale(CombRectTransform, 1.0f + extra);
    const int run = run_;
    auto weak = std::weak_ptr<ComboUI*>(self_);
    OrbexUtil::SetFrameOut(kPopFrames, [weak, run, extra, first] {
        auto self = weak.lock();
        ComboUI* ui = self ? *self : nullptr;
        if (!ui || !ui->current(run)) return;
        setScale(ui->CombRectTransform, kPopScale + extra);
        if (first && ui->AttackRectTransform)
            engine::Tweens::AnchoredPosition(*ui->AttackRectTransform, AttackShown, kHoldSeconds);
        // The settling waits for the white fade and then kSettleFrames more. The run is checked
        // again there because a new combo step may have come in between.
        ui->fadeFrames(true, [weak, run, extra] {
            OrbexUtil::SetFrameOut(kSettleFrames, [weak, run, extra] {
                auto again = weak.lock();
                ComboUI* u = again ? *again : nullptr;
                if (!u || !u->current(run) || !u->CombRectTransform) return;
                engine::Tweens::Scale(*u->CombRectTransform, 1.0f + extra, kSettleSeconds);
            });
        });
    });
}

void ComboUI::playStopAnim() {
    if (firstPlay) return;
    firstPlay = true;
    ++run_;
    stopTweens();
    // The white copies vanish at once; otherwise they would cover the fade of the base texts
    // below.
    for (engine::Text* t : {ComboTextW, ComboNumTextW, AttNumTxtGW, AttackNumTextW}) setAlpha(t, 0.0f);
    fadeFrames(false, nullptr);
    const int run = run_;
    auto weak = std::weak_ptr<ComboUI*>(self_);
    auto hide = [weak, run] {
        auto self = weak.lock();
        ComboUI* ui = self ? *self : nullptr;
        // A play() during the slide raises run_, so this late hide leaves the counter visible for
        // the new combo.
        if (!ui || !ui->current(run)) return;
        if (engine::SceneObject* v = ui->view_.get()) v->SetActive(false);
    };
    if (AttackRectTransform)
        engine::Tweens::AnchoredPosition(*AttackRectTransform, AttackGone, kHoldSeconds)->OnComplete(hide);
    else
        hide();
}
