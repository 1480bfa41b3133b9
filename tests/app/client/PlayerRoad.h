#pragma once
// The steps of a road a person plays at the window: taps that must land on what they aim at, waits
// that name what they waited for, and the words the player reads on the way.
#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>

#include "WindowPerson.h"
#include "state/PlayerInfoModel.h"
#include "ui/LanguageManager.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"
#include "ui/Window_DriftMessageScript.h"

namespace window_person {

// The first active component of type T under `root` that `wanted` accepts.
template <typename T, typename Pred>
T* FindShown(engine::SceneObject& root, const Pred& wanted) {
    if (!root.activeInHierarchy()) return nullptr;
    if (T* c = root.GetComponent<T>(); c && wanted(*c)) return c;
    for (int i = 0; i < root.childCount(); ++i)
        if (T* found = FindShown<T>(*root.GetChild(i), wanted)) return found;
    return nullptr;
}

inline std::string Lang(std::string_view key) { return LanguageManager::Instance().GetLanguageText(key); }

// The shown object at the path under `o`, each step the first shown object of its name.
inline engine::SceneObject* AtPath(engine::SceneObject* o, std::string_view path) {
    for (std::size_t from = 0; o && from <= path.size();) {
        const std::size_t to = std::min(path.find('/', from), path.size());
        o = FindActive(*o, path.substr(from, to - from));
        from = to + 1;
    }
    return o;
}

inline std::string TextOf(int window, std::string_view path) {
    engine::SceneObject* o = AtPath(WindowRoot(window), path);
    const auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : std::string();
}

inline std::string DriftTip() {
    engine::SceneObject* tip = TipManager::GetElement(TipElement::DriftMessage);
    auto* script = tip ? tip->GetComponent<Window_DriftMessageScript>() : nullptr;
    return script && tip->activeInHierarchy() ? script->Context : std::string();
}

// How far the player's server clock stands from the loopback server's, whose clock is wall time.
inline std::int64_t ServerClockSkewMs() {
    const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
    return PlayerInfoModel::Instance().CurrentTimestampMiSecond() - wall.count();
}

// The steps of a road: taps that must land on what they aim at, and waits that name what they
// waited for.
struct Road {
    Person& person;

    template <typename Done>
    bool Until(const Done& done, std::string_view what, int frames = 600) {
        for (int i = 0; i < frames && !done(); ++i) person.Frames(1);
        EXPECT_TRUE(done()) << "waited for " << what;
        return done();
    }
    bool Opens(int window) {
        return Until([window] { return UITwoManager::IsActive(window); }, "window " + std::to_string(window));
    }
    void Tap(engine::SceneObject& target, int frames = 30) {
        person.UntilStill(target);
        const engine::Vector2 at = PointOf(target, {0.5f, 0.5f});
        engine::SceneObject* top = TopmostAt(at);
        EXPECT_TRUE(IsUnder(top, target)) << "a tap on " << PathOf(&target) << " lands on " << PathOf(top);
        person.Click(at);
        person.Frames(frames);
    }
    // An item brought into reach as a player does it: what holds it (the home map without an
    // `area`, else a scroll view) dragged from its middle, the item towards it, until a tap on the
    // item would land on it.
    bool InView(engine::SceneObject& target, engine::SceneObject* area = nullptr) {
        return InViewFound([&target] { return &target; }, area) != nullptr;
    }
    // The same for an item a list recycles as it scrolls: `find` looks it up again after each drag.
    template <typename Find>
    engine::SceneObject* InViewFound(const Find& find, engine::SceneObject* area) {
        const engine::Vector2 middle = area ? PointOf(*area, {0.5f, 0.5f})
                                            : engine::Vector2{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
        for (int i = 0; i < 4; ++i) {
            engine::SceneObject* target = find();
            if (!target) return nullptr;
            const engine::Vector2 at = PointOf(*target, {0.5f, 0.5f});
            if (IsUnder(TopmostAt(at), *target)) return target;
            person.Drag(middle, middle + (middle - at) * 0.7f);
            person.Frames(90);
        }
        engine::SceneObject* target = find();
        if (!target) return nullptr;
        const bool clear = IsUnder(TopmostAt(PointOf(*target, {0.5f, 0.5f})), *target);
        EXPECT_TRUE(clear) << PathOf(target) << " stays under " << PathOf(TopmostAt(PointOf(*target, {0.5f, 0.5f})));
        return clear ? target : nullptr;
    }
    // A shown object at the path under the window (anywhere with window 0), tapped once it shows.
    bool Tap(int window, std::string_view name, int frames = 30) {
        engine::SceneObject* target = nullptr;
        const auto find = [&] {
            engine::SceneObject* root = window ? WindowRoot(window) : nullptr;
            target = window ? AtPath(root, name) : FindActive(name);
            return target != nullptr;
        };
        if (!Until(find, std::string(name) + " in window " + std::to_string(window))) return false;
        Tap(*target, frames);
        return true;
    }
    // The missions' daily page opened from the HUD, and its reached 40-point chest tapped once:
    // whether that tap claimed it (its reward shows).
    bool ClaimsTheFirstDailyChest() {
        constexpr int kMissions = 1128, kChestReward = 2105;
        if (!Tap(0, "GameButton_Missions", 60) || !Opens(kMissions) || !Tap(kMissions, "Toggle_Daily", 60)) return false;
        EXPECT_EQ(TextOf(kMissions, "Active/Progress/Box1But/Image/Text"), "40");
        if (!Tap(kMissions, "Active/Progress/Box1But", 30)) return false;
        return Opens(kChestReward);
    }
};

}  // namespace window_person
