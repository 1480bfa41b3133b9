static constexpr std::int32_t kFreePriority = 1;
static constexpr std::int32_t kTroopPriority = 2;
static constexpr std::int64_t kRollingPositions = 10'000'000;

// The pool of the queued recommendation pop-up, from the pools in the model's order: the first
// with `mutex` above 2, else the last.
static RowPtr RecommendPool(const std::vector<RowPtr>& order);

// The pool of the recommendation window opened without one: the second pool when it is the
// featured epic pool (mutex 3, priority 4), else the first.
static RowPtr FirstWindowPool(const std::vector<RowPtr>& order);
// The hero it recommends: `recommendHero`, or below 1 the hero of the month's id.
std::int32_t RecommendedHero(std::int32_t monthHeroSn) const { return recommendHero >= 1 ? recommendHero : monthHeroSn; }

// The rolling list opens at the first featured hero in these pools.
bool FeaturedLayout() const { return mutex > 3 || (mutex == 3 && priority == 4); }
// The pool's display list from its group's hero list (unseeded shuffles); none for mutex 2.
std::optional<std::vector<std::int32_t>> DisplayList(const std::vector<std::int32_t>& groupHeroes) const;
// The entry at a virtual position, read cyclically; none for an empty list.
static std::optional<std::int32_t> EntryAt(const std::vector<std::int32_t>& list, std::int64_t position);
// Where the virtual list opens: the middle, or in a featured layout the first of the 100
// positions from the middle whose entry is the first featured hero.
std::int64_t OpenPosition(const std::vector<std::int32_t>& display) const;

// Chests ready and the progress towards the next one; none for the free and troop pools or a
// row without a chest size.
struct Chest {
    std::int32_t ready = 0, progress = 0, size = 0;
    friend bool operator==(const Chest&, const Chest&) = default;
};
std::optional<Chest> ChestOf(std::int32_t signBoxTimes) const;
// The chest tip: summons per chest and the chests ready (the title-card window passes the server's
// count of chests left), other pools than mutex 5 also the "EPIC_CHEST_BOX_NUMBER" constant as its text ("5-10").
std::string ChestTip(std::int32_t chestsReady) const;

// Token draws: one needs `tokenCnt` of item `tokenSn`, ten need ten times as many. A row
// without a token count offers no token draw.
bool CanDrawWithTokens(std::int64_t held, std::int32_t draws = 1) const;
// The pool's share of the summon badge: the draws its tokens pay for.
std::int32_t TokenBadge(std::int64_t held) const;
// The summon badge: every pool's token share (`tokensHeld` gives the bag's count of an item), plus
// the free draws due now.
static std::int32_t SummonBadge(const std::vector<RowPtr>& pools,
                                const std::function<std::int64_t(std::int32_t)>& tokensHeld, std::int32_t freeDraws);
// The free draws of a day: one, and "VIP_DAILY_SUMMON_NUMBER" more for a VIP player. The badge and
// the free button's caption both count this way, so they never disagree.
static std::int32_t FreeDraws(bool vip);

// The rate tip: its title and its text filled with `rateTipsValue`; the hero-of-the-month part
// (its own title and text filled with `monthRateValue`) always in the title-card window, in the
// pool window only for mutex other than 1 and 2 while the hero of the month is open.
struct RateTip {
    std::string title, text;
    std::optional<std::pair<std::string, std::string>> month;
};
RateTip RateTipText(bool atlantisWindow, bool monthHeroOpen) const;

// Icon sets of the list card's background and the pool window's picture: the summon set, but for
// the event pictures numbered 003 to 010, which come from "SummonMonthAddEvent_" and the name's
// last character.
std::string CardBgSet() const;
std::string BgImageSet() const;
// Free, token and gem draws for priorities 1 to 4; gem draws only for the others.
bool OffersFreeAndTokenDraws() const { return priority >= 1 && priority <= 4; }
// Analytics id of a draw; none outside priorities 1 to 7.
std::optional<std::int32_t> AnalyticsId() const;
