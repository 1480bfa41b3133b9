// The text of an alliance system message in chat from its JSON content ({"type": ..., "params":
// [...]}). Attacker lists put one localised line per attacker after the row's text, separated by
// "<br>" when `lineBreaks` is asked for; other kinds fill the row's text with up to three
// parameters. Empty for a kind without a row, for more than three parameters and for content
// that is not such an object (logged).
static std::string FormatMessage(std::string_view content, bool lineBreaks);
