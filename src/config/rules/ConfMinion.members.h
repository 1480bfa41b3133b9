static constexpr int INHERIT_SUMMONER = 1, INHERIT_CARRIER = 2, INHERIT_ROW = 3;
struct Source {
    std::int64_t maxHp = 0;
    int atk = 0;
};
struct Stats {
    std::int64_t hp = 0;
    int atk = 0;
};
// From the row itself (inherit 3) or as whole-number percentages of the summoner (1, and any
// unknown value) or of the carrier (2); the attack's product wraps in 32 bits.
Stats StatsFrom(const Source& summoner, const Source& carrier) const;
