/*
 * Shows what a troop level-up gained and decides where the player goes next. The base window
 * serves several result kinds, so the troop parts run only for the Troop kind with a new record.
 * The eaten troops and the stat gains are not in the parameters: they are read from static members
 * of Window_TroopLevelUpScript, which must still hold the finished level-up's values when this
 * opens. OnOpen checks the record before it calls setChangeNum and setAddObj, and those two rely
 * on that check.
 */
#include "features/teams/Window_TroopLevelUpResultScript.h"

#include <any>

#include "config/tables/ConfBuffUp.h"
#include "config/tables/ConfRelation.h"
#include "config/tables/ConfTroops.h"
#include "config/tables/ConfTroopsUpLevel.h"
#include "engine/Format.h"
#include "engine/Selectable.h"
#include "features/viewparts/ViewElements.h"
#include "features/teams/TroopBuffScript.h"
#include "features/teams/TroopRules.h"
#include "features/teams/Window_TroopLevelUpScript.h"
#include "foundation/OrbexUtil.h"
#include "state/TroopData.h"
#include "ui/LanguageManager.h"
#include "ui/ListArea.h"
#include "ui/ShellConstants.h"
#include "ui/UITwoManager.h"

namespace {
const char* const kPanel = "Rect_HeroInfo/Image_Bg/";
const engine::Color kGreen1 = hero_view::Html("#ADFF31");
const engine::Color kGreen2 = hero_view::Html("#45E34E");
const engine::Color kGray = hero_view::Html("#999999");

std::string At(const char* path) { return std::string(kPanel) + path; }

// The colour is taken by value, so the caller can use one colour twice with different alphas. The
// given alpha replaces whatever the colour text carried.
void Tint(engine::Image* image, engine::Color c, float alpha) {
    if (!image) return;
    c.a = alpha;
    image->set_color(c);
}
}  // namespace

int Window_TroopLevelUpResultScript::getAddBuffNum(const std::string& key) const {
    // The gains map is static and may still hold an earlier troop's values, so other kinds get 0
    // rather than a lookup.
    return param_.lvelUpResultType == LvelUpResultType::Troop ? Window_TroopLevelUpScript::getAddBuffNum(key) : 0;
}

void Window_TroopLevelUpResultScript::OnOpen() {
    ResultWindow::OnOpen();
    const auto& troop = param_.NewTroopData;
    if (param_.lvelUpResultType != LvelUpResultType::Troop || !troop || !troop->ConfTroops) return;
    const ConfTroops& conf = *troop->ConfTroops;
    for (int i = 1; i <= 4; ++i) {
        engine::SceneObject* image = Bind("Image_TroopIcon" + std::to_string(i));
        hero_view::Show(image, true);
        hero_view::SetIcon(image, IconType::TroopsIcon, std::string(conf.card));
    }
    hero_view::Show(Bind("Image_EquipIcon"), false);
    SetText(Bind<engine::Text>(At("Image_HeroLevel/Text_HeroLevel")), std::to_string(troop->Level));
    SetText(Bind<engine::Text>("Text_Title"), Text("troop_leveled_up_title_001"));
    // The row belongs to the troop's new star and level. A missing row counts as needing nothing,
    // the same as a last level.
    const ConfTroopsUpLevel* row = ConfTroopsUpLevel::Find(troop->Star, troop->Level);
    const std::int64_t need = row ? row->upgradeExp : 0;
    // The attached DTroop record is preferred for the experience, and the troop's own field serves
    // only when there is none.
    const std::int64_t exp = troop->DTroop ? troop->DTroop->exp() : troop->Exp;
    SetText(Bind<engine::Text>(At("Text_SliderExp")),
            need == 0 ? Text("UI_Window_HeroLevelUp_13") : engine::Format("{0}/{1}", exp, need));
    // A last level asks for nothing: its bar shows full.
    if (auto* bar = Bind<engine::Slider>(At("Slider_SliderExp")))
        bar->set_value(need > 0 ? static_cast<float>(exp) / static_cast<float>(need) : 1.0f);
    // Without a relation row the four images keep the colours they already have.
    if (const auto relation = ConfRelation::Get(conf.relation)) {
        const engine::Color frame = hero_view::Html(std::string(relation->cardFrameColor));
        const engine::Color bg = hero_view::Html(std::string(relation->cardBgColor));
        Tint(Bind<engine::Image>("Image_Bg2"), frame, 1.0f);
        Tint(Bind<engine::Image>("Image_Bg22"), frame, 0.3137255f);
        Tint(Bind<engine::Image>("Image_Bg1"), bg, 1.0f);
        Tint(Bind<engine::Image>("Image_Bg12"), bg, 0.39215687f);
    }
    setChangeNum();
    setAddObj();
}

// Without an old record the new level is subtracted from itself, so the gain shows as 0 and in
// gray. With an old level of 8 and a new one of 11 it is 3 and green.
void Window_TroopLevelUpResultScript::setChangeNum() {
    const auto& fresh = param_.NewTroopData;
    // Levels from the wire are told apart in 64 bits: their difference can pass the int's range.
    addlevel_ = std::int64_t{fresh->Level} - (param_.OldTroopData ? param_.OldTroopData->Level : fresh->Level);
    // Summed in 64 bits over the eaten troops; one without a level row adds nothing.
    std::int64_t supply = 0;
    for (const auto& eaten : Window_TroopLevelUpScript::ReturnTroopDatas)
        if (const ConfTroopsUpLevel* row = ConfTroopsUpLevel::Find(eaten->Star, eaten->Level)) supply += row->supplyExp;
    auto* levels = Bind<engine::Text>(At("Text_AddLevel"));
    auto* level = Bind<engine::Text>(At("Image_HeroLevel/Text_HeroLevel"));
    SetText(levels, LanguageManager::Instance().GetLanguageText("UI_Window_HeroLevelUp_12", addlevel_));
    SetText(Bind<engine::Text>(At("Text_AddExp")), LanguageManager::Instance().GetLanguageText("UI_Window_HeroLevelUp_12", supply));
    if (levels) levels->set_color(addlevel_ != 0 ? kGreen2 : kGray);
    if (level) level->set_color(addlevel_ != 0 ? kGreen1 : engine::Color::white());
}

void Window_TroopLevelUpResultScript::setAddObj() {
    engine::SceneObject* holder = ListArea::Rows(Bind("Rect_HeroInfo/Image_Bg/Image_Bg/Rect_TroopProperty"));
    if (!holder) return;
    // The old rows must be gone before new ones are added, or a second opening would list the
    // stats twice.
    OrbexUtil::ClearChildrenImmediate(&holder->transform());
    const auto& fresh = param_.NewTroopData;
    // The row attached to the troop wins, and the table row for its level is looked up only when
    // none is attached.
    const auto row = fresh->ConfBuffUp ? fresh->ConfBuffUp : troop_rules::StatRow(*fresh, fresh->Level);
    if (!row) return;
    for (int column = 1; column <= 6; ++column) {
        const int value = troop_rules::StatOf(*row, column);
        // A stat of 0 gets no row at all, so the list can be shorter than six.
        if (value == 0) continue;
        if (TroopBuffScript* stat = TroopBuffScript::GetBuffItem(holder))
            stat->InitBuff(TroopBuffScript::IconOf(column), value, getAddBuffNum(ConfBuffUp::ColumnName(column)), true, false, true);
    }
}

void Window_TroopLevelUpResultScript::closeUI() {
    UITwoManager::HideWindow(Id);
    if (param_.lvelUpResultType != LvelUpResultType::Troop || !param_.NewTroopData) return;
    // With a cap of 30, a troop at 29 has 1 level left and returns to the level-up, while one at
    // 30 has 0 and goes to the list. The subtraction is done in 64 bits so that an extreme level
    // cannot overflow it.
    const auto cap = troop_rules::LevelCap(*param_.NewTroopData);
    // Without a cap to read the troop cannot rise further here: the list is where it goes.
    if (cap && std::int64_t{*cap} - param_.NewTroopData->Level >= 1) Window_TroopLevelUpScript::Open(param_.NewTroopData);
    else UITwoManager::ShowWindow(WindowType::Window_TroopList);
}
