/*
 * Presents a finished equipment rank-up and then sends the player back to where it began. OnOpen
 * reads the new and the old piece, works out both sets of values, fills six stat rows and reveals
 * the gains of the class's own stat alone. closeUI chooses the next window from
 * HeroListClassValues, the shared state that Window_EquipAscended::heroUpgradeRank writes before
 * its request. The OK button and the back key both end in closeUI, while OnClose starts the music
 * again and unwires the button.
 */
#include "features/equipment/Window_EquipAscendResult.h"

#include <any>
#include <string>

#include "assets/media/SoundManager.h"
#include "config/tables/ConfEquip.h"
#include "features/equipment/EquipPreview.h"
#include "features/equipment/EquipViews.h"
#include "features/viewparts/ViewElements.h"
#include "state/EquipData.h"
#include "state/HeroModel.h"
#include "state/HeroWindowParams.h"
#include "state/StateHooks.h"
#include "ui/LanguageManager.h"
#include "ui/UITwoManager.h"

namespace {
using hero_view::kHeroList;
const std::string kAscendPanel = "Rect_HeroInfo/Image_Bg/Image_Bg/";

using equip_views::StatTexts;
// Entry i must describe the same stat as equip_preview::Stats()[i], since one index reads the
// texts, the values and the percent flag.
constexpr StatTexts kResultTexts[6] = {
    {"Text_Attack", "Text_AddAtt", "Text_AttackAffix", "Text_AttackAffix/Text_AddAtt"},
    {"Text_Defence", "Text_AddDef", "Text_DefenceAffix", "Text_DefenceAffix/Text_AddDef"},
    {"Text_Crit", "Text_AddCrit", "Text_CritAffix", "Text_CritAffix/Text_AddCrit"},
    {"Text_Hp", "Text_AddHp", "Text_HpAffix", "Text_HpAffix/Text_AddHp"},
    {"Text_Accuracy", "Text_AddAccuracy", "Text_AccuracyAffix", "Text_AccuracyAffix/Text_AddAccur"},
    {"Text_Mana", "Text_AddMana", "Text_ManaUpAffix", "Text_ManaUpAffix/Text_AddMana"},
};
}  // namespace

void Window_EquipAscendResult::OnInit() {
    DialogWindow::OnInit();
    hero_view::BelowNotch(Bind("Text_Title"));
}

void Window_EquipAscendResult::OnOpen() {
    DialogWindow::OnOpen();
    param_ = Param{};
    ReadParam(param_);
    // Wired before the check on the piece below, so the window can still be left when there is no
    // piece to show.
    OnClick(Bind<GameButton>("Rect_HeroInfo/GameButton_OK"), [this] { closeUI(); });
    const auto& fresh = param_.NewEquipData;
    if (!fresh || !fresh->ConfEquipData) return;
    const ConfEquip& conf = *fresh->ConfEquipData;
    const equip_preview::Values then = equip_preview::Present(*fresh);
    // Without an old piece both sides are the same values, so each gain is worked out from two
    // equal numbers.
    const equip_preview::Values now = param_.OldEquipData ? equip_preview::Present(*param_.OldEquipData) : then;
    LanguageManager& lang = LanguageManager::Instance();
    for (std::size_t i = 0; i < 6; ++i) {
        const bool percent = equip_preview::Stats()[i].percent;
        SetText(Bind<engine::Text>(kAscendPanel + kResultTexts[i].value), equip_preview::Number(then.base[i], percent));
        SetText(Bind<engine::Text>(kAscendPanel + kResultTexts[i].affix), equip_preview::Number(then.affix[i], percent));
        auto* gain = Bind<engine::Text>(kAscendPanel + kResultTexts[i].gain);
        auto* affixGain = Bind<engine::Text>(kAscendPanel + kResultTexts[i].affixGain);
        // Every gain is hidden first and gets its text anyway; the class stat found after the loop
        // decides which row is shown again.
        SetShown(gain, false);
        SetShown(affixGain, false);
        SetText(gain, lang.GetLanguageText("UI_Window_HeroLevelUp_12", equip_preview::Change(then.base[i], now.base[i], percent)));
        SetText(affixGain, lang.GetLanguageText("UI_Window_HeroLevelUp_12", equip_preview::Change(then.affix[i], now.affix[i], percent)));
    }
    hero_view::ShowRankMarks(Bind("Image_RankBg"), conf.maxTitle, fresh->Deuip.rank());
    if (const auto i = equip_preview::ClassStat(*fresh)) {
        SetShown(Bind<engine::Text>(kAscendPanel + kResultTexts[*i].gain), true);
        // The affix gain appears only for a piece that has an affix, even when its row is the
        // class's own.
        if (fresh->ConfAffix) SetShown(Bind<engine::Text>(kAscendPanel + kResultTexts[*i].affixGain), true);
    }
    engine::SceneObject* icon = Bind("Image_EquipIcon");
    hero_view::SetIcon(icon, IconType::Equip, "");
    // One glow for the window's life, placed again at every opening.
    if (!go_) go_ = equip_views::PlaceGlow(Bind("Image_Bg"), {0, 340, -1}, 150);
    hero_view::SetIcon(icon, IconType::Equip, std::string(conf.icon));
}

void Window_EquipAscendResult::closeUI() {
    hero_view::SetIcon(Bind("Image_EquipIcon"), IconType::Equip, "");
    UITwoManager::HideWindow(Id);
    // ReturnToWearer is tried only when the rank-up began at a hero's equipment. If it returns
    // true the hero list stays closed; any other origin, or a false result, opens the list.
    if (HeroListClassValues::isFromWhere != IsFromWhere::HeroEquip ||
        !equip_views::ReturnToWearer(HeroListClassValues::heroData, IsFromWhere::None)) {
        WindowParams::HeroList list;
        list.clickHeroType = OnClickHeroType::ShowEquipList;
        list.isRankList = true;
        UITwoManager::ShowWindow(kHeroList, std::any(list), nullptr, 1);
    }
    if (StateHooks::IsGuide()) StateHooks::GuideNext();
}

void Window_EquipAscendResult::OnBack() {
    DialogWindow::OnBack();
    closeUI();
}

void Window_EquipAscendResult::OnClose() {
    DialogWindow::OnClose();
    if (auto* sound = SoundManager::Instance()) sound->PlayMusic(CloseMusic);
    // OnOpen wires this button at each opening, so the listeners go at each close and do not pile
    // up.
    if (auto* ok = Bind<GameButton>("Rect_HeroInfo/GameButton_OK")) ok->onEnableClick().RemoveAllListeners();
}
