// One reward entry of the bag: kind, id, count and chance in per mille, the missing cells of a
// shorter array read as kind 0, count 0 and chance 1000.
struct Entry {
    std::int32_t type = 0, id = 0, number = 0, weight = 1000;
    friend bool operator==(const Entry&, const Entry&) = default;
};
std::vector<Entry> Entries() const;
// Odds lines of the help tip: (1-based index, value) of each `weight` entry of 1 or more.
std::vector<std::pair<std::int32_t, std::int32_t>> OddsLines() const;
// The help tip's odds text: one "giftbag_descriptionIn_24" line per odds line (the index and the
// value with one decimal), each ended by a line feed.
std::string OddsText() const;
bool ShowsFirstTitle() const { return outputType == 1; }
bool ShowsSecondTitle() const { return outputType == 2; }
bool HasHelp() const { return outputType == 2; }
