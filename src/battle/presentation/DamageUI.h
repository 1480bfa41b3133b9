#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Sprite.h"

namespace engine {
class Text;
class Image;
class Animation;
class RectTransform;
}  // namespace engine

// One damage, heal or status number over a unit ("Battle/DamageUI"): three labels of which a style
// shows one, a buff icon and the clip that moves and fades it. `show` styles it and queues its
// reveal with DamageUIManager; 1.3 s after the reveal it calls back and goes back to its pool.
class DamageUI : public engine::Copyable<DamageUI> {
public:
    static constexpr const char* TemplatePath = "Battle/DamageUI";
    static constexpr const char* commonSkin = "putong_fnt";
    static constexpr const char* strickSkin = "baoji_fnt";
    static constexpr const char* strengthSkin = "zengqiang_fnt";
    static constexpr const char* weakSkin = "xueruo_fnt";
    static constexpr const char* recoverSkin = "huixue_fnt";
    static constexpr const char* xueliangrSkin = "xueliang_fnt";
    static constexpr const char* missSkin = "purple_fnt";
    static constexpr const char* damgeBuff = "damge_buff";
    static constexpr float kVisibleSeconds = 1.3f;

    inline static const engine::Color32 RedOutLine{90, 0, 0, 255};
    inline static const engine::Color32 BlackOutLine{0, 0, 0, 255};

    // Where a finished number goes: the battle view pools' give-back once they have one; until then
    // the number is destroyed.
    inline static std::function<void(DamageUI&)> ReturnToPool;

    std::function<void()> callBack;
    std::string textFont;
    std::int32_t lableSize = 0;

    void show(const std::string& textContent, const std::string& textFont, std::function<void()> callBack,
              const std::string& buffIcon);
    engine::RectTransform* rectTransform() const;

    // The view's parts, found by their names below it.
    engine::Text* label() const;
    engine::Text* labelBlack() const;
    engine::Text* labelCrit() const;
    engine::Image* BuffImg() const;
    engine::Animation* BattleRoadAnim() const;

private:
    void ChangeType(const std::string& style);
    void reveal();
    void finish();
    void giveBack();
};

// The battle-wide queue of number reveals: at most one a frame, each more than 0.06 s after the last.
class DamageUIManager {
public:
    static DamageUIManager& Instance();
    static constexpr float delayTime = 0.06f;

    void AddDamageUI(std::function<void()> callBack) { callBackList.push_back(std::move(callBack)); }
    void OnUpdate();
    void Clear() { callBackList.clear(); }
    std::size_t Waiting() const { return callBackList.size(); }

private:
    std::deque<std::function<void()>> callBackList;
};
