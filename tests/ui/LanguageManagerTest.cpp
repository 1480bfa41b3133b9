/*
 * Checks how a key becomes text: the choice of column by the player's language, the fallbacks, the
 * two ways of filling placeholders and the refresh of labels in a view. Tests set the language on
 * the fixture's player, look a key up through Lang() and compare the text, and often the log too.
 * An empty player language is a state of its own, in which the first look-up settles the language
 * from the saved settings.
 */
#include "DialogFixture.h"

#include "engine/SettingsStore.h"
#include "ui/LanguageText.h"

namespace {

class Language : public DialogTest {
protected:
    void SetUp() override {
        // Each row is a key, its English text and its Korean text. Some rows have no third entry,
        // and "untranslated" has an empty one. The Korean "ofTwo" puts {1} before {0}, as a
        // translation may reorder its placeholders.
        Keys({{"ofTwo", "{0} of {1}", "{1}의 {0}"},
              {"braces", "{{x}}"},
              {"dash", "{0}-{1}"},
              {"untranslated", "only English", ""},
              {"title", "Title", "제목"}});
    }
};

TEST_F(Language, ColumnByExactLanguageNameElseEnglishAndMissingKeysShowThemselves) {
    // An empty translation reads the English text, so a half-translated table never shows blanks.
    struct Case {
        std::string language, key, text;
    };
    // The language name is compared with case, so "korean" finds no column and reads English, just
    // as Japanese does. A key without a row comes back unchanged.
    for (const Case& c : {Case{"Korean", "title", "제목"}, Case{"korean", "title", "Title"},
                          Case{"Japanese", "title", "Title"}, Case{"English", "title", "Title"},
                          Case{"Korean", "untranslated", "only English"}, Case{"Korean", "no_such_key", "no_such_key"}}) {
        player.language = c.language;
        EXPECT_EQ(Lang().GetLanguageText(c.key), c.text) << c.language << " " << c.key;
    }
    player.language = "English";
    EXPECT_EQ(Lang().GetLanguageText("Reward x{0}", 3), "Reward x3") << "a finished text is formatted too";
    EXPECT_EQ(Lang().GetLanguageText(""), "");
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(Language, AReloadedKeyTableIsReadAfresh) {
    player.language = "Korean";
    EXPECT_EQ(Lang().GetLanguageText("title"), "제목");
    // The new table replaces the old one entirely. A look-up that remembered earlier results would
    // still give the old title, or the text of "dash", which now has no row.
    Keys({{"title", "New title", "새 제목"}});
    EXPECT_EQ(Lang().GetLanguageText("title"), "새 제목");
    EXPECT_EQ(Lang().GetLanguageText("dash"), "dash") << "a row of the old table is gone";
    ConfKey::Clear();
    EXPECT_EQ(Lang().GetLanguageText("title"), "title");
}

TEST_F(Language, CompositeFormattingAndItsErrors) {
    player.language = "English";
    EXPECT_EQ(Lang().GetLanguageText("ofTwo", 3, 5), "3 of 5");
    EXPECT_EQ(Lang().GetLanguageText("braces"), "{{x}}") << "no arguments: no formatting";
    // With an argument the text goes through formatting, where a doubled brace stands for a
    // literal one: "{{x}}" becomes "{x}".
    EXPECT_EQ(Lang().GetLanguageText("braces", 1), "{x}");
    EXPECT_TRUE(log.Entries().empty());

    // The text needs {1} but only argument 0 exists. The caller gets an empty string and the log
    // gets one error that names the key.
    EXPECT_EQ(Lang().GetLanguageText("ofTwo", 3), "") << "a placeholder past the arguments gives no text";
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].type, engine::LogType::Error);
    EXPECT_TRUE(log.Entries()[0].message.starts_with("key表 文本ofTwoError:")) << log.Entries()[0].message;
    EXPECT_EQ(Lang().GetLanguageText("open {0", 1), "") << "an unbalanced brace";
    EXPECT_EQ(log.Entries().size(), 2u);
}

TEST_F(Language, ListFormReplacesOneIndexAfterTheOther) {
    player.language = "English";
    // The replacements run in index order on the growing text: "{0}-{1}" becomes "a{1}-{1}", and
    // replacing {1} with "b" then also hits the inserted one, giving "ab-b".
    EXPECT_EQ(Lang().GetLanguageText("dash", std::vector<std::string>{"a{1}", "b"}), "ab-b");
    // This form knows no escaped braces, so the doubled ones stay as they are.
    EXPECT_EQ(Lang().GetLanguageText("braces", std::vector<std::string>{"z"}), "{{x}}");
    EXPECT_EQ(Lang().GetLanguageText("{0}{0}", std::vector<std::string>{"{0}"}), "{0}{0}")
        << "a replacement is not searched again for its own placeholder";
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(Language, FirstLookUpSettlesTheLanguageFromTheSavedCodeOrEnglish) {
    // Neither a player language nor a saved code is set yet, so the look-up chooses "en", hands it
    // to the player and saves it.
    EXPECT_EQ(Lang().GetLanguageText("title"), "Title");
    EXPECT_EQ(player.languageCodesSet, std::vector<std::string>{"en"});
    EXPECT_EQ(engine::SettingsStore::GetString("SaveLanguageType"), "en");
    EXPECT_EQ(Lang().GetLanguageType(), "en");
    Lang().GetLanguageText("title");
    EXPECT_EQ(player.languageCodesSet.size(), 1u) << "settled once";

    // Emptying the language makes the next look-up settle it again, this time from the saved "ko".
    player.language.clear();
    engine::SettingsStore::SetString("SaveLanguageType", "ko");
    EXPECT_EQ(Lang().GetLanguageText("title"), "제목");
}

TEST_F(Language, KeyedLabelsFollowALanguageChangeOnTheNextFrame) {
    templates["Assets/TavoskAssets/GameUIPrefab/Keyed"] = R"({"name": "Keyed", "components": [{"type": "RectTransform"}],
        "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"},
                                                      {"type": "LanguageText", "LanguageListID": "title"}]}]})";
    ViewTemplateLoader::TemplateSource = [this](const std::string& path) {
        return engine::ViewTemplate::FromText(templates[path], path);
    };
    player.language = "English";
    auto tmpl = ViewTemplateLoader::Load("Assets/TavoskAssets/GameUIPrefab/Keyed");
    ASSERT_TRUE(tmpl);
    engine::SceneObject* view = tmpl->Instantiate();
    auto* label = view->transform().Find("Label")->gameObject().GetComponent<engine::Text>();
    EXPECT_EQ(label->text(), "Title");

    player.SetLanguage("ko");
    EXPECT_EQ(label->text(), "Title") << "the change reaches labels in the bus's next pass";
    NotificationManager::Instance().Update();
    EXPECT_EQ(label->text(), "제목");

    // The label is destroyed before the next change is announced. The final update has no
    // expectation: it passes if delivery does not reach the dead label.
    engine::Object::DestroyImmediate(view);
    player.SetLanguage("en");
    NotificationManager::Instance().Update();  // a destroyed label has stopped listening
}

}  // namespace
