#pragma once
// The album page of one hero definition (1203): its painting on the background of its colour, its
// name, title, colour icon and stars, its figure fading in, a flash of light and the name bar
// entering. A display
// only: the back button closes it, and a page opened from the draw result show returns to it.
#include "engine/Object.h"
#include "state/HeroWindowParams.h"
#include "ui/DialogWindow.h"

class Window_HeroAlbumInfoScript : public DialogWindow {
public:
    using Param = WindowParams::HeroAlbumInfo;
    static constexpr int Id = 1203;
    static constexpr const char* kColourBackgrounds[] = {"PaintingBg_Red", "PaintingBg_Green", "PaintingBg_Blue",
                                                         "PaintingBg_Purple", "PaintingBg_Gold"};

    bool isScreenfFit() override { return true; }
    const Param& param() const { return param_; }
    engine::SceneObject* meffect() const { return meffect_.get(); }

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void SetUiInfo();
    void SetPainting();
    void showLight();

    Param param_;
    engine::WeakRef<engine::SceneObject> meffect_;
};
