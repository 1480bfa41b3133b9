/*
 * Supplies two compile-time bundles for a workshop template: message and table types under shared
 * alias names, constants, and small static functions that hide differing field names. The two
 * differ most in how finished units are stored: the forge record keeps one item id with a count,
 * the training record a list of hero ids. Add puts finished units in, HasProduct tells whether
 * some wait, and Draw takes them out. Neither struct holds state; the functions work on the record
 * or message passed in.
 */
#pragma once
// What the forge and the training camp do differently; WorkshopModel and FormulaData are written
// once over these.
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "config/rules/RuleMath.h"
#include "config/tables/ConfCraftFormula.h"
#include "config/tables/ConfTrainningFormula.h"
#include "protocol/schema/building.pb.h"

// A forward declaration is enough, since the traits only name a reference to the model; code that
// uses the result needs the full template.
template <class Traits>
class WorkshopModel;

// Templates find these members by name alone, so an alias or function that shared code relies on
// has to exist in both structs under the same name.
struct CraftTraits {
    using Record = msg::SCBuildingCraft;
    using Formula = ConfCraftFormula;
    using ResearchComplete = msg::SCCraftResearchComplete;
    using DrawResearch = msg::SCCraftDrawResearchItem;
    using Added = msg::SCCraftAddItem;
    using Cancelled = msg::SCCraftCancelBuild;
    using Drawn = msg::SCCraftDrawItem;
    using CSResearch = msg::CSCraftResearchItem;
    using CSCompleteResearch = msg::CSCompleteCraftResearch;
    using CSProduce = msg::CSCraftBuildItem;
    using CSCompleteProduce = msg::CSCompleteCraftBuildItem;
    using CSDraw = msg::CSCraftDrawItem;
    using CSChangeCount = msg::CSCraftChangeCount;
    using CSDrawResearch = msg::CSCraftDrawResearchItem;

    static WorkshopModel<CraftTraits>& Model();
    static constexpr int BuildingWindow = 1701;
    static constexpr int ResearchDoneWindow = 1703;
    // This struct has no kGuideTrainStep, so shared code that names that step must sit behind this
    // flag in an if constexpr.
    static constexpr bool GuideOnProduceTimer = false;
    static constexpr std::string_view kResearchComplete = "ApplicationCMD_CRAFT_RESEARCH_COMPLETE";
    static constexpr std::string_view kDrawResearch = "ApplicationCMD_CRAFT_DRAW_RESEARCH";
    static constexpr std::string_view kAdded = "ApplicationCMD_CRAFT_ADD_ITEM";
    static constexpr std::string_view kCancelled = "ApplicationCMD_CRAFT_CANCEL_BUILD";
    static constexpr std::string_view kDrawn = "ApplicationCMD_CRAFT_DRAW_ITEM";
    static constexpr std::string_view kRefreshToken = "ApplicationCMD_REFRESH_CRAFT_TOKEN";
    // The resources whose full store a refund must confirm first.
    static constexpr std::string_view kFullTokens[] = {"Food", "Mineral"};

    static int Level(const Formula& f) { return f.craftLevel; }
    static int Sn(const ResearchComplete& m) { return m.craftsn(); }
    static int Sn(const DrawResearch& m) { return m.craftsn(); }
    // The overload is picked by message type, so the caller sets the number the same way for
    // research and for production.
    static void SetSn(CSResearch& m, int sn) { m.set_craftsn(sn); }
    static void SetSn(CSProduce& m, int sn) { m.set_craftsn(sn); }
    // Pairs of resource and amount; the forge charges one resource, so the list has a single
    // entry.
    static std::vector<std::pair<int, int>> ResourceCosts(const Formula& f) { return {{f.produceResource, f.produceResourceNum}}; }
    // Units wait to be collected.
    static bool HasProduct(const Record& r) { return r.itemcnt() >= 1; }

    static void Add(Record& r, const Added& m) {
        // There is room for one item id only: the newest message's id then stands for all units in
        // the count.
        r.set_itemid(m.itemid());
        // The record holds the count in an int32: clamped on the way in, not wrapped.
        r.set_itemcnt(Clamp32(std::int64_t{r.itemcnt()} + m.itemcount()));
    }
    static void NotifyAdded(const std::shared_ptr<Record>& r, const Added& m);
    static void NotifyCancelled(const std::shared_ptr<Record>& r, const Cancelled& m);
    // The collected units leave the record; the queue goes on while time is left.
    static void Draw(Record& r, const Drawn& m, std::int64_t leftMs) {
        // Id and count are cleared together, so HasProduct is false right after a collection.
        r.set_itemid(0);
        r.set_itemcnt(0);
        // With leftMs at 0 the queue ends and buildid becomes 0; with 1500 the build id stays and
        // 1500 is stored as the time left.
        if (leftMs < 1) r.set_buildid(0);
        else r.set_lefttime(leftMs);
    }
    static void ShowDrawn(const Drawn& m);
};

struct TrainTraits {
    using Record = msg::SCBuildingTrain;
    using Formula = ConfTrainningFormula;
    using ResearchComplete = msg::SCTrainResearchComplete;
    using DrawResearch = msg::SCTrainDrawResearchItem;
    using Added = msg::SCTrainAddHero;
    using Cancelled = msg::SCTrainCancelBuild;
    using Drawn = msg::SCTrainDrawHero;
    using CSResearch = msg::CSTrainResearchItem;
    using CSCompleteResearch = msg::CSCompleteTrainResearch;
    using CSProduce = msg::CSTrainTrainHero;
    using CSCompleteProduce = msg::CSCompleteTrainTrainHero;
    using CSDraw = msg::CSTrainDrawHero;
    using CSChangeCount = msg::CSTrainChangeCount;
    using CSDrawResearch = msg::CSTrainDrawResearchItem;

    static WorkshopModel<TrainTraits>& Model();
    static constexpr int BuildingWindow = 1601;
    static constexpr int ResearchDoneWindow = 1603;
    // The tutorial step that waits for the first training to start.
    static constexpr bool GuideOnProduceTimer = true;
    static constexpr std::int32_t kGuideTrainStep = 1040011;
    static constexpr std::string_view kResearchComplete = "ApplicationCMD_TRAIN_RESEARCH_COMPLETE";
    static constexpr std::string_view kDrawResearch = "ApplicationCMD_TRAIN_DRAW_RESEARCH";
    static constexpr std::string_view kAdded = "ApplicationCMD_TRAIN_ADD_HERO";
    static constexpr std::string_view kCancelled = "ApplicationCMD_TRAIN_CANCEL_BUILD";
    static constexpr std::string_view kDrawn = "ApplicationCMD_TRAIN_DRAW_HERO";
    static constexpr std::string_view kRefreshToken = "ApplicationCMD_REFRESH_TRAIN_TOKEN";
    static constexpr std::string_view kFullTokens[] = {"Food", "Recruit"};

    static int Level(const Formula& f) { return f.trainLevel; }
    static int Sn(const ResearchComplete& m) { return m.trainsn(); }
    static int Sn(const DrawResearch& m) { return m.trainsn(); }
    static void SetSn(CSResearch& m, int sn) { m.set_trainsn(sn); }
    static void SetSn(CSProduce& m, int sn) { m.set_trainsn(sn); }
    // Both pairs are returned whatever their amounts, so a caller may meet an entry with amount 0.
    static std::vector<std::pair<int, int>> ResourceCosts(const Formula& f) {
        return {{f.produce1Resource, f.produce1ResourceNum}, {f.produce2Resource, f.produce2ResourceNum}};
    }
    // Heroes are counted by list length, one entry per waiting unit, where the forge compares a
    // number.
    static bool HasProduct(const Record& r) { return r.heroids_size() > 0; }

    static void Add(Record& r, const Added& m) {
        // Ids are appended without a check for duplicates: two heroes of the same id make two
        // entries, and both count as waiting.
        for (int hero : m.heroids()) r.add_heroids(hero);
    }
    static void NotifyAdded(const std::shared_ptr<Record>& r, const Added& m);
    static void NotifyCancelled(const std::shared_ptr<Record>& r, const Cancelled& m);
    // Each collected hero leaves the record once; the queue ends only when no hero waits either.
    static void Draw(Record& r, const Drawn& m, std::int64_t leftMs);
    static void ShowDrawn(const Drawn& m);
};
