// The connection settings the client reads before and after login. Decimal rows are read in the
// decimal form of the named constants (digits with at most one "."); a malformed one is logged
// and treated as missing.

// The row's text, or nothing without the row.
static std::optional<std::string> GetText(std::string_view name);
// The row's decimal value, or nothing without the row or for a malformed value.
static std::optional<float> GetDecimal(std::string_view name);

// Seconds of the HTTP requests of the update check and the file lists. Each call reads the row and
// keeps what it read, so a reload without the row goes on with the last value (first 10, and 0
// for the connection time-out).
static float HttpTimeOut();
static float HttpConnectionTimeOut();

// Seconds between the chat reconnect notice and the chat connect; 10 without the row.
static float ReconnectChatServerSeconds();
