// Between the language code that the server, the settings store and the platform speak and the
// language name the client keeps, through the list in its file order.

// Name of the first row whose code is `code`; "English" when none matches or its name is empty.
static std::string serverLanguage(std::string_view code);
// Code of the first row named `name`; "en" when none matches or its code is empty.
static std::string serverLanguageId(std::string_view name);
