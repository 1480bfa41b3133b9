/*
 * Switches a button's three images between their default material and one grey material, fetched
 * on first need.
 */
#include "ui/SettingButtonItem.h"

#include "ui/GameButton.h"

void SettingButtonItem::SetButtonEnable(bool isButtonEnable) {
    if (!isButtonEnable && !disMaterial) disMaterial = GameButton::GrayMaterial();
    for (auto* image : {Image_Bg(), Image_Icon(), Image_Shadow()}) {
        if (image) image->set_material(isButtonEnable ? nullptr : disMaterial);
    }
}
