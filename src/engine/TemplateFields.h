#pragma once
// What component builders read their fields with. Templates are outside input: a missing or null
// field keeps the fallback quietly; a field of the wrong JSON type or out of its C++ type's range
// keeps the fallback too, and is logged with the template, the object's path in the tree and the
// field.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/JsonRead.h"
#include "engine/UiGeometry.h"
#include "engine/ViewTemplate.h"

namespace engine {

class Selectable;
class ScrollRect;

namespace template_fields {

// Logs the refusal of a field; the builder keeps its default. Inside a build the line names the
// template, the object and the component being built.
void Refuse(const char* key, const nlohmann::json& value, std::string_view wanted);
// The same for a node's own fields (name, active, layer), read before any object is built.
void RefuseNodeField(std::string_view templatePath, const std::string& treePath, const char* key,
                     const nlohmann::json& value, std::string_view wanted);
using engine::JsonKind;
using engine::ReadJson;

template <class T>
T Get(const nlohmann::json& f, const char* key, T fallback) {
    auto it = f.find(key);
    if (it == f.end() || it->is_null()) return fallback;
    T value{};
    if (!ReadJson(*it, value)) {
        Refuse(key, *it, JsonKind<T>());
        return fallback;
    }
    return value;
}

// A reference field names an object by its path from the template root; it is set once the
// whole tree is built.
template <class T, class Setter>
void Ref(const nlohmann::json& f, const char* key, TemplateBuild& build, Setter set) {
    auto it = f.find(key);
    if (it == f.end() || it->is_null()) return;
    std::string path;
    if (!ReadJson(*it, path)) return Refuse(key, *it, "a path");
    build.Later([&build, path, set] {
        if (T* target = build.Find<T>(path)) set(target);
    });
}

// The fields of the widgets that other components extend.
void ApplySelectable(Selectable& s, const nlohmann::json& f, TemplateBuild& build);
void ApplyScrollRect(ScrollRect& s, const nlohmann::json& f, TemplateBuild& build);

Vector2 Vec2(const nlohmann::json& fields, const char* key, Vector2 fallback);
Vector3 Vec3(const nlohmann::json& fields, const char* key, Vector3 fallback);
// [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
Color ColorOf(const nlohmann::json& fields, const char* key, Color fallback);
}  // namespace template_fields

}  // namespace engine
