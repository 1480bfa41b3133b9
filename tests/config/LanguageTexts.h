#pragma once
// Installs the language lookup for one test and removes it afterwards, also when the test fails.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Format.h"
#include "foundation/TimeHelper.h"

class LanguageTexts {
public:
    using Lookup = std::function<std::string(const std::string& key, const std::vector<engine::FormatArg>& args)>;

    // By default a key is its own text, a format over the arguments, so a test reads what was filled.
    explicit LanguageTexts(Lookup lookup = KeyAsFormat) { TimeHelper::GetLanguageText.Install(std::move(lookup)); }
    ~LanguageTexts() { TimeHelper::GetLanguageText.Install(nullptr); }
    LanguageTexts(const LanguageTexts&) = delete;
    LanguageTexts& operator=(const LanguageTexts&) = delete;

    static std::string KeyAsFormat(const std::string& key, const std::vector<engine::FormatArg>& args) {
        return engine::FormatArgs(key, args);
    }
};
