// Typed reads of the named constants table, with one policy for every reader:
// - a row the caller marks optional gives the caller's fallback when it is missing, silently;
// - a required row that is missing logs "ConfConstants: no row <name>" and gives the fallback;
// - a value that does not parse in its form logs "ConfConstants: <name> is not <form>: '<value>'"
//   and gives the fallback, except in the "or 0" forms, where a malformed value simply reads 0.
// Forms: int (optional sign, surrounding spaces), decimal (digits with at most one "." and
// nothing else), int list (split at every ",", parts neither trimmed nor empty), text (unchanged).
// No reader takes a row as any float text: the home flyers read decimals, and the talent reset
// rates are read whole so that no gem rounds either way.
enum class Need { Required, Optional };

// The text form; silent about a missing row unless the caller requires it.
static std::optional<std::string> GetText(std::string_view name, Need need = Need::Optional);
static std::int32_t GetInt(std::string_view name, std::int32_t fallback = 0, Need need = Need::Required);
static std::int32_t GetIntOr0(std::string_view name, Need need = Need::Required);
static std::int64_t GetInt64Or0(std::string_view name, Need need = Need::Required);
static float GetDecimal(std::string_view name, float fallback = 0.0f, Need need = Need::Required);
// Fewer than `minParts` parts counts as malformed and gives the empty list.
static std::vector<std::int32_t> GetIntList(std::string_view name, std::size_t minParts = 1);

// The list form on its own (the decimal form is GlobalConstants::ParseDecimal).
static std::optional<std::vector<std::int32_t>> ParseIntList(std::string_view text);

// --- Rows with a fallback or a rule of their own ---

static std::int32_t BattleKeepAliveSeconds() { return GetInt("BATTLE_KEEP_ALIVE_SECONDS", 60, Need::Optional); }
// Gem cost of the next revive: the entry at the number of revives made, the fifth from then on.
static std::optional<std::int32_t> ReliveCost(std::int32_t revivesMade);
// The per-round share, a decimal with a point and no sign whose percent (share x 100) an int
// holds; anything else logs its own error line and counts as 0.
static float PvpDamageStep();
static std::int32_t InviteOpenLevel() { return GetInt("INVITE_OPEN_LEVEL", 10, Need::Optional); }
static std::int32_t BeInvitedLevelLimit() { return GetInt("BE_INVITED_LEVEL_LIMIT", 5, Need::Optional); }
static std::int32_t AllianceCreateCost() { return GetIntOr0("ALLIANCE_CREATE_COST", Need::Optional); }
static std::int32_t AllianceWarChestMaxNumber() { return GetIntOr0("ALLIANCE_WAR_CHEST_MAX_NUMBER", Need::Optional); }
// The chest text's {0}, {1}, {2}: the first, third and second number.
static std::optional<std::array<std::int32_t, 3>> AllianceWarChestTextArgs();
// Minimum and maximum of a "<min>,<max>" length row.
static std::optional<std::pair<std::int32_t, std::int32_t>> MinMax(std::string_view name);

static float AdWatcherBoxCount() { return GetDecimal("AD_WATCHER_BOX_COUNT", 20.0f, Need::Optional); }
static std::int32_t AdRewardEnergy() { return GetInt("AD_REWARD_ENERGY", 6, Need::Optional); }
static std::int32_t AdRewardEnergyDailyLimit() { return GetInt("AD_REWARD_ENERGY_DAILYLIMIT", 3, Need::Optional); }
static std::int32_t AdReturnEnergyDailyLimit() { return GetInt("AD_RETURN_ENERGY_DAILYLIMIT", 10, Need::Optional); }
static std::int32_t AdWatchtowerDailyLimit() { return GetInt("AD_WATCHTOWER_RBDAILYLIMIT", 10, Need::Optional); }
static std::int32_t AdWatchtowerResBonus() { return GetInt("AD_WATCHTOWER_RES_BONUS", 2, Need::Optional); }
static std::int32_t AdWatchtowerResLimitFood() { return GetInt("AD_WATCHTOWER_RES_LIMIT_FOOD", 90000, Need::Optional); }
static std::int32_t AdWatchtowerResLimitIron() { return GetInt("AD_WATCHTOWER_RES_LIMIT_IRON", 45000, Need::Optional); }

static std::int32_t MonthQuest(std::string_view name) { return GetInt(name, 0, Need::Optional); }
static std::int32_t RechargeActivityPointItemId() { return GetInt("RECHARGE_ACTIVITY_POINT_ITEM_ID", 0, Need::Optional); }

// Seconds of the drop animation of a reward of `star` stars (3 to 5): 0.5 without the row,
// 0 for any other star count.
static float GetDropAniTime(std::int32_t star);
// The ordinary reward's drop time; `fallback` is the reader's own value without the row.
static float DropItemTimeNormal(float fallback) { return GetDecimal("DROP_ITEM_TIME_NORMAL", fallback, Need::Optional); }

// VIP reward periods: days left (a started period counts whole) and seconds to the next reward.
static std::int64_t VipDaysLeft(std::int64_t remainingSeconds);
static std::int64_t VipSecondsToNextReward(std::int64_t remainingSeconds);
// Whether the VIP reward of the running period is still to take: periods are counted back from
// the expiry, all times in seconds. The client's marker and the server's answer read the same rule.
static bool VipRewardDue(std::int64_t lastRewardSeconds, std::int64_t nowSeconds, std::int64_t expirySeconds);

// The month race's state by the server clock.
enum class MonthRaceState : std::int32_t { Ready = 1, Open = 2, WaitAward = 3, EndWait = 4, End = 5 };
// `now` in seconds; the race's start and end in milliseconds, as the server sends them.
static MonthRaceState MonthRaceStateAt(std::int64_t now, std::int64_t startMs, std::int64_t endMs);
