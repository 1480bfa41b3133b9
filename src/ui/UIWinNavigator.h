#pragma once
#include <any>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "ui/UIWindow.h"
#include "ui/WindowData.h"

// Owns the windows of one layer: their registrations and run states, the order of the windows that
// are opening or open, the stacking rule, the modal blocker shared by every navigator, the back
// step and window groups. Main thread; callbacks run nested, before the operation returns.
class UIWinNavigator {
public:
    UIWinNavigator(engine::Transform* container, float modalAlpha, std::shared_ptr<ILoading> loadingView);
    virtual ~UIWinNavigator();

    // The dispose flag of the hide operations that take none; closed windows keep their view when clear.
    inline static bool AutoDiposeOnHide = false;

    void RegistWindow(int id, WindowData::Factory contentClass, std::shared_ptr<UIWindow> content,
                      std::optional<std::vector<int>> members, const std::string& resourceId,
                      const std::string& resourcePath, bool hasModal, bool modalAutoHide, AlignType align,
                      bool manualCloseOnly, int level);
    void UnRegistWindow(int id);
    WindowData* GetWindowData(int id) const;
    bool HasWindow(int id) const { return find(id) != nullptr; }
    bool IsOpen(int id) const;
    bool IsActive(int id) const;
    bool IsLoading(int id) const;
    UIWindow* GetWindow(int id);

    virtual int CurrentWindow() const;
    // The opening sequence; -1 closes every active window.
    virtual void SetCurrentWindow(int id);
    int PreviousWindow() const { return mPreviousWindow; }

    void ShowWindow(int id, std::any data, engine::Transform* parent, int level, AlignType align);
    void PreInitWindow(int id, int level);
    void HideWindow(int id, bool dispose);
    void HideWindow(int id) { HideWindow(id, AutoDiposeOnHide); }
    void ToggleWindow(int id);
    void HideAllWindow(bool dispose, bool containInActive);
    void HideAllWindow() { HideAllWindow(AutoDiposeOnHide, false); }
    // The back step: false when nothing is active.
    bool HidePopWindow();
    void BackWindow(int id);
    void HideCurrentOpen(const WindowData& opening);

    int GetRealWindowId(int checkWindowId) const;
    bool IsWindowGroup(int id) const;
    void SetWindowOpenList(const std::vector<int>& windowIDs, bool clear);
    void SetWindowOpen(int windowID, bool isOpen);
    static bool ContainsKey(const std::vector<int>& source, int key);

    void CheckWindowModal();
    void OnModalClick();
    // Lifts the shared modal blocker to its own sort order, and the window it guards just above it:
    // a blocker lifted alone would cover that window too and take its every tap.
    static void AddCanvas(int order, engine::SceneObject* guarded);
    static void RemoveCanvas(engine::SceneObject* guarded);
    static engine::Image* ModalBlocker() { return modalBlocker.get(); }

    bool LoadingState() const { return mLoadingState; }
    void SetLoadingState(bool loading);
    std::shared_ptr<ILoading> LoadingView;
    float ScaleFactor() const { return mScaleFactor; }
    void SetScaleFactor(float f);
    engine::Transform* Container() const { return windowContainer.get(); }

    const std::vector<int>& ActiveWindows() const { return activeWindows; }
    const std::vector<int>& InActiveWindows() const { return inActiveWindows; }

    // Forgets the shared blocker, for a new engine run (tests, tools).
    static void ResetRun();

protected:
    virtual UIWindow* CreateWindowGroup(WindowData&) { return nullptr; }
    virtual void OnWindowOpen(UIWindow*) { CheckWindowModal(); }
    virtual void OnWindowClose(UIWindow*) { CheckWindowModal(); }

private:
    std::shared_ptr<WindowData> find(int id) const;
    bool inActive(int id) const;
    void loadedForOpening(int id);
    void answered(int id, bool show);
    void start(int id);
    void openCallback(UIWindow* window);
    void closeCallback(UIWindow* window);
    static engine::Image* addModalBlocker(engine::Transform& parent, UIWinNavigator* owner, float alpha);

    // Registry order matters to the group look-ups.
    std::vector<std::shared_ptr<WindowData>> order_;
    std::unordered_map<int, std::shared_ptr<WindowData>> WindowMap;
    std::vector<int> activeWindows;
    std::vector<int> inActiveWindows;
    bool mLoadingState = false;
    int mPreviousWindow = -1;
    float mScaleFactor = 1.0f;
    engine::WeakRef<engine::Transform> windowContainer;
    int modalId = -1;
    float modalAlpha = 0.7f;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    inline static engine::WeakRef<engine::Image> modalBlocker;
    inline static UIWinNavigator* modalOwner = nullptr;
};
