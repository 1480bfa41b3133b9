#include "features/social/levelup/Window_PlayerLevelUpScript.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "assets/managers/IconType.h"
#include "assets/media/SoundManager.h"
#include "config/rules/RuleMath.h"
#include "config/tables/ConfHuman.h"
#include "config/tables/ConfItem.h"
#include "engine/Format.h"
#include "engine/Object.h"
#include "features/alliance/AllianceModel.h"
#include "features/home/models/WatchtowerModel.h"
#include "foundation/OrbexUtil.h"
#include "foundation/UTweener.h"
#include "state/PlayerModel.h"
#include "ui/CommonUtil.h"
#include "ui/DialogServices.h"
#include "ui/LanguageManager.h"

namespace {
constexpr const char* kChange = "Image/Rect_Nums/Rect_Change/";
constexpr const char* kEnergy = "Image/Rect_Nums/Rect_Energy/";
constexpr const char* kRows[] = {"Rect_WorldEnergy", "Rect_HeroBag", "Rect_TeamCost"};
std::string At(const char* base, const std::string& rest) { return std::string(base) + rest; }
}  // namespace

Window_PlayerLevelUpScript::Caps Window_PlayerLevelUpScript::Caps::Of(const ConfHuman* row) {
    // A cap below 0 in the table is none: the window shows no negative limit, and no growth to one.
    return row ? Caps{AmountOrNone(row->pveEnergy), AmountOrNone(row->Maxherocap), AmountOrNone(row->teamCost)} : Caps{};
}

Window_PlayerLevelUpScript::Limits Window_PlayerLevelUpScript::Compare(Caps oldRow, Caps newRow, int maxHeroBag) {
    Limits l;
    l.oldEnergy = oldRow.pveEnergy;
    l.newEnergy = newRow.pveEnergy;
    // In 64 bits: a table's cap near the int's top, plus the bought slots, is past it. A bag never
    // held fewer than no slots, however far the cap grew.
    const auto grown = [](int from, int to) { return std::int64_t{to} - from; };
    l.oldBag = Clamp32(std::max<std::int64_t>(0, std::int64_t{maxHeroBag} - grown(oldRow.Maxherocap, newRow.Maxherocap)));
    l.newBag = maxHeroBag;
    l.oldCost = oldRow.teamCost;
    l.newCost = newRow.teamCost;
    l.energyGrew = grown(oldRow.pveEnergy, newRow.pveEnergy) >= 1;
    l.bagGrew = grown(oldRow.Maxherocap, newRow.Maxherocap) >= 1;
    l.costGrew = grown(oldRow.teamCost, newRow.teamCost) >= 1;
    return l;
}

Window_PlayerLevelUpScript::Rewards Window_PlayerLevelUpScript::Gained(int oldLevel, int level) {
    Rewards r;
    const auto first = ConfHuman::Get(oldLevel);
    for (int left = oldLevel; left < level; ++left) {
        const auto row = ConfHuman::Get(left);
        if (!row) continue;
        r.gems += row->sendGem;
        // The window has one item place: it counts the old row's item.
        if (first && row->sendTokenId == first->sendTokenId) r.items += row->sendTokenNum;
    }
    return r;
}

void Window_PlayerLevelUpScript::OnInit() {
    UIWindow::OnInit();
    OnClick(Bind<GameButton>("GameButton_Next"), [this] { onHandleClickNext(); });
}

void Window_PlayerLevelUpScript::OnData() {
    UIWindow::OnData();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(Sound);
    doNext_ = nullptr;
    // The month race hands over its next step bare, the battle results in the record.
    if (const auto* p = std::any_cast<Param>(&Data())) doNext_ = p->DoNext;
    if (const auto* f = std::any_cast<std::function<void()>>(&Data())) doNext_ = *f;
    const PlayerModel& pd = PlayerModel::Instance();
    oldLevel_ = OldLevel(pd.LevelBefore, pd.Level);
    oldConfHuman = ConfHuman::Get(oldLevel_);
    newConfHuman = ConfHuman::Get(pd.Level);
}

void Window_PlayerLevelUpScript::OnOpen() {
    UIWindow::OnOpen();
    const PlayerModel& pd = PlayerModel::Instance();
    SetText(Bind<engine::Text>("Image/Image_Bg/Text_Level"), LanguageManager::Instance().GetLanguageText("player_level_up_dexc_001", pd.Level));
    const auto icon = [this](const std::string& path, IconType set, const std::string& sprite) {
        if (auto* image = Bind<engine::Image>(path)) image->set_sprite(DialogServices::GetIconSprite(set, sprite));
    };
    icon(At(kChange, "Rect_WorldEnergy/Image_Icon"), IconType::Token, "icon_token_pve");
    icon(At(kChange, "Rect_HeroBag/Image_Icon"), IconType::Shop, "icon_shop_hero_bag");
    icon(At(kChange, "Rect_TeamCost/Image_Icon"), IconType::Shop, "icon_team_cost");
    icon(At(kEnergy, "Image_Allianceboss"), IconType::Token, "icon_token_alliance_boss");
    icon(At(kEnergy, "Image_Pve"), IconType::Token, "icon_token_pve");
    icon(At(kEnergy, "Image_Pvp"), IconType::Token, "icon_token_pvp");
    icon("Image/Rect_Awards/Rect_Award1/Image_Icon", IconType::Shop, "icon_resource_gem_001");
    const auto item = oldConfHuman ? ConfItem::Get(oldConfHuman->sendTokenId) : nullptr;
    icon("Image/Rect_Awards/Rect_Award2/Image_Icon", IconType::Item, item ? item->icon : std::string());

    // A level without both rows (the first, or one the table lacks) shows nothing grown.
    const Limits l = Compare(Caps::Of(oldConfHuman.get()), Caps::Of(newConfHuman.get()), pd.MaxHeroBagNum);
    const int values[3][2] = {{l.oldEnergy, l.newEnergy}, {l.oldBag, l.newBag}, {l.oldCost, l.newCost}};
    const bool grew[3] = {l.energyGrew, l.bagGrew, l.costGrew};
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        const std::string row = At(kChange, kRows[i]);
        SetText(Bind<engine::Text>(row + "/Text_Old"), std::to_string(values[i][0]));
        auto* now = Bind<engine::Text>(row + "/Text_New");
        SetText(now, std::to_string(values[i][1]));
        if (now) {
            now->set_color(engine::Color{1, 1, 1, 1});
            now->transform().SetLocalScale({1, 1, 1});
        }
        if (grew[i]) SetTextTween(now, ++n);
        SetShown(Bind<engine::RectTransform>(row), grew[i]);
    }
    const Rewards gained = Gained(oldLevel_, pd.Level);
    SetText(Bind<engine::Text>("Image/Rect_Awards/Rect_Award1/Text_Nums"), engine::Format("x {0}", gained.gems));
    SetText(Bind<engine::Text>("Image/Rect_Awards/Rect_Award2/Text_Nums"), engine::Format("x {0}", gained.items));
    SetShown(Bind<engine::Image>(At(kEnergy, "Image_Allianceboss")), AllianceModel::Instance().HasLeague());
    SetShown(Bind<engine::Image>(At(kEnergy, "Image_Pvp")), WatchtowerModel::Instance().WatchtowerValid());
}

// The grown values light up one after another; a pending change still lands after a close, and the
// next open whitens the texts again.
void Window_PlayerLevelUpScript::SetTextTween(engine::Text* text, int n) {
    if (!text) return;
    const float delay = static_cast<float>(n) * HighlightStep;
    for (UTweenScale* scale : text->gameObject().GetComponents<UTweenScale>()) scale->m_delay = delay + scale->extraDelay;
    engine::WeakRef<engine::Text> target(text);
    OrbexUtil::SetTimeOut(delay, [target] {
        if (engine::Text* t = target.get()) t->set_color(CommonUtil::GetColorFromHtml("#ADFF31"));
    });
}

void Window_PlayerLevelUpScript::OnBack() {
    UIWindow::OnBack();
    onHandleClickNext();
}

void Window_PlayerLevelUpScript::onHandleClickNext() {
    // Run from a copy: the step may show this window again, which hands it a step of its own.
    const auto next = std::move(doNext_);
    doNext_ = nullptr;
    Close();
    Run(next);
}
