/*
 * Turns text keys into display text through an index of the key table's column for the current
 * language. A look-up first asks the player model for its language setting, rebuilds the index if
 * the language or the table's generation has changed, then finds the key and fills in the
 * arguments. The index and the language code live in the single instance, which Init hooks up to
 * the lower layers.
 */
#include "ui/LanguageManager.h"

#include "config/tables/ConfKey.h"
#include "engine/EngineLog.h"
#include "engine/SettingsStore.h"
#include "foundation/GameConfigManager.h"
#include "foundation/GameLoop.h"
#include "foundation/TimeHelper.h"
#include "ui/AppEngine.h"

LanguageManager& LanguageManager::Instance() {
    static LanguageManager instance;
    return instance;
}

std::string LanguageManager::currentLanguageSetting() {
    std::string setting = PlayerModelLanguageSetting();
    if (!setting.empty()) return setting;
    // The first look-up of a run settles the language when start-up has not.
    PlayerModelSetLanguageSetting(
        ConfKey::ResolveLanguageSetting(setting, engine::SettingsStore::GetString(saveLanguageTypeName)));
    // The setter takes a language code while the model holds a language name, so the result is
    // read back from the model.
    return PlayerModelLanguageSetting();
}

const LanguageManager::TextIndex& LanguageManager::textIndex() {
    std::string language = currentLanguageSetting();
    if (index_.generation == ConfKey::generation && index_.language == language) return index_;
    index_.texts.clear();
    index_.texts.reserve(ConfKey::array.size());
    // When two rows share an sn, emplace keeps the first.
    for (const ConfKey::RowPtr& row : ConfKey::array) index_.texts.emplace(row->sn, std::string_view(row->Column(language)));
    index_.language = std::move(language);
    index_.generation = ConfKey::generation;
    return index_;
}

// On a miss the returned view is listID itself, so it is valid no longer than the caller's key.
std::string_view LanguageManager::GetText(std::string_view listID) {
    // The rows outlive the index: any change to them changes the table's generation first.
    const TextIndex& index = textIndex();
    const auto found = index.texts.find(listID);
    return found == index.texts.end() ? listID : found->second;
}

std::string LanguageManager::GetLanguageTextArgs(std::string_view listID, std::span<const engine::FormatArg> args) {
    if (listID.empty()) return {};
    // The row outlives the call (tables are read-only once loaded), so its text is read in place.
    std::string_view text = GetText(listID);
    if (args.empty()) return std::string(text);
    try {
        return engine::FormatArgs(text, args);
    } catch (const engine::FormatError& e) {
        engine::EngineLog::Error(engine::Format("key表 文本{0}Error:{1}", listID, e.what()));
        return {};
    }
}

std::string LanguageManager::GetLanguageText(std::string_view listID, const std::vector<std::string>& list) {
    if (listID.empty()) return {};
    std::string text(GetText(listID));
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string placeholder = "{" + std::to_string(i) + "}";
        // Searching on past the inserted text keeps an element that holds its own placeholder from
        // looping: with list[0] = "{0}", a search from the same place would find it forever.
        for (std::size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + list[i].size()))
            text.replace(at, placeholder.size(), list[i]);
    }
    return text;
}

// Changes no shown text by itself: look-ups follow the player model's setting, not languageSn.
void LanguageManager::SetLanguageType(const std::string& languageType) {
    languageSn = languageType;
    engine::SettingsStore::SetString(saveLanguageTypeName, languageType);
}

std::string LanguageManager::GetLanguageType() {
    if (languageSn.empty()) languageSn = "en";
    return languageSn;
}

void LanguageManager::Init() {
    configLanguageType_ = static_cast<int>(GameConfigManager::Instance().LanguageType);
    TimeHelper::GetLanguageText.Install([](const std::string& key, const std::vector<engine::FormatArg>& args) {
        return Instance().GetLanguageTextArgs(key, args);
    });
    AppEngine::LanguageManagerGetLanguageText.Install(
        [](const std::string& key) { return Instance().GetLanguageText(key); });
}
