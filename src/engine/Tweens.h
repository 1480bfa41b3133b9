#pragma once
// Tweens of the values the UI animates, each started on a target component
// (the tag that kill and complete by target use). A tween of a destroyed
// target ends quietly.

#include <functional>
#include <string>

#include "engine/Tween.h"
#include "engine/UiGeometry.h"

namespace engine {

class Transform;
class RectTransform;
class Graphic;
class CanvasGroup;
class SpriteRenderer;
class Material;
class Image;

struct Tweens {
    static std::shared_ptr<ValueTween<Vector3>> Move(Transform& t, Vector3 to, float duration);
    static std::shared_ptr<ValueTween<Vector3>> LocalMove(Transform& t, Vector3 to, float duration);
    static std::shared_ptr<ValueTween<Vector2>> AnchoredPosition(RectTransform& t, Vector2 to, float duration);
    static std::shared_ptr<ValueTween<float>> AnchoredPositionX(RectTransform& t, float to, float duration);
    static std::shared_ptr<ValueTween<float>> AnchoredPositionY(RectTransform& t, float to, float duration);
    static std::shared_ptr<ValueTween<Vector3>> Scale(Transform& t, Vector3 to, float duration);
    static std::shared_ptr<ValueTween<Vector3>> Scale(Transform& t, float to, float duration);
    // Euler angles in degrees, world or local.
    static std::shared_ptr<ValueTween<Vector3>> Rotate(Transform& t, Vector3 to, float duration);
    static std::shared_ptr<ValueTween<Vector3>> LocalRotate(Transform& t, Vector3 to, float duration);
    static std::shared_ptr<ValueTween<Vector2>> Size(RectTransform& t, Vector2 to, float duration);
    static std::shared_ptr<ValueTween<Color>> ColorTo(Graphic& g, Color to, float duration);
    static std::shared_ptr<ValueTween<Color>> ColorTo(SpriteRenderer& r, Color to, float duration);
    static std::shared_ptr<ValueTween<float>> Fade(Graphic& g, float to, float duration);
    static std::shared_ptr<ValueTween<float>> Fade(CanvasGroup& g, float to, float duration);
    static std::shared_ptr<ValueTween<float>> Fade(SpriteRenderer& r, float to, float duration);
    static std::shared_ptr<ValueTween<float>> FillAmount(Image& image, float to, float duration);
    // A material's float property ("_FillPhase"); the material is the target.
    static std::shared_ptr<ValueTween<float>> MaterialFloat(std::shared_ptr<Material> m, const std::string& property,
                                                            float to, float duration);
    // A plain value handed to a setter each frame (a ticker when only the callbacks matter).
    static std::shared_ptr<ValueTween<float>> Value(float from, float to, float duration,
                                                    std::function<void(float)> setter, const void* target = nullptr);

    // Ends the tweens of a target where they stand, or at their ends with complete set.
    static int Kill(const void* target, bool complete = false) { return TweenManager::Instance().Kill(target, complete); }
    static int Complete(const void* target) { return TweenManager::Instance().Complete(target); }
};

}  // namespace engine
