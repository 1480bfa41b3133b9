// Every language key the code names literally has its row in the sample language table, with an
// English text (the other languages fall back to it): a key without one reaches the player raw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened comes back as an empty string, not an error, so the callers need
// their own floor on what was found.
std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The keys whose English column holds a text.
std::set<std::string> KeysWithEnglish(const fs::path& table) {
    std::istringstream lines(ReadWhole(table));
    std::string line;
    // The first line names the columns. Each split below copies the line into its own stream
    // first, which is why the same string can then serve as the cell buffer.
    std::getline(lines, line);
    std::vector<std::string> header;
    for (std::istringstream cells(line); std::getline(cells, line, '\t');) header.push_back(line);
    // The column is found by its heading, so the languages may change places. With no such heading
    // the index stops at the header's size, and a row no longer than the header then gives no key.
    std::size_t english = 0;
    while (english < header.size() && header[english] != "English") ++english;
    std::set<std::string> keys;
    while (std::getline(lines, line)) {
        std::vector<std::string> cells;
        for (std::istringstream row(line); std::getline(row, line, '\t');) cells.push_back(line);
        // Splitting drops an empty last cell: a row of a key and a closing tab yields one cell, so
        // the index is checked before the cell is read.
        if (english < cells.size() && !cells[english].empty()) keys.insert(cells[0]);
    }
    return keys;
}

// The cast matters because isalnum is undefined for a negative char, which a byte of non-ASCII
// text can be.
bool NamePart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::size_t SkipSpace(std::string_view code, std::size_t at) {
    while (at < code.size() && std::isspace(static_cast<unsigned char>(code[at]))) ++at;
    return at;
}

// The literal first argument of each call to a key-taking function in `code`, where the literal is
// the whole argument (a prefix the code completes is not a key); with the line it stands on. The
// dialogs take their title, message and button as keys: every leading literal of theirs counts.
std::map<std::string, int> KeysNamed(std::string_view code) {
    struct Taker {
        std::string_view name;
        bool everyLeadingLiteral;
    };
    // Each name ends in its opening bracket, so a match ends where the first argument begins. The
    // shorter "Dialog(" also matches inside "startUpDialog(", where the check on the character
    // before it drops the hit.
    static constexpr Taker kTakers[] = {{"GetLanguageText(", false}, {"Lang(", false},   {"UpdateText(", false},
                                        {"DialogWindow::Text(", false}, {"Dialog(", true}, {"startUpDialog(", true}};
    std::map<std::string, int> keys;
    for (const Taker& taker : kTakers) {
        for (std::size_t at = code.find(taker.name); at != std::string_view::npos; at = code.find(taker.name, at + 1)) {
            if (at > 0 && NamePart(code[at - 1])) continue;  // SetLang( is another name
            // Counts the line of the call, not of the literal: a key wrapped onto the next line is
            // reported where its function is named.
            const int line = static_cast<int>(std::count(code.begin(), code.begin() + static_cast<long>(at), '\n')) + 1;
            std::size_t from = SkipSpace(code, at + taker.name.size());
            while (from < code.size() && code[from] == '"') {
                const std::size_t end = code.find('"', from + 1);
                if (end == std::string_view::npos) break;
                const std::size_t after = SkipSpace(code, end + 1);
                // Only a comma or closing bracket proves the literal is the whole argument. In
                // Lang("prefix_" + n) the next character is a plus, so nothing is taken.
                if (after >= code.size() || (code[after] != ')' && code[after] != ',')) break;
                const std::string key(code.substr(from + 1, end - from - 1));
                // A text with a space, backslash, brace or percent sign is taken for wording or a
                // format. A key named twice in one file keeps the line stored first.
                if (!key.empty() && key.find_first_of(" \\{%") == std::string::npos) keys.emplace(key, line);
                if (!taker.everyLeadingLiteral || code[after] != ',') break;
                // Moves on to the next argument. The loop ends at the first one that is no
                // literal, so in startUpDialog("start_title", Lang("start_message"),
                // "not_reached", cb) the third is never looked at, while Lang's key comes from its
                // own pass.
                from = SkipSpace(code, after + 1);
            }
        }
    }
    return keys;
}

TEST(SampleLanguageTable, TheCallsThatTakeAKeyFindAWholeLiteralOnly) {
    const auto keys = KeysNamed(
        "a = Lang(\"plain_key\");\n"
        "b = text.GetLanguageText(\n    \"next_line_key\", count);\n"
        "c = Lang(\"prefix_\" + std::to_string(n));\n"
        "d = SetLang(\"not_a_key\");\n"
        "e = DialogWindow::Text(\"dialog_key\");\n"
        "f = tips.Dialog(\"title_key\", \"message_key\",\n    \"button_key\", [] {}, false);\n"
        "g = startUpDialog(\"start_title\", Lang(\"start_message\"), \"not_reached\", cb);\n"
        "h = tips.SystemDialog(\"server_text\", \"more\", \"ok\", cb, false);\n");
    std::set<std::string> found;
    for (const auto& [key, line] : keys) found.insert(key);
    EXPECT_EQ(found, (std::set<std::string>{"plain_key", "next_line_key", "dialog_key", "title_key", "message_key",
                                            "button_key", "start_title", "start_message"}));
    EXPECT_EQ(keys.at("next_line_key"), 2);
}

TEST(SampleLanguageTable, EveryKeyTheCodeNamesHasAnEnglishRow) {
    const fs::path root(GAME_TEST_SOURCE_DIR);
    const std::set<std::string> rows = KeysWithEnglish(root / "data" / "sample" / "tables" / "Key.txt");
    // Stops here if the table was missing or lost its English column, before every key is listed
    // as missing.
    ASSERT_GT(rows.size(), 100u);
    std::vector<std::string> missing;
    std::size_t named = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
        for (const auto& [key, line] : KeysNamed(ReadWhole(entry.path()))) {
            // Counts a key again for each file that names it, so this is a measure of the scan's
            // reach and not of distinct keys.
            ++named;
            if (!rows.contains(key))
                missing.push_back(key + " (" + fs::relative(entry.path(), root).string() + ":" + std::to_string(line) + ")");
        }
    }
    // Without this floor a scan that matched nothing would leave the missing list empty and the
    // test would pass.
    EXPECT_GT(named, 300u) << "the scan finds the code's keys";
    std::string list;
    for (const auto& m : missing) list += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << missing.size() << " keys without an English row:" << list;
}

}  // namespace
