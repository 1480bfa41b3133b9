// The choice of translation. A language setting picks a column only when it is spelled exactly
// like one; everything else ("English", "en", codes, typos) reads English, so a missing
// translation never leaves a text blank. A row without a text in the chosen language reads
// English too.

// The text of `key` for the language setting, or the key itself when the table has no row, so
// that missing texts stay visible as their keys.
static std::string GetText(std::string_view key, std::string_view languageSetting);

// This row's text for a language setting.
const ConfText& Column(std::string_view languageSetting) const;

// The setting the lookup uses while the player's own is still empty: the saved choice when there
// is one, else "en".
static std::string ResolveLanguageSetting(std::string_view current, std::string_view saved);
