#pragma once
#include "engine/Graphic.h"
#include "engine/Material.h"
#include "engine/ObjectRef.h"

// An options-menu button whose three images turn grey together when it is disabled.
class SettingButtonItem : public engine::Copyable<SettingButtonItem> {
public:
    engine::WeakRef<engine::Image> Image_Bg;
    engine::WeakRef<engine::Image> Image_Icon;
    engine::WeakRef<engine::Image> Image_Shadow;

    void SetButtonEnable(bool isButtonEnable);
    static void ResetRun() { disMaterial.reset(); }

private:
    inline static engine::MaterialPtr disMaterial;
};
