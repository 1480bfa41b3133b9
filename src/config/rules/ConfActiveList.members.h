// What a quest shows on the map and in its windows, taken from the quest list row for activity
// and season quests and from the month-race look for month races.
struct QuestLook {
    std::string icon, iconBg, iconFrame, btnImage, name, backColor, effect;
    std::int32_t storyStart = 0, storyEnd = 0;
    bool fromMonthShow = false;  // icon and background then come from the month icon set
    friend bool operator==(const QuestLook&, const QuestLook&) = default;

    // Icon sets asked in order, the next only when a set has no such picture. The frame and the
    // button come from the quest list row alone.
    std::vector<std::string_view> IconSets() const {
        if (fromMonthShow) return {"MonthlyBg"};
        return {"Token", "TroopsIcon", "MissionIcon", "Talent", "HeroTypeIcon", "Gift", "Item"};
    }
    std::vector<std::string_view> BackgroundSets() const {
        if (fromMonthShow) return {"MonthlyBg"};
        return {"Public", "Talent"};
    }
    static constexpr std::string_view kFrameSets[] = {"WorldMap", "Talent"};
    static constexpr std::string_view kButtonSet = "WorldMap";
};
// Empty look (no icon, empty name) for any other main type or a missing row. The effect name is
// an asset name and is dropped when it would leave the effect folder.
static QuestLook LookOf(std::int32_t mainType, std::int32_t subType, std::int32_t monthShowSn);
