/*
 * Runs the bar that the derived tarot windows share: counters read from PlayerModel, tips placed
 * beside their buttons, and a countdown to the activity's end. BindTopBar hooks up the buttons and
 * RefreshTopBar redraws the counters, while StartTick puts the countdown on the frame timer until
 * StopTick takes it off. The derived class supplies CloseUI, which the close button and the
 * countdown both call.
 */
#include "features/gifts/TarotTopBarWindow.h"

#include "engine/Selectable.h"
#include "engine/Time.h"
#include "features/gifts/ActivityModel.h"
#include "features/gifts/GiftPopup.h"
#include "foundation/RunTimer.h"
#include "foundation/TimeHelper.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "ui/LanguageManager.h"
#include "ui/TipManager.h"

// The casts come before the division, so 500 of 2000 gives 0.25 and not an integer 0. Nothing is
// clamped: a count above the maximum gives more than 1.
float TarotTopBarWindow::Fill(std::int64_t count, std::int64_t maximum) {
    return maximum > 0 ? static_cast<float>(count) / static_cast<float>(maximum) : 0.0f;
}

// Whole seconds on the 64-bit clock: an end past 2^31 s ahead is still ahead, not a wrapped past.
std::int64_t TarotTopBarWindow::SecondsLeft() {
    // The end time is in milliseconds and is cut to seconds before the subtraction: an end of
    // 90999 on a clock at 85 leaves 5.
    return ActivityModel::Instance().tarotEndTime / 1000 - PlayerInfoModel::Instance().CurrentTimestamp64();
}

void TarotTopBarWindow::tip(const char* path, const char* titleKey, const std::string& text, float dx, float dy) {
    engine::SceneObject* button = Bind(path);
    if (!button) return;
    const engine::Vector3 at = button->transform().position();
    TipManager::Instance().ShowCommonTip(Text(titleKey), text, {at.x + dx, at.y + dy}, 0.5f);
}

void TarotTopBarWindow::BindTopBar() {
    auto& lang = LanguageManager::Instance();
    OnClick(Bind<GameButton>("Rect_Top/ResourceGroup/Rect_Food"), [this, &lang] {
        // The maximum is read at the click, so the tip quotes the current one and not the one at
        // binding.
        tip("Rect_Top/ResourceGroup/Rect_Food", "ui_tips_title_Food", lang.GetLanguageText("ui_tips_content_Food", PlayerModel::Instance().Max_Food()),
            0.9f, -0.8f);
    });
    OnClick(Bind<GameButton>("Rect_Top/ResourceGroup/Rect_Mineral"), [this, &lang] {
        tip("Rect_Top/ResourceGroup/Rect_Mineral", "ui_tips_title_Iron",
            lang.GetLanguageText("ui_tips_content_Iron", PlayerModel::Instance().Max_Mineral()), 0.0f, -0.8f);
    });
    OnClick(Bind<GameButton>("Rect_Top/Rect_Gem"), [this] { tip("Rect_Top/Rect_Gem", "ui_tips_title_Gems", Text("ui_tips_content_Gems"), -0.4f, -0.7f); });
    OnClick(Bind<GameButton>("Rect_Top/Rect_Gem/GemBtn"), [this] { GiftPopup::GemShopReopening(id_); });
    OnClick(Bind<GameButton>("Rect_Top/GameButton_Info"),
            [] { TipManager::Instance().ShowBigCommonTip("", Text("UI_Window_tarot_tip_help"), {-120, 490}); });
    OnClick(Bind<GameButton>("Rect_Top/GameButton_Close"), [this] { CloseUI(); });
}

void TarotTopBarWindow::RefreshTopBar() {
    const PlayerModel& p = PlayerModel::Instance();
    if (auto* s = Bind<engine::Slider>("Rect_Top/ResourceGroup/Rect_Food/Slider_SliderFood")) s->set_value(Fill(p.Food, p.Max_Food()));
    if (auto* s = Bind<engine::Slider>("Rect_Top/ResourceGroup/Rect_Mineral/Slider_SliderMineral")) s->set_value(Fill(p.Mineral, p.Max_Mineral()));
    SetText(Bind<engine::Text>("Rect_Top/ResourceGroup/Rect_Food/Text_FoodNums"), p.GetTokText("Food"));
    SetText(Bind<engine::Text>("Rect_Top/ResourceGroup/Rect_Mineral/Text_MineralNums"), p.GetTokText("Mineral"));
    SetText(Bind<engine::Text>("Rect_Top/Rect_Gem/Text_GemNum"), std::to_string(p.Gem));
}

bool TarotTopBarWindow::UpdateTime() {
    const std::int64_t left = SecondsLeft();
    // A remainder of 0 already counts as over. The switch is asked on each pass, so turning the
    // activity off closes the window before its end time.
    if (left < 1 || !ActivityModel::Instance().TarotSwitch()) {
        CloseUI();
        return false;
    }
    SetText(Bind<engine::Text>("Rect_Top/Rect_Time/Image_Bg/Layout_Time/Text"), Text("summon_main_panel_desc_002") + TimeHelper::ToTimeText4(left));
    return true;
}

void TarotTopBarWindow::StartTick() {
    // The flag keeps a repeated StartTick from adding the handler twice.
    if (ticking_) return;
    // The handler carries this window's address, so StopTick has to run before the window is
    // destroyed.
    if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Add({this, &TarotTopBarWindow::tick});
    ticking_ = true;
}

void TarotTopBarWindow::StopTick() {
    if (!ticking_) return;
    if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Remove({this, &TarotTopBarWindow::tick});
    ticking_ = false;
}

void TarotTopBarWindow::tick() {
    // The countdown is redrawn on frames 10, 20, 30 and so on, not on those between.
    if (engine::Time::frameCount() % 10 == 0) UpdateTime();
}
