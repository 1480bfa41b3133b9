#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = GAME_TEST_SOURCE_DIR;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A label a player reads as a word: two letters in a row. A close cross, an info "i" or an
// arrow drawn as a letter reads the same in every language.
bool ShowsAWord(const std::string& text) {
    static const std::regex word("[A-Za-z]{2}");
    return std::regex_search(text, word);
}

struct Label {
    std::string text;
    std::string key;  // the LanguageListID, empty without a keyed component
};

// Every label of the packaged templates by "template<TAB>path from its root".
std::map<std::string, Label> TemplateLabels() {
    std::map<std::string, Label> out;
    const fs::path root = kSource / "data/packaged/ViewTemplates";
    for (const auto& file : fs::recursive_directory_iterator(root)) {
        if (file.path().extension() != ".json") continue;
        const std::string name = fs::relative(file.path(), root).generic_string();
        const auto doc = nlohmann::json::parse(ReadAll(file.path()));
        const auto empty = nlohmann::json::array();
        auto list = [&](const nlohmann::json& node, const char* key) -> const nlohmann::json& {
            auto it = node.find(key);
            return it == node.end() ? empty : *it;
        };
        auto walk = [&](auto&& self, const nlohmann::json& node, const std::string& path) -> void {
            const nlohmann::json* text = nullptr;
            std::string key;
            for (const auto& c : list(node, "components")) {
                const std::string type = c.value("type", "");
                if (type == "Text") text = &c;
                if (type == "LanguageText" || type == "LanguageMeshProText") key = c.value("LanguageListID", "");
            }
            if (text) out[name + "\t" + path] = {text->value("text", ""), key};
            for (const auto& child : list(node, "children")) {
                const std::string childName = child.value("name", "");
                self(self, child, path.empty() ? childName : path + "/" + childName);
            }
        };
        walk(walk, doc, "");
    }
    return out;
}

std::set<std::string> LabelsFilledByCode() {
    std::set<std::string> out;
    std::istringstream lines(ReadAll(kSource / "tests/ui/LabelsFilledByCode.txt"));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] != '#') out.insert(line);
    return out;
}

// English texts of the sample key table by key.
std::map<std::string, std::string> EnglishKeyTexts() {
    std::map<std::string, std::string> out;
    std::istringstream lines(ReadAll(kSource / "data/sample/tables/Key.txt"));
    std::string line;
    std::getline(lines, line);
    std::vector<std::string> head;
    for (std::istringstream cells(line); std::getline(cells, line, '\t');) head.push_back(line);
    const auto english = std::find(head.begin(), head.end(), "English") - head.begin();
    while (std::getline(lines, line)) {
        std::vector<std::string> cells;
        for (std::istringstream row(line); std::getline(row, line, '\t');) cells.push_back(line);
        if (static_cast<std::ptrdiff_t>(cells.size()) > english)
            out[cells[0]] = std::regex_replace(cells[english], std::regex(R"(\\n)"), "\n");
    }
    return out;
}

// A word a template label shows as it stands reads English in every language, unless the label
// follows a key or its window writes it.
TEST(TemplateLabels, EveryWordALabelShowsFollowsAKeyOrIsWrittenByItsWindow) {
    const auto labels = TemplateLabels();
    const auto filled = LabelsFilledByCode();
    const auto keys = EnglishKeyTexts();
    std::vector<std::string> literal, keyedWrong, listedWrong;
    for (const auto& [where, label] : labels) {
        if (!label.key.empty()) {
            // Before it wakes, and in English, the label shows the template's text: the key's.
            auto it = keys.find(label.key);
            if (it == keys.end()) keyedWrong.push_back(where + ": key " + label.key + " has no row");
            else if (it->second != label.text) keyedWrong.push_back(where + ": '" + label.text + "' under key " + label.key);
        } else if (ShowsAWord(label.text) && !filled.count(where)) {
            literal.push_back(where + ": " + label.text);
        }
    }
    for (const std::string& where : filled) {
        auto it = labels.find(where);
        if (it == labels.end()) listedWrong.push_back(where + ": no such label");
        else if (!it->second.key.empty()) listedWrong.push_back(where + ": keyed, yet listed as written by code");
    }
    EXPECT_EQ(literal, std::vector<std::string>{});
    EXPECT_EQ(keyedWrong, std::vector<std::string>{});
    EXPECT_EQ(listedWrong, std::vector<std::string>{});
}

}  // namespace
