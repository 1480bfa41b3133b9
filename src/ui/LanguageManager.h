#pragma once
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/ConfStore.h"
#include "engine/Format.h"
#include "foundation/Hook.h"

// Every text the client shows: the key table's row of a key in the column of the player's language,
// filled with arguments. A key the table does not know shows as itself, so callers may hand a
// finished text wherever a key is expected. "No text" (a null or empty key, a format error) is the
// empty string. Main thread.
class LanguageManager {
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };

public:
    static LanguageManager& Instance();

    // The language name the player model holds (a language row's sn; empty until first set), and the
    // player model's setter from a language code, which saves it, comes back through SetLanguageType
    // and queues the language-change notification.
    inline static Hook<std::string()> PlayerModelLanguageSetting{"PlayerModel.LanguageSetting"};
    inline static Hook<void(const std::string& languageCode)> PlayerModelSetLanguageSetting{
        "PlayerModel.SetLanguageSetting"};

    // The settings-store key of the chosen language code.
    const std::string saveLanguageTypeName = "SaveLanguageType";
    std::string languageSn;

    // The text of listID filled with the arguments; with none the text is returned as it stands
    // (doubled braces stay doubled).
    template <class... Args>
        requires(std::constructible_from<engine::FormatArg, const Args&> && ...)
    std::string GetLanguageText(std::string_view listID, const Args&... args) {
        if constexpr (sizeof...(Args) == 0) {
            return GetLanguageTextArgs(listID, {});
        } else {
            const engine::FormatArg list[] = {engine::FormatArg(args)...};
            return GetLanguageTextArgs(listID, list);
        }
    }
    std::string GetLanguageTextArgs(std::string_view listID, std::span<const engine::FormatArg> args);
    // The text of listID with "{i}" replaced by list[i], one index after the other, so that an element
    // may bring a placeholder a later index fills. No other brace handling, nothing logged.
    std::string GetLanguageText(std::string_view listID, const std::vector<std::string>& list);

    void SetLanguageType(const std::string& languageType);
    // The language code last set, "en" until then.
    std::string GetLanguageType();

    // Start-up: keeps the game configuration's language kind (it chooses nothing for texts) and wires
    // the lower layers' and the frame engine's text look-ups to this one.
    void Init();
    int ConfigLanguageType() const { return configLanguageType_; }

private:
    LanguageManager() = default;
    // The key's text in the current language (the key itself without a row), settling the
    // language on the first look-up.
    std::string_view GetText(std::string_view listID);
    std::string currentLanguageSetting();

    int configLanguageType_ = 0;

    // The texts of one language column by key, built over the key table's rows on the first look-up
    // after the table or the language changed: a look-up then reads one hash node and the text,
    // not the row.
    struct TextIndex {
        std::uint64_t generation = ~std::uint64_t{0};
        std::string language;
        // The text's own characters, not its row's cell: a look-up then reads the node and the text only.
        std::unordered_map<std::string, std::string_view, TextHash, std::equal_to<>> texts;
    };
    const TextIndex& textIndex();
    TextIndex index_;
};
