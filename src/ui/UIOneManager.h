/*
 * Forwards screen calls to one shared navigator, filling in the window options that screens do not
 * vary. Registration goes through nav(), which creates the navigator when there is none; the other
 * calls use Navigator directly. A screen must therefore be registered, or a navigator set, before
 * screens are shown, hidden or queried.
 */
#pragma once
#include <any>
#include <memory>
#include <string>

#include "ui/UIScreen.h"
#include "ui/UIWinNavigator.h"

// The static facade through which features open, close and query the full screens by id. Every
// screen is registered at level 1, so one screen is open at a time.
class UIOneManager {
public:
    // Public and shared: a navigator assigned before the first registration is kept by nav()
    // instead of the default one.
    inline static std::shared_ptr<UIWinNavigator> Navigator;

    template <class T>
    static void RegistScreen(int screenId, const std::string& resourceId, const std::string& resourcePath,
                             AlignType align) {
        // The maker builds a new T on each call, so T needs a default constructor. The fixed
        // arguments mean no modal, no modal auto-hide, not manual-close-only, and level 1.
        nav().RegistWindow(screenId, [] { return std::make_shared<T>(); }, nullptr, std::nullopt, resourceId, resourcePath,
                           false, false, align, false, 1);
    }
    // For a maker chosen at run time; the options are the same as in the template above.
    static void RegistScreen(int screenId, WindowData::Factory contentClass, const std::string& resourceId,
                             const std::string& resourcePath, AlignType align) {
        nav().RegistWindow(screenId, std::move(contentClass), nullptr, std::nullopt, resourceId, resourcePath, false,
                           false, align, false, 1);
    }
    static void UnRegistScreen(int screenId) { Navigator->UnRegistWindow(screenId); }
    static bool HasWindow(int screenId) { return Navigator->HasWindow(screenId); }
    static bool IsOpen(int screenId) { return Navigator->IsOpen(screenId); }
    static bool IsActive(int screenId) { return Navigator->IsActive(screenId); }
    static WindowData* GetWindowData(int screenId) { return Navigator->GetWindowData(screenId); }
    // Null when the navigator returns no window for the id, and also when the window is not a
    // UIScreen.
    static UIScreen* GetScreen(int screenId) { return dynamic_cast<UIScreen*>(Navigator->GetWindow(screenId)); }
    static int CurrentScreen() { return Navigator->CurrentWindow(); }
    static void SetCurrentScreen(int id) { Navigator->SetCurrentWindow(id); }
    static int PreviousScreen() { return Navigator->PreviousWindow(); }
    static void ShowScreen(int screenId, std::any data = {}) {
        // Parent, level and alignment are the same values that UITwoManager::ShowWindow has as
        // defaults, so a screen cannot be given its own here.
        Navigator->ShowWindow(screenId, std::move(data), nullptr, -1, AlignType::None);
    }
    static void HideScreen(int screenId, bool dispose) { Navigator->HideWindow(screenId, dispose); }
    static void HideScreen(int screenId) { Navigator->HideWindow(screenId); }
    static void ToggleScreen(int screenId) { Navigator->ToggleWindow(screenId); }
    static void HideAllScreen(bool dispose, bool containInActive) {
        // May be called before anything is registered: without a navigator there is nothing to
        // hide.
        if (Navigator) Navigator->HideAllWindow(dispose, containInActive);
    }
    static void HideAllScreen() { Navigator->HideAllWindow(); }
    static bool HidePopScreen() { return Navigator->HidePopWindow(); }
    // The lower-case full template path of the second season's world map.
    static std::string GetS2MapResourcePath();

private:
    static UIWinNavigator& nav();
};
