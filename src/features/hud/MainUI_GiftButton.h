#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <utility>
#include <memory>
#include <optional>

#include "config/tables/ConfSell.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "features/gifts/GiftType.h"
#include "protocol/schema/records.pb.h"
#include "ui/GameButton.h"

// One gift button of the HUD's two gift rows, over its slot object: the pack's icon, its caption
// and its count-down; a click reports the offer and opens the pack's window.
class MainUI_GiftButton {
public:
    MainUI_GiftButton(engine::SceneObject* slot, GiftType giftType);
    ~MainUI_GiftButton();
    MainUI_GiftButton(const MainUI_GiftButton&) = delete;
    MainUI_GiftButton& operator=(const MainUI_GiftButton&) = delete;

    // Shown only while no guide step runs.
    void SetActive(bool active);
    // `remaining` empty: a pack without a disappear time, which shows no count-down.
    void SetData(const msg::DGiftInfo* pack, const ConfSell& row, std::optional<std::int32_t> remaining);
    void AddData(const msg::DGiftInfo& pack, const ConfSell& row, std::optional<std::int32_t> remaining);
    void SetAcitvity(std::int32_t remainTime) { UpdateText(remainTime); }
    void UpdateText(std::optional<std::int32_t> remainTime);
    void ClickButton();

    GiftType giftType;
    std::int32_t sn = 0;
    std::int32_t giftState = 0;
    std::int32_t secondSn = 0;
    std::int32_t secondGiftState = 0;

    engine::SceneObject* slot() const { return slot_; }
    engine::Text* descText = nullptr;
    engine::Text* cdText = nullptr;
    engine::Image* img = nullptr;
    GameButton* button = nullptr;

    // The window a click on a button of the type opens (0: none), and whether it takes the pack's sn.
    struct Target {
        GiftType type;
        int windowId;
        enum class Data { None, GiftId, Newbie, Tarot } data;
    };
    static std::optional<Target> TargetOf(GiftType type);

private:
    engine::SceneObject* slot_;
    // The slot's button may go with the scene before the button object (at the end of the run).
    engine::WeakRef<GameButton> clickOwner_;
};

// The buttons of one gift row by type, each bound to the slot of its name anywhere under the
// row's layout object. Binding again replaces a type's button, and with it the slot's click.
class GiftButtonRow {
public:
    using Slot = std::pair<const char*, GiftType>;
    void Bind(engine::SceneObject* layout, std::span<const Slot> slots);
    MainUI_GiftButton* Button(GiftType type) const;
    void HideAllButton();

protected:
    std::map<GiftType, std::unique_ptr<MainUI_GiftButton>> giftButtonDict;
};
