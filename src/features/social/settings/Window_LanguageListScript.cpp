/*
 * Fills a scroll list from the language table and marks the player's current language. The list is
 * filled at each opening and again when the language-change notification arrives while the window
 * is open. A press on a row gives that language's server id to PlayerModel, then to HeroAlbumModel
 * for sending, and closes the window; the cancel and close buttons only close it.
 */
#include "features/social/settings/Window_LanguageListScript.h"

#include "assets/managers/IconType.h"
#include "config/tables/ConfGameLanguage.h"
#include "features/social/SocialViews.h"
#include "state/HeroAlbumModel.h"
#include "state/PlayerModel.h"
#include "ui/DialogServices.h"
#include "ui/GameButton.h"
#include "ui/ResourcePath.h"
#include "ui/ShellConstants.h"
#include "ui/UGUIHelper.h"
#include "ui/ViewTemplateLoader.h"

using social_views::Child;

Window_LanguageListScript::~Window_LanguageListScript() {
    // Covers a window destroyed while still open, since the callback points into this object.
    // After an ordinary close it is a second removal.
    NotificationManager::Instance().Remove(ApplicationCMD::SETTING_LANGUAGE_CHANGE, onChange_);
}

void Window_LanguageListScript::OnInit() {
    OnClick(Bind<GameButton>("GameButton_Cancel"), [this] { Close(); });
    OnClick(Bind<GameButton>("GameButton_Close"), [this] { Close(); });
}

void Window_LanguageListScript::OnOpen() {
    UIWindow::OnOpen();
    NotificationManager::Instance().Add(ApplicationCMD::SETTING_LANGUAGE_CHANGE, onChange_);
    initUI();
}

void Window_LanguageListScript::OnClose() {
    NotificationManager::Instance().Remove(ApplicationCMD::SETTING_LANGUAGE_CHANGE, onChange_);
    UIWindow::OnClose();
}

void Window_LanguageListScript::initUI() {
    engine::SceneObject* content = Bind("ScrollView/Viewport/Content");
    if (!content) return;
    const std::string& current = PlayerModel::Instance().LanguageSetting;
    int i = 0;
    for (const auto& language : ConfGameLanguage::array) {
        engine::SceneObject* row = nullptr;
        // Rows already under the content are reused by position, so a refresh makes new ones only
        // where the table is longer than the list.
        if (i < content->childCount()) {
            row = &content->transform().GetChild(i)->gameObject();
        } else {
            row = social_views::NewRow(content, RowTemplate);
        }
        // Counted before the null check, so a row that could not be made does not shift the later
        // languages.
        ++i;
        if (!row) continue;
        row->SetActive(true);
        const bool selected = current == language->sn;
        if (auto* o = Child(row, "Image_Yellow")) o->SetActive(selected);
        if (auto* o = Child(row, "Image_Blue")) o->SetActive(!selected);
        if (auto* flag = Child(row, "Image_Language"))
            if (auto* img = flag->GetComponent<engine::Image>())
                img->set_sprite(DialogServices::GetIconSprite(IconType::CountryIcon, language->flag));
        if (auto* name = Child(row, "Text_Language")) SetText(name->GetComponent<engine::Text>(), Text(language->language));
        // The press handler keeps this raw pointer, so the table's rows must outlive the buttons.
        const ConfGameLanguage* chosen = language.get();
        social_views::OnlyPress(row->GetComponent<GameButton>(), [this, chosen] { onHandleClick(*chosen); });
    }
}

void Window_LanguageListScript::onHandleClick(const ConfGameLanguage& language) {
    const std::string id(language.serverId);
    PlayerModel::Instance().SetLanguageSetting(id);
    HeroAlbumModel::Instance().SendSettings(id);
    Close();
}
