// One reward of a drop row as the reward records carry it: kind, id and count.
struct Bonus {
    std::int32_t type = 0;        // BonusResource .. BonusAvatar
    std::int32_t amountType = 0;  // the id in the table of its kind
    std::int32_t amount = 0;
    friend bool operator==(const Bonus&, const Bonus&) = default;
};
static constexpr std::int32_t BonusResource = 1;
static constexpr std::int32_t BonusItem = 2;
static constexpr std::int32_t BonusHero = 3;
static constexpr std::int32_t BonusTroop = 4;
static constexpr std::int32_t BonusAvatar = 5;

// Resource ids of the amount columns.
static constexpr std::int32_t ResGems = 1;
static constexpr std::int32_t ResFood = 2;
static constexpr std::int32_t ResIron = 3;
static constexpr std::int32_t ResFarmers = 4;
static constexpr std::int32_t ResExp = 101;

// The reward record a drop row stands for when the server sent none: the amounts set only when
// above 0, then the listed items, heroes and (unless left out) troops. The gift model copies it
// field for field into the protocol's record.
struct DropInfo {
    std::optional<std::int32_t> diamond, exp, food, iron, farmer;
    std::vector<Bonus> bonus;
    friend bool operator==(const DropInfo&, const DropInfo&) = default;
};
DropInfo ToDropInfo(bool withTroops = true) const;

// The fixed reward entries in the mission order: every non-zero amount (gems, food, iron,
// farmers, experience), then items, heroes and troops with their counts.
std::vector<Bonus> FixedEntries() const;

// The other readers' orders; amounts only when above 0.
std::vector<Bonus> ChapterBoxEntries() const;  // amounts, heroes, items, troops
std::vector<Bonus> RaidBoxEntries() const;     // the chapter box, then the other items
std::vector<Bonus> InviteEntries() const;      // the raid chest, then one avatar per entry
std::vector<Bonus> MonthRaceEntries() const;   // heroes, troops, avatars, amounts, items
std::vector<Bonus> WheelEntries() const;       // the lower gem, food and iron amounts, items, heroes
// The alliance share of a package: with `moreAward` (the buyer's own reward carries entries) the
// iron maximum shown as gems, then items, heroes and troops. The gem maximum is shown apart.
std::vector<Bonus> AllianceShareEntries(bool moreAward) const;

// The seven-day gift: the day's hero is the first listed hero when it has a row; the reward text
// names the items ("<name>*<count>", a line break after the third and later ones but the last),
// then on lines of their own the lower amounts of gems, food and iron, the avatars and the day's hero.
std::optional<std::int32_t> DayHero() const;
std::string SevenDaysRewardText(bool heroShown) const;

// The random item list of a mission reward: the items of the item drop row `item5DropID` with
// their counts; empty when there is none.
std::vector<Bonus> RandomItemEntries() const;

// What a level's loot preview shows: up to showNum distinct candidate items of the two item drop
// rows, the last possibly replaced by one equipment (a draw of 0..9 above 4). The draw answers in
// [0, bound); by default the unseeded engine source, so the preview varies between openings.
struct LootPreview {
    std::vector<std::int32_t> items;
    std::optional<std::int32_t> equip;  // set when the last place shows this equipment instead
    friend bool operator==(const LootPreview&, const LootPreview&) = default;
};
using LootDraw = std::function<int(int bound)>;
LootPreview DrawLootPreview(std::int32_t showNum, const LootDraw& draw = {}) const;
