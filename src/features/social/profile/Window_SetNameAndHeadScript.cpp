/*
 * Shows the player's profile, reading name, level, avatar and records from the models when the
 * window opens, and leads on to the rename window and the avatar picker. The picker hands each
 * tried sn back to PreviewHead, which changes images only and stores nothing. ShowLevelInfo and
 * ShowAvatar work on a view passed to them, because the picker draws its own header with them. The
 * two notifications are listened to from OnData until OnClose.
 */
#include "features/social/profile/Window_SetNameAndHeadScript.h"

#include <algorithm>
#include <any>

#include "assets/managers/IconType.h"
#include "config/rules/RuleMath.h"
#include "config/tables/ConfHeadPhoto.h"
#include "config/tables/ConfHero.h"
#include "engine/Selectable.h"
#include "features/alliance/AllianceModel.h"
#include "features/home/models/HomeModel.h"
#include "features/social/profile/Window_ChangeNameScript.h"
#include "features/social/profile/Window_SetHeadScript.h"
#include "features/social/SocialViews.h"
#include "features/worldmap/campaign/WorldMapModel.h"
#include "state/EditTeamNewModel.h"
#include "state/HeroModel.h"
#include "state/PlayerAvatarModel.h"
#include "state/PlayerModel.h"
#include "state/TeamData.h"
#include "ui/DialogServices.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/RichTextEscape.h"
#include "ui/UITwoManager.h"

namespace {
constexpr const char* kHead = "Rect_Top/Rect_Head/Rect_NowHead/";

// Values below 1 read as no record: 0 gives "-", 7 gives "7".
std::string Dash(int value) { return value < 1 ? std::string("-") : std::to_string(value); }

std::string StrongestHeroName() {
    const PlayerModel& pd = PlayerModel::Instance();
    int confId = pd.MostPowerfulHero;
    // An id of 0 means no hero is on record, so the strongest of the player's heroes stands in,
    // once the hero model is ready. The sort works on a local copy and leaves the model's order
    // alone; among equals the first one stays in front. If there is still no table row for the id,
    // the text is a dash.
    if (confId == 0 && HeroModel::Instance().IsInit()) {
        auto heroes = HeroModel::Instance().GetSYValue();
        std::stable_sort(heroes.begin(), heroes.end(), [](const auto& a, const auto& b) { return a->FightNum > b->FightNum; });
        if (!heroes.empty()) confId = heroes.front()->Dhero.confid();
    }
    const auto& hero = ConfHero::Get(confId);
    return hero ? DialogWindow::Text(hero->name) : std::string("-");
}
}  // namespace

// Whole percent with the fraction dropped: 450 of 1200 is 37.5 and gives 37. There is no cap at
// 100, so 3000 of 1200 gives 250.
int Window_SetNameAndHeadScript::ExpPercent(int exp, int maxExp) {
    // A level without a need for experience (the last) shows its bar full, not a division by 0.
    if (maxExp <= 0) return 100;
    // Held at the int's top before the cast, and never below 0: a record's experience may stand far
    // past its level's need, or below 0.
    return std::max(0, TruncToInt(static_cast<float>(exp) / static_cast<float>(maxExp) * 100));
}

// The order is a contract with the view: entry 0 goes to Rect_Record1, entry 1 to Rect_Record2 and
// so on. OnOpen indexes the result without a check, so it must hold at least Records entries; add
// or move an entry together with its widget.
std::vector<std::string> Window_SetNameAndHeadScript::RecordTexts() {
    const PlayerModel& pd = PlayerModel::Instance();
    const WorldMapModel& map = WorldMapModel::Instance();
    const auto* level = map.CurLevelInfo();
    // The chapter as the map numbers it: the table's ids skip the chapters of the other season.
    const ChapterInfo* chapter = map.CurChapterInfo();
    // Both are filled by GetTeamCostAndPower; only the power is shown.
    int power = 0, cost = 0;
    EditTeamNewModel& teams = EditTeamNewModel::Instance();
    teams.GetTeamData(teams.DefendTeamId()).GetTeamCostAndPower(cost, power);
    AllianceModel& alliance = AllianceModel::Instance();
    // A missing chapter or level shows as 0, and a player without an alliance gets a dash. The
    // alliance name is escaped because markup inside it would otherwise be read as rich text.
    return {
        LanguageManager::Instance().GetLanguageText("human_attribute_desc_001", chapter ? chapter->Index : 0, level ? level->Index() : 0),
        std::to_string(map.PassNomalLevelIds().size()),
        std::to_string(map.PassHardLevelIds().size()),
        alliance.HasLeague() ? RichTextEscape::Escape(alliance.MyAllianceInfo().Name) : std::string("-"),
        StrongestHeroName(),
        std::to_string(HomeModel::Instance().StrongholdLevel()),
        std::to_string(power),
        std::to_string(pd.HighestCombo),
        std::to_string(pd.MedalNum),
        std::to_string(pd.HighestTrophies),
        std::to_string(pd.RaidWins),
        std::to_string(pd.LongestRaidWinStreak),
        std::to_string(pd.TitansDefeated),
        Dash(pd.StrongestTitansDefeated),
        std::to_string(pd.HighestTitanDamage),
        std::to_string(pd.FinishingTitanStrikes),
    };
}

// Covers a window destroyed without OnClose having run, when the notifications would otherwise
// call into a dead object.
Window_SetNameAndHeadScript::~Window_SetNameAndHeadScript() {
    NotificationManager::Instance().Remove("ApplicationCMD_CHANGE_PLAYER_INFO", onName_);
    NotificationManager::Instance().Remove("ApplicationCMD_SCHumanUpdate", onHuman_);
}

void Window_SetNameAndHeadScript::OnInit() {
    // The picker is hidden along with this window, since its preview callback captures this window
    // and draws on its images.
    OnClick(Bind<GameButton>("Rect_Top/GameButton_Close"), [this] {
        Close();
        UITwoManager::HideWindow(Window_SetHeadScript::Id);
    });
    auto* change = Bind<GameButton>("Rect_Top/Rect_Head/GameButton_Change");
    // The button stays disabled while the picker is up, and the picker's closing callback enables
    // it again. The empty last field means no kept pick, so the picker starts from the avatar the
    // player wears.
    OnClick(change, [this, change] {
        UITwoManager::ShowWindow(Window_SetHeadScript::Id,
                                 std::any(Window_SetHeadScript::Param{[this](int sn) { PreviewHead(sn); },
                                                                      [change] { change->SetButtonEnable(true); }, std::nullopt}));
        change->SetButtonEnable(false);
    });
    OnClick(Bind<GameButton>("Rect_Top/Image_NameBg/GameButton_EditName"),
            [] { UITwoManager::ShowWindow(Window_ChangeNameScript::Id, std::any(Window_ChangeNameScript::Param{})); });
}

void Window_SetNameAndHeadScript::OnData() {
    NotificationManager::Instance().Add("ApplicationCMD_CHANGE_PLAYER_INFO", onName_);
    NotificationManager::Instance().Add("ApplicationCMD_SCHumanUpdate", onHuman_);
}

void Window_SetNameAndHeadScript::OnOpen() {
    UIWindow::OnOpen();
    // Enabled on each opening, whatever state the last visit left it in.
    if (auto* change = Bind<GameButton>("Rect_Top/Rect_Head/GameButton_Change")) change->SetButtonEnable(true);
    ShowName();
    ShowLevelInfo(ViewRoot());
    ShowAvatar(ViewRoot());
    const std::vector<std::string> records = RecordTexts();
    for (int i = 0; i < Records; ++i)
        SetText(Bind<engine::Text>("Image_Bottom/Pos/Rect_Record" + std::to_string(i + 1) + "/Image/Text_Info"),
                records[static_cast<std::size_t>(i)]);
}

void Window_SetNameAndHeadScript::OnClose() {
    NotificationManager::Instance().Remove("ApplicationCMD_CHANGE_PLAYER_INFO", onName_);
    NotificationManager::Instance().Remove("ApplicationCMD_SCHumanUpdate", onHuman_);
    UIWindow::OnClose();
}

void Window_SetNameAndHeadScript::ShowName() {
    SetText(Bind<engine::Text>("Rect_Top/Image_NameBg/Text_Name"), PlayerModel::Instance().Name);
}

void Window_SetNameAndHeadScript::ShowLevelInfo(engine::SceneObject* view) {
    using social_views::In;
    const PlayerModel& pd = PlayerModel::Instance();
    LanguageManager& lang = LanguageManager::Instance();
    const int percent = ExpPercent(pd.Exp, pd.MaxExp);
    // Divided as a float: 37 gives 0.37, where a whole-number division would give 0.
    if (auto* bar = In<engine::Slider>(view, "Rect_Top/Rect_LevelInfo/Slider_SliderExp")) bar->set_value(percent / 100.0f);
    SetText(In<engine::Text>(view, "Rect_Top/Rect_LevelInfo/Text_Exp"), std::to_string(percent) + "%");
    // Subtracted in 64 bits, because a large need minus a negative experience can pass the top of
    // a 32-bit int. Experience beyond the need shows 0 left: 1200 - 3000 is held at 0.
    SetText(In<engine::Text>(view, "Rect_Top/Rect_LevelInfo/Text_NeedExp"),
            lang.GetLanguageText("player_profile_panel_desc_002", std::max<std::int64_t>(std::int64_t{pd.MaxExp} - pd.Exp, 0)));
    SetText(In<engine::Text>(view, "Rect_Top/Rect_LevelInfo/Text_Level"), lang.GetLanguageText("player_profile_panel_desc_001", pd.Level));
}

void Window_SetNameAndHeadScript::ShowAvatar(engine::SceneObject* view) {
    const PlayerAvatarModel& avatar = PlayerAvatarModel::Instance();
    // With hideWithout set, an image without a sprite is hidden, so no blank square is left in its
    // place; this applies to the frame and the pin. The head photo's visibility is never touched
    // here.
    const auto place = [view](const std::string& path, engine::SpritePtr sprite, bool hideWithout) {
        auto* image = social_views::In<engine::Image>(view, kHead + path);
        if (!image) return;
        if (hideWithout) SetShown(image, sprite != nullptr);
        image->set_sprite(sprite);
    };
    place("Image_NowHeadBg", avatar.HeadBgSprite(), true);
    place("Image_NowHead", avatar.HeadSprite(), false);
    place("Image_NowHeadPin", avatar.HeadPinSprite(), true);
}

void Window_SetNameAndHeadScript::PreviewHead(int sn) {
    const auto& row = ConfHeadPhoto::Get(sn);
    if (!row) return;
    // The row's type picks both the image and the icon set: 1 frame, 2 head photo, 3 pin. Another
    // type has no path and returns below before any image is changed, so the icon set chosen for
    // it is not used.
    const char* path = row->type == 1 ? "Image_NowHeadBg" : row->type == 2 ? "Image_NowHead" : row->type == 3 ? "Image_NowHeadPin" : nullptr;
    const IconType set = row->type == 1 ? IconType::HeadBgIcon : row->type == 2 ? IconType::HeroPhoto : IconType::HeadPinIcon;
    if (!path) return;
    auto* image = Bind<engine::Image>(std::string(kHead) + path);
    if (!image) return;
    image->set_sprite(DialogServices::GetIconSprite(set, row->image));
    // Needed because ShowAvatar hides the frame or pin image of a player who wears none, and a
    // tried one would stay invisible.
    SetShown(image, true);
}
