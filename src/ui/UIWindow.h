#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/UIView.h"
#include "ui/WindowData.h"

// An opening and closing effect on a view root; `onComplete` continues the opening or closing.
class IEffect {
public:
    virtual ~IEffect() = default;
    virtual void Show(engine::SceneObject* target, std::function<void()> onComplete, const std::vector<std::any>& list) = 0;
    virtual void Hide(engine::SceneObject* target, std::function<void()> onComplete, const std::vector<std::any>& list) = 0;
};

// A loading view the navigator shows while a window marked for it loads.
class ILoading {
public:
    virtual ~ILoading() = default;
    virtual void onLoading(float progress, const std::string& message) = 0;
    virtual void Show(engine::Transform* parent) = 0;
};

// A view the navigators open and close by id, with opening hooks and an optional effect.
class UIWindow : public UIView {
public:
    using WindowCallback = std::function<void(UIWindow*)>;
    using Answer = std::function<void(bool)>;

    using UIView::Hide;
    using UIView::Show;

    void Load(const std::string& resourceId, const std::string& resourcePath, std::function<void(UIWindow*)> onComplete,
              ProgressCallback onProgress, bool isAsync);
    virtual void Prepare(Answer onComplete, const std::any& data);
    virtual void Show(engine::Transform* parent, std::any data, AlignType align, WindowCallback onOpen,
                      WindowCallback onClose);
    void Show(engine::Transform* parent) override;
    void Hide(bool dispose) override;

    virtual void OnBack() {}
    // The back key closes the window.
    virtual bool IsAutoClose() { return true; }
    virtual bool IsFullScreen() { return false; }
    virtual bool isScreenfFit() { return false; }

    int Id = 0;
    std::string ResourceId;
    bool IsOpen = false;
    bool HasLoadingState = false;
    std::shared_ptr<IEffect> Effect;
    std::function<void(Answer, const std::any&)> PrepareAction;

protected:
    virtual void OnOpen();
    virtual void OnLaterOpen();
    virtual void OnClose();
    virtual void OnPrepare() {}

private:
    void opened();
    void closed();

    WindowCallback onOpenCallBack;
    WindowCallback onCloseCallBack;
};
