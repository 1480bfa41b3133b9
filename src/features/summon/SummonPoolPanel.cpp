/*
 * Works out what a pool panel shows without touching a window: rows and records come in as
 * arguments, and the results go back as plain values. RefreshBtn picks the buttons, with
 * TenTokenCheck deciding last between gems and tokens for the ten-draw. RefreshBox fills in the
 * chest, and TickCooldown steps the cooldown in the record before calling it. The small functions
 * at the start give the look of the scrolled cards and where a drag ends.
 */
#include "features/summon/SummonPoolPanel.h"

#include <algorithm>
#include <cmath>

#include "config/rules/RuleMath.h"
#include "engine/Format.h"
#include "features/summon/SummonViews.h"
#include "foundation/TimeHelper.h"
#include "ui/LanguageManager.h"

namespace {

using summon_view::Lang;

engine::Color Opaque(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

std::string Ratio(std::int64_t a, std::int64_t b) { return engine::Format("{0}/{1}", a, b); }

std::string Times(std::int64_t n) { return engine::Format("x{0}", n); }

std::string Countdown(std::string_view key, std::int64_t ms) {
    return engine::Format("{0} {1}", Lang(key), TimeHelper::ToTimeText4(ms / 1000));
}

// The ten-token button replaces the ten button when ten draws' tokens are held.
void TenTokenCheck(const ConfSummonGroups& row, std::optional<std::int64_t> held, SummonPoolPanel::Buttons& b) {
    const std::int64_t ten = 10LL * row.tokenCnt;
    // A missing count fails like a short one, which leaves the gem button up.
    const bool enough = held && row.CanDrawWithTokens(*held, 10);
    b.freeTenBtn = enough;
    b.tenBtn = !enough;
    if (!enough) return;
    b.freeTenCaption = LanguageManager::Instance().GetLanguageText("summon_free_txt_002", 10);
    b.freeTenCost = Times(ten);
    b.freeTenHoldings = SummonPoolPanel::HoldingsOf(*held, ten);
}

}  // namespace

// Falls with distance but not below 0.5: 0 gives 1, 300 gives 0.7, and 500 or more gives 0.5.
float SummonPoolPanel::CardCloseness(float distance) { return std::clamp(1.0f - std::fabs(distance) / 1000.0f, 0.5f, 1.0f); }

// Cards between the two limits get no value: closeness 0.95 gives 24, 0.5 gives 23, and 0.7 gives
// none.
std::optional<int> SummonPoolPanel::CardSortingOrder(float closeness) {
    if (closeness > 0.9f) return 24;
    if (closeness <= 0.5f) return 23;
    return std::nullopt;
}

float SummonPoolPanel::TroopAlpha(float distance, float range) {
    return std::clamp(1.0f - std::fabs(distance) / range, 0.0f, 1.0f);
}

// A drag slower than 60 settles on the nearest card. A faster one goes one card further unless the
// sign of cornerX rules it out: at velocity 80 and nearest 3, cornerX 10 gives 2 and cornerX -10
// gives 3. The result isn't limited, so nearest 0 can give -1.
std::int64_t SummonPoolPanel::DragEndTarget(float velocity, std::int64_t nearest, float cornerX) {
    if (std::fabs(velocity) < 60.0f) return nearest;
    if (velocity > 0) return cornerX >= 0 ? nearest - 1 : nearest;
    return cornerX <= 0 ? nearest + 1 : nearest;
}

SummonPoolPanel::Holdings SummonPoolPanel::HoldingsOf(std::int64_t held, std::int64_t needed) {
    return {Ratio(held, needed), held >= needed ? Opaque(173, 255, 49) : Opaque(238, 187, 187)};
}

SummonPoolPanel::Buttons SummonPoolPanel::RefreshBtn(const ConfSummonGroups& row, const msg::DSummonInfo& record,
                                                     std::optional<std::int64_t> held, bool guide, bool vip) {
    Buttons b;
    if (!row.OffersFreeAndTokenDraws()) {
        b.oneBtn = true;
        b.oneCost = std::to_string(AmountOrNone(row.diamondCost));
        return b;
    }
    // The order of the cases matters: a free draw, or the guide, comes before a token draw, and a
    // token draw before gems.
    if (record.leftfreetimes() > 0 || guide) {
        b.freeBtn = b.freeCaption = true;
        b.freeBtnTimeTxt = !guide;
        b.freeCaptionText = vip ? LanguageManager::Instance().GetLanguageText("summon_free_txt_002", ConfSummonGroups::FreeDraws(true))
                                : Lang("building_button_free_txt_001");
        TenTokenCheck(row, held, b);
        return b;
    }
    if (held && row.CanDrawWithTokens(*held)) {
        b.freeBtn = b.tokenGroup = b.IsCanFreeSummon = true;
        b.tenBtn = true;
        b.tokenCost = Times(row.tokenCnt);
        b.holdings = HoldingsOf(*held, row.tokenCnt);
        // Must follow the tenBtn line above, because it overwrites that flag when the tokens cover
        // ten draws.
        TenTokenCheck(row, held, b);
        return b;
    }
    b.tenBtn = true;
    b.oneBtn = true;
    b.oneCost = std::to_string(AmountOrNone(row.diamondCost));
    if (row.priority == ConfSummonGroups::kFreePriority) {
        b.countdown = true;
        b.countdownText = Countdown("summon_main_panel_desc_003", record.nextfreesummontime());
    }
    if (held) b.holdings = HoldingsOf(*held, row.tokenCnt);
    TenTokenCheck(row, held, b);
    return b;
}

SummonPoolPanel::Chest SummonPoolPanel::RefreshBox(const ConfSummonGroups& row, const msg::DSummonInfo& record, bool atlantis) {
    Chest c;
    const auto chest = row.ChestOf(record.signboxtimes());
    // A pool without a chest size has no chest to fill: the panel stays hidden.
    if (!chest) return c;
    c.shown = true;
    c.description = LanguageManager::Instance().GetLanguageText("summon_panel_desc_004", AmountOrNone(row.getGiftNum));
    c.boxNum = chest->ready;
    c.glow = c.boxNum > 0;
    c.count = c.boxNum > 1 ? Times(c.boxNum) : "";
    // An Atlantis pool is closed when it has no chests left, the others while a cooldown in
    // milliseconds runs.
    const bool closed = atlantis ? record.leftatlasboxs() == 0 : record.epicboxcdtime() >= 1;
    if (!closed) {
        c.progress = Ratio(chest->progress, chest->size);
        c.slider = static_cast<float>(chest->progress) / static_cast<float>(chest->size);
        return c;
    }
    c.progress = atlantis ? Lang("hero_summon_sold_out_txt") : TimeHelper::ToTimeText4(record.epicboxcdtime() / 1000);
    c.sliderGrey = true;
    // A ready chest keeps its icon in colour even while the slider is grey.
    c.iconGrey = c.boxNum < 1;
    return c;
}

SummonPoolPanel::Chest SummonPoolPanel::TickCooldown(const ConfSummonGroups& row, msg::DSummonInfo& record) {
    const bool running = record.epicboxcdtime() > 0;
    if (running) record.set_epicboxcdtime(record.epicboxcdtime() - 1000);
    Chest c = RefreshBox(row, record, false);
    // Holds for the one tick that ends the cooldown: 500 ms goes to -500, and the panel shows an
    // empty chest. On the next tick `running` is false and the record's own progress shows.
    if (running && record.epicboxcdtime() < 1 && c.shown) {
        c.progress = Ratio(0, AmountOrNone(row.getGiftNum));
        c.slider = 0.0f;
    }
    return c;
}

// The values are the way sent to the server, the payment kept in the model (0 free, 1 gems, 2
// tokens) and the ten-draw flag, which stays false for thirty gems.
SummonPoolPanel::Draw SummonPoolPanel::DrawFor(Press press) {
    switch (press) {
        case Press::Free: return {1, 0, false};
        case Press::Token: return {2, 2, false};
        case Press::OneGem: return {3, 1, false};
        case Press::TenGems: return {4, 1, true};
        case Press::ThirtyGems: return {5, 1, false};
        case Press::TenTokens: return {6, 2, true};
    }
    return {};
}

std::string SummonPoolPanel::AnalyticsEvent(std::int32_t poolSn) {
    switch (poolSn) {
        case 30001: return "tga_summon_epic_hero";
        case 20001: return "tga_summon_epic_troop";
        case 10001: return "tga_summon_daily";
        default: return {};
    }
}
