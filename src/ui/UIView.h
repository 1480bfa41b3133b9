#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Vector3.h"
#include "ui/ViewTemplateLoader.h"

// A piece of the interface loaded from a view template: it owns one instance of the template (the
// view root), keeps the data handed to it and offers the hooks features override. Main thread.
class UIView {
public:
    using ProgressCallback = std::function<void(float, const std::string&)>;

    UIView() = default;
    virtual ~UIView();
    UIView(const UIView&) = delete;
    UIView& operator=(const UIView&) = delete;

    // Loads the template at the registered path; nothing (and no completion) without a path or
    // when already loaded. Asynchronous loads complete in the loader's per-frame step.
    void Load(const std::string& resourcePath, std::function<void(UIView*)> onComplete, ProgressCallback onProgress,
              bool isAsync);
    virtual void Show(engine::Transform* parent);
    virtual void Hide(bool dispose);
    // Hide with the navigators' default dispose flag.
    void Hide();
    void Dispose();

    const std::any& Data() const { return data_; }
    // Stores the data and, once initialised, tells OnData.
    void SetData(std::any data);

    bool IsInitialized() const { return mIsInitialized; }
    bool IsDisposed() const { return mIsDisposed; }
    bool IsLoaded() const { return static_cast<bool>(mViewRoot); }
    bool IsActive() const;
    void SetActive(bool active);
    engine::Transform* Parent() const;
    engine::Vector3 LocalPostion() const;
    void SetLocalPostion(engine::Vector3 position);
    engine::Vector3 LocalScale() const;
    void SetLocalScale(engine::Vector3 scale);
    engine::SceneObject* ViewRoot() const { return mViewRoot.get(); }
    void SetViewRoot(engine::SceneObject* root);
    engine::RectTransform* ViewRootRect() const { return viewRootRect_.get(); }
    const std::string& ResourceUrl() const { return resourceUrl_; }

    // A descendant by name (depth first, the start tested first) or, with "/", by relative path.
    engine::SceneObject* FindChild(std::string_view objName, engine::SceneObject* fromParent = nullptr) const;
    template <class T>
    T* FindChildComponent(std::string_view objName, engine::SceneObject* fromParent = nullptr) const {
        engine::SceneObject* o = FindChild(objName, fromParent);
        return o ? o->GetComponent<T>() : nullptr;
    }
    template <class T>
    T* FindComponent() const {
        return mViewRoot ? mViewRoot->GetComponent<T>() : nullptr;
    }
    template <class T>
    T* FindChildComponentByPath(std::string_view objPath) const {
        if (!mViewRoot) return nullptr;
        engine::Transform* t = mViewRoot->transform().Find(objPath);
        return t ? t->gameObject().GetComponent<T>() : nullptr;
    }
    static void SetChildIndex(engine::SceneObject& obj, int index) { obj.transform().SetSiblingIndex(index); }
    static int GetChildIndex(const engine::SceneObject& obj) { return obj.transform().GetSiblingIndex(); }
    // A button's click listener when the object has a button, else its pointer relay's click.
    void AddMouseClick(engine::SceneObject& go, std::function<void()> callBack);
    void RemoveMouseClick(engine::SceneObject& go);

    // Routines on a runner component of the root; nothing without a root.
    engine::RoutineHandle StartRoutine(engine::Routine routine);
    engine::RoutineHandle SetTimeout(std::function<void()> callback, float timeSecond);
    void StopAllRoutines();

protected:
    virtual void OnInit() {}
    virtual void OnDispose() {}
    virtual void OnData() {}

private:
    void loaded(const ViewTemplateLoader::Template& asset);

    std::string resourceUrl_;
    engine::WeakRef<engine::SceneObject> mViewRoot;
    std::any data_;
    engine::WeakRef<engine::Transform> mParent;
    bool mIsInitialized = false;
    bool mIsDisposed = false;
    engine::Vector3 mLocalPostion{0, 0, 0};
    engine::Vector3 mLocalScale{1, 1, 1};
    ViewTemplateLoader::Template oriObject_;
    std::vector<ViewTemplateLoader::Ticket> waiting_;
    std::function<void(UIView*)> onComplete_;
    engine::WeakRef<engine::RectTransform> viewRootRect_;
};
