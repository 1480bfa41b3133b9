/*
 * Works out what the gift and sale windows show from the sale table: which offers are open, their
 * icons, rewards, stages and calendar cells. Most functions only read the loaded rows, either one
 * row's own fields or the whole `array` in file order. The pop-up functions are the exception, as
 * they keep a time per player and kind in the settings store. Rows with incomplete data are logged
 * and shown in reduced form rather than stopping the window.
 */
#include <algorithm>
#include <charconv>

#include "config/rules/AssetName.h"
#include "config/rules/RuleMath.h"
#include "config/rules/RuleMiss.h"
#include "config/tables/ConfLevelInfo.h"
#include "config/tables/ConfSell.h"
#include "engine/EngineLog.h"
#include "engine/SettingsStore.h"
#include "foundation/TimeHelper.h"

namespace {

using SellRow = ConfSell::RowPtr;

std::vector<SellRow> RowsOf(const std::vector<ConfSell::OpenOffer>& open) {
    std::vector<SellRow> rows;
    for (const auto& offer : open) {
        if (const auto& row = ConfSell::Get(offer.sn)) rows.push_back(row);
    }
    return rows;
}

constexpr std::int32_t GiftKind(ConfSell::GiftType type) { return static_cast<std::int32_t>(type); }

}  // namespace

std::vector<std::int32_t> ConfSell::OffersOfKind(const std::vector<OpenOffer>& open, std::int32_t type) {
    std::vector<SellRow> rows = RowsOf(open);
    std::erase_if(rows, [&](const SellRow& row) { return row->type != type; });
    // The sort must be stable, or offers of equal priority could change places between calls.
    std::stable_sort(rows.begin(), rows.end(), [](const SellRow& a, const SellRow& b) { return a->priority < b->priority; });
    std::vector<std::int32_t> out;
    for (const auto& row : rows) out.push_back(row->sn);
    return out;
}

std::vector<std::string_view> ConfSell::MainIconSets() const {
    if (type == GiftKind(GiftType::TalentGift)) return {"Token"};
    if (type == GiftKind(GiftType::ElementGift)) return {"HeroTypeIcon"};
    return {"Gift", "Shop"};
}

std::string ConfSell::PopUpKey(std::int64_t playerId, std::int32_t type) {
    // Player 7 and kind 2 give "GigtMessageTip_7_2". The spelling is part of the stored key:
    // changing it would lose the times already saved.
    return "GigtMessageTip_" + std::to_string(playerId) + "_" + std::to_string(type);
}

std::int64_t ConfSell::PopUpStamp(const std::string& key) {
    const std::string text = engine::SettingsStore::GetString(key);
    std::int64_t stamp = 0;
    // The whole text must be digits with at most a leading minus; anything else falls back to the
    // int setting. A number too large for 64 bits is still read to its end and leaves the stamp at
    // 0.
    if (text.empty() || std::from_chars(text.data(), text.data() + text.size(), stamp).ptr != text.data() + text.size())
        return engine::SettingsStore::GetInt(key, 0);
    return stamp;
}

void ConfSell::SetPopUpStamp(const std::string& key, std::int64_t nowSeconds) {
    engine::SettingsStore::SetString(key, std::to_string(nowSeconds));
}

std::vector<ConfSell::FundStage> ConfSell::GrowthFundStages() {
    std::vector<FundStage> stages;
    for (const auto& row : array) {
        // Only kind 1702 makes stages; rows of the similarly named kind 1701 are passed over.
        if (row->type != GiftKind(GiftType::sGrowthFundGift)) continue;
        FundStage stage{row->sn, row->dropId, 0, "ChapterGrowthFund_desc_05"};
        if (row->sn == kGrowthStageWithoutChapter) stage.textKey = "ChapterGrowthFund_desc_14";
        std::int32_t level = 0;
        const char* end = row->value1.data() + row->value1.size();
        // Parsing must reach the end, so "12a" is refused. The empty text needs its own test,
        // because there the parser stops at the end straight away.
        if (std::from_chars(row->value1.data(), end, level).ptr != end || row->value1.empty()) {
            RuleMiss::Log("ConfSell " + std::to_string(row->sn) + ": value1 \"" + row->value1 + "\" is not a level id");
        } else if (const auto& info = ConfLevelInfo::Get(level)) {
            stage.chapter = info->chapter;
        }
        // The stage is added even when no chapter was found, so its reward stays in the list with
        // chapter 0.
        stages.push_back(stage);
    }
    return stages;
}

std::vector<std::int32_t> ConfSell::WheelSegmentDrops() {
    std::vector<std::int32_t> drops;
    for (const auto& row : array) {
        if (row->type == kWheelSegment) drops.push_back(row->dropId);
    }
    return drops;
}

ConfSell::NewbieLines ConfSell::NewbieRewardLines(bool firstOffer) const {
    NewbieLines out;
    const std::size_t n = itemDesc.size();
    if (n == 0) return out;
    // Lines 1 and 2 always show (the second panel starts at line 2); lines 3 to 6 only while
    // another entry follows, since the last entry is the tip.
    for (std::size_t i = firstOffer ? 0 : 1; i <= 5 && i < n; ++i) {
        // With five entries, indexes 0 to 3 become lines and 4 is the tip; at index 4 nothing
        // follows, so the loop ends.
        if (i >= 2 && n <= i + 1) break;
        out.lines.push_back(i);
    }
    // With two entries or fewer, the tip's index can also be among the lines, because the first
    // two are not held back for it.
    out.tip = n - 1;
    return out;
}

std::size_t ConfSell::DecorationCount() const {
    // An image needs both coordinates, so the shortest list decides: five images with four X and
    // three Y values give three.
    const std::size_t placed = std::min({dalyDecorateImage.size(), dalyDecorateImageX.size(), dalyDecorateImageY.size()});
    if (placed < dalyDecorateImage.size()) {
        RuleMiss::Log("ConfSell " + std::to_string(sn) + ": decoration images without a position are hidden");
    }
    // The cap comes after the log, so images beyond the sixth are dropped without a message.
    return std::min<std::size_t>(placed, 6);
}

std::string ConfSell::MonthlyIconSet() const {
    return std::string(AssetName::Checked(rewardTitleBg, "ConfSell rewardTitleBg"));
}

std::optional<ConfSell::CellLook> ConfSell::CalendarCell(std::int32_t status, bool saleType3) const {
    switch (status) {
        case 0: return CellLook{std::nullopt, std::string(dalyDateColor), std::nullopt};
        // Alpha 180 of 255 dims the icon; the date turns yellowish only for sale type 3 and is
        // otherwise white.
        case 1: return CellLook{dalyNormalImage, saleType3 ? std::optional<std::string>("#FFF1A5") : std::nullopt, 180};
        case 2:
        case 4: return CellLook{dalyNormalImage, std::nullopt, std::nullopt};
        case 3: return CellLook{dalyOpenImage, std::nullopt, std::nullopt};
        case 5: return CellLook{dalyOpenImage, std::string(dalyDateColor), std::nullopt};
        // No look at all differs from a look with empty fields: here the cell is left alone, while
        // status 0 actively clears its image.
        default: return std::nullopt;
    }
}

ConfSell::RowPtr ConfSell::CalendarCellRow(std::int32_t daySn, std::optional<std::int32_t> todaySn) {
    if (const auto& row = Get(daySn)) return row;
    if (todaySn) {
        if (const auto& row = Get(*todaySn)) return row;
    }
    engine::EngineLog::Error("confSell is null,sellSn =" + std::to_string(daySn));
    return nullptr;
}

std::string ConfSell::CalendarTitle(std::int32_t chosenDay, std::int32_t today) const {
    return TimeHelper::GetLanguageText(name, {std::to_string(chosenDay != 0 ? chosenDay : today)});
}

std::int32_t ConfSell::Stock(std::int32_t bought) const { return StockLeft(limitNum, bought); }
