#pragma once
// A row of the hero info panel's equipment: one of the six worn slots, or a row of the sliding
// list of the player's pieces. A tap toggles the row's picked mark and tells the panel; the panel
// then tells every row whether it is the selected one.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Component.h"
#include "state/HeroWindowParams.h"

class EquipData;

// Which kind of row was told about a selection.
enum class EquipPosition : std::int32_t { None = 0, EquipFance = 1, EquipBackpack = 2 };

class EquipItem;

// What the rows call back: the panel.
class EquipItemOwner {
public:
    virtual ~EquipItemOwner() = default;
    virtual void SelectOnrItem(int index, int equipType) = 0;
    virtual void ShowTypeEquipItems(int equipType) = 0;
};

class EquipItem : public engine::Copyable<EquipItem> {
public:
    // The equipment class of a slot; ConfEquip.classA uses the same numbers.
    enum class EquipType : std::int32_t { none = 0, weapon = 1, armour = 2, gloves = 3, boot = 4, helmet = 5, ornament = 6 };
    static constexpr const char* TemplateName = "Window_Hero/HeroEquipItem";

    void InitItem(EquipItemOwner* panel, OpenHeroInfoType mode, std::shared_ptr<HeroData> hero,
                  std::shared_ptr<EquipData> piece, int type);
    int GetItemType() const { return type_; }
    const std::shared_ptr<EquipData>& piece() const { return piece_; }
    int Index = -1;  // the row's index in the list; -1 for a worn slot
    bool picked() const { return picked_; }
    bool selected() const { return selected_; }

    void Cick(bool selected, EquipPosition position);
    void OnTap();
    // The slot tip's details: the piece's info window, returning to the hero info.
    void ClickEquip(const std::shared_ptr<EquipData>& piece);

private:
    void showFrame();
    std::function<void(const std::any&)> detailsAction();

    EquipItemOwner* panel_ = nullptr;
    OpenHeroInfoType mode_ = OpenHeroInfoType::None;
    std::shared_ptr<HeroData> hero_;
    std::shared_ptr<EquipData> piece_;
    int type_ = 0;
    bool picked_ = false, selected_ = false, clickBound_ = false;
};
