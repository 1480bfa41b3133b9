/*
 * Fills the result window from param_ and from two statics that Window_EquipLevelUp leaves behind,
 * the old piece and the list of eaten ones. OnOpen draws the level and bar, then has setChangeNum
 * work out the gain, which the title depends on, and SetEquipAdd builds the stat rows last. Both
 * helpers dereference the new piece without a check, so they rely on OnOpen having returned early
 * when it or its config is missing. Closing hands the same piece back to the level-up window.
 */
#include "features/equipment/Window_EquipLevelUpResultScript.h"

#include <any>

#include "config/tables/ConfEquip.h"
#include "config/tables/ConfEquipUpLevel.h"
#include "engine/Format.h"
#include "engine/Selectable.h"
#include "features/equipment/EquipBuffScript.h"
#include "features/equipment/EquipPreview.h"
#include "features/equipment/Window_EquipLevelUp.h"
#include "features/viewparts/ViewElements.h"
#include "foundation/OrbexUtil.h"
#include "state/EquipData.h"
#include "ui/LanguageManager.h"
#include "ui/UITwoManager.h"

namespace {
const std::string kResultPanel = "Rect_HeroInfo/Image_Bg/";
const engine::Color kGreen1 = hero_view::Html("#ADFF31");
const engine::Color kGreen2 = hero_view::Html("#45E34E");
const engine::Color kResultGray = hero_view::Html("#999999");
using hero_view::kWhite;

// The result's stat rows in their own order (attack, defence, health, critical, mana, accuracy):
// the stat's index in the stat table and its icon.
struct ResultStat {
    int stat;
    const char* icon;
};
// The third row reads stat 3 and the fourth stat 2, so a row's position can't serve as its stat
// index.
constexpr ResultStat kRows[6] = {{0, "Ui_icon_common_atk"},      {1, "Ui_icon_common_defense"},
                                 {3, "Ui_icon_common_heal"},     {2, "Ui_icon_common_critical"},
                                 {5, "Ui_icon_common_mana"},     {4, "Ui_icon_common_mingzhong"}};
}  // namespace

void Window_EquipLevelUpResultScript::OnOpen() {
    ResultWindow::OnOpen();
    for (int i = 1; i <= 4; ++i) SetShown(Bind<engine::Transform>("Image_TroopIcon" + std::to_string(i)), false);
    const auto& fresh = param_.NewEquipData;
    if (!fresh || !fresh->ConfEquipData) return;
    engine::SceneObject* icon = Bind("Image_EquipIcon");
    hero_view::Show(icon, true);
    hero_view::SetIcon(icon, IconType::Equip, std::string(fresh->ConfEquipData->icon));
    SetText(Bind<engine::Text>(kResultPanel + "Image_HeroLevel/Text_HeroLevel"), std::to_string(fresh->Level));
    const ConfEquipUpLevel* row = equip_preview::LevelRow(*fresh, fresh->Level);
    // A missing row counts as a need of 0, the same as a row that asks for nothing: the text
    // replaces the ratio and the bar is full. With 30 of 120 the bar stands at 0.25.
    const std::int64_t need = row ? row->upgradeExp : 0;
    const std::int64_t exp = fresh->Deuip.exp();
    SetText(Bind<engine::Text>(kResultPanel + "Text_SliderExp"), need != 0 ? engine::Format("{0}/{1}", exp, need) : Text("UI_Window_HeroLevelUp_13"));
    // The last level of a rank asks for nothing: its bar shows full rather than dividing by zero.
    if (auto* bar = Bind<engine::Slider>(kResultPanel + "Slider_SliderExp"))
        bar->set_value(need > 0 ? static_cast<float>(exp) / static_cast<float>(need) : 1.0f);
    // Has to run before the title is set, because it computes addlevel_ for this opening.
    setChangeNum();
    // A feed too small for a level only fills the bar: the title says so rather than "Level up!".
    SetText(Bind<engine::Text>("Text_Title"), Text(addlevel_ > 0 ? "equip_ui_desc_03" : "equip_ui_desc_23"));
    SetEquipAdd();
}

void Window_EquipLevelUpResultScript::setChangeNum() {
    const auto& fresh = param_.NewEquipData;
    const auto& before = param_.OldEquipData ? param_.OldEquipData : Window_EquipLevelUp::oldEquipData;
    // With no old piece in the parameter or the static, the new level is subtracted from itself
    // and the gain is 0. From level 5 to level 8 it is 3.
    addlevel_ = fresh->Level - (before ? before->Level : fresh->Level);
    std::int64_t supply = 0;
    // Each eaten piece gives the supplyExp of the row for its own level; a null piece or one with
    // no row adds nothing.
    for (const auto& eaten : Window_EquipLevelUp::ReturnEquipDatas)
        if (const ConfEquipUpLevel* row = eaten ? equip_preview::LevelRow(*eaten, eaten->Level) : nullptr) supply += row->supplyExp;
    LanguageManager& lang = LanguageManager::Instance();
    auto* levels = Bind<engine::Text>(kResultPanel + "Text_AddLevel");
    auto* level = Bind<engine::Text>(kResultPanel + "Image_HeroLevel/Text_HeroLevel");
    SetText(levels, lang.GetLanguageText("UI_Window_HeroLevelUp_12", addlevel_));
    SetText(Bind<engine::Text>(kResultPanel + "Text_AddExp"), lang.GetLanguageText("UI_Window_HeroLevelUp_12", supply));
    if (levels) levels->set_color(addlevel_ != 0 ? kGreen2 : kResultGray);
    if (level) level->set_color(addlevel_ != 0 ? kGreen1 : kWhite);
}

void Window_EquipLevelUpResultScript::SetEquipAdd() {
    engine::SceneObject* holder = Bind(kResultPanel + "Image_Bg/Rect_EquipProperty");
    if (!holder) return;
    // Rows left from an earlier opening go first, or the new ones would be added below them.
    OrbexUtil::ClearChildrenImmediate(&holder->transform());
    const auto& fresh = param_.NewEquipData;
    const auto& before = param_.OldEquipData ? param_.OldEquipData : Window_EquipLevelUp::oldEquipData;
    // `then` holds the values after the level-up and `now` those before it; InitBuff takes the
    // `now` base first and the `then` pair last. Without an old piece both are equal, so the rows
    // show no change.
    const equip_preview::Values then = equip_preview::Present(*fresh);
    const equip_preview::Values now = before ? equip_preview::Present(*before) : then;
    for (const ResultStat& r : kRows) {
        const std::size_t i = static_cast<std::size_t>(r.stat);
        if (!equip_preview::Carries(*fresh->ConfEquipData, equip_preview::Stats()[i].kind)) continue;
        if (EquipBuffScript* row = EquipBuffScript::GetBuffItem(holder))
            row->InitBuff(r.icon, now.base[i], 0, true, false, true, param_, now.affix[i], then.base[i], then.affix[i]);
    }
}

void Window_EquipLevelUpResultScript::closeUI() {
    Window_EquipLevelUp::Param next;
    // The parameter is filled before HideWindow, so nothing is read from param_ once this window
    // is hidden.
    next.EquipData = param_.NewEquipData;
    next.OpenEquipType = OpenEquipItemType::FromEquipLevelUp;
    next.isFromWhere = IsFromWhere::None;
    UITwoManager::HideWindow(Id);
    UITwoManager::ShowWindow(Window_EquipLevelUp::Id, std::any(std::move(next)));
}
