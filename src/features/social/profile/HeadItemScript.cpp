/*
 * Fills the cells for choosing a head photo, a frame or a pin, and stores the tapped choice in the
 * static selection fields of Window_SetNameScript. Those fields are the shared state: InitUI
 * compares a cell's number with them to set the mark and to lock the chosen cell. A tap writes the
 * new choice first and then runs the two callbacks. It does not touch the marks itself, so InitUI
 * must run again on the cells for marks and locks to follow.
 */
#include "features/social/profile/HeadItemScript.h"

#include <utility>

#include "assets/managers/IconType.h"
#include "config/tables/ConfHeadPhoto.h"
#include "features/social/SocialViews.h"
#include "features/social/profile/Window_SetNameScript.h"
#include "ui/DialogServices.h"
#include "ui/DialogWindow.h"
#include "ui/GameButton.h"

using namespace social_views;

namespace {
// Both actions run guarded, so a failing preview still redraws the marks.
std::function<void()> Both(std::function<void()> first, std::function<void()> second) {
    return [first = std::move(first), second = std::move(second)] {
        DialogWindow::Run(first);
        DialogWindow::Run(second);
    };
}
// The marked cell is the current choice: choosing it again changes nothing, so it takes no tap.
void TakesTap(engine::SceneObject* cell, bool takes) {
    if (auto* button = cell->GetComponent<GameButton>()) button->IsButtonEnable = takes;
}
}  // namespace

engine::SceneObject* HeadItemScript::GetHeadItemScript(engine::SceneObject* parent) { return NewRow(parent, Template); }

void HeadItemScript::InitUI(engine::SceneObject* cell, const ConfHeadPhoto& row, std::function<void()> preview,
                            std::function<void()> redraw) {
    if (!cell) return;
    // Both pictures start hidden because a cell shows just one of them, and a reused cell may
    // still show the other kind.
    SetOn(Child(cell, "Image_Bg"), false);
    SetOn(Child(cell, "Image_Head"), false);
    // Copied because the press handler runs later, when the row reference may no longer be valid.
    const int sn = row.sn, type = row.type;
    if (type == 2) {
        if (auto* img = In<engine::Image>(cell, "Image_Head")) img->set_sprite(DialogServices::GetIconSprite(IconType::HeroPhoto, row.image));
        SetOn(Child(cell, "Image_Head"), true);
        SetOn(Child(cell, "Image_Select"), Window_SetNameScript::SelctSn == sn);
    } else if (type == 1) {
        // A frame whose sprite is not found stays hidden, while the type 2 picture above is shown
        // in any case.
        if (auto sprite = DialogServices::GetIconSprite(IconType::HeadBgIcon, row.image)) {
            if (auto* img = In<engine::Image>(cell, "Image_Bg")) img->set_sprite(sprite);
            SetOn(Child(cell, "Image_Bg"), true);
        }
        SetOn(Child(cell, "Image_Select"), Window_SetNameScript::SelctBgSn == sn);
    }
    // Photos and frames are chosen separately, so a number is compared only with its own kind's
    // field. A row of another type is never the chosen one and always takes a tap.
    const bool chosen = type == 2 ? Window_SetNameScript::SelctSn == sn : type == 1 && Window_SetNameScript::SelctBgSn == sn;
    TakesTap(cell, !chosen);
    const auto choose = Both(std::move(preview), std::move(redraw));
    OnlyPress(cell->GetComponent<GameButton>(), [sn, type, choose] {
        // The choice is stored before the callbacks run, so the preview and the redraw already see
        // the new number.
        if (type == 1) Window_SetNameScript::SelctBgSn = sn;
        if (type == 2) Window_SetNameScript::SelctSn = sn;
        choose();
    });
}

engine::SceneObject* HeadPinItemScript::GetHeadPinItemScript(engine::SceneObject* parent) { return NewRow(parent, Template); }

void HeadPinItemScript::InitUI(engine::SceneObject* cell, const ConfHeadPhoto* row, std::function<void()> ac,
                               std::function<void()> ac2) {
    if (!cell) return;
    // A null row is the "no pin" cell and keeps number 0. With SelctPinSn at 0 that cell carries
    // the mark and is locked; tapping it while another pin is chosen sets the field back to 0.
    int sn = 0;
    SetOn(Child(cell, "Image_Bg"), row == nullptr);
    SetOn(Child(cell, "Image_Icon"), row != nullptr);
    if (row) {
        sn = row->sn;
        // A row of another type keeps whatever sprite the icon already has, though the icon is
        // shown and the cell can still be chosen.
        if (row->type == 3)
            if (auto* img = In<engine::Image>(cell, "Image_Icon")) img->set_sprite(DialogServices::GetIconSprite(IconType::HeadPinIcon, row->image));
    }
    SetOn(Child(cell, "Image_Select"), sn == Window_SetNameScript::SelctPinSn);
    TakesTap(cell, sn != Window_SetNameScript::SelctPinSn);
    const auto choose = Both(std::move(ac), std::move(ac2));
    // The handler keeps the number and not the row pointer, so it does not depend on the row after
    // this call.
    OnlyPress(cell->GetComponent<GameButton>(), [sn, choose] {
        Window_SetNameScript::SelctPinSn = sn;
        choose();
    });
}
