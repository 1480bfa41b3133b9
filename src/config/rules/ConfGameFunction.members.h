// Open from the row's level on; a feature without a row stays closed.
static bool IsOpen(std::string_view feature, std::int32_t playerLevel);
// The level a feature opens at, or `fallback` without its row.
static std::int32_t NeedLevel(std::string_view feature, std::int32_t fallback);
// The alliance's opening level, 1 when the table has no "alliance" row.
static std::int32_t AllianceOpenLevel() { return NeedLevel("alliance", 1); }
