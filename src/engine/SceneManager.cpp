/*
 * Keeps the list of named scene builders in the frame loop and swaps one scene for another.
 * LoadScene only records the name and a pending flag; LoadPendingScene does the swap, called at
 * once outside a frame. It destroys the old roots, sets the active name and index, then runs the
 * builder.
 */
#include "engine/SceneManager.h"

#include "engine/CoreLog.h"
#include "engine/FrameLoop.h"
#include "engine/SceneObject.h"

namespace engine {

int SceneManager::AddScene(std::string name, std::function<void()> build) {
    FrameLoop& loop = FrameLoop::Require();
    loop.scenes_.push_back({std::move(name), std::move(build)});
    return static_cast<int>(loop.scenes_.size()) - 1;
}

void SceneManager::LoadScene(std::string_view name) {
    FrameLoop& loop = FrameLoop::Require();
    loop.pendingSceneName_ = std::string(name);
    loop.sceneLoadPending_ = true;
    if (!loop.inFrame()) loop.LoadPendingScene();
}

void SceneManager::LoadScene(int index) {
    FrameLoop& loop = FrameLoop::Require();
    if (index < 0 || index >= static_cast<int>(loop.scenes_.size())) {
        detail::CoreLogError("No scene has the index " + std::to_string(index) + "; nothing was loaded.");
        return;
    }
    LoadScene(loop.scenes_[static_cast<std::size_t>(index)].name);
}

std::string SceneManager::activeSceneName() { return FrameLoop::Require().sceneName_; }

int SceneManager::activeSceneIndex() { return FrameLoop::Require().sceneIndex_; }

void FrameLoop::LoadPendingScene() {
    if (!sceneLoadPending_) return;
    sceneLoadPending_ = false;
    Scope scope(*this);
    // Collected first, because DestroyNow takes each root out of roots_ and would upset a loop
    // over that list.
    std::vector<SceneObject*> doomed;
    for (auto& r : roots_) {
        if (!r->persistent_) doomed.push_back(r.get());
    }
    for (SceneObject* o : doomed) o->DestroyNow();

    sceneName_ = pendingSceneName_;
    sceneIndex_ = -1;
    std::function<void()> build;
    for (std::size_t i = 0; i < scenes_.size(); ++i) {
        // The first entry with the name wins when names repeat.
        if (scenes_[i].name == sceneName_) {
            sceneIndex_ = static_cast<int>(i);
            // The builder runs from a copy, so one that adds scenes may make scenes_ reallocate
            // without destroying the function being run.
            build = scenes_[i].build;
            break;
        }
    }
    if (sceneIndex_ < 0) detail::CoreLogWarning("Scene '" + sceneName_ + "' is not in the scene list; loaded empty.");
    if (build) {
        try {
            build();
        } catch (...) {
            ReportException(std::current_exception(), "scene '" + sceneName_ + "'");
        }
    }
}

}  // namespace engine
