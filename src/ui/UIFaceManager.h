#pragma once
#include <map>
#include <memory>

#include "foundation/Hook.h"
#include "ui/UIView.h"

// One registered part of the always-present main interface on the face layer.
struct ElementData {
    std::shared_ptr<UIView> content;
    // Shown and hidden by its owner alone, not together with the face.
    bool separate = false;
};

// Keeps the parts of the main interface on the face layer and shows or hides them together with
// the home and map screens. Main thread.
class UIFaceManager {
public:
    // Registers a part once (a registered id changes nothing) and shows it on the face layer.
    static void addUIElement(int id, std::shared_ptr<UIView> view, bool separate);
    static bool IsOpen() { return m_isOpen; }
    static UIView* GetUIElement(int id);
    // Shows every part that is not separate; the first time, also makes the main interface.
    static void Show();
    static void Hide();
    // Forgets every part, for a new engine run (tests, tools).
    static void ResetRun();

    // The main interface view (Windows_MainUIScript of the HUD), loaded and ready to show.
    inline static Hook<std::shared_ptr<UIView>()> CreateMainUI{"Windows_MainUIScript"};

private:
    inline static std::map<int, ElementData> uiMap;
    inline static bool m_isOpen = false;
};
