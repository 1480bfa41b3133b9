/*
 * Two structs of compile-time constants and thin static functions let one template serve both the
 * forge and the camp. Shared code takes CraftView or TrainView as a type parameter and reaches
 * ids, template paths, text keys and model calls through the same member names, so a member that
 * it uses must exist in both. The functions hold no state of their own: they forward either to the
 * model's single instance or to the row's data object. The consume record is a template over the
 * matching Traits in the same way.
 */
#pragma once
// What the forge's and the camp's list windows and rows show and do differently; the window and
// the row are written once over these.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/UiGeometry.h"
#include "features/home/models/CraftModel.h"
#include "features/home/models/FormulaData.h"
#include "features/home/models/TrainModel.h"

namespace home_windows {
// The description key of a forge or a camp formula.
inline std::string_view Desc(const ConfCraftFormula& f) { return f.craftDesc; }
// The overload is picked by the formula's type, so template code can ask for Desc without knowing
// which building it serves. The returned view owns no characters and is good only while the
// formula's text lives.
inline std::string_view Desc(const ConfTrainningFormula& f) { return f.trainningDesc; }
}  // namespace home_windows

// The research and production confirm windows' record (1702 forge, 1602 camp).
enum class ConsumeType : int { Research = 1, Craft = 2 };
// Each Traits gives a separate type, so a forge record cannot be passed where a camp one is
// expected.
template <class Traits>
struct WorkshopConsumeParam {
    ConsumeType consumeType = ConsumeType::Research;
    // Both pointers start out null and have to be filled in by whoever opens the window. The
    // record is shared and can be changed through this pointer, while the formula is read-only.
    std::shared_ptr<typename Traits::Record> record;
    std::shared_ptr<const typename Traits::Formula> formula;
};

// Forge side of the pair. Its members have counterparts of the same name in TrainView.
struct CraftView {
    using Traits = CraftTraits;
    using Data = CraftData;
    using Model = CraftModel;
    // Window_BuildCraftDone::kForgeWindow holds the same number, so the two have to change
    // together.
    static constexpr int WindowId = 1701;
    static constexpr int ConsumeWindow = 1702;
    static constexpr const char* ConsumeTemplate = "Window_BuildCraft/Window_BuildCraftConsume";
    static constexpr int CostTipWindow = 1704;
    static constexpr const char* RowTemplate = "Window_BuildCraft/BuildCraftItem";
    // The second token of the top bar.
    static constexpr const char* Second = "Mineral";
    static constexpr const char* SecondIcon = "icon_resource_iron";
    static constexpr const char* SecondTipTitle = "ui_tips_title_Iron";
    static constexpr const char* SecondTipText = "ui_tips_content_Iron";
    static constexpr bool SecondTipShort = true;
    // The production panels' names: "Rect_Craft", "Rect_Crafting", "Rect_CraftDone" and so on.
    static constexpr const char* Produce = "Craft";
    // Produce and Producing are pieces of node names, not text for the player: "Rect_" plus
    // "Crafting" gives "Rect_Crafting". A change here has to match the window's template.
    static constexpr const char* Producing = "Crafting";
    static constexpr const char* CountDesc = "blacksmith_craft_panel_desc_003";
    static constexpr int CountDescAtLeast = 0;
    static constexpr const char* StopTitle = "stop_crafting_title_001";
    static constexpr const char* StopDesc = "stop_crafting_desc_001";
    static constexpr const char* NotarizeID = "UI_Window_BagScript_07";
    static constexpr float RowHeight = 400;
    // The row's header name, greyed while the row is locked.
    static constexpr const char* NameText = "Text_Name";
    // The production confirm: its product's part, time key, gem exchanges (research, production).
    static constexpr const char* Product = "Rect_Item";
    static constexpr const char* ProduceTimeKey = "blacksmith_craft_panel_desc_007";
    static constexpr int ExchangeResearch = 3, ExchangeProduce = 4;
    // The channels run from 0 to 1, and the float divisor matters: 161 / 255.0f is about 0.63,
    // while 161 / 255 in integers would be 0. This is the same green as the #a1ff9d tag in
    // Window_BuildCraftDone::NameText (a1 is 161, 9d is 157).
    static constexpr engine::Color Enough{161 / 255.0f, 1.0f, 157 / 255.0f, 1.0f};
    static constexpr engine::Color Short{1.0f, 161 / 255.0f, 165 / 255.0f, 1.0f};

    static Model& Of() { return CraftModel::Instance(); }
    static int MaxLevel() { return Of().CraftMaxLevel(); }
    // The leading :: names the global type, which shares its name with the data method called
    // here. TrainView returns a different type, so shared code cannot name either one directly.
    static ::CraftState State(const Data& d) { return d.CraftState(); }
    static int CanNum(const Data& d) { return d.CanCraftNum(); }
    // The pointers are taken by value and moved on, so a caller that still needs its own passes a
    // copy.
    static void SetData(Data& d, std::shared_ptr<Traits::Record> r, int level, std::shared_ptr<const Traits::Formula> f) {
        d.SetCraftData(std::move(r), level, std::move(f));
    }
    // The new state goes in as a plain int, unlike State, which returns the view's own state type.
    static void Change(Data& d, int state) { d.ChangeCraftData(state); }
    static void Collect(int buildingId) { Of().CSCraftDrawItem(buildingId); }
    static void ChangeCount(int buildingId, int count) { Of().CSCraftChangeCount(buildingId, count); }
};

// Camp side of the pair. It also has tutorial step constants that CraftView does not, so shared
// code may name them only in a branch compiled for this view.
struct TrainView {
    using Traits = TrainTraits;
    using Data = TrainData;
    using Model = TrainModel;
    static constexpr int WindowId = 1601;
    static constexpr int ConsumeWindow = 1602;
    static constexpr const char* ConsumeTemplate = "Window_BuildTrain/Window_BuildTrainConsume";
    static constexpr int CostTipWindow = 1604;
    static constexpr const char* RowTemplate = "Window_BuildTrain/BuildTrainItem";
    static constexpr const char* Second = "Recruit";
    static constexpr const char* SecondIcon = "icon_resource_human";
    static constexpr const char* SecondTipTitle = "ui_tips_title_Recruits";
    static constexpr const char* SecondTipText = "ui_tips_content_Recruits";
    static constexpr bool SecondTipShort = false;
    static constexpr const char* Produce = "Train";
    static constexpr const char* Producing = "Training";
    static constexpr const char* CountDesc = "training_ground_train_panel_desc_001";
    // The forge has 0 here, so the two views differ at a count of 0 and agree from 1 upwards.
    static constexpr int CountDescAtLeast = 1;
    static constexpr const char* StopTitle = "stop_training_title_001";
    static constexpr const char* StopDesc = "stop_training_desc_001";
    static constexpr const char* NotarizeID = "Btn_Name_Train";
    static constexpr float RowHeight = 550;
    static constexpr const char* NameText = "Text_HeroName";
    static constexpr const char* Product = "Rect_Hero";
    static constexpr const char* ProduceTimeKey = "training_ground_train_panel_desc_003";
    // These do not overlap with the forge's 3 and 4, so each of the four exchanges keeps its own
    // number.
    static constexpr int ExchangeResearch = 5, ExchangeProduce = 6;
    static constexpr engine::Color Enough{173 / 255.0f, 1.0f, 49 / 255.0f, 1.0f};
    static constexpr engine::Color Short{246 / 255.0f, 83 / 255.0f, 86 / 255.0f, 1.0f};
    // The tutorial's first training goes out whatever the first resource.
    static constexpr int kGuideTrainStep = 1040011;
    // The first formula's buttons are the tutorial's targets.
    static constexpr int kGuideResearch = 1040010, kGuideFree = 1040012;

    static Model& Of() { return TrainModel::Instance(); }
    static int MaxLevel() { return Of().TrainMaxLevel(); }
    static ::TrainState State(const Data& d) { return d.TrainState(); }
    static int CanNum(const Data& d) { return d.CanTrainNum(); }
    static void SetData(Data& d, std::shared_ptr<Traits::Record> r, int level, std::shared_ptr<const Traits::Formula> f) {
        d.SetTrainData(std::move(r), level, std::move(f));
    }
    static void Change(Data& d, int state) { d.ChangeTrainData(state); }
    // The model call takes a second argument, which is fixed to true here so that Collect has the
    // same signature in both views.
    static void Collect(int buildingId) { Of().CSTrainCollect(buildingId, true); }
    static void ChangeCount(int buildingId, int count) { Of().CSTrainChangeCount(buildingId, count); }
};
