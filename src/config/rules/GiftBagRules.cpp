/*
 * Resolves what a gift bag holds and how its contents and odds are presented. A bag leads to its
 * drop row, whose special drop id leads to the gift drop row; that row's parallel columns then
 * become entries and odds lines.
 */
#include "config/rules/AssetName.h"
#include "config/rules/RuleMath.h"
#include "config/rules/RuleMiss.h"
#include "config/tables/ConfDrops.h"
#include "config/tables/ConfGiftBag.h"
#include "config/tables/ConfGiftDrop.h"
#include "engine/Format.h"
#include "foundation/TimeHelper.h"

// Null at any broken step: no drop id, no drop row, no special drop id, or no gift drop row.
std::shared_ptr<const ConfGiftDrop> ConfGiftBag::Contents() const {
    if (dropId <= 0) return nullptr;
    const auto& drop = ConfDrops::Get(dropId);
    if (!drop || drop->specialDropID <= 0) return nullptr;
    return ConfGiftDrop::Get(drop->specialDropID);
}

std::string ConfGiftBag::ModelAsset() const {
    if (iconType == 1) return {};
    return std::string(AssetName::Checked(icon, "ConfGiftBag icon"));
}

std::vector<ConfGiftDrop::Entry> ConfGiftDrop::Entries() const {
    std::vector<Entry> out;
    // The dropID column sets the number of entries. A shorter type or number column is filled up
    // with 0 and a shorter weight column with 1000, so three ids with two weights give the third
    // entry 1000.
    for (std::size_t i = 0; i < dropID.size(); ++i) {
        const auto at = static_cast<std::int64_t>(i);
        out.push_back({RuleMiss::Find(dropType, at).value_or(0), dropID[i], RuleMiss::Find(dropNumber, at).value_or(0),
                       RuleMiss::Find(dropWeight, at).value_or(1000)});
    }
    return out;
}

std::vector<std::pair<std::int32_t, std::int32_t>> ConfGiftDrop::OddsLines() const {
    std::vector<std::pair<std::int32_t, std::int32_t>> out;
    for (std::size_t i = 0; i < weight.size(); ++i) {
        // The number kept is the 1-based place in the column, so skipped weights leave gaps: 50,
        // 0, 30 gives (1, 50) and (3, 30).
        if (weight[i] >= 1) out.emplace_back(static_cast<std::int32_t>(i + 1), weight[i]);
    }
    return out;
}

std::string ConfGiftDrop::OddsText() const {
    std::string text;
    for (const auto& [index, value] : OddsLines()) {
        const std::string shown = engine::Format("{0:N1}", static_cast<double>(value));
        text += TimeHelper::GetLanguageText("giftbag_descriptionIn_24", {index, shown}) + "\n";
    }
    return text;
}

std::int32_t ConfGiftBag::Stock(std::int32_t bought) const { return StockLeft(limitNumber, bought); }
