#pragma once
// The UI fixture with what the text, dialog and tip tests add: a settings store of their own, a
// key table, a recording player model behind the hooks, the packaged view templates and a log capture.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "UiTestFixture.h"
#include "assets/managers/LoadAssetItem.h"
#include "engine/Asset.h"
#include "engine/Sprite.h"
#include "foundation/LogCapture.h"
#include "config/NamedRows.h"
#include "config/tables/ConfKey.h"
#include "engine/SettingsStore.h"
#include "engine/Selectable.h"
#include "engine/Graphic.h"
#include "ui/DialogServices.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/ShellConstants.h"

// Every icon a sprite named by its name alone, of one native size, for as long as it lives.
struct NamedIcons {
    explicit NamedIcons(float width = 64.0f, float height = 64.0f) {
        DialogServices::GetIconSprite.Install([width, height](IconType, const std::string& name) {
            auto sprite = std::make_shared<engine::Sprite>();
            sprite->name = name;
            sprite->rect.width = width;
            sprite->rect.height = height;
            return sprite;
        });
    }
    ~NamedIcons() { DialogServices::GetIconSprite.Install(nullptr); }
    NamedIcons(const NamedIcons&) = delete;
    NamedIcons& operator=(const NamedIcons&) = delete;
};

// The player model as the text and dialog hooks see it: the language by code, gems, resources and caps.
struct FakePlayer {
    std::string language;
    std::vector<std::string> languageCodesSet;
    std::map<std::string, std::int64_t> tok;
    std::map<std::string, std::int64_t> tokMax;
    std::map<int, int> items;

    static std::string NameOfCode(const std::string& code) {
        static const std::map<std::string, std::string> names{{"en", "English"}, {"ko", "Korean"}, {"de", "German"}};
        auto it = names.find(code);
        return it == names.end() ? "English" : it->second;
    }
    // As the player model does: the name, the manager's code, then the change notification.
    void SetLanguage(const std::string& code) {
        languageCodesSet.push_back(code);
        language = NameOfCode(code);
        LanguageManager::Instance().SetLanguageType(code);
        NotificationManager::Instance().Notify(ApplicationCMD::SETTING_LANGUAGE_CHANGE);
    }
};

class DialogTest : public UiTest {
protected:
    DialogTest()
        : settingsPath_(std::filesystem::temp_directory_path() / ("ui_settings_" + std::to_string(::getpid()) + ".sqlite")) {
        std::filesystem::remove(settingsPath_);
        engine::SettingsStore::Open(settingsPath_.string());
        engine::SettingsStore::DeleteAll();
        LanguageManager::Instance().languageSn.clear();
        LanguageManager::PlayerModelLanguageSetting.Install([this] { return player.language; });
        LanguageManager::PlayerModelSetLanguageSetting.Install([this](const std::string& code) { player.SetLanguage(code); });
        DialogServices::PlayerModelGem.Install([this] { return player.tok["Gem"]; });
        DialogServices::PlayerModelGetTokForString.Install([this](const std::string& n) { return player.tok[n]; });
        DialogServices::PlayerModelGetTokMax.Install([this](const std::string& n) { return player.tokMax[n]; });
        DialogServices::ItemModelNum.Install([this](std::int32_t id) { return player.items[id]; });
        // The test's own templates first, then the packaged ones.
        ViewTemplateLoader::TemplateSource = [this](const std::string& path) -> ViewTemplateLoader::Template {
            auto it = templates.find(path);
            if (it != templates.end()) return engine::ViewTemplate::FromText(it->second, path);
            return ViewTemplateLoader::LoadFromEngine(path);
        };
        keysLoaded_ = ConfKey::resLoaded;
        ConfKey::Clear();
    }
    ~DialogTest() override {
        LanguageManager::PlayerModelLanguageSetting.Install(nullptr);
        LanguageManager::PlayerModelSetLanguageSetting.Install(nullptr);
        DialogServices::PlayerModelGem.Install(nullptr);
        DialogServices::PlayerModelGetTokForString.Install(nullptr);
        DialogServices::PlayerModelGetTokMax.Install(nullptr);
        DialogServices::ItemModelNum.Install(nullptr);
        ConfKey::Clear();
        // The sample game's rows are read once a process: a later suite in the same run reads them.
        if (keysLoaded_) ConfKey::Init();
        engine::SettingsStore::DeleteAll();
        engine::SettingsStore::Close();
        std::error_code ignored;
        std::filesystem::remove(settingsPath_, ignored);
    }

    // Key rows as {sn, English, Korean}.
    static void Keys(const std::vector<std::vector<std::string>>& rows) {
        std::vector<table_fixture::NamedRow> named;
        for (const auto& r : rows) named.push_back({{"sn", r[0]}, {"English", r.size() > 1 ? r[1] : ""}, {"Korean", r.size() > 2 ? r[2] : ""}});
        table_fixture::LoadNamed<ConfKey>(named);
    }
    static LanguageManager& Lang() { return LanguageManager::Instance(); }
    // The report of an icon set that has come, as the icon manager gives it to a load's callback.
    static LoadAssetItemPtr LoadedIconSet(const std::string& set) {
        auto item = std::make_shared<LoadAssetItem>();
        item->FileName = set;
        item->AssetType = AssetType::IconObjectDictionary;
        item->Obj = engine::Asset::Make(set, std::make_shared<engine::Texture2D>(4, 4, set));
        return item;
    }

    // A widget of an open window by its child path.
    template <class T>
    static T* Find(int windowId, const std::string& path) {
        UIWindow* w = UITwoManager::GetWindow(windowId);
        return w ? w->FindChildComponentByPath<T>(path) : nullptr;
    }
    static bool Shown(int windowId, const std::string& path) {
        UIWindow* w = UITwoManager::GetWindow(windowId);
        engine::Transform* t = w && w->ViewRoot() ? w->ViewRoot()->transform().Find(path) : nullptr;
        return t && t->gameObject().activeSelf();
    }
    static std::string TextAt(int windowId, const std::string& path) {
        auto* t = Find<engine::Text>(windowId, path);
        return t ? t->text() : "<no label " + path + ">";
    }
    // A press as the player makes it: a button refuses clicks closer than its interval, so the
    // virtual clock is first moved past it.
    void Press(GameButton* b) {
        ASSERT_NE(b, nullptr);
        Frame(b->ClickIntervalTime + 0.05);
        b->ExecuteClickEvent();
    }
    void Click(int windowId, const std::string& path) {
        auto* b = Find<GameButton>(windowId, path);
        ASSERT_NE(b, nullptr) << path;
        Press(b);
    }

    FakePlayer player;
    LogCapture log;

private:
    std::filesystem::path settingsPath_;
    bool keysLoaded_ = false;
};
