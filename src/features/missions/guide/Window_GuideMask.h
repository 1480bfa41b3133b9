#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/Vector3.h"
#include "features/missions/guide/GuideView.h"

// The guide's mask: darkens the screen except for a hole over the step's target (letting the
// click through or not), points at it with an arrow or a swipe hand, shows one of two text boxes,
// and can block all input with a transparent cover.
class Window_GuideMask : public GuideView {
public:
    // Hand kinds, as the battle steps number their swipes; 0 is no hand.
    static constexpr int HandNone = 0, HandL_R = 1, HandR_L = 2, HandT_B = 3, HandB_T = 4, HandClick = 5;
    static constexpr float kDark = 0.6f, kLight = 0.02f;

    // The view in the guide layer; null without its template.
    static std::unique_ptr<Window_GuideMask> Make();

    void SetMask(engine::SceneObject* target, bool dark, float scale, bool pass, int hand);
    void SetArrow(engine::SceneObject* target, float angle);
    void SetHand(engine::SceneObject* target, int hand);
    void UpdatePos();
    void TransparentCover();
    void SetText1(const std::string& key, float y);
    void SetText2(const std::string& key, float y);
    void Clear();
    void OnClickNext();
    void OnClickMaskBg();

    bool IsCovering() const;
    bool IsMaskShown() const;
    float Darkness() const;

private:
    void bind();

    engine::WeakRef<engine::SceneObject> targetRect;
    engine::Vector3 targetPosition{};
    bool isBlack = true;
    float targetScale = 1.0f;
    bool isRayPenetration = false;
    int handType = HandNone;
    float arrowRotate = 0;
};
