/*
 * Turns a resource path into a live instance of a view template and passes show, hide, data and
 * routine calls on to that instance's root. Load ends in loaded, at once or through a loader
 * ticket; loaded instantiates the template and hands the instance to SetViewRoot, which runs
 * OnInit, then shows the view and delivers data that arrived early. The root is held weakly, so
 * methods test it and, without one, use the stored state or do nothing. Dispose undoes the load:
 * it cancels tickets, destroys the root and releases the template.
 */
#include "ui/UIView.h"

#include <algorithm>

#include "engine/EngineLog.h"
#include "engine/Selectable.h"
#include "ui/LayerManager.h"
#include "ui/ResourcePath.h"
#include "ui/UIEventListener.h"
#include "ui/UIWinNavigator.h"

namespace {
// Hosts the routines a view runs on its root.
class UIRoutineRunner : public engine::Copyable<UIRoutineRunner> {};

// The callback is taken by value because a coroutine keeps such parameters in its own frame; a
// reference could dangle by the time the wait ends.
engine::Routine waitThenCall(float seconds, std::function<void()> callback) {
    co_await engine::WaitForSeconds{seconds};
    if (callback) callback();
}

float standardWidth() {
    const AspectRatioInfo* info = LayerManager::Instance().UIAspectRatioInfo();
    return info ? info->StandardResolution.x : 1080.0f;
}
}  // namespace

UIView::~UIView() {
    // The pending completions capture this, so none may run once the view has gone.
    for (auto ticket : waiting_) ViewTemplateLoader::Cancel(ticket);
    // The routines run on the root, which may outlive the view (a registry dropped while its
    // windows stand): they read the view, so they end with it.
    if (engine::SceneObject* root = mViewRoot.get())
        if (auto* runner = root->GetComponent<UIRoutineRunner>()) runner->StopAllCoroutines();
}

void UIView::Load(const std::string& resourcePath, std::function<void(UIView*)> onComplete, ProgressCallback,
                  bool isAsync) {
    resourceUrl_ = resourcePath;
    if (resourcePath.empty() || IsLoaded()) return;
    // A disposed view may be loaded again; with the flag left set, loaded would throw the new
    // template away.
    mIsDisposed = false;
    std::string path = ResourcePath::GetUIPrefabPath(resourcePath);
    onComplete_ = std::move(onComplete);
    if (!isAsync) {
        loaded(ViewTemplateLoader::Load(path));
        return;
    }
    // The ticket is dropped before the completion runs, so a completion that loads again is safe.
    auto ticket = std::make_shared<ViewTemplateLoader::Ticket>();
    *ticket = ViewTemplateLoader::LoadAsync(path, [this, ticket](ViewTemplateLoader::Template asset) {
        // The ticket sits behind a shared pointer because its value is known only when LoadAsync
        // returns, after this lambda has been built.
        waiting_.erase(std::remove(waiting_.begin(), waiting_.end(), *ticket), waiting_.end());
        loaded(asset);
    });
    waiting_.push_back(*ticket);
}

void UIView::loaded(const ViewTemplateLoader::Template& asset) {
    if (mIsDisposed) {
        engine::EngineLog::Log("has Disposed before loaed,the path:" + resourceUrl_);
        return;
    }
    if (asset) {
        // Kept beside the instance so that Dispose can hand the template back to the loader.
        oriObject_ = asset;
        SetViewRoot(asset->Instantiate());
    } else {
        engine::EngineLog::Error("UIView load error: " + resourceUrl_);
    }
    // Runs after a failed load too, so a completion has to test IsLoaded. The local copy keeps the
    // function alive while it runs, even if it disposes the view or starts another load, both of
    // which change onComplete_.
    if (onComplete_) {
        auto done = onComplete_;
        done(this);
    }
}

void UIView::SetViewRoot(engine::SceneObject* root) {
    mViewRoot = root;
    if (!root) return;
    auto* rect = root->GetComponent<engine::RectTransform>();
    viewRootRect_ = rect;
    // Every template is first shown at the standard width; one that stretches with its parent keeps
    // its scale.
    if (rect && rect->sizeDelta().x != 0) {
        // A root 540 wide at a standard width of 1080 gets scale 2. The value is only stored here;
        // Show applies it when it first attaches the root to a parent.
        float s = standardWidth() / rect->sizeDelta().x;
        mLocalScale = {s, s, 1};
    }
    root->SetActive(true);
    // On a first load the flag is set after OnInit, so a SetData made inside OnInit only stores
    // its value and OnData runs once, below, when the view is already placed.
    OnInit();
    mIsInitialized = true;
    if (mParent) Show(mParent.get());
    if (data_.has_value()) OnData();
}

// Before the load only the parent is remembered, and SetViewRoot repeats the call. Stored position
// and scale are applied just when the root gains its first parent, so showing again keeps the
// present placement and merely raises the root above its siblings.
void UIView::Show(engine::Transform* parent) {
    mParent = parent;
    engine::SceneObject* root = mViewRoot.get();
    if (!root) return;
    if (!root->transform().parent() && parent) {
        root->transform().SetParent(parent, false);
        root->transform().SetLocalPosition(mLocalPostion);
        root->transform().SetLocalScale(mLocalScale);
    }
    root->transform().SetAsLastSibling();
    root->SetActive(true);
}

void UIView::Hide(bool dispose) {
    if (auto* root = mViewRoot.get()) root->SetActive(false);
    if (dispose) Dispose();
}

void UIView::Hide() { Hide(UIWinNavigator::AutoDiposeOnHide); }

void UIView::Dispose() {
    // The hook comes first, while the root and its children can still be reached.
    OnDispose();
    onComplete_ = nullptr;
    for (auto ticket : waiting_) ViewTemplateLoader::Cancel(ticket);
    waiting_.clear();
    if (engine::SceneObject* root = mViewRoot.get()) {
        mViewRoot.reset();
        viewRootRect_.reset();
        mParent.reset();
        engine::Object::Destroy(root);
    }
    if (oriObject_) {
        ViewTemplateLoader::UnLoadResource(oriObject_);
        oriObject_.reset();
    }
    mIsDisposed = true;
}

void UIView::SetData(std::any data) {
    data_ = std::move(data);
    if (mIsInitialized) OnData();
}

bool UIView::IsActive() const { return mViewRoot && mViewRoot->activeSelf(); }

void UIView::SetActive(bool active) {
    if (auto* root = mViewRoot.get()) root->SetActive(active);
}

engine::Transform* UIView::Parent() const { return mViewRoot ? mViewRoot->transform().parent() : nullptr; }

engine::Vector3 UIView::LocalPostion() const {
    return mViewRoot ? mViewRoot->transform().localPosition() : mLocalPostion;
}
void UIView::SetLocalPostion(engine::Vector3 position) {
    mLocalPostion = position;
    if (auto* root = mViewRoot.get()) root->transform().SetLocalPosition(position);
}
engine::Vector3 UIView::LocalScale() const { return mViewRoot ? mViewRoot->transform().localScale() : mLocalScale; }
// A scale set before the load is replaced by the width fit in SetViewRoot, unless the template's
// sizeDelta width is 0.
void UIView::SetLocalScale(engine::Vector3 scale) {
    mLocalScale = scale;
    if (auto* root = mViewRoot.get()) root->transform().SetLocalScale(scale);
}

engine::SceneObject* UIView::FindChild(std::string_view objName, engine::SceneObject* fromParent) const {
    engine::SceneObject* start = fromParent ? fromParent : mViewRoot.get();
    if (!start) return nullptr;
    engine::Transform* found = start->transform().FindDescendant(objName);
    return found ? &found->gameObject() : nullptr;
}

// On a button, repeated calls add listeners; on the pointer relay the latest callback replaces the
// one before.
void UIView::AddMouseClick(engine::SceneObject& go, std::function<void()> callBack) {
    if (auto* button = go.GetComponent<engine::Button>()) {
        button->onClick.AddListener(engine::UIEvent<>::Handler(std::move(callBack)));
        return;
    }
    UIEventListener::Get(go)->onClick = [callBack = std::move(callBack)](engine::SceneObject*) {
        if (callBack) callBack();
    };
}

void UIView::RemoveMouseClick(engine::SceneObject& go) {
    if (auto* button = go.GetComponent<engine::Button>()) {
        button->onClick.RemoveAllListeners();
        return;
    }
    if (auto* listener = go.GetComponent<UIEventListener>()) listener->onClick = nullptr;
}

// The runner is created on first use and then reused, which lets the destructor and
// StopAllRoutines end the view's routines through that one component.
engine::RoutineHandle UIView::StartRoutine(engine::Routine routine) {
    engine::SceneObject* root = mViewRoot.get();
    if (!root) return {};
    auto* runner = root->GetComponent<UIRoutineRunner>();
    if (!runner) runner = root->AddComponent<UIRoutineRunner>();
    return runner->StartCoroutine(std::move(routine));
}

engine::RoutineHandle UIView::SetTimeout(std::function<void()> callback, float timeSecond) {
    if (!mViewRoot) return {};
    return StartRoutine(waitThenCall(timeSecond, std::move(callback)));
}

void UIView::StopAllRoutines() {
    engine::SceneObject* root = mViewRoot.get();
    if (!root) return;
    auto* runner = root->GetComponent<UIRoutineRunner>();
    if (!runner) runner = root->AddComponent<UIRoutineRunner>();
    runner->StopAllCoroutines();
}
