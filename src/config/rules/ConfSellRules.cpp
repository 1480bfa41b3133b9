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

std::vector<SellRow> RowsOf(const std::vector<ConfSell::OpenOffer>& open, std::int64_t nowMs, bool skipEnded) {
    std::vector<SellRow> rows;
    for (const auto& offer : open) {
        if (skipEnded && offer.endTimeMs && *offer.endTimeMs <= nowMs) continue;
        if (const auto& row = ConfSell::Get(offer.sn)) rows.push_back(row);
    }
    return rows;
}

constexpr std::int32_t GiftKind(ConfSell::GiftType type) { return static_cast<std::int32_t>(type); }

}  // namespace

std::vector<std::int32_t> ConfSell::OffersOfKind(const std::vector<OpenOffer>& open, std::int32_t type) {
    std::vector<SellRow> rows = RowsOf(open, 0, false);
    std::erase_if(rows, [&](const SellRow& row) { return row->type != type; });
    std::stable_sort(rows.begin(), rows.end(), [](const SellRow& a, const SellRow& b) { return a->priority < b->priority; });
    std::vector<std::int32_t> out;
    for (const auto& row : rows) out.push_back(row->sn);
    return out;
}

std::vector<ConfSell::GiftButton> ConfSell::MainUiButtons(const std::vector<OpenOffer>& open, std::int32_t position,
                                                        std::int64_t nowMs, std::int32_t playerLevel, bool testMode) {
    std::vector<SellRow> rows = RowsOf(open, nowMs, true);
    std::erase_if(rows, [&](const SellRow& row) { return row->position != position; });
    std::stable_sort(rows.begin(), rows.end(), [](const SellRow& a, const SellRow& b) { return a->priority > b->priority; });
    const bool right = position == 2;
    std::vector<GiftButton> buttons;
    for (const auto& row : rows) {
        if (!right && (row->type == GiftKind(GiftType::ChristmasGift) || row->type == GiftKind(GiftType::CalendarGift))) continue;
        if (right && row->type == GiftKind(GiftType::AllianceShareGift) && playerLevel <= 3) continue;
        const auto met = std::find_if(buttons.begin(), buttons.end(), [&](const GiftButton& b) { return b.type == row->type; });
        if (met != buttons.end()) {
            if (right) met->second = row->sn;
            continue;
        }
        if (right && !testMode && buttons.size() == 3) break;
        buttons.push_back({row->type, row->sn, std::nullopt});
    }
    return buttons;
}

std::vector<std::string_view> ConfSell::MainIconSets() const {
    if (type == GiftKind(GiftType::TalentGift)) return {"Token"};
    if (type == GiftKind(GiftType::ElementGift)) return {"HeroTypeIcon"};
    return {"Gift", "Shop"};
}

std::string ConfSell::PopUpKey(std::int64_t playerId, std::int32_t type) {
    return "GigtMessageTip_" + std::to_string(playerId) + "_" + std::to_string(type);
}

std::int64_t ConfSell::PopUpStamp(const std::string& key) {
    const std::string text = engine::SettingsStore::GetString(key);
    std::int64_t stamp = 0;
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
        if (row->type != GiftKind(GiftType::sGrowthFundGift)) continue;
        FundStage stage{row->sn, row->dropId, 0, "ChapterGrowthFund_desc_05"};
        if (row->sn == kGrowthStageWithoutChapter) stage.textKey = "ChapterGrowthFund_desc_14";
        std::int32_t level = 0;
        const char* end = row->value1.data() + row->value1.size();
        if (std::from_chars(row->value1.data(), end, level).ptr != end || row->value1.empty()) {
            RuleMiss::Log("ConfSell " + std::to_string(row->sn) + ": value1 \"" + row->value1 + "\" is not a level id");
        } else if (const auto& info = ConfLevelInfo::Get(level)) {
            stage.chapter = info->chapter;
        }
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
        if (i >= 2 && n <= i + 1) break;
        out.lines.push_back(i);
    }
    out.tip = n - 1;
    return out;
}

std::size_t ConfSell::DecorationCount() const {
    const std::size_t placed = std::min({dalyDecorateImage.size(), dalyDecorateImageX.size(), dalyDecorateImageY.size()});
    if (placed < dalyDecorateImage.size()) {
        RuleMiss::Log("ConfSell " + std::to_string(sn) + ": decoration images without a position are hidden");
    }
    return std::min<std::size_t>(placed, 6);
}

std::string ConfSell::MonthlyIconSet() const {
    return std::string(AssetName::Checked(rewardTitleBg, "ConfSell rewardTitleBg"));
}

ConfSell::CellLook ConfSell::CalendarCell(std::int32_t status, bool saleType3) const {
    switch (status) {
        case 0: return {"", dalyDateColor, 255};
        case 1: return {dalyNormalImage, saleType3 ? "#FFF1A5" : "", 180};
        case 2:
        case 4: return {dalyNormalImage, "", 255};
        case 3: return {dalyOpenImage, "", 255};
        case 5: return {dalyOpenImage, dalyDateColor, 255};
        default: return {};
    }
}

ConfSell::LoginCellLook ConfSell::NewLoginCell(std::int32_t status) const {
    switch (status) {
        case 0: return {dalyNormalImage, "", false};
        case 1: return {dalyNormalImage, ribbonDesc, true};
        case 2: return {dalyOpenImage, dalyRewardTitle, false};
        case 3:
        case 5: return {dalyNormalImage, "rewards_Claimed", false};
        case 4: return {dalyExImage, "", false};
        default: return {};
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

std::string ConfSell::CalendarTitle(std::optional<std::int32_t> chosenDay, std::int32_t today) const {
    return TimeHelper::GetLanguageText(name, {chosenDay.value_or(today)});
}

std::int32_t ConfSell::Stock(std::int32_t bought) const { return StockLeft(limitNum, bought); }
