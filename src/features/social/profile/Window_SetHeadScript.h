#pragma once
// The avatar picker (1144): head photos, frames and pins the player may use, each tried on the
// preview here and on the opener's, and sent as one choice on Done.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ui/DialogWindow.h"

class ConfHeadPhoto;

class Window_SetHeadScript : public DialogWindow {
public:
    static constexpr int Id = 1144;
    static constexpr int FrameBadge = 209, HeadBadge = 208, PinBadge = 210;
    enum Menu { Frames = 1, Heads = 2, Pins = 3 };
    struct Param {
        std::function<void(int)> ac;  // the opener's preview of a tried sn
        std::function<void()> ac2;    // run when the picker closes
        // The pick not yet sent (head photo, frame, pin), which a return from the shop's "Get more"
        // brings back in place of the avatar the player wears.
        std::optional<std::array<int, 3>> kept;
    };
    using Rows = std::vector<std::shared_ptr<const ConfHeadPhoto>>;

    void SetMenu(int menu);
    void onHandleClickDone();
    // The frames, head photos and pins on offer; a null last pin is the no-pin choice.
    const Rows& Listed(Menu menu) const;
    // The cells of a list's content, in order.
    std::vector<engine::SceneObject*> Cells(Menu menu) const;

protected:
    void OnInit() override;
    void OnData() override;
    void OnBack() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void fill(Menu menu);
    void previewHead(const ConfHeadPhoto& row);
    void previewFrame(const ConfHeadPhoto& row);
    void previewPin(const ConfHeadPhoto* row);
    void previewKept();
    void onHandleClickGetMore();
    void finish();

    Param param_;
    Rows m_ConfHeadPhoto1s, m_ConfHeadPhoto2s, m_ConfHeadPhoto3s;
};
