#pragma once
#include "config/rules/DiaoLuoZhushou.h"
#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/ObjectRef.h"
#include "engine/Selectable.h"
#include "engine/Transform.h"
#include "ui/GameButton.h"

// The item icon box with an owned/needed count; a press opens the matching tip.
class ItemBoxScript : public engine::Copyable<ItemBoxScript> {
public:
    enum class ShowTextType : int { Hide = 0, ShowHave = 1, ShowHaveAndNeed = 2, ShowNeed = 3 };
    static constexpr const char* EnoughColor = "#84FF32";
    static constexpr const char* ShortColor = "#FF5C00";

    // A new box from "ItemBox/ItemBox" under the parent, at its origin; null without the template.
    static ItemBoxScript* GetItem(engine::Transform* parent);
    void Init(const QingQiuJiChuShuJu& data, ShowTextType type);

    engine::WeakRef<engine::Image> Image_Icon;
    engine::WeakRef<engine::Text> Text_Nums;
    engine::WeakRef<GameButton> GameButton_Tips;
    QingQiuJiChuShuJu reqBaseData;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnPress();
};
