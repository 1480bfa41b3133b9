#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "ui/UIWindow.h"

// The window and screen classes by the names the registry gives them. A feature adds its classes
// when its layer starts; the registry asks for a class only when its id is first opened, so a
// registration may name a class whose feature is not built yet: that id then opens nothing, and
// says so once.
class ViewClasses {
public:
    using Factory = std::function<std::shared_ptr<UIWindow>()>;

    template <class T>
    static void Add(const std::string& className) {
        Add(className, [] { return std::make_shared<T>(); });
    }
    static void Add(const std::string& className, Factory factory);
    static bool Has(std::string_view className);
    // A new object of the class; null, with one log line per class, when none is known by that name.
    static std::shared_ptr<UIWindow> Create(const std::string& className, int id);

    // Forgets which missing classes were reported (tests).
    static void ResetReports();

private:
    static std::map<std::string, Factory, std::less<>>& classes();
    static std::set<std::string, std::less<>>& reported();
};
