#pragma once
// View templates: trees of named objects with components, stored as JSON
// files under the packaged data folder and loaded by path ("Window_Shop/Window_Shop"
// is "<packaged>/ViewTemplates/Window_Shop/Window_Shop.json"). A loaded
// template is built once into an inactive prototype tree; each Instantiate
// copies that tree, so windows find their widgets by child path in the copy.
// Component types are built from their JSON fields by builders registered by
// type name; the engine registers its own widgets, upper layers add theirs.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/JsonRead.h"
#include "engine/ObjectRef.h"
#include "engine/SceneObject.h"
#include "engine/Skeleton.h"
#include "engine/UiGeometry.h"
#include "engine/ViewTemplateData.h"

namespace engine {

class ViewTemplate;

// What a component builder gets besides its object and fields.
class TemplateBuild {
public:
    explicit TemplateBuild(SceneObject& root, const ViewTemplate* source = nullptr) : root_(root), source_(source) {}
    SceneObject& root() const { return root_; }
    // The template being built, when there is one.
    const ViewTemplate* source() const { return source_; }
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
    const ViewTemplate* source_;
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
    // The names of the skeletons its skeletal animations play, in tree order, each once.
    std::vector<std::string> SkeletonNames() const;
    // The skeleton files that came with the template (from its archive), by skeleton name.
    void AddSkeletonFile(SkeletonDataPtr skeleton);
    SkeletonDataPtr FindSkeletonFile(const std::string& name) const;
    std::size_t objectCount() const { return root_.CountNodes(); }

    // A live copy under the parent (a root when null), local placement as in the template.
    SceneObject* Instantiate(SceneObject* parent = nullptr);
    // The inactive prototype tree the copies are made from (built on first use).
    SceneObject* Prototype();
    // Builds a fresh tree straight from the data, without the prototype.
    SceneObject* Build(SceneObject* parent = nullptr) const;

private:
    ViewTemplate(TemplateNode root, std::string path) : root_(std::move(root)), path_(std::move(path)) {}
    SceneObject* BuildNode(const TemplateNode& node, SceneObject* parent, TemplateBuild* build) const;
    void BuildComponent(const ComponentBuilder& builder, SceneObject& object, const TemplateComponent& component,
                        TemplateBuild& build) const;

    TemplateNode root_;
    std::string path_;
    std::vector<SkeletonDataPtr> skeletonFiles_;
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
