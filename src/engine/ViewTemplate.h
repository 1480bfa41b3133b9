#pragma once
// View templates: trees of named objects with components, stored as JSON
// files under the packaged data folder and loaded by path ("Window_Shop/Window_Shop"
// is "<packaged>/ViewTemplates/Window_Shop/Window_Shop.json"). A loaded
// template is built once into an inactive prototype tree; each Instantiate
// copies that tree, so windows find their widgets by child path in the copy.
// Component types are built from their JSON fields by builders registered by
// type name; the engine registers its own widgets, upper layers add theirs.

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/ObjectRef.h"
#include "engine/SceneObject.h"
#include "engine/UiGeometry.h"
#include "engine/ViewTemplateData.h"

namespace engine {

// What a component builder gets besides its object and fields.
class TemplateBuild {
public:
    explicit TemplateBuild(SceneObject& root) : root_(root) {}
    SceneObject& root() const { return root_; }
    // The object at a path from the template root ("" is the root); null when absent.
    SceneObject* FindObject(const std::string& path) const;
    template <class T>
    T* Find(const std::string& path) const {
        SceneObject* o = FindObject(path);
        if (!o) return nullptr;
        if constexpr (std::is_same_v<T, SceneObject>) return o;
        else return o->GetComponent<T>();
    }
    // Work that needs the whole tree (references between objects) runs after it is built.
    void Later(std::function<void()> step) { later_.push_back(std::move(step)); }
    void RunLater();

private:
    SceneObject& root_;
    std::vector<std::function<void()>> later_;
};

using ComponentBuilder = std::function<void(SceneObject& object, const nlohmann::json& fields, TemplateBuild& build)>;

class ViewTemplate {
public:
    // Loads (once per path) and returns the template; empty when the file is
    // missing or unreadable. A missing file logs nothing: the caller's own line says so.
    static std::shared_ptr<ViewTemplate> Load(const std::string& path);
    // A template from JSON text, not cached (for tools and tests).
    static std::shared_ptr<ViewTemplate> FromText(std::string_view text, std::string path = {});
    static std::string FilePath(const std::string& path);
    static void ClearCache();

    static void RegisterComponent(const std::string& type, ComponentBuilder builder);
    static bool IsRegistered(const std::string& type);

    const std::string& path() const { return path_; }
    const TemplateNode& root() const { return root_; }
    std::size_t objectCount() const { return root_.CountNodes(); }

    // A live copy under the parent (a root when null), local placement as in the template.
    SceneObject* Instantiate(SceneObject* parent = nullptr);
    // Builds a fresh tree straight from the data, without the prototype.
    SceneObject* Build(SceneObject* parent = nullptr) const;

private:
    ViewTemplate(TemplateNode root, std::string path) : root_(std::move(root)), path_(std::move(path)) {}
    SceneObject* BuildNode(const TemplateNode& node, SceneObject* parent, TemplateBuild* build) const;
    void BuildComponent(const ComponentBuilder& builder, SceneObject& object, const TemplateComponent& component,
                        TemplateBuild& build) const;

    TemplateNode root_;
    std::string path_;
    WeakRef<SceneObject> prototype_;
};

class Selectable;
class ScrollRect;

// Field readers for builders: a missing or null field keeps the fallback quietly. Templates are
// outside input: a field of the wrong JSON type or out of its C++ type's range keeps the fallback
// too, and is logged with the template, the object's path in the tree and the field.
namespace template_fields {

// Logs the refusal of a field; the builder keeps its default. Inside a build the line names the
// template, the object and the component being built.
void Refuse(const char* key, const nlohmann::json& value, std::string_view wanted);


// True with out set when the value is of T's kind and in its range. Integers take integral JSON
// numbers and truncate fractional ones toward zero, as a cast would.
template <class T>
bool Read(const nlohmann::json& v, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!v.is_boolean()) return false;
        out = v.get<bool>();
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!v.is_string()) return false;
        out = v.get<std::string>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
            out = static_cast<T>(u);
            return true;
        }
        if (v.is_number_integer()) {
            const auto i = v.get<std::int64_t>();
            if constexpr (std::is_signed_v<T>) {
                if (i < std::numeric_limits<T>::min() || i > std::numeric_limits<T>::max()) return false;
            } else {
                if (i < 0 || static_cast<std::uint64_t>(i) > std::numeric_limits<T>::max()) return false;
            }
            out = static_cast<T>(i);
            return true;
        }
        if (!v.is_number_float()) return false;
        const double d = std::trunc(v.get<double>());
        // 2^digits is exact in a double, and the first value above T's range.
        const double above = std::ldexp(1.0, std::numeric_limits<T>::digits);
        const double lowest = static_cast<double>(std::numeric_limits<T>::lowest());
        if (!(d >= lowest && d < above)) return false;  // NaN fails too
        out = static_cast<T>(d);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!v.is_number()) return false;
        const double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(d);
        return true;
    } else if constexpr (requires(T& list) { list.push_back(std::declval<typename T::value_type>()); }) {
        if (!v.is_array()) return false;
        T list;
        for (const auto& e : v) {
            typename T::value_type item{};
            if (!Read(e, item)) return false;
            list.push_back(std::move(item));
        }
        out = std::move(list);
        return true;
    } else {
        static_assert(sizeof(T) == 0, "no template field reader for this type");
    }
}

// What a field of T holds, for the refusal's line.
template <class T>
std::string KindOf() {
    if constexpr (std::is_same_v<T, bool>) return "a flag";
    else if constexpr (std::is_same_v<T, std::string>) return "a text";
    else if constexpr (std::is_same_v<T, std::int64_t>) return "a 64-bit integer";
    else if constexpr (std::is_integral_v<T>) return "a 32-bit integer";
    else if constexpr (std::is_floating_point_v<T>) return "a float";
    else return "a list, each item " + KindOf<typename T::value_type>();
}

template <class T>
T Get(const nlohmann::json& f, const char* key, T fallback) {
    auto it = f.find(key);
    if (it == f.end() || it->is_null()) return fallback;
    T value{};
    if (!Read(*it, value)) {
        Refuse(key, *it, KindOf<T>());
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
    if (!Read(*it, path)) return Refuse(key, *it, "a path");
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
