#pragma once
// Scene changes. A scene here is a named builder that creates its root
// objects; loading one destroys every root not kept by DontDestroyOnLoad and
// runs the builder. A load asked for inside a frame happens at the end of that
// frame (the old objects finish the frame); outside a frame it happens at once.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class SceneManager {
public:
    // Adds a scene to the scene list; its index is the order of adding.
    static int AddScene(std::string name, std::function<void()> build = {});
    // An unknown name still clears the scene (and logs a warning).
    static void LoadScene(std::string_view name);
    // An index outside the scene list is refused with a log line.
    static void LoadScene(int index);
    static std::string activeSceneName();
    static int activeSceneIndex();  // -1 before the first load or for unlisted names
};

}  // namespace engine
