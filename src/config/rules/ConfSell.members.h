enum class GiftType : std::int32_t {
    NewbieGift = 1, VipGift = 2,
    Diamond1Gift = 301, Diamond2Gift = 302, Diamond3Gift = 303, Diamond4Gift = 304,
    TalentGift = 305, ElementGift = 306, MonthlyGift = 307, CarnivalGift = 308,
    MopItemGift = 401, HeroAscendedGift = 501, CollectionGift = 601, SpringFestivalGift = 602,
    HeroTrainGift = 701, HeroGift = 702, ChristmasGift = 801, NewYearsGift = 901,
    DuplexGift = 1001, AllianceShareGift = 1002, NewLoginGift = 1006, FirstRechargeGift = 1007,
    CalendarGift = 1101, SenvenDaysGift = 1601, GrowthFundGift = 1701, sGrowthFundGift = 1702,
};
// Icon sets of the gift button's `mainIcon`, asked in order: the gift set, else the shop set; the
// talent and element offers take theirs from one set of their own.
std::vector<std::string_view> MainIconSets() const;
// Wheel segments used when the server sent none; the kind has no member of its own.
static constexpr std::int32_t kWheelSegment = 1008;
static constexpr std::int32_t kGrowthStageWithoutChapter = 22010;

// An open offer as the gift model holds it: its id and, when the record carries one, the end
// time in milliseconds.
struct OpenOffer {
    std::int32_t sn = 0;
    std::optional<std::int64_t> endTimeMs;
};

// The open offers of one kind in ascending priority (ties keep their order); offers without a
// row are skipped.
static std::vector<std::int32_t> OffersOfKind(const std::vector<OpenOffer>& open, std::int32_t type);

static std::string PopUpKey(std::int64_t playerId, std::int32_t type);
// The time last stored under the key, in server seconds (0 when none). Kept as text: an int setting
// would hold the stamp at 2038 and no pop-up would come again; an int stored by an earlier client still reads.
static std::int64_t PopUpStamp(const std::string& key);
static void SetPopUpStamp(const std::string& key, std::int64_t nowSeconds);

// Stock left, never below nothing; in the multi-offer windows an offer below 1 cannot be bought.
std::int32_t Stock(std::int32_t bought) const;

// A growth-fund stage: its reward drop and the chapter whose passing it asks for (0 when the
// level text names no level), with the requirement's text key.
struct FundStage {
    std::int32_t sn = 0, dropId = 0, chapter = 0;
    std::string_view textKey;
    friend bool operator==(const FundStage&, const FundStage&) = default;
};
static std::vector<FundStage> GrowthFundStages();
// Drop of each lucky wheel segment, in file order.
static std::vector<std::int32_t> WheelSegmentDrops();

// Reward lines of the newbie window's panel: the `itemDesc` indexes shown as lines 1 (or 2) to
// 6, and the index of the tip line (the last entry); none for an empty list.
struct NewbieLines {
    std::vector<std::size_t> lines;
    std::optional<std::size_t> tip;
    friend bool operator==(const NewbieLines&, const NewbieLines&) = default;
};
NewbieLines NewbieRewardLines(bool firstOffer) const;
// The calendar window shows at most six decoration images.
std::size_t DecorationCount() const;
// The icon set that the monthly window loads by name; empty when it would leave the asset folders.
std::string MonthlyIconSet() const;

// Look of a calendar day cell by the status of its day grid; none for a status without a look,
// which leaves the cell as it was.
struct CellLook {
    std::optional<std::string> image;      // none: the cell shows neither its icon nor its background
    std::optional<std::string> dateColor;  // none: white
    // The icon's alpha, set only for a coming day: the other looks keep the tint the icon has.
    std::optional<std::uint8_t> alpha;
    friend bool operator==(const CellLook&, const CellLook&) = default;
};
std::optional<CellLook> CalendarCell(std::int32_t status, bool saleType3) const;
// The row a calendar day cell shows: its own, else that of today's cell of the common calendar;
// null when both are missing (logged as an error with the day's id), and the cell stays as it was.
static RowPtr CalendarCellRow(std::int32_t daySn, std::optional<std::int32_t> todaySn);
// The calendar window's title: `name` with the day number, the chosen cell's (`chosenDay`, 0 when
// none is chosen), else today's.
std::string CalendarTitle(std::int32_t chosenDay, std::int32_t today) const;
// The newbie window's first reward glow keeps the colour of its column at this alpha.
static constexpr float kFirstGlowAlpha = 0.49f;
// A day cell of status 3 stays buyable while stock is left.
bool CellBuyable(std::int32_t status, std::int32_t bought) const { return status == 3 && Stock(bought) > 0; }
