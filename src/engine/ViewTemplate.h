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

// The JSON type by declaration only: this header is read by every window's unit, and the whole
// JSON library costs each of them seconds of compiling. Builders, which read fields, include
// engine/TemplateFields.h; what walks the data tree includes engine/ViewTemplateData.h.
#include <nlohmann/json_fwd.hpp>

#include "engine/ObjectRef.h"
#include "engine/SceneObject.h"
#include "engine/Skeleton.h"

namespace engine {

class ViewTemplate;
struct TemplateComponent;
struct TemplateNode;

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
    // A component type whose template entry carries no fields of its own.
    template <class T>
    static void RegisterPlain(const std::string& type) {
        RegisterComponent(type, [](SceneObject& o, const nlohmann::json&, TemplateBuild&) { o.AddComponent<T>(); });
    }

    const std::string& path() const { return path_; }
    const TemplateNode& root() const { return *root_; }
    // The names of the skeletons its skeletal animations play, in tree order, each once.
    std::vector<std::string> SkeletonNames() const;
    // The skeleton files that came with the template (from its archive), by skeleton name.
    void AddSkeletonFile(SkeletonDataPtr skeleton);
    SkeletonDataPtr FindSkeletonFile(const std::string& name) const;
    std::size_t objectCount() const;

    // A live copy under the parent (a root when null), local placement as in the template.
    SceneObject* Instantiate(SceneObject* parent = nullptr);
    // The inactive prototype tree the copies are made from (built on first use).
    SceneObject* Prototype();
    // Builds a fresh tree straight from the data, without the prototype.
    SceneObject* Build(SceneObject* parent = nullptr) const;

    ~ViewTemplate();

private:
    ViewTemplate(TemplateNode root, std::string path);
    SceneObject* BuildNode(const TemplateNode& node, SceneObject* parent, TemplateBuild* build) const;
    void BuildComponent(const ComponentBuilder& builder, SceneObject& object, const TemplateComponent& component,
                        TemplateBuild& build) const;

    std::unique_ptr<const TemplateNode> root_;
    std::string path_;
    std::vector<SkeletonDataPtr> skeletonFiles_;
    WeakRef<SceneObject> prototype_;
};


}  // namespace engine
