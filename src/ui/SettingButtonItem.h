/*
 * Gives access to three image references, read and written through the owning component, which
 * SetButtonEnable restyles as a group.
 */
#pragma once
#include "engine/Graphic.h"
#include "engine/Material.h"
#include "engine/ObjectRef.h"

// An options-menu button whose three images turn grey together when it is disabled.
class SettingButtonItem : public engine::Copyable<SettingButtonItem> {
public:
    engine::Image* Image_Bg() const { return Image_Bg_.Get(*this); }
    void SetImage_Bg(engine::Image* v) { Image_Bg_.Set(*this, v); }
    engine::Image* Image_Icon() const { return Image_Icon_.Get(*this); }
    void SetImage_Icon(engine::Image* v) { Image_Icon_.Set(*this, v); }
    engine::Image* Image_Shadow() const { return Image_Shadow_.Get(*this); }
    void SetImage_Shadow(engine::Image* v) { Image_Shadow_.Set(*this, v); }

    void SetButtonEnable(bool isButtonEnable);
    // Drops the shared grey material, so that the next disabled button fetches it again.
    static void ResetRun() { disMaterial.reset(); }

private:
    engine::ObjectRef<engine::Image> Image_Bg_;
    engine::ObjectRef<engine::Image> Image_Icon_;
    engine::ObjectRef<engine::Image> Image_Shadow_;
    // One material serves all buttons of this type; it stays empty until one is first disabled.
    inline static engine::MaterialPtr disMaterial;
};
