/*
 * Keeps one process-wide map from class name to factory, plus a set of the names already reported
 * missing. Create runs the factory on a hit; on a miss it uses the set to log once and returns
 * null.
 */
#include "shell/ViewClasses.h"

#include "engine/EngineLog.h"

// Built on the first call, so an Add made during static initialisation already finds the map.
std::map<std::string, ViewClasses::Factory, std::less<>>& ViewClasses::classes() {
    static std::map<std::string, Factory, std::less<>> map;
    return map;
}

std::set<std::string, std::less<>>& ViewClasses::reported() {
    static std::set<std::string, std::less<>> set;
    return set;
}

// Adding a name again replaces its factory.
void ViewClasses::Add(const std::string& className, Factory factory) { classes()[className] = std::move(factory); }

bool ViewClasses::Has(std::string_view className) { return classes().find(className) != classes().end(); }

std::shared_ptr<UIWindow> ViewClasses::Create(const std::string& className, int id) {
    auto it = classes().find(className);
    if (it != classes().end()) return it->second();
    // Not a fault of the run: the feature that owns the class is simply not in this build.
    if (reported().insert(className).second)
        engine::EngineLog::Log("view " + std::to_string(id) + " is class " + className +
                               ", which this build does not have yet; it opens nothing");
    return nullptr;
}

void ViewClasses::ResetReports() { reported().clear(); }
