#pragma once
// What the upgrade show windows share (hero 1115, equipment 1843, troop 11260): the parts they bind
// by the same names (the flying token and its dark overlay, the burst holders, the light, the tap
// target), the timeline's steps drawn on them, and the end: the timeline and the fades stopped,
// the clips rewound, the light off and the opener's callback run once.
#include <cstdint>
#include <functional>
#include <string>

#include "features/viewparts/UpgradeAnimationSequence.h"
#include "ui/DialogWindow.h"
#include "assets/managers/IconType.h"

namespace engine {
class Animation;
class Image;
}  // namespace engine
class UTweenPosition;
class UTweenScale;

class UpgradeShowWindow : public DialogWindow {
public:
    bool IsFullScreen() override { return true; }
    virtual void closeUI() = 0;
    const UpgradeAnimationSequence& sequence() const { return sequence_; }

protected:
    // Binds the shared parts; `clips` is the element whose clips the timeline plays.
    void bindShow(const std::string& clips);
    // Each opening: the token hidden, the tap target ending the show.
    void listenClose();
    void clearBursts();
    // Before the timeline starts: the clips at their start. After: the clips' element at its size
    // and the light on.
    void rewindClips();
    void showLight();
    // The timeline's steps on the shared parts; `clipName` maps the timeline's clip names onto the
    // window's own, `tokenIcon` gives the icon of a token entry.
    UpgradeAnimationSequence::Stage stage(std::function<std::string(const std::string&)> clipName,
                                          std::function<std::pair<IconType, std::string>(int entry)> tokenIcon);
    // Stops everything the show runs and runs the callback (taken first, so it runs once).
    void endShow(std::function<void()>& callback);
    void closeShow();
    void stopAll();

    UpgradeAnimationSequence sequence_;
    engine::Animation* clips_ = nullptr;
    engine::SceneObject* effectObject = nullptr;
    engine::SceneObject* Image_Token = nullptr;
    engine::Image* Image_Black = nullptr;
    engine::SceneObject* Rect_OnceEffectPos = nullptr;
    engine::SceneObject* Rect_LastEffectPos = nullptr;
    GameButton* GameButton_Close = nullptr;
    UTweenScale* UTweenScaleLight = nullptr;
    UTweenPosition* UTweenPositionTok = nullptr;

private:
    void flyToken(const std::pair<IconType, std::string>& icon, const engine::Vector3& from);
    std::uint64_t fadeRun_ = 0;
};
