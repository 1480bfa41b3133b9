// The connection settings the client reads before and after login. Decimal rows are read in the
// client's decimal form (digits with at most one "."); a malformed one is logged and treated as
// missing. The HTTP time-outs are kept by GlobalConstants, which reads the rows through its hook.

// The row's text, or nothing without the row.
static std::optional<std::string> GetText(std::string_view name);
// The row's decimal value, or nothing without the row or for a malformed value.
static std::optional<float> GetDecimal(std::string_view name);

// Seconds between the chat reconnect notice and the chat connect; 10 without the row.
static float ReconnectChatServerSeconds();

// Lets GlobalConstants read this table's rows; the start-up calls it once, before the tables load.
static void InstallGlobalConstantsHook();
