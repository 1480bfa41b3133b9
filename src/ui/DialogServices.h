#pragma once
#include <cstdint>
#include <string>

#include "assets/managers/IconType.h"
#include "engine/Sprite.h"
#include "foundation/Hook.h"

namespace engine {
class Image;
class SceneObject;
}
namespace google::protobuf {
class Message;
}


// What the dialogs, toasts, tips and reward entries ask of the layers above the UI framework, and of
// the asset layer's icon dictionary and the tip manager, each under its own name. Each is installed
// by its owner when it starts; tests install recording ones.
struct DialogServices {
    // Player state.
    inline static Hook<std::int64_t()> PlayerModelGem{"PlayerModel.Gem"};
    // Amounts and caps by resource name ("Gem", "Food", "Mineral", "PveEnergy", "RaidEnergy", ...).
    inline static Hook<std::int64_t(const std::string& name)> PlayerModelGetTokForString{"PlayerModel.GetTokForString"};
    inline static Hook<std::int64_t(const std::string& name)> PlayerModelGetTokMax{"PlayerModel.GetTokMax"};
    // The held count of an item (ItemModel's record Num), 0 when the player holds none.
    inline static Hook<std::int32_t(std::int32_t itemId)> ItemModelNum{"ItemModel.KeyChaData.Num"};

    // The player's head photo, and the pin of the player's avatar put on an image (hidden when the
    // player has none).
    inline static Hook<engine::SpritePtr()> PlayerAvatarModelHeadSprite{"PlayerAvatarModel.HeadSprite"};
    inline static Hook<void(engine::Image* image)> CommonUtilSetPlayerPin{"CommonUtil.SetPlayerPin"};

    // Icon sprite of a set by name; null when the set is not loaded.
    inline static Hook<engine::SpritePtr(IconType type, const std::string& name)> GetIconSprite{
        "AssetItemManager_IconObjectDictionary.GetIconSprite"};

    // The tutorial's targets by id.
    inline static Hook<void(int id, engine::SceneObject* target)> GuideManagerAdd{"GuideManager.Add"};
    inline static Hook<void(int id)> GuideManagerRemove{"GuideManager.Remove"};
    // The current step's registered target; null when it has none.
    inline static Hook<engine::SceneObject*()> GuideManagerGetGuideTf{"GuideManager.GetGuideTf"};

    // A request to the game server, with the waiting indicator when asked.
    inline static Hook<void(const google::protobuf::Message& message, bool wait)> NetSend{"Net.Send"};

    // Platform bridge: a currency change for analytics, and the safe-area insets "<top>&<bottom>".
    inline static Hook<void(const std::string& k1, const std::string& v1, const std::string& k2, const std::string& v2)>
        SDKManagerCurrencyChange{"SDKManager.CurrencyChange"};
    inline static Hook<std::string()> SDKManagerSafeArea{"SDKManager.SafeArea"};

    // Home base: jump to a storage building that can be upgraded.
    inline static Hook<void(int buildingType, int gridKind)> HomeModelJumpUpgradableBuildingOrGrid{
        "HomeModel.JumpUpgradableBuildingOrGrid"};

    // The tip manager's hide operations of the message boxes and the mission box tip.
    inline static Hook<void()> TipManagerHideDialog{"TipManager.HideDialog"};
    inline static Hook<void()> TipManagerHideSystemDialog{"TipManager.HideSystemDialog"};
    inline static Hook<void()> TipManagerHideMissonBosTip{"TipManager.HideMissonBosTip"};

    // Puts the icon of a set on the image of an object (none when the set has no such icon).
    static void SetIcon(engine::SceneObject* image, IconType type, const std::string& name);
};
