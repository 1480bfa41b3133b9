#pragma once
// The first naming (1140): a name under the name rules and one of six head photos, sent together;
// the head photo changes when the server's record says so. Also the pending avatar choice the
// profile and the picker share.
#include <string>
#include <vector>

#include "assets/managers/AssetItemManager.h"
#include "features/social/profile/NameField.h"
#include "ui/DialogWindow.h"

class ConfHeadPhoto;

class Window_SetNameScript : public DialogWindow {
public:
    static constexpr int Id = 1140;
    static constexpr int Heads = 6;
    static constexpr int DefaultHead = 201;
    struct Param {
        std::string Name;      // empty: the player's name
        std::string IconName;  // the background's icon set and sprite
    };
    inline static int SelctSn = 0, SelctBgSn = 0, SelctPinSn = 0;

    ~Window_SetNameScript() override;

    void onHandleClickConFirm();
    // The background's icon set has come: the background shows its pictures, if it is the set asked for.
    void OnBackgroundLoaded(const LoadAssetItemPtr& item);
    const std::vector<engine::SceneObject*>& Cells() const { return cells_; }

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    static AssetItemCallback backgroundCallback(Window_SetNameScript* self);
    void ShowBackground();
    void initUI();
    void refreshUI();
    void OnCharactersLeft(int used, int left) { field_.Report(left); }

    Param param_;
    NameField field_;
    std::vector<engine::SceneObject*> cells_;
    std::string pendingSet_;
};
