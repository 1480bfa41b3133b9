/*
 * Forwards window calls to one navigator shared by all callers, separate from the one UIOneManager
 * holds for screens. The three ways to register differ only in where the content comes from: a
 * type, a maker or a list of window ids. Registering creates the navigator through nav() if
 * needed; nearly all other calls dereference Navigator as it is, so they have to come after a
 * registration or after a navigator has been assigned.
 */
#pragma once
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "ui/UIWinNavigator.h"

// The static facade through which features open, close and query pop-up windows by id.
class UITwoManager {
public:
    // Setting this before the first registration replaces the default navigator, since nav()
    // creates one only while the pointer is empty. Resetting it drops this facade's share of the
    // navigator, and the next registration starts with a new one.
    inline static std::shared_ptr<UIWinNavigator> Navigator;

    template <class T>
    static void RegistWindow(int windowId, const std::string& resourceId, const std::string& resourcePath, bool hasModal,
                             bool modalAutoHide, AlignType align, bool manualCloseOnly, int windowLevel) {
        // No window is built at registration by this line itself; it hands over a maker that
        // creates a default-constructed T each time it is called.
        nav().RegistWindow(windowId, [] { return std::make_shared<T>(); }, nullptr, std::nullopt, resourceId, resourcePath,
                           hasModal, modalAutoHide, align, manualCloseOnly, windowLevel);
    }
    // The same with the window's maker given by value (a class the registry finds by name).
    static void RegistWindow(int windowId, WindowData::Factory contentClass, const std::string& resourceId,
                             const std::string& resourcePath, bool hasModal, bool modalAutoHide, AlignType align,
                             bool manualCloseOnly, int windowLevel) {
        // The maker is moved on, as this function has its own copy and does not use it again.
        nav().RegistWindow(windowId, std::move(contentClass), nullptr, std::nullopt, resourceId, resourcePath, hasModal,
                           modalAutoHide, align, manualCloseOnly, windowLevel);
    }
    // Registers an id that stands for a list of window ids: no maker is passed, and the list fills
    // the argument that the other two overloads leave as nullopt.
    static void RegistWindow(int windowId, const std::vector<int>& windowList, const std::string& resourceId,
                             const std::string& resourcePath, bool hasModal, bool modalAutoHide, AlignType align,
                             bool manualCloseOnly, int windowLevel) {
        nav().RegistWindow(windowId, nullptr, nullptr, windowList, resourceId, resourcePath, hasModal, modalAutoHide, align,
                           manualCloseOnly, windowLevel);
    }
    static void UnRegistWindow(int windowId) { Navigator->UnRegistWindow(windowId); }
    static bool HasWindow(int windowId) { return Navigator->HasWindow(windowId); }
    static bool IsOpen(int windowId) { return Navigator->IsOpen(windowId); }
    static bool IsActive(int windowId) { return Navigator->IsActive(windowId); }
    static UIWindow* GetWindow(int windowId) { return Navigator->GetWindow(windowId); }
    static WindowData* GetWindowData(int id) { return Navigator->GetWindowData(id); }
    static int CurrentWindow() { return Navigator->CurrentWindow(); }
    static void SetCurrentWindow(int id) { Navigator->SetCurrentWindow(id); }
    static int PreviousWindow() { return Navigator->PreviousWindow(); }
    // With only an id, the window gets empty data, no parent, level -1 and AlignType::None. The
    // data is taken by value and moved on, so a caller's own std::any is untouched unless it is
    // moved in.
    static void ShowWindow(int windowId, std::any data = {}, engine::Transform* parent = nullptr, int windowLevel = -1,
                           AlignType align = AlignType::None) {
        Navigator->ShowWindow(windowId, std::move(data), parent, windowLevel, align);
    }
    static void HideWindow(int windowId, bool dispose) { Navigator->HideWindow(windowId, dispose); }
    static void HideWindow(int windowId) { Navigator->HideWindow(windowId); }
    static void ToggleWindow(int windowId) { Navigator->ToggleWindow(windowId); }
    static void HideAllWindow(bool destroy, bool containInActive) {
        // Does nothing while no navigator exists, so cleanup can call it before any window is
        // registered; the overload without arguments needs a navigator.
        if (Navigator) Navigator->HideAllWindow(destroy, containInActive);
    }
    static void HideAllWindow() { Navigator->HideAllWindow(); }
    static void SetWindowOpenList(const std::vector<int>& windowIds, bool clear) {
        Navigator->SetWindowOpenList(windowIds, clear);
    }
    static void SetWindowOpen(int windowId, bool open) { Navigator->SetWindowOpen(windowId, open); }
    static void PreInitWindow(int windowId, int level) { Navigator->PreInitWindow(windowId, level); }
    static bool HidePopWindow() { return Navigator->HidePopWindow(); }

private:
    // Used by the registering functions alone, which makes registration the step that brings the
    // navigator into being.
    static UIWinNavigator& nav();
};
