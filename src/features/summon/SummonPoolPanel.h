#pragma once
// What the pool windows (2102 and the Atlantis window 2107) show and send, worked out from the
// pool's row, its server record and the player's tokens, apart from the widgets that show it: the
// carousel's card looks and snaps, the draw buttons, the chest panel and the draw requests.
#include <cstdint>
#include <optional>
#include <string>

#include "config/tables/ConfSummonGroups.h"
#include "engine/UiGeometry.h"
#include "protocol/schema/records.pb.h"

class SummonPoolPanel {
public:
    // The carousel: an endless row of cards opened in the middle.
    static constexpr std::int64_t kPageCount = ConfSummonGroups::kRollingPositions;
    static constexpr float kSnapVelocityThreshold = 99999.0f;
    static constexpr float kAutoAdvanceSeconds = 5.0f;
    // A card's closeness to the snap centre, from 0.5 at the edge to 1 at the centre.
    static float CardCloseness(float distance);
    // The hero card's sorting order: in front near the centre, behind at the edge, unchanged between.
    static std::optional<int> CardSortingOrder(float closeness);
    // A troop card effect's opacity over `range` units from the centre (500 in the pool window,
    // 1000 in the Atlantis window).
    static float TroopAlpha(float distance, float range);
    // Where a released drag snaps: a slow release to the nearest card; a fast one to the card it
    // was thrown towards, unless the nearest card's corner shows it already went past.
    static std::int64_t DragEndTarget(float velocity, std::int64_t nearest, float cornerX);
    static bool AutoAdvanceDue(float now, float dragTime, bool stopped) {
        return !stopped && now - dragTime > kAutoAdvanceSeconds;
    }

    // The draw buttons (2102): the first row of the table that applies, then the ten-token check.
    struct Holdings {
        std::string text;
        engine::Color color;
    };
    struct Buttons {
        bool freeBtn = false, oneBtn = false;
        std::optional<bool> tenBtn, freeTenBtn;  // none: left as they were
        bool freeCaption = false, tokenGroup = false, freeBtnTimeTxt = false, countdown = false;
        bool IsCanFreeSummon = false;
        std::string freeCaptionText, oneCost, tokenCost, countdownText;
        std::optional<Holdings> holdings;
        std::string freeTenCaption, freeTenCost;
        std::optional<Holdings> freeTenHoldings;
    };
    // `held`: the token item's count, none when the player has no such item.
    static Buttons RefreshBtn(const ConfSummonGroups& row, const msg::DSummonInfo& record, std::optional<std::int64_t> held,
                              bool guide, bool vip);
    static Holdings HoldingsOf(std::int64_t held, std::int64_t needed);

    // The chest panel. Greyed only while a cooldown (2102) or a sold-out supply (2107) holds and
    // no chest is ready; a later refresh takes the grey off again.
    struct Chest {
        bool shown = false, glow = false, sliderGrey = false, iconGrey = false;
        std::int32_t boxNum = 0;
        std::string description, count, progress;
        float slider = 0.0f;
    };
    static Chest RefreshBox(const ConfSummonGroups& row, const msg::DSummonInfo& record, bool atlantis);
    // The cooldown's once-a-second step (2102): the chest panel after lowering `epicBoxCdTime`.
    static Chest TickCooldown(const ConfSummonGroups& row, msg::DSummonInfo& record);

    // A draw request: the way the server reads and how the model records the payment.
    struct Draw {
        std::int32_t summonWay = 0, SummonType = 0;
        bool isTen = false;
    };
    enum class Press { Free, Token, OneGem, TenGems, ThirtyGems, TenTokens };
    static Draw DrawFor(Press press);
    // The analytics event of a draw from this pool; empty for pools without one.
    static std::string AnalyticsEvent(std::int32_t poolSn);
};
