#include "ui/UIWindow.h"

#include "ui/LayerManager.h"
#include "ui/NotificationManager.h"
#include "ui/ShellConstants.h"

void UIWindow::Load(const std::string& resourceId, const std::string& resourcePath,
                    std::function<void(UIWindow*)> onComplete, ProgressCallback onProgress, bool isAsync) {
    ResourceId = resourceId;
    UIView::Load(
        resourcePath, [this, onComplete = std::move(onComplete)](UIView*) {
            if (onComplete) onComplete(this);
        },
        std::move(onProgress), isAsync);
}

void UIWindow::Prepare(Answer onComplete, const std::any& data) {
    if (PrepareAction) {
        PrepareAction(
            [this, onComplete = std::move(onComplete)](bool show) {
                if (onComplete) onComplete(show);
                OnPrepare();
            },
            data);
        return;
    }
    if (onComplete) onComplete(true);
    OnPrepare();
}

void UIWindow::Show(engine::Transform* parent, std::any data, AlignType, WindowCallback onOpen, WindowCallback onClose) {
    onOpenCallBack = std::move(onOpen);
    onCloseCallBack = std::move(onClose);
    SetData(std::move(data));
    Show(parent);
}

void UIWindow::opened() {
    OnOpen();
    if (onOpenCallBack) onOpenCallBack(this);
    OnLaterOpen();
}

void UIWindow::Show(engine::Transform* parent) {
    if (IsOpen) {
        opened();
        return;
    }
    UIView::Show(parent);
    // A template that failed to load leaves nothing to open.
    if (!ViewRoot()) return;
    IsOpen = true;
    if (Effect) Effect->Show(ViewRoot(), [this] { opened(); }, {});
    else opened();
}

void UIWindow::closed() {
    OnClose();
    if (onCloseCallBack) onCloseCallBack(this);
}

void UIWindow::Hide(bool dispose) {
    if (!IsOpen) {
        closed();
        return;
    }
    IsOpen = false;
    if (Effect) {
        Effect->Hide(ViewRoot(), [this, dispose] {
            UIView::Hide(dispose);
            closed();
        }, {});
        return;
    }
    UIView::Hide(dispose);
    closed();
}

void UIWindow::OnOpen() {
    // Tells the screen below that a full-screen window covers it.
    if (IsFullScreen()) NotificationManager::Instance().Notify(ApplicationCMD::SET_SCREEN_ACTIVE, false);
}

void UIWindow::OnClose() {
    if (IsFullScreen()) NotificationManager::Instance().Notify(ApplicationCMD::SET_SCREEN_ACTIVE, true);
}

void UIWindow::OnLaterOpen() {
    if (!isScreenfFit()) return;
    engine::RectTransform* rect = ViewRootRect();
    if (!rect) return;
    const AspectRatioInfo* info = LayerManager::Instance().UIAspectRatioInfo();
    float notch = info ? info->NotchHeight : 0.0f;
    // The offsets fit the window to its layer only from stretched anchors: a root drawn at a fixed
    // size around the centre would shrink to nothing, and every stretched child with it.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMax({0, -notch});
    rect->SetOffsetMin({0, 0});
}
