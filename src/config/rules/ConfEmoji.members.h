// The emoji rows at work on a chat message: the picker's pages, the plain form the player edits
// and the rich form that is shown and sent.

// Ids on picker page `page` (from 0) of `cells` cells: page × cells + 1 onwards, ending early at
// the first id without a row, so the picker never shows past a gap.
static std::vector<std::int32_t> PickerPage(std::int32_t page, std::int32_t cells);

// Rich text to the plain text the player edits: every sprite code becomes its plain text, row by
// row in table order.
static std::string ToEditText(std::string_view text);

// The text as it is shown and sent: line breaks of every kind become "<br>", white-space runs one
// blank, plain emoji texts their sprite codes (table order), a lone "<br>" nothing; then trimmed
// and starred through the filter words.
static std::string RegexContent(std::string_view text);

// The row whose sprite code is `code` (the first in table order); null for none.
static std::shared_ptr<const ConfEmoji> OfSpriteCode(std::string_view code);
