/*
 * Answers look-ups by type, full name or direct base over one list of class tables. Each class
 * search goes through AllClasses, which copies the class pointers under the lock so that the
 * caller can scan them without it. The tables themselves are not copied, so a module given to
 * AddModule must stay alive and its class list unchanged.
 */
#include "foundation/AssemblyHelper.h"

#include <mutex>

namespace {

std::mutex modulesLock;

// Seeded on first use with the foundation's table, so that one comes first; callers hold
// modulesLock.
std::vector<const ModuleInfo*>& modules() {
    static std::vector<const ModuleInfo*> list{&ReflectModule_foundation()};
    return list;
}

}  // namespace

void AssemblyHelper::AddModule(const ModuleInfo& module) {
    std::lock_guard lock(modulesLock);
    // Compared by address: adding one table twice keeps a single entry, so its classes are not
    // listed twice.
    for (const ModuleInfo* known : modules())
        if (known == &module) return;
    modules().push_back(&module);
}

std::vector<const ClassInfo*> AssemblyHelper::AllClasses() {
    std::lock_guard lock(modulesLock);
    std::vector<const ClassInfo*> all;
    for (const ModuleInfo* module : modules())
        for (const ClassInfo& type : module->Classes) all.push_back(&type);
    return all;
}

const ClassInfo* AssemblyHelper::FindClass(std::type_index type) {
    for (const ClassInfo* c : AllClasses())
        if (c->Type == type) return c;
    return nullptr;
}

const ClassInfo* AssemblyHelper::FindClass(std::string_view fullName) {
    for (const ClassInfo* c : AllClasses())
        if (c->FullName == fullName) return c;
    return nullptr;
}

// Serves the typed ReflectField and ReflectProperty, where a type without a table throws instead
// of giving an empty result.
const ClassInfo& AssemblyHelper::classOf(std::type_index type) {
    const ClassInfo* found = FindClass(type);
    if (!found) throw std::invalid_argument(std::string("no class table for ") + type.name());
    return *found;
}

std::vector<const ClassInfo*> AssemblyHelper::GetTypesByBaseClassType(std::type_index type) {
    std::vector<const ClassInfo*> direct;
    for (const ClassInfo* c : AllClasses())
        if (c->BaseType && *c->BaseType == type) direct.push_back(c);
    return direct;
}

const FieldInfo* AssemblyHelper::GetField(const ClassInfo& type, std::string_view name) {
    for (const FieldInfo& f : type.Fields)
        if (f.Name == name) return &f;
    return nullptr;
}

// obj must point to an object of the class that objType describes, as a void pointer carries no
// type to check.
std::any AssemblyHelper::ReflectField(const ClassInfo& objType, const void* obj, std::string_view fieldName) {
    const FieldInfo* field = GetField(objType, fieldName);
    return field ? field->Get(obj) : std::any();
}

std::any AssemblyHelper::ReflectProperty(const ClassInfo& type, const void* obj, std::string_view propertyName) {
    for (const PropertyInfo& p : type.Properties)
        if (p.Name == propertyName) return p.Get(obj);
    return {};
}

std::any AssemblyHelper::CreateInstanceByFullName(const ClassInfo& type, const std::vector<std::any>& args) {
    return type.Create(args);
}

std::vector<std::any> AssemblyHelper::GetClassFieldValues(const ClassInfo& type, const void* obj) {
    std::vector<std::any> values;
    for (const FieldInfo& f : type.Fields) values.push_back(f.Get(obj));
    return values;
}

// Positions are kept: a std::string "a" followed by the int 3 gives "a" and none. A const char*
// also becomes none.
std::vector<std::optional<std::string>> AssemblyHelper::ToArray(const std::vector<std::any>& values) {
    std::vector<std::optional<std::string>> texts;
    for (const std::any& v : values) {
        if (const auto* s = std::any_cast<std::string>(&v)) texts.emplace_back(*s);
        else texts.emplace_back(std::nullopt);
    }
    return texts;
}
