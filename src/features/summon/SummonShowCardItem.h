#pragma once
// One card of the result show (2103): dealt face down to its place in the spread, turned when
// tapped or when the show turns it, with the result's element and stars on its face; once face
// up, its portrait opens the hero album or the troop window. The card that completes the turning
// ends the show for its window.
#include <array>
#include <string>

#include "config/tables/ConfHero.h"
#include "config/tables/ConfTroops.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/UiGeometry.h"

class Window_SummonShow;

class SummonShowCardItem : public engine::Copyable<SummonShowCardItem> {
public:
    static constexpr std::array<const char*, 6> kClipNames{"SummonCardClick1",      "SummonCardClick2",      "SummonCardLoadBig",
                                                           "SummonCardLoadSmall_R", "SummonCardLoadSmall_L", "SummonCard4Star"};
    struct Place {
        float scale;
        engine::Vector2 position;
    };
    // Where card `index` of a show of `count` cards lies, and its place in the dealing order
    // (-1: none, it deals at once).
    static Place PlaceOf(int count, int index);
    static int DealOrder(int count, int index);
    // The particle colours of an element: frame, weapon, weapon sparks.
    using ElementColours = std::array<const char*, 3>;
    static ElementColours EftColors(int relation);
    // The turn's sound by stars; 0 for none.
    static int TurnSound(int star);

    void InitData(Window_SummonShow* window, ConfHero::RowPtr hero, ConfTroops::RowPtr troop, int index, int count);
    bool IsShow() const;
    void ClickCard();
    void AutoClickCard(int k);
    void AutoClickQuick();
    void ShowBackBtn() { misend = true; }
    void Hide();

    bool isEnd() const { return misend; }
    bool turnStarted() const { return isClickCarded; }
    int index() const { return mindex; }
    // Set when the show's layout counts its cards before the month hero's repeats were dropped.
    int layoutCount = 0;

private:
    void SetEftColor();
    float clipLength(int clip) const;
    bool clipPlaying() const;
    void play(int clip);
    engine::Routine deal(float wait, float duration, bool showsAutoClick);
    engine::Routine PlayerFanCard();
    void endShow();
    void showInfo();
    engine::SceneObject* part(std::string_view path) const;
    engine::SceneObject* face() const;

    Window_SummonShow* mWindow_SummonShow = nullptr;
    ConfHero::RowPtr mconfHero;
    ConfTroops::RowPtr mconfTroop;
    bool ishero = false;
    int star = 0;
    int relation = 0;
    int mindex = 0;
    int count = 0;
    bool misend = false;
    bool isinit = false;
    bool isClickCarded = false;
    int currentClip = 1;
    engine::Vector2 startPosition{0.0f, -1400.0f};
    engine::Vector2 target_{};
};
