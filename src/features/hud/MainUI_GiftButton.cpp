/*
 * Implements a single gift button and the row that owns such buttons by gift type. A row binds
 * types to named slots, then its user fills each button with a pack's icon, caption and remaining
 * time. A click first reports the offer and then looks the type up in a table that gives the
 * window and the kind of data it receives. Buttons own only their click registration, not the slot
 * objects, so destroying one leaves its slot in the scene as it was.
 */
#include "features/hud/MainUI_GiftButton.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "assets/managers/AssetItemManager.h"
#include "features/hud/HudSources.h"
#include "features/viewparts/PanelWidgets.h"
#include "foundation/TimeHelper.h"
#include "shell/DataCollectionManager.h"
#include "ui/ShellParams.h"
#include "ui/UITwoManager.h"

namespace {
using D = MainUI_GiftButton::Target::Data;

// What a click opens, by gift type; any type not listed (the VIP pack among them) opens nothing
// after the offer report.
constexpr std::array<MainUI_GiftButton::Target, 25> kTargets{{
    {GiftType::NewbieGift, 2501, D::Newbie},
    {GiftType::Diamond1Gift, 2502, D::GiftId},
    {GiftType::Diamond2Gift, 2503, D::GiftId},
    {GiftType::Diamond3Gift, 2504, D::GiftId},
    {GiftType::Diamond4Gift, 2505, D::GiftId},
    {GiftType::HeroAscendedGift, 2506, D::GiftId},
    {GiftType::HeroTrainGift, 2509, D::GiftId},
    {GiftType::HeroGift, 2510, D::GiftId},
    {GiftType::TalentGift, 2513, D::None},
    {GiftType::ElementGift, 2514, D::None},
    {GiftType::MonthlyGift, 2517, D::None},
    {GiftType::CarnivalGift, 2520, D::None},
    {GiftType::MopItemGift, 2508, D::None},
    {GiftType::CollectionGift, 2507, D::None},
    {GiftType::SpringFestivalGift, 2515, D::None},
    {GiftType::ChristmasGift, 2511, D::None},
    {GiftType::NewYearsGift, 2512, D::None},
    {GiftType::DuplexGift, 2518, D::None},
    {GiftType::AllianceShareGift, 2523, D::None},
    {GiftType::NewLoginGift, 2522, D::None},
    {GiftType::FirstRechargeGift, 2524, D::None},
    {kPointsStore, 1990, D::None},
    {GiftType::CalendarGift, 2516, D::None},
    {GiftType::SenvenDaysGift, 2519, D::None},
    {kActivityTarot, 0, D::Tarot},
}};

// No value means no countdown and gives an empty text; a value of 0 is still formatted as a time.
std::string OfferCountDown(std::optional<std::int32_t> remaining) {
    return remaining ? TimeHelper::ToTimeText4(*remaining) : std::string();
}
}  // namespace

// A linear search where the first match wins. An empty result is a normal outcome that ClickButton
// handles by opening nothing.
std::optional<MainUI_GiftButton::Target> MainUI_GiftButton::TargetOf(GiftType type) {
    for (const Target& t : kTargets)
        if (t.type == type) return t;
    return std::nullopt;
}

MainUI_GiftButton::MainUI_GiftButton(engine::SceneObject* slot, GiftType type) : giftType(type), slot_(slot) {
    // Button and picture are two components of the same child object.
    button = hud::Get<GameButton>(slot, "GameButton");
    img = hud::Get<engine::Image>(slot, "GameButton");
    descText = hud::Get<engine::Text>(slot, "desc");
    cdText = hud::Get<engine::Text>(slot, "time");
    hud::OnClick(button, {this, &MainUI_GiftButton::ClickButton});
    clickOwner_ = button;
}

MainUI_GiftButton::~MainUI_GiftButton() {
    // The slot may be bound again by a later button: its click belongs to that one.
    if (GameButton* owner = clickOwner_.get()) owner->onEnableClick().RemoveListener({this, &MainUI_GiftButton::ClickButton});
}

// A running guide overrides the request, so a caller may pass true at any time.
void MainUI_GiftButton::SetActive(bool active) { hud::SetActive(slot_, active && !HudSources::IsGuide()); }

void MainUI_GiftButton::SetData(const msg::DGiftInfo* pack, const ConfSell& row, std::optional<std::int32_t> remaining) {
    sn = row.sn;
    // A null pack, which the calendar gift passes, leaves giftState as it was.
    if (pack && pack->buyedamount() > 0) giftState = 1;
    if (img) {
        // Every set but the last is asked quietly: only a name no set holds is a missing icon.
        const std::vector<std::string_view> sets = row.MainIconSets();
        engine::SpritePtr sprite;
        // Stops at the first set that yields a sprite. With three sets, indexes 0 and 1 are asked
        // quietly (1 < 3, 2 < 3) and index 2 is not (3 < 3 fails). A set name that does not parse
        // is passed over.
        for (std::size_t i = 0; i < sets.size() && !sprite; ++i)
            if (const auto set = IconTypeParse(std::string(sets[i]))) sprite = hud::Icon(*set, row.mainIcon, i + 1 < sets.size());
        // If no set had the icon, the picture already on the button stays.
        if (sprite) img->set_sprite(sprite);
    }
    hud::SetText(descText, hud::Lang(row.mainIconDesc));
    UpdateText(remaining);
}

// Puts a second pack on the same button: the first pack's sn and state are kept, while caption and
// countdown now come from the second. Of the click targets, only the Newbie kind hands both packs
// to its window.
void MainUI_GiftButton::AddData(const msg::DGiftInfo& pack, const ConfSell& row, std::optional<std::int32_t> remaining) {
    secondSn = row.sn;
    if (pack.buyedamount() > 0) secondGiftState = 1;
    hud::SetText(descText, hud::Lang(row.mainIconDesc));
    UpdateText(remaining);
}

void MainUI_GiftButton::UpdateText(std::optional<std::int32_t> remainTime) { hud::SetText(cdText, OfferCountDown(remainTime)); }

void MainUI_GiftButton::ClickButton() {
    // Comes before the lookup so that types without a window are reported too.
    DataCollectionManager::Instance().SpecialSellShowCollection(sn, false, true, false, false, false);
    const auto target = TargetOf(giftType);
    if (!target) return;
    // The tarot opens its draw or its selection, by the activity's state.
    if (target->data == D::Tarot) return HudSources::OpenTarot();
    // Stays empty for the None kind, so those windows open without a parameter. The tarot has
    // returned above, which is why its window id of 0 never reaches ShowWindow.
    std::any data;
    if (target->data == D::GiftId) data = param::GiftWindow{sn};
    if (target->data == D::Newbie) data = param::Window_NewbieGift{sn, giftState, secondSn, secondGiftState};
    UITwoManager::ShowWindow(target->windowId, std::move(data), nullptr, -1, AlignType::None);
}

void GiftButtonRow::Bind(engine::SceneObject* layout, std::span<const Slot> slots) {
    for (const auto& [name, type] : slots) {
        // Dropping the old button first means that a type whose slot is not found in this layout
        // ends up with no button, rather than one still tied to the previous slot.
        giftButtonDict.erase(type);
        if (engine::SceneObject* slot = hud::FindByName(layout, name))
            giftButtonDict[type] = std::make_unique<MainUI_GiftButton>(slot, type);
    }
}

// Uses find so that asking for an unbound type adds no entry; callers must expect null.
MainUI_GiftButton* GiftButtonRow::Button(GiftType type) const {
    auto it = giftButtonDict.find(type);
    return it == giftButtonDict.end() ? nullptr : it->second.get();
}

void GiftButtonRow::HideAllButton() {
    for (auto& [type, button] : giftButtonDict) hud::SetActive(button->slot(), false);
}
