#pragma once
// The pop-up that confirms a larger hero bag (1123): the bag's icon and its size before and after.
// The enlargement is bought elsewhere; the purchase's reply opens this with both sizes.
#include "state/WindowParams.h"
#include "ui/DialogWindow.h"

namespace engine {
class Text;
}

class Window_ExtenHeroBagScript : public DialogWindow {
public:
    using Param = WindowParams::ExtenHeroBag;
    static constexpr int Id = 1123;
    static constexpr const char* BagIcon = "icon_shop_hero_bag";

    const Param& param() const { return param_; }

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;

private:
    void bindingData();
    void initUI();
    void closeUI();

    Param param_;
    engine::SceneObject* Image_Pic = nullptr;
    engine::Text* Text_BeFore = nullptr;
    engine::Text* Text_Now = nullptr;
};
