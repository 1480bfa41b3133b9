/*
 * Draws one chapter's place on the season map and passes taps on it to the owner's callback.
 * SetData stores the chapter and fills the whole place; OnFrame then reads the state again and
 * redraws what depends on it: the lock, the count-down, the idle and working parts and the tap
 * area. m_ChapterState is the last state read, and the tap handler judges by it.
 */
#include "features/worldmap/campaign/WorldMapChapterItemScript.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "assets/media/SoundManager.h"
#include "config/tables/ConfItem.h"
#include "engine/Format.h"
#include "engine/Graphic.h"
#include "features/viewparts/ViewElements.h"
#include "features/worldmap/MapViewTweens.h"
#include "foundation/TimeHelper.h"
#include "ui/DialogWindow.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "features/worldmap/WorldMapServices.h"
#include "ui/UITwoManager.h"

// The tap handler is bound once and reaches the callback through the object, so a later SetData
// swaps the callback without binding again. It captures this, so the object must stay at its
// address for as long as the button can fire.
WorldMapChapterItemScript::WorldMapChapterItemScript(engine::SceneObject* place) : place_(place) {
    DialogWindow::OnClick(hero_view::Find<GameButton>(place_, "PolygonButton"), [this] { OnPolygonClick(); });
}

engine::SceneObject* WorldMapChapterItemScript::find(std::string_view path) const { return hero_view::Find(place_, path); }

// Only the chapter's address is kept, so the ChapterInfo must live as long as this place uses it;
// those in WorldMapModel's maps do not move. m_ChapterInfo is set first because SetLockTime and
// UpdateButton read through it without a check.
void WorldMapChapterItemScript::SetData(const ChapterInfo& chapter, std::function<void()> onTap) {
    m_ChapterInfo = &chapter;
    m_ChapterState = chapter.ChapterState();
    m_ChapterBoxState = chapter.ChapterBoxState();
    m_Callback = std::move(onTap);
    hero_view::SetText(hero_view::Find<engine::Text>(place_, "Rect_Lock/Text_LockName"), chapter.Name());
    SetLockTime();
    SetChapterState(m_ChapterState);
    UpdateButton();
}

// The button's texts, coins and box marker change only with new data, not with the poll.
void WorldMapChapterItemScript::UpdateButton() {
    const ChapterInfo& chapter = *m_ChapterInfo;
    hero_view::SetText(hero_view::Find<engine::Text>(place_, "Rect_Entrance/Text_Name"), chapter.Name());
    hero_view::SetText(hero_view::Find<engine::Text>(place_, "Rect_Entrance/Text_Level"), std::to_string(chapter.Index));
    hero_view::Show(find("Rect_Entrance/Rect_Box"), m_ChapterBoxState == ChapterBoxState::Unlock);
    if (const auto& coin = ConfItem::Get(chapter.ConfChapterList().itemCoin))
        hero_view::SetIcon(find("Rect_Entrance/Rect_Coin/Image_Coin"), IconType::Item, coin->icon);
    hero_view::SetText(hero_view::Find<engine::Text>(place_, "Rect_Entrance/Rect_Coin/Text_Coin"),
                       engine::Format("{0}/{1}", chapter.CurCoin(), chapter.MaxCoin()));
    // All four side parts are hidden before the chapter's own are shown, so a place given a
    // chapter of the other map does not keep the former ones. Map 1 uses the parts ending in
    // Left1, any other map those ending in Left2.
    for (const char* side : {"Rect_IdleLeft1", "Rect_IdleLeft2", "Rect_WorkingLeft1", "Rect_WorkingLeft2"})
        hero_view::Show(find(std::string("Rect_Entrance/") + side), false);
    const bool season1 = chapter.MapId == 1;
    hero_view::Show(find(season1 ? "Rect_Entrance/Rect_IdleLeft1" : "Rect_Entrance/Rect_IdleLeft2"),
                    !season1 || !ChapterViewActive());
    hero_view::Show(find(season1 ? "Rect_Entrance/Rect_WorkingLeft1" : "Rect_Entrance/Rect_WorkingLeft2"), true);
}

// The chapter view covers the map's side decorations from its loading on, not only once open.
bool WorldMapChapterItemScript::ChapterViewActive() { return UITwoManager::IsActive(WorldMapServices::Window_ChapterInfo); }

// Before the first SetData there is no chapter to ask, so the poll does nothing. The count-down
// text is rebuilt only in state NotOpen, the one state in which SetChapterState shows it.
void WorldMapChapterItemScript::OnFrame() {
    if (!m_ChapterInfo) return;
    m_ChapterState = m_ChapterInfo->ChapterState();
    if (m_ChapterState == ChapterState::NotOpen) SetLockTime();
    SetChapterState(m_ChapterState);
}

void WorldMapChapterItemScript::SetLockTime() {
    // OpenTime is 64-bit and drops to 0 or below once the chapter is open. The clamp keeps the
    // formatted time within 0 and INT32_MAX: -5 is formatted as 0, and 3000000000 as 2147483647.
    const std::int64_t left = std::clamp<std::int64_t>(m_ChapterInfo->OpenTime(), 0, INT32_MAX);
    hero_view::SetText(hero_view::Find<engine::Text>(place_, "Rect_Lock/Rect_LockTime/Text_LockTime"),
                       engine::Format("{0} {1}", LanguageManager::Instance().GetLanguageText("chapter_unlock_coming"),
                                      TimeHelper::ToTimeText7(left)));
}

// Each known state sets the entrance and the lock both ways, so a place can go from one state to
// another in any order. A state outside the four leaves the tap area and the parts as they were.
void WorldMapChapterItemScript::SetChapterState(ChapterState state) {
    // A tap on a chapter that cannot be entered is ignored: its tap area is greyed meanwhile, and
    // its lock plate says why.
    const bool shown = state == ChapterState::Lock || state == ChapterState::NotOpen || state == ChapterState::Unlock ||
                       state == ChapterState::Pass;
    if (auto* tap = hero_view::Find<GameButton>(place_, "PolygonButton"); tap && shown)
        tap->SetButtonEnable(ConfChapterList::CanEnter(state));
    switch (state) {
        case ChapterState::Lock:
        case ChapterState::NotOpen:
            hero_view::Show(find("Rect_Entrance"), false);
            hero_view::Show(find("Rect_Lock"), true);
            hero_view::Show(find("Rect_Lock/Rect_LockTime"), state == ChapterState::NotOpen);
            break;
        case ChapterState::Unlock:
            hero_view::Show(find("Rect_Entrance"), true);
            hero_view::Show(find("Rect_Lock"), false);
            hero_view::Show(find("Rect_Entrance/Rect_Idle"), true);
            // The working part tells an unlocked chapter from a passed one: it is shown beside the
            // idle part here and hidden under Pass.
            hero_view::Show(find("Rect_Entrance/Rect_Working"), true);
            break;
        case ChapterState::Pass:
            hero_view::Show(find("Rect_Entrance"), true);
            hero_view::Show(find("Rect_Lock"), false);
            hero_view::Show(find("Rect_Entrance/Rect_Idle"), true);
            hero_view::Show(find("Rect_Entrance/Rect_IdleLeft1"), !ChapterViewActive());
            hero_view::Show(find("Rect_Entrance/Rect_Working"), false);
            break;
        default: break;
    }
}

void WorldMapChapterItemScript::CrossFadeAlpha(float alpha, bool play, float duration) {
    MapViewTweens::CrossFadeAlpha(place_, "PolygonButton", alpha, play, duration);
}

void WorldMapChapterItemScript::OnPolygonClick() {
    // The button's enabled look is not relied on: the last state read is tested again, so a direct
    // call to this public method keeps to the same rule. The sound comes after the test, so an
    // ignored tap is silent.
    if (!m_ChapterInfo || !ConfChapterList::CanEnter(m_ChapterState)) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(2002);
    if (m_Callback) m_Callback();
}
