#pragma once
#include <string>
#include <string_view>

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"

// What the guide's two overlay views share: an instance of their view template in the guide
// layer, looked up by child path.
class GuideView {
public:
    virtual ~GuideView() = default;
    engine::SceneObject* Root() const { return root_.get(); }

protected:
    // Instantiates the template under the guide layer; false (and a log line) without it.
    bool Load(std::string_view templatePath);
    engine::SceneObject* Find(std::string_view path) const;
    template <class T>
    T* FindComponent(std::string_view path) const {
        engine::SceneObject* o = Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    static void Show(engine::SceneObject* o, bool shown) {
        if (o) o->SetActive(shown);
    }
    static void SetLabel(engine::Text* label, const std::string& text) {
        if (label) label->set_text(text);
    }
    static engine::RectTransform* RectOf(engine::SceneObject* o) {
        return o ? o->GetComponent<engine::RectTransform>() : nullptr;
    }

private:
    engine::WeakRef<engine::SceneObject> root_;
};
