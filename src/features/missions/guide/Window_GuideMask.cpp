/*
 * Drives the guide's overlay: a tinted background with a hole, an arrow, a swipe hand, two text
 * boxes and a cover, each found by its child path. SetMask, SetArrow and SetHand store the target,
 * their arguments and the target's position, and UpdatePos uses that state to place the visible
 * parts again once the target has moved. Within a step SetMask has to come before SetArrow,
 * because the arrow's distance uses the scale that SetMask stored. Next clicks, and background
 * clicks at certain steps, move GuideManager on, and Clear hides every part and forgets the
 * target.
 */
#include "features/missions/guide/Window_GuideMask.h"

#include <cmath>

#include "engine/Animation.h"
#include "engine/Format.h"
#include "features/missions/guide/GuideManager.h"
#include "foundation/HollowOutMask.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/LayerManager.h"
#include "ui/AspectRatioInfo.h"
#include "engine/LayoutRebuilder.h"

namespace {
// The steps at which a click anywhere on the background also moves the guide on.
constexpr int kTalentSteps[] = {10600041, 10600051};

// A target without a RectTransform measures 0 by 0, so callers need no null check of their own.
engine::Vector2 SizeOf(engine::RectTransform* rect) {
    if (!rect) return {0, 0};
    const auto r = rect->rect();
    return {r.width, r.height};
}
}  // namespace

std::unique_ptr<Window_GuideMask> Window_GuideMask::Make() {
    auto view = std::make_unique<Window_GuideMask>();
    // Buttons are bound only after the template has loaded, since bind looks them up in the loaded
    // view.
    if (!view->Load("Guide/Window_GuideMask")) return nullptr;
    view->bind();
    return view;
}

void Window_GuideMask::bind() {
    if (auto* next = FindComponent<GameButton>("GuideText2/NextBtn"))
        next->onEnableClick().AddListener([this] { OnClickNext(); });
    if (auto* bg = FindComponent<GameButton>("MaskBg")) bg->onEnableClick().AddListener([this] { OnClickMaskBg(); });
}

void Window_GuideMask::SetMask(engine::SceneObject* target, bool dark, float scale, bool pass, int hand) {
    if (!target) return;
    // The arguments are stored before any part is looked up, so UpdatePos can repeat this call
    // with the same values.
    targetRect = target;
    targetScale = scale;
    isBlack = dark;
    isRayPenetration = pass;
    handType = hand;
    targetPosition = target->transform().position();

    engine::SceneObject* bg = Find("MaskBg");
    Show(bg, true);
    auto* mask = bg ? bg->GetComponent<HollowOutMask>() : nullptr;
    if (mask) {
        engine::Color c = mask->color();
        // Only the alpha changes: 0.6 for a dark mask and 0.02 for a light one, which leaves the
        // background active with hardly any tint.
        c.a = dark ? kDark : kLight;
        mask->set_color(c);
    }
    Show(Find("MaskTarget/BlackM"), dark);

    engine::SceneObject* hole = Find("MaskTarget");
    engine::RectTransform* holeRect = RectOf(hole);
    engine::RectTransform* rect = RectOf(target);
    if (!holeRect) return;
    // The hole starts from the target's position on each call, so the offsets below do not add up
    // when UpdatePos repeats the call.
    hole->transform().SetPosition(targetPosition);
    engine::Vector2 size = SizeOf(rect);
    size = {size.x * scale, size.y * scale};
    // This target can measure 0 by 0, which would leave no hole at all, so it gets a fixed one
    // that ignores the scale.
    if (size.x == 0 && size.y == 0 && target->name() == "Rect_NewLoginGift") size = {150, 150};
    holeRect->SetSizeDelta(size);
    if (mask) mask->SetRayPenetration(pass);

    // The hole sits over the middle of the target whatever corner the target is pinned by.
    if (rect) {
        // A pivot of 0 or 1 on an axis moves the hole by half its size: a target 200 wide at scale
        // 1 with pivot.x 0 moves it 100 to the right, with pivot.x 1 100 to the left. A pivot of
        // 0.5 needs no shift.
        const engine::Vector2 pivot = rect->pivot();
        float dx = 0, dy = 0;
        if (pivot.x == 0) dx = 0.5f * size.x;
        if (pivot.x == 1) dx = -0.5f * size.x;
        if (pivot.y == 0) dy = 0.5f * size.y;
        if (pivot.y == 1) dy = -0.5f * size.y;
        engine::Vector3 local = hole->transform().localPosition();
        hole->transform().SetLocalPosition({local.x + dx, local.y + dy, local.z});
    }
    // A swipe hole covers both cells of the move.
    engine::Vector2 at = holeRect->anchoredPosition();
    // The swipe offsets come on top of the pivot shift, because `at` is read after it. With at.x =
    // 100, HandL_R puts the hole at 165 and HandR_L at 35. The fixed sizes replace the scaled
    // target size, and HandNone keeps it.
    switch (hand) {
        case HandL_R: holeRect->SetSizeDelta({300, 150}); holeRect->SetAnchoredPosition({at.x + 65, at.y}); break;
        case HandR_L: holeRect->SetSizeDelta({300, 150}); holeRect->SetAnchoredPosition({at.x - 65, at.y}); break;
        case HandT_B: holeRect->SetSizeDelta({150, 300}); holeRect->SetAnchoredPosition({at.x, at.y - 70}); break;
        case HandB_T: holeRect->SetSizeDelta({150, 300}); holeRect->SetAnchoredPosition({at.x, at.y + 70}); break;
        case HandClick: holeRect->SetSizeDelta({150, 150}); break;
        default: break;
    }
    // The mask is given the hole's rect, not the target's, after its size and place are settled.
    if (mask) mask->SetTarget(holeRect);
}

void Window_GuideMask::SetArrow(engine::SceneObject* target, float angle) {
    if (!target) return;
    targetRect = target;
    engine::RectTransform* rect = RectOf(target);
    engine::Vector3 anchor = target->transform().position();
    const engine::Vector2 pivot = rect ? rect->pivot() : engine::Vector2{0.5f, 0.5f};
    const engine::Vector2 raw = SizeOf(rect);
    // An off-centre pivot would put the arrow to one side of the target, so the anchor moves
    // towards the middle on the axis across the arrow. With pivot.x 0, width 200 and angle 0 the
    // shift is 0.5 * 200 * 0.005 = 0.5.
    if (pivot.x != 0.5f && (angle == 0 || angle == 360)) anchor.x += (0.5f - pivot.x) * raw.x * 0.005f;
    if (pivot.y != 0.5f && (angle == 90 || angle == 270)) anchor.y += (0.5f - pivot.y) * raw.y * 0.005f;
    arrowRotate = angle;
    // The target's own position is kept, not the shifted anchor. UpdatePos compares it with the
    // transform, and the anchor would look like a move on every call.
    targetPosition = target->transform().position();

    engine::SceneObject* group = Find("GuideArrow");
    Show(group, true);
    if (!group) return;
    // The arrow is a child of this group, so turning the group turns the arrow's local y axis and
    // one offset along y serves every angle.
    group->transform().SetLocalEulerAngles({0, 0, angle});
    if (auto* anim = FindComponent<engine::Animation>("GuideArrow/Arrow")) anim->Play();
    group->transform().SetPosition(anchor);

    // The distance follows the scaled size, so the arrow stays at the edge of the hole. With a
    // target 100 high, scale 1.5 and pivot.y 0.5, angle 0 gives 150 * 0.5 = 75. Sideways angles
    // use half the width instead, and exactly 45 degrees still counts as vertical.
    const engine::Vector2 size{raw.x * targetScale, raw.y * targetScale};
    float d;
    if ((angle > 45 && angle < 135) || (angle > 225 && angle < 315))
        d = size.x * 0.5f;
    else if (angle < 90 || angle > 270)
        d = size.y * (1 - pivot.y);
    else
        d = size.y * pivot.y;
    if (engine::SceneObject* arrow = Find("GuideArrow/Arrow")) arrow->transform().SetLocalPosition({0, d, 0});
}

void Window_GuideMask::SetHand(engine::SceneObject* target, int hand) {
    if (!target) return;
    targetRect = target;
    // A hand kind other than HandNone also stops UpdatePos from following the target.
    handType = hand;
    targetPosition = target->transform().position();
    engine::SceneObject* handGo = Find("GuideHand");
    Show(handGo, true);
    if (!handGo) return;
    handGo->transform().SetPosition(targetPosition);
    // The hand kind picks the clip by number: HandR_L, which is 2, plays GuideHand_Anim2.
    if (auto* anim = handGo->GetComponent<engine::Animation>()) anim->Play(engine::Format("GuideHand_Anim{0}", hand));
}

void Window_GuideMask::UpdatePos() {
    engine::SceneObject* target = targetRect.get();
    // The target is held weakly, so one that has been destroyed reads as null here and the parts
    // stay where they are. Steps with a hand are not followed either.
    if (handType != HandNone || !target) return;
    const engine::Vector3 now = target->transform().position();
    if (now.x == targetPosition.x && now.y == targetPosition.y && now.z == targetPosition.z) return;
    auto shown = [this](std::string_view path) {
        engine::SceneObject* o = Find(path);
        return o && o->activeSelf();
    };
    // Only parts that are showing are placed again, because each setter also shows its part and
    // would bring back a hidden one.
    if (shown("MaskBg")) SetMask(target, isBlack, targetScale, isRayPenetration, handType);
    if (shown("GuideArrow")) SetArrow(target, arrowRotate);
    if (shown("GuideHand")) SetHand(target, handType);
}

void Window_GuideMask::TransparentCover() { Show(Find("TransparentCover"), true); }

void Window_GuideMask::SetText1(const std::string& key, float y) {
    engine::SceneObject* box = Find("GuideText1");
    Show(box, true);
    SetLabel(FindComponent<engine::Text>("GuideText1/Image/Text1"), LanguageManager::Instance().GetLanguageText(key));
    const AspectRatioInfo* info = LayerManager::Instance().UIAspectRatioInfo();
    const float notch = info ? info->NotchHeight : 0.0f;
    // The notch height is taken off y, so y = 300 with a notch of 80 places the box at 220.
    // Without aspect information the notch counts as 0.
    if (engine::RectTransform* rect = RectOf(box)) rect->SetAnchoredPosition({rect->anchoredPosition().x, y - notch});
}

void Window_GuideMask::SetText2(const std::string& key, float y) {
    Show(Find("MaskBg"), true);
    engine::SceneObject* box = Find("GuideText2");
    Show(box, true);
    SetLabel(FindComponent<engine::Text>("GuideText2/Image/Text2"), LanguageManager::Instance().GetLanguageText(key));
    if (!box) return;
    const engine::Vector3 local = box->transform().localPosition();
    box->transform().SetLocalPosition({local.x, y, local.z});
    // The rebuild makes the box fit the new text at once instead of at the next layout pass.
    if (engine::RectTransform* rect = RectOf(box)) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void Window_GuideMask::Clear() {
    targetRect.reset();
    handType = HandNone;
    for (const char* path : {"MaskBg", "MaskTarget/BlackM", "TransparentCover", "GuideArrow", "GuideHand", "GuideText1", "GuideText2"})
        Show(Find(path), false);
    if (auto* anim = FindComponent<engine::Animation>("GuideHand")) anim->Stop();
    // The hole is moved aside and the mask loses its target, so neither keeps the place of the
    // finished step.
    if (engine::SceneObject* hole = Find("MaskTarget")) hole->transform().SetLocalPosition({1000, 0, 0});
    if (auto* mask = FindComponent<HollowOutMask>("MaskBg")) {
        mask->SetTarget(nullptr);
        engine::Color c = mask->color();
        c.a = kDark;
        mask->set_color(c);
    }
}

void Window_GuideMask::OnClickNext() { GuideManager::Instance().Next(); }

void Window_GuideMask::OnClickMaskBg() {
    // The id is read once, before Next can change it. Otherwise a click at the first step could
    // match the second one as well and skip it.
    const std::int32_t id = GuideManager::Instance().Id();
    for (int step : kTalentSteps)
        if (id == step) GuideManager::Instance().Next();
}

bool Window_GuideMask::IsCovering() const {
    engine::SceneObject* o = Find("TransparentCover");
    return o && o->activeSelf();
}

bool Window_GuideMask::IsMaskShown() const {
    engine::SceneObject* o = Find("MaskBg");
    return o && o->activeSelf();
}

// Gives the alpha of the mask even while it is hidden: Clear leaves it at 0.6, so use IsMaskShown
// to learn whether it is on screen.
float Window_GuideMask::Darkness() const {
    auto* mask = FindComponent<HollowOutMask>("MaskBg");
    return mask ? mask->color().a : 0.0f;
}
