/*
 * Turns the map screens' common requests into calls on the shared UI managers: texts are looked
 * up, a dialog record is filled and shown, and reveal callbacks join one clock found by its id. No
 * state is kept here; the clock belongs to TimerManager, so StopReveal has to be given the same
 * delegate that StartReveal got.
 */
#include "features/worldmap/WorldMapServices.h"

#include <any>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "ui/LanguageManager.h"
#include "ui/LayerManager.h"
#include "ui/TipManager.h"
#include "ui/TimerManager.h"
#include "ui/UITwoManager.h"
#include "ui/Window_TwiceNotarizeScript.h"

void WorldMapServices::TipAt(engine::SceneObject* anchor, float dx, float dy, const char* titleKey, const char* textKey) {
    if (!anchor) return;
    const engine::Vector3 at = anchor->transform().position();
    LanguageManager& lang = LanguageManager::Instance();
    TipManager::Instance().ShowCommonTip(lang.GetLanguageText(titleKey), lang.GetLanguageText(textKey), {at.x + dx, at.y + dy}, 0.5f);
}

void WorldMapServices::LowerByNotch(engine::SceneObject* top) {
    const AspectRatioInfo* aspect = LayerManager::Instance().UIAspectRatioInfo();
    if (!top || !aspect) return;
    // The shift starts from the current position, so a second call lowers the object again: with a
    // notch of 40, y goes from 0 to -40 and then to -80.
    const auto p = top->transform().localPosition();
    top->transform().SetLocalPosition({p.x, p.y - aspect->NotchHeight, 0});
}

void WorldMapServices::OneButtonNotice(const std::string& title, const std::string& info, std::function<void()> ok) {
    Window_TwiceNotarizeScript::Param dialog;
    dialog.TitleID = title;
    dialog.InfoID = info;
    dialog.OKID = "UI_Window_HeroLevelUpResult_04";
    dialog.OK = std::move(ok);
    dialog.OpenType = OpenTwiceNotarizeType::OneOK;
    UITwoManager::ShowWindow(Window_TwiceNotarize, std::any(std::move(dialog)), nullptr, -1, AlignType::None);
}

void WorldMapServices::StartReveal(engine::Delegate<void()>& onReveal) {
    TimerClock* clock = TimerManager::Add(kRevealClock, kRevealSeconds, kRevealSeconds, 1, 1000);
    if (!clock) return;
    // Removing first keeps a caller that starts the reveal twice from being called twice when the
    // clock completes.
    clock->OnComplete.Remove(onReveal);
    clock->OnComplete.Add(onReveal);
}

void WorldMapServices::StopReveal(engine::Delegate<void()>& onReveal) {
    if (TimerClock* clock = TimerManager::Get(kRevealClock)) clock->OnComplete.Remove(onReveal);
}
