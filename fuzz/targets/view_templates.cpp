// View templates as the client reads them from the packaged data: parsed, built with every
// component type the engine and the interface register, copied and destroyed.
#include "FuzzTarget.h"
#include "engine/Clock.h"
#include "engine/FrameLoop.h"
#include "engine/SceneObject.h"
#include "engine/ViewTemplate.h"
#include "ui/UiComponentTypes.h"

namespace {

engine::FrameLoop* loop = nullptr;

void SetUp() {
    fuzz::QuietLog();
    // Scene objects live in a frame loop; this one runs for the whole process.
    static engine::VirtualClock clock;
    static engine::FrameLoop frames{clock};
    loop = &frames;
    UiComponentTypes::Register();
}

bool Run(fuzz::Input input) {
    auto view = engine::ViewTemplate::FromText(fuzz::AsText(input), "fuzz");
    if (!view) return true;  // refused as malformed
    try {
        engine::SceneObject* built = view->Build();
        engine::SceneObject* copy = engine::SceneObject::Instantiate(*built);
        engine::Object::DestroyImmediate(copy);
        engine::Object::DestroyImmediate(built);
    } catch (const std::exception&) {
        return false;  // a bad field is refused, never thrown out of the build
    }
    // A destroyed object is freed as its frame ends: a loop that never ran one kept every view of
    // the run, and each input came slower than the one before.
    loop->RunFrame();
    return true;
}

const fuzz::Registration registration{"view_templates", &SetUp, &Run};

}  // namespace
