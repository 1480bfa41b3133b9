// The blocked words, applied to what players write: the naming windows refuse a name that holds
// one, and chat, notices and alliance texts are shown with the words starred out.

// Each blocked word (in table order) that still occurs in the text is replaced by one "*" per
// UTF-16 unit of the word. Later words see the stars of earlier ones, so "ab" then "b" turn "abc"
// into "**c". An empty word blocks nothing.
static std::string SentiWordsCheck(std::string_view text);

// True when the name contains a blocked word (exact, case-sensitive). An empty word in the table
// would refuse every name, so it is skipped here as the masking skips it.
static bool isHaveFilter(std::string_view name);

// Length of a UTF-8 text in UTF-16 units, the way the filter and the input limits count.
static std::size_t Utf16Length(std::string_view text);
