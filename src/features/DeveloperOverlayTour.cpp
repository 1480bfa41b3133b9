#include "features/DeveloperOverlayTour.h"

#include "engine/EngineLog.h"
#include "engine/Gui.h"
#include "engine/SceneObject.h"
#include "features/ViewTour.h"
#include "features/home/scene/PersonPathExport.h"
#include "features/social/settings/DeveloperBuild.h"
#include "foundation/Log.h"
#include "foundation/OutLog.h"

namespace {

// The overlays are no window of the registry: their pictures go by the class alone.
constexpr int kNoWindow = 0;

engine::SceneObject*& Made() {
    static engine::SceneObject* made = nullptr;
    return made;
}

void TakeDown() {
    if (Made()) engine::Object::DestroyImmediate(Made());
    Made() = nullptr;
}

// The console as a tester opens it: its toggle tapped, over the entries of the moment it began.
void OpenConsole() {
    using Framework::Util::Log;
    Log::ShowLog = true;
    Log::Info("tour");  // the facade's first call makes the logger
    Log* console = Log::instance();
    if (!console) return;
    Made() = &console->gameObject();
    engine::EngineLog::Log("the console shows every entry of the engine's log, oldest first");
    engine::EngineLog::Log("a long entry wraps inside the panel's width and its box grows to hold every line it is set in");
    const Log::Rect& panel = console->Panel();
    engine::Gui::Tap({panel.x + 40, panel.y - 10});
}

void CloseConsole() {
    Framework::Util::Log::ShowLog = false;
    TakeDown();
}

void OpenFileLogger() {
    Made() = engine::SceneObject::Create("OutLog");
    auto* log = Made()->AddComponent<OutLog>();
    log->m_logOnScreen = true;
    log->m_enableDebugBtn = true;
    // Screen lines are shown once the component has started and opened its file.
    log->CallAfterFrames(2, [] {
        OutLog::Show("the file logger's screen lines: errors and exceptions, red");
        OutLog::Show(std::vector<std::string>{"two texts", "joined"});
    });
}

void CloseFileLogger() {
    TakeDown();
    OutLog::ResetRun();
}

bool& ReleaseBuild() {
    static bool release = false;
    return release;
}

// An authoring scene's tool over one path of three points; the tools exist in developer builds only.
template <class Tool>
void OpenPathTool() {
    ReleaseBuild() = !DeveloperBuild::On;
    DeveloperBuild::On = true;
    Made() = engine::SceneObject::Create("Authoring");
    engine::SceneObject* path = engine::SceneObject::Create("Path_7");
    path->SetParent(Made(), false);
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject* point = engine::SceneObject::Create("Point");
        point->SetParent(path, false);
        point->transform().SetLocalPosition({static_cast<float>(i * 10), 5, 0});
    }
    Made()->AddComponent<Tool>();
}

void ClosePathTool() {
    TakeDown();
    if (ReleaseBuild()) DeveloperBuild::On = false;
}

}  // namespace

void DeveloperOverlayTour::AddStops() {
    ViewTour::Add({kNoWindow, "Log", OpenConsole, CloseConsole, 10});
    ViewTour::Add({kNoWindow, "OutLog", OpenFileLogger, CloseFileLogger, 10});
    ViewTour::Add({kNoWindow, "PersonPathExport", OpenPathTool<PersonPathExport>, ClosePathTool, 10});
    ViewTour::Add({kNoWindow, "SoundLandExport", OpenPathTool<SoundLandExport>, ClosePathTool, 10});
}
