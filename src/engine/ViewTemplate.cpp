/*
 * Turns parsed JSON templates into trees of scene objects. Load or FromText yields a ViewTemplate
 * holding a fixed node tree; BuildNode walks it, looks up a builder by type name for the
 * components of a node, and lets the builder read its fields. References between nodes wait in the
 * TemplateBuild until the whole tree stands. Trees are built under an inactive holder, and
 * Instantiate copies a prototype kept there while Build makes a fresh tree. A bad field costs its
 * own value, and an exception thrown by a builder costs its own component.
 */
#include "engine/ViewTemplate.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>
#include <utility>

#include "engine/Animation.h"
#include "engine/Application.h"
#include "engine/AudioSource.h"
#include "engine/Canvas.h"
#include "engine/EngineLog.h"
#include "engine/Graphic.h"
#include "engine/LayoutGroup.h"
#include "engine/RectTransform.h"
#include "engine/Dropdown.h"
#include "engine/InputField.h"
#include "engine/Mask.h"
#include "engine/MissingSprite.h"
#include "engine/PolygonCollider2D.h"
#include "engine/ScrollRect.h"
#include "engine/Selectable.h"
#include "engine/LineRenderer.h"
#include "engine/Tilemap.h"
#include "engine/TrailRenderer.h"
#include "engine/TemplateFields.h"
#include "engine/ViewTemplateData.h"
#include "engine/JsonWrite.h"

namespace engine {

namespace template_fields {

namespace {

// The component a builder is filling, for the refusal's line.
struct FieldSite {
    // References only: BuildComponent makes the site on its stack and takes it out of currentSite
    // before returning, so the path text is put together just when a refusal needs it.
    const std::string& templatePath;
    const SceneObject& root;
    const SceneObject& object;
    const std::string& component;
};
// Null while no builder runs on this thread; Refuse then writes a shorter line without template,
// component or object. The pointer lets field readers report their place without passing it
// through each call.
thread_local const FieldSite* currentSite = nullptr;

// Names from the template's root down to the object, the root's own name first.
std::string TreePath(const FieldSite& site) {
    // Starts with the object's own name and puts parents in front until the root's name is in. For
    // an icon in a panel under root this gives "icon", "panel/icon", "root/panel/icon"; for the
    // root itself the loop does not run.
    std::string path = site.object.name();
    for (const Transform* t = &site.object.transform(); &t->gameObject() != &site.root;) {
        t = t->parent();
        // If the chain of parents ends before the root is met, the part gathered so far is
        // returned.
        if (!t) break;
        path = t->gameObject().name() + "/" + path;
    }
    return path;
}

// A value as the template holds it, cut short: the line must stay readable whatever the file holds.
std::string Shown(const nlohmann::json& value) {
    std::string text = WriteJson(value);
    // 61 characters and three dots make exactly the 64 that uncut text may have.
    if (text.size() > 64) text = text.substr(0, 61) + "...";
    return text;
}

// Numbers that fit a float; false leaves the list as it was.
template <std::size_t N>
bool Floats(const nlohmann::json& list, std::size_t count, float (&out)[N]) {
    // The caller makes sure that count exceeds neither the list nor the array. Values ahead of the
    // first bad one are already in out when this returns false, so callers then drop the array and
    // use their fallback.
    for (std::size_t i = 0; i < count; ++i)
        if (!ReadJson(list[i], out[i])) return false;
    return true;
}

bool HexDigits(const std::string& s) {
    // The cast to unsigned char matters: isxdigit is undefined for a negative char, which a byte
    // above 0x7F can be. An empty string passes, so the caller checks the length as well.
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

}  // namespace

void Refuse(const char* key, const nlohmann::json& value, std::string_view wanted) {
    std::string line;
    if (const FieldSite* site = currentSite)
        line = "View template " + site->templatePath + ": field '" + key + "' of " + site->component + " on '" +
               TreePath(*site) + "'";
    else
        line = std::string("View template field '") + key + "'";
    // A refusal is a warning and not an exception, so the builder goes on to its remaining fields.
    EngineLog::Warning(line + " is not " + std::string(wanted) + " (" + Shown(value) + "); the default is kept");
}

// For callers that already know the template and the tree path; it does not look at currentSite,
// so it also works where no component is being filled.
void RefuseNodeField(std::string_view templatePath, const std::string& treePath, const char* key,
                     const nlohmann::json& value, std::string_view wanted) {
    EngineLog::Warning("View template " + std::string(templatePath) + ": field '" + key + "' on '" + treePath +
                       "' is not " + std::string(wanted) + " (" + Shown(value) + "); the default is kept");
}

Vector2 Vec2(const nlohmann::json& f, const char* key, Vector2 fallback) {
    auto it = f.find(key);
    // A missing key and an explicit null both mean "not given" and are silent; a value of the
    // wrong shape is reported.
    if (it == f.end() || it->is_null()) return fallback;
    float v[2];
    // The tests run left to right, so Floats indexes the list only once it is known to be an array
    // of at least two. Further elements are ignored.
    if (!it->is_array() || it->size() < 2 || !Floats(*it, 2, v)) {
        Refuse(key, *it, "a list of two floats");
        return fallback;
    }
    return {v[0], v[1]};
}

Vector3 Vec3(const nlohmann::json& f, const char* key, Vector3 fallback) {
    auto it = f.find(key);
    if (it == f.end() || it->is_null()) return fallback;
    // z starts at the fallback's, so a list of two keeps it: [5, 7] over a fallback of (0, 0, 1)
    // gives (5, 7, 1).
    float v[3] = {0.0f, 0.0f, fallback.z};
    if (!it->is_array() || it->size() < 2 || !Floats(*it, std::min<std::size_t>(it->size(), 3), v)) {
        Refuse(key, *it, "a list of two or three floats");
        return fallback;
    }
    return {v[0], v[1], v[2]};
}

Color ColorOf(const nlohmann::json& f, const char* key, Color fallback) {
    auto it = f.find(key);
    if (it == f.end() || it->is_null()) return fallback;
    if (it->is_array()) {
        // Alpha starts at 1, so a list of three numbers is an opaque colour.
        float v[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        if (it->size() >= 3 && Floats(*it, std::min<std::size_t>(it->size(), 4), v)) return {v[0], v[1], v[2], v[3]};
    } else if (it->is_string()) {
        std::string s = it->get<std::string>();
        if (!s.empty() && s[0] == '#') s = s.substr(1);
        // The digits are checked before stoul because it throws when it finds none and would
        // quietly stop at the first bad character otherwise. At most eight digits also keep the
        // value within 32 bits.
        if ((s.size() == 6 || s.size() == 8) && HexDigits(s)) {
            unsigned long v = std::stoul(s, nullptr, 16);
            // Six digits are shifted up to make room for full alpha, so both forms unpack alike:
            // "#FF8000" becomes 0xFF8000FF, which is red 1, green 128/255 or about 0.502, blue 0
            // and alpha 1.
            if (s.size() == 6) v = (v << 8) | 0xFF;
            return {static_cast<float>((v >> 24) & 0xFF) / 255.0f, static_cast<float>((v >> 16) & 0xFF) / 255.0f,
                    static_cast<float>((v >> 8) & 0xFF) / 255.0f, static_cast<float>(v & 0xFF) / 255.0f};
        }
    }
    // Reached from lists and strings that failed their checks and from values of other types, so
    // there is one message for them all.
    Refuse(key, *it, "a colour ([r, g, b, a] or \"#RRGGBB\" / \"#RRGGBBAA\")");
    return fallback;
}

void ApplySelectable(Selectable& s, const nlohmann::json& f, TemplateBuild& build) {
    s.set_interactable(Get(f, "interactable", true));
    // The component's present value is the default, so a template that leaves the field out does
    // not change it.
    s.transition = static_cast<Selectable::Transition>(Get(f, "transition", static_cast<int>(s.transition)));
    // The target can be a node that is not built yet, so the assignment is handed over as a
    // callback instead of being made here.
    Ref<Graphic>(f, "targetGraphic", build, [&s](Graphic* g) { s.set_targetGraphic(g); });
}

void ApplyScrollRect(ScrollRect& s, const nlohmann::json& f, TemplateBuild& build) {
    // Two kinds of default are mixed here. Literal ones, such as true, are set even when the
    // template is silent, while elasticity and decelerationRate keep what the component was made
    // with.
    s.horizontal = Get(f, "horizontal", true);
    s.vertical = Get(f, "vertical", true);
    s.movementType = static_cast<ScrollRect::MovementType>(Get(f, "movementType", 1));
    s.inertia = Get(f, "inertia", true);
    s.elasticity = Get(f, "elasticity", s.elasticity);
    s.decelerationRate = Get(f, "decelerationRate", s.decelerationRate);
    ScrollRect* p = &s;
    Ref<RectTransform>(f, "content", build, [p](RectTransform* r) { p->set_content(r); });
    Ref<RectTransform>(f, "viewport", build, [p](RectTransform* r) { p->set_viewport(r); });
    Ref<Scrollbar>(f, "horizontalScrollbar", build, [p](Scrollbar* b) { p->set_horizontalScrollbar(b); });
    Ref<Scrollbar>(f, "verticalScrollbar", build, [p](Scrollbar* b) { p->set_verticalScrollbar(b); });
}

}  // namespace template_fields

namespace {

std::unordered_map<std::string, ComponentBuilder>& Builders();

std::unordered_map<std::string, std::shared_ptr<ViewTemplate>>& Cache() {
    // Made on first use, so there is no dependence on the order in which static objects of other
    // files are set up. Holding shared pointers lets a template outlive its cache entry.
    static std::unordered_map<std::string, std::shared_ptr<ViewTemplate>> cache;
    return cache;
}

void ApplyGraphic(Graphic& g, const nlohmann::json& f) {
    using namespace template_fields;
    g.set_color(ColorOf(f, "color", g.color()));
    g.raycastTarget = Get(f, "raycastTarget", g.raycastTarget);
    // An empty name skips the registry, so the graphic keeps the material it has.
    if (auto m = Get<std::string>(f, "material", ""); !m.empty()) g.set_material(MaterialRegistry::Instance().Find(m));
}

void ApplyHorizontalOrVertical(HorizontalOrVerticalLayoutGroup& g, const nlohmann::json& f) {
    using namespace template_fields;
    g.spacing = Get(f, "spacing", g.spacing);
    g.childForceExpandWidth = Get(f, "childForceExpandWidth", g.childForceExpandWidth);
    g.childForceExpandHeight = Get(f, "childForceExpandHeight", g.childForceExpandHeight);
    g.childControlWidth = Get(f, "childControlWidth", g.childControlWidth);
    g.childControlHeight = Get(f, "childControlHeight", g.childControlHeight);
}

void ApplyLayoutGroup(LayoutGroup& g, const nlohmann::json& f) {
    using namespace template_fields;
    // Exactly four numbers are taken, in list order. An absent field reads as an empty list and is
    // silent; other lengths are refused, and f.at can then rely on the key being there because
    // something was read from it.
    if (auto padding = Get(f, "padding", std::vector<int>{}); padding.size() == 4)
        g.padding = {padding[0], padding[1], padding[2], padding[3]};
    else if (!padding.empty())
        Refuse("padding", f.at("padding"), "four integers");
    g.childAlignment = static_cast<TextAnchor>(Get(f, "childAlignment", static_cast<int>(g.childAlignment)));
}

template <class Group>
void RowOrColumn(SceneObject& o, const nlohmann::json& f, TemplateBuild&) {
    // Instances of this template have the signature of a builder, so the row and column groups are
    // registered by function name without a lambda of their own.
    auto* g = o.AddComponent<Group>();
    ApplyLayoutGroup(*g, f);
    ApplyHorizontalOrVertical(*g, f);
}

AnimationClipPtr ClipOf(const nlohmann::json& c) {
    using namespace template_fields;
    auto clip = std::make_shared<AnimationClip>();
    clip->name = Get<std::string>(c, "name", "");
    clip->length = Get(c, "length", 1.0f);
    clip->loop = Get(c, "loop", false);
    // A missing "events", or one that is not a list, leaves the clip without events and is not
    // reported.
    if (auto it = c.find("events"); it != c.end() && it->is_array())
        for (const auto& e : *it)
            clip->events.push_back({Get(e, "time", 0.0f), Get<std::string>(e, "function", ""), Get<std::string>(e, "string", ""),
                                    Get(e, "float", 0.0f), Get(e, "int", 0)});
    if (auto it = c.find("turns"); it != c.end() && it->is_array())
        for (const auto& t : *it) clip->turns.push_back({Get<std::string>(t, "path", ""), Vec3(t, "from", {}), Vec3(t, "to", {})});
    return clip;
}

std::vector<AnimationClipPtr> ClipsOf(const nlohmann::json& f, const char* key) {
    using namespace template_fields;
    // Clips keep the order of the list, and a missing key or a value that is not a list gives an
    // empty result, so callers can loop without a check.
    std::vector<AnimationClipPtr> out;
    if (auto it = f.find(key); it != f.end() && it->is_array())
        for (const auto& c : *it) out.push_back(ClipOf(c));
    return out;
}

void RegisterEngineComponents(std::unordered_map<std::string, ComponentBuilder>& b) {
    using namespace template_fields;
    b["RectTransform"] = [](SceneObject& o, const nlohmann::json& f, TemplateBuild&) {
        // Nothing is added here: BuildNode has already put a RectTransform on a node whose
        // components name one, before it calls a builder.
        auto* rt = dynamic_cast<RectTransform*>(&o.transform());
        // Anchors, pivot and size come before the position and the offsets, since those are
        // measured from them; setting them afterwards would give the same numbers another meaning.
        rt->SetAnchorMin(Vec2(f, "anchorMin", rt->anchorMin()));
        rt->SetAnchorMax(Vec2(f, "anchorMax", rt->anchorMax()));
        rt->SetPivot(Vec2(f, "pivot", rt->pivot()));
        rt->SetSizeDelta(Vec2(f, "sizeDelta", rt->sizeDelta()));
        // A child made under its parent starts at the parent's origin, which is the parent's pivot
        // and not the child's anchors: a child that names no place sits at its anchors.
        rt->SetAnchoredPosition({0, 0});
        // The offsets name both edges, so they decide where a node that also gives a position
        // stands: the position first, then the edges.
        if (f.contains("anchoredPosition")) rt->SetAnchoredPosition(Vec2(f, "anchoredPosition", rt->anchoredPosition()));
        if (f.contains("offsetMin")) rt->SetOffsetMin(Vec2(f, "offsetMin", rt->offsetMin()));
        if (f.contains("offsetMax")) rt->SetOffsetMax(Vec2(f, "offsetMax", rt->offsetMax()));
        rt->SetLocalScale(Vec3(f, "localScale", rt->localScale()));
        rt->SetLocalEulerAngles(Vec3(f, "localEulerAngles", rt->localEulerAngles()));
    };
    b["Transform"] = [](SceneObject& o, const nlohmann::json& f, TemplateBuild&) {
        // The object has its transform from the start, so this builder changes the existing one
        // instead of adding a component.
        Transform& t = o.transform();
        t.SetLocalPosition(Vec3(f, "localPosition", t.localPosition()));
        t.SetLocalScale(Vec3(f, "localScale", t.localScale()));
        t.SetLocalEulerAngles(Vec3(f, "localEulerAngles", t.localEulerAngles()));
    };
    b["Canvas"] = [](SceneObject& o, const nlohmann::json& f, TemplateBuild&) {
        auto* c = o.AddComponent<Canvas>();
        c->SetOverrideSorting(Get(f, "overrideSorting", false));
        c->SetSortingOrder(Get(f, "sortingOrder", 0));
        c->sortingLayerName = Get<std::string>(f, "sortingLayerName", c->sortingLayerName);
    };
    b["CanvasScaler"] = [](SceneObject& o, const nlohmann::json& f, TemplateBuild&) {
        auto* s = o.AddComponent<CanvasScaler>();
        s->uiScaleMode = static_cast<CanvasScaler::ScaleMode>(Get(f, "uiScaleMode", 0));
        s->referenceResolution = Vec2(f, "referenceResolution", s->referenceResolution);
        s->matchWidthOrHeight = Get(f, "matchWidthOrHeight", 0.0f);
        s->scaleFactor = Get(f, "scaleFactor", 1.0f);
    };
    b["CanvasGroup"] = [](SceneObject& o, const nlohmann::json& f, TemplateBuild&) {
        auto* g = o.AddComponent<CanvasGroup>();
        g->alpha = Get(f, "alpha", 1.0f);
        g->interactable = Get(f, "interactable", true);
        g->blocksRaycasts = Get(f, "blocksRaycasts", true);
        g->ignoreParentGroups = Get(f, "ignoreParentGroups", false);
    };
    b["GraphicRaycaster"] = [](SceneObject& o, const nlohmann::json&, TemplateBuild&) { o.AddComponent<GraphicRaycaster>(); };
    b["Image"] = [](SceneObject& o, const nlohmann::json& f, TemplateBuild&) {
        auto* img = o.AddComponent<Image>();
        ApplyGraphic(*img, f);
        if (auto s = Get<std::string>(f, "sprite", ""); !s.empty()) {
            img->set_sprite(SpriteRegistry::Instance().FindByPath(s));
            // The path that was not found stays on the object in a MissingSprite, so the name is
            // not lost with the empty sprite.
            if (!img->sprite()) o.AddComponent<MissingSprite>()->name = s;
        }
        // "type" names the component, so the image's own type is "imageType".
        img->type = static_cast<Image::Type>(Get(f, "imageType", 0));
        img->fillMethod = static_cast<Image::FillMethod>(Get(f, "fillMethod", static_cast<int>(img->fillMethod)));
        img->fillOrigin = Get(f, "fillOrigin", img->fillOrigin);
        img->set_fillAmount(Get(f, "fillAmount", 1.0f));
        img->preserveAspect = Get(f, "preserveAspect", false);
    };
    b["RawImage"] = [](SceneObject& o, const nlohmann::json& f, TemplateBuild&) { ApplyGraphic(*o.AddComponent<RawImage>(), f); };
    b["Text"] = [](SceneObject& o, const nlohmann::json& f, TemplateBuild&) {
        auto* t = o.AddComponent<Text>();
        ApplyGraphic(*t, f);
        t->set_text(Get<std::string>(f, "text", ""));
        t->set_fontSize(Get(f, "fontSize", 14));
        t->alignment = static_cast<TextAnchor>(Get(f, "alignment", 0));
        t->supportRichText = Get(f, "richText", true);
        t->font = Get<std::string>(f, "font", t->font);
        t->lineSpacing = Get(f, "lineSpacing", 1.0f);
        t->fontStyle = static_cast<FontStyle>(Get(f, "fontStyle", 0));
        t->horizontalOverflow = static_cast<HorizontalWrapMode>(Get(f, "horizontalOverflow", 0));
        t->verticalOverflow = static_cast<VerticalWrapMode>(Get(f, "verticalOverflow", 0));
        t->resizeTextForBestFit = Get(f, "resizeTextForBestFit", false);
        t->resizeTextMinSize = Get(f, "resizeTextMinSize", t->resizeTextMinSize);
        t->resizeTextMaxSize = Get(f, "resizeTextMaxSize", t->resizeTextMaxSize);
    };
    // Shared by Shadow and Outline. The builders below capture it by value because they stay in
    // the registry long after this function has returned.
    auto shadow = [](Shadow& s, const nlohmann::json& f) {
        s.effectColor = ColorOf(f, "effectColor", s.effectColor);
        s.effectDistance = Vec2(f, "effectDistance", s.effectDistance);
    };
    b["Shadow"] = [shadow](SceneObject& o, const nlohmann::json& f, TemplateBuild&) { shadow(*o.AddComponent<Shadow>(), f); };
    b["Outline"] = [shadow](SceneObject& o, const nlohmann::json& f, TemplateBuild&) { shadow(*o.AddComponent<Outline>(), f); };
    b["Button"] = [](SceneObject& o, const nlohmann::json& f, TemplateBuild& build) {
        ApplySelectable(*o.AddComponent<Button>(), f, build);
    };
    b["Toggle"] = [](SceneObject& o, const nlohmann::json& f, TemplateBuild& build) {
        auto* t = o.AddComponent<Toggle>();
        ApplySelectable(*t, f, build);
        // Set without notifying, so building a view does not look like a user's change to
        // listeners.
        t->SetIsOnWithoutNotify(Get(f, "isOn", false));
        Ref<Graphic>(f, "graphic", build, [t](Graphic* g) { t->set_graphic(g); });
        Ref<ToggleGroup>(f, "group", build, [t](ToggleGroup* g) { t->set_group(g); });
    };
    b["Dropdown"] = [](SceneObject& o, const nlohmann::json& f, TemplateBuild& build) {
        auto* d = o.AddComponent<Dropdown>();
        ApplySelectable(*d, f, build);
        // The options go in before the value, so the index is set against a filled list.
        d->AddOptions(Get(f, "options", std::vector<std::string>{}));
        d->SetValueWithoutNotify(Get(f, "value", 0));
        Ref<Text>(f, "captionText", build, [d](Text* t) { d->set_captionText(t); });
        Ref<RectTransform>(f, "template", build, [d](RectTransform* r) { d->set_listTemplate(r); });
        Ref<Text>(f, "itemText", build, [d](Text* t) { d->set_itemText(t); });
    };
    b["ToggleGroup"] = [](SceneObject& o, const nlohmann::json& f, TemplateBuild&) {
        o.AddComponent<ToggleGroup>()->allowSwitchOff = Get(f, "allowSwitchOff", false);
    };
    b["Slider"] = [](SceneObject& o, const nlohmann::json& f, TemplateBuild& build) {
        auto* s = o.AddComponent<Slider>();
        ApplySelectable(*s, f, build);
        s->direction = static_cast<SliderDirection>(Get(f, "direction", 0));
        // The limits and wholeNumbers are set before the value, so that the value's setter works
        // with the template's range. For a slider from 10 to 20 at 15, setting the value first
        // would meet the range the component was made with.
        s->set_minValue(Get(f, "minValue", 0.0f));
        s->set_maxValue(Get(f, "maxValue", 1.0f));
        s->wholeNumbers = Get(f, "wholeNumbers", false);
        s->SetValueWithoutNotify(Get(f, "value", 0.0f));
        Ref<RectTransform>(f, "fillRect", build, [s](RectTransform* r) { s->set_fillRect(r); });
        Ref<RectTransform>(f, "handleRect", build, [s](RectTransform* r) { s->set_handleRect(r); });
    };
    b["Scrollbar"] = [](SceneObject& o, const nlohmann::json& f, TemplateBuild& build) {
        auto* s = o.AddComponent<Scrollbar>();
        ApplySelectable(*s, f, build);
        s->direction = static_cast<SliderDirection>(Get(f, "direction", 0));
        // As with the slider, what shapes the value is set ahead of the value itself.
        s->set_size(Get(f, "size", 0.2f));
        s->numberOfSteps = Get(f, "numberOfSteps", 0);
        s->SetValueWithoutNotify(Get(f, "value", 0.0f));
        Ref<RectTransform>(f, "handleRect", build, [s](RectTransform* r) { s->set_handleRect(r); });
    };
    b["ScrollRect"] = [](SceneObject& o, const nlohmann::json& f, TemplateBuild& build) {
        ApplyScrollRect(*o.AddComponent<ScrollRect>(), f, build);
    };
    b["PolygonCollider2D"] = [](SceneObject& o, const nlohmann::json& f, TemplateBuild&) {
        auto* c = o.AddComponent<PolygonCollider2D>();
        c->offset = Vec2(f, "offset", c->offset);
        const auto points = Get(f, "points", std::vector<std::vector<float>>{});
        // One short point refuses the whole list, since leaving out a corner would give a
        // different shape. For [[0,0],[1],[1,1]] the collider gets no points but keeps the offset
        // set above. A missing field is an empty list, which passes and adds nothing.
        if (std::any_of(points.begin(), points.end(), [](const auto& p) { return p.size() < 2; }))
            return Refuse("points", f.at("points"), "a list of points of two floats");
        for (const auto& p : points) c->points.push_back({p[0], p[1]});
    };
    b["BoxCollider2D"] = [](SceneObject& o, const nlohmann::json& f, TemplateBuild&) {
        auto* c = o.AddComponent<BoxCollider2D>();
        c->offset = Vec2(f, "offset", c->offset);
        c->size = Vec2(f, "size", c->size);
    };
    b["CircleCollider2D"] = [](SceneObject& o, const nlohmann::json& f, TemplateBuild&) {
        auto* c = o.AddComponent<CircleCollider2D>();
        c->offset = Vec2(f, "offset", c->offset);
        c->radius = Get(f, "radius", c->radius);
    };
    b["InputField"] = [](SceneObject& o, const nlohmann::json& f, TemplateBuild& build) {
        auto* in = o.AddComponent<InputField>();
        ApplySelectable(*in, f, build);
        in->set_contentType(static_cast<InputField::ContentType>(Get(f, "contentType", 0)));
        in->characterLimit = Get(f, "characterLimit", 0);
        in->lineType = static_cast<InputField::LineType>(Get(f, "lineType", 0));
        Ref<Text>(f, "textComponent", build, [in](Text* t) { in->set_textComponent(t); });
        Ref<Graphic>(f, "placeholder", build, [in](Graphic* g) { in->set_placeholder(g); });
        // The text comes after the content type, the limit and the line type, so those are in
        // place when the setter runs, and no change is notified.
        in->SetTextWithoutNotify(Get<std::string>(f, "text", ""));
    };
    b["Mask"] = [](SceneObject& o, const nlohmann::json& f, TemplateBuild&) {
        o.AddComponent<Mask>()->showMaskGraphic = Get(f, "showMaskGraphic", true);
    };
    b["RectMask2D"] = [](SceneObject& o, const nlohmann::json&, TemplateBuild&) { o.AddComponent<RectMask2D>(); };
    b["ClipTo"] = [](SceneObject& o, const nlohmann::json& f, TemplateBuild& build) {
        ClipTo* clip = o.AddComponent<ClipTo>();
        // The source is fetched now so that the callback needs only this pointer, and it can be
        // null, in which case the warning has an empty path.
        const ViewTemplate* source = build.source();
        Ref<RectTransform>(f, "area", build, [clip, source, &o](RectTransform* area) {
            clip->set_area(area);
            // The setter's result is read back: a null area after setting a target means that the
            // component turned it down.
            if (!clip->area())
                EngineLog::Warning("View template " + (source ? source->path() : std::string()) + ": the ClipTo on '" + o.name() +
                                   "' names '" + area->gameObject().name() + "', which is not its sibling; it clips nothing");
        });
    };
    b["HorizontalLayoutGroup"] = RowOrColumn<HorizontalLayoutGroup>;
    b["VerticalLayoutGroup"] = RowOrColumn<VerticalLayoutGroup>;
    b["GridLayoutGroup"] = [](SceneObject& o, const nlohmann::json& f, TemplateBuild&) {
        auto* g = o.AddComponent<GridLayoutGroup>();
        ApplyLayoutGroup(*g, f);
        // The grid's spacing is a pair, one number per axis, so it is read here and not by
        // ApplyHorizontalOrVertical, which reads a single float.
        g->cellSize = Vec2(f, "cellSize", g->cellSize);
        g->spacing = Vec2(f, "spacing", g->spacing);
        g->startCorner = static_cast<GridLayoutGroup::Corner>(Get(f, "startCorner", 0));
        g->startAxis = static_cast<GridLayoutGroup::Axis>(Get(f, "startAxis", 0));
        g->constraint = static_cast<GridLayoutGroup::Constraint>(Get(f, "constraint", 0));
        g->constraintCount = Get(f, "constraintCount", 2);
    };
    b["ContentSizeFitter"] = [](SceneObject& o, const nlohmann::json& f, TemplateBuild&) {
        auto* c = o.AddComponent<ContentSizeFitter>();
        c->horizontalFit = static_cast<ContentSizeFitter::FitMode>(Get(f, "horizontalFit", 0));
        c->verticalFit = static_cast<ContentSizeFitter::FitMode>(Get(f, "verticalFit", 0));
    };
    b["ContentScaleFitter"] = [](SceneObject& o, const nlohmann::json&, TemplateBuild&) { o.AddComponent<ContentScaleFitter>(); };
    b["LayoutElement"] = [](SceneObject& o, const nlohmann::json& f, TemplateBuild&) {
        auto* e = o.AddComponent<LayoutElement>();
        e->ignoreLayout = Get(f, "ignoreLayout", false);
        e->minWidthValue = Get(f, "minWidth", -1.0f);
        e->minHeightValue = Get(f, "minHeight", -1.0f);
        e->preferredWidthValue = Get(f, "preferredWidth", -1.0f);
        e->preferredHeightValue = Get(f, "preferredHeight", -1.0f);
        e->flexibleWidthValue = Get(f, "flexibleWidth", -1.0f);
        e->flexibleHeightValue = Get(f, "flexibleHeight", -1.0f);
    };
    b["Animation"] = [](SceneObject& o, const nlohmann::json& f, TemplateBuild&) {
        auto* a = o.AddComponent<Animation>();
        a->playAutomatically = Get(f, "playAutomatically", true);
        // The clips are added before the default is chosen, because GetClip looks the name up on
        // this component.
        for (auto& clip : ClipsOf(f, "clips")) a->AddClip(clip);
        if (auto name = Get<std::string>(f, "clip", ""); !name.empty()) a->set_clip(a->GetClip(name));
    };
    b["Animator"] = [](SceneObject& o, const nlohmann::json& f, TemplateBuild&) {
        auto* a = o.AddComponent<Animator>();
        auto controller = std::make_shared<AnimatorController>();
        controller->name = Get<std::string>(f, "controller", "");
        // States are filed under the names of their clips, and the controller is handed over once
        // it is complete.
        for (auto& clip : ClipsOf(f, "states")) controller->states.emplace_back(clip->name, clip);
        a->set_runtimeAnimatorController(controller);
    };
    b["SkeletalAnimation"] = [](SceneObject& o, const nlohmann::json& f, TemplateBuild& build) {
        auto* s = o.AddComponent<SkeletalAnimation>();
        auto data = std::make_shared<SkeletonData>();
        data->name = Get<std::string>(f, "skeleton", "");
        data->animations = ClipsOf(f, "animations");
        // The template supplies the name and the animations, and a skeleton file of the same name
        // adds its parts. The look-up happens during the build, so AddSkeletonFile has to come
        // before it; a prototype that already exists does not pick up a file added later.
        if (const ViewTemplate* source = build.source())
            if (SkeletonDataPtr file = source->FindSkeletonFile(data->name)) data->TakeFileParts(*file);
        s->set_skeletonData(data);
        s->startingAnimation = Get<std::string>(f, "startingAnimation", "");
        s->startingLoop = Get(f, "startingLoop", false);
        s->timeScale = Get(f, "timeScale", 1.0f);
    };
    b["SkeletonGraphic"] = [](SceneObject& o, const nlohmann::json& f, TemplateBuild&) {
        ApplyGraphic(*o.AddComponent<SkeletonGraphic>(), f);
    };
    b["ParticleSystem"] = [](SceneObject& o, const nlohmann::json& f, TemplateBuild&) {
        auto* p = o.AddComponent<ParticleSystem>();
        p->duration = Get(f, "duration", p->duration);
        p->loop = Get(f, "loop", p->loop);
        p->startDelay = Get(f, "startDelay", p->startDelay);
        p->startLifetime = Get(f, "startLifetime", p->startLifetime);
        p->startSpeed = Get(f, "startSpeed", p->startSpeed);
        p->startSize = Get(f, "startSize", p->startSize);
        p->gravityModifier = Get(f, "gravityModifier", p->gravityModifier);
        p->maxParticles = Get(f, "maxParticles", p->maxParticles);
        p->playOnAwake = Get(f, "playOnAwake", p->playOnAwake);
        p->emissionEnabled = Get(f, "emission", p->emissionEnabled);
        p->rateOverTime = Get(f, "rateOverTime", p->rateOverTime);
        p->startColor = ColorOf(f, "startColor", p->startColor);
        // Either key alone is enough to switch to two colours; the one left out keeps the
        // component's own value.
        if (f.contains("startColorMin") || f.contains("startColorMax")) {
            p->startColorMode = ParticleSystem::ColorMode::TwoColors;
            p->startColorMin = ColorOf(f, "startColorMin", p->startColorMin);
            p->startColorMax = ColorOf(f, "startColorMax", p->startColorMax);
        }
    };
    // The part common to the renderers: order 0 and layer "Default" are set when the template
    // gives none, while a missing material leaves the renderer's own. Captured by value for the
    // same reason as the shadow helper.
    auto renderer = [](Renderer& r, const nlohmann::json& f) {
        r.sortingOrder = Get(f, "sortingOrder", 0);
        r.set_sortingLayerName(Get<std::string>(f, "sortingLayerName", "Default"));
        if (auto m = Get<std::string>(f, "material", ""); !m.empty()) r.set_sharedMaterial(MaterialRegistry::Instance().Find(m));
    };
    b["ParticleSystemRenderer"] = [renderer](SceneObject& o, const nlohmann::json& f, TemplateBuild&) {
        renderer(*o.AddComponent<ParticleSystemRenderer>(), f);
    };
    b["TrailRenderer"] = [renderer](SceneObject& o, const nlohmann::json& f, TemplateBuild&) {
        auto* t = o.AddComponent<TrailRenderer>();
        renderer(*t, f);
        t->time = Get(f, "time", t->time);
        t->width = Get(f, "width", t->width);
        t->color = ColorOf(f, "color", t->color);
        t->minVertexDistance = Get(f, "minVertexDistance", t->minVertexDistance);
        t->emitting = Get(f, "emitting", t->emitting);
    };
    b["LineRenderer"] = [renderer](SceneObject& o, const nlohmann::json& f, TemplateBuild&) {
        auto* l = o.AddComponent<LineRenderer>();
        renderer(*l, f);
        l->width = Get(f, "width", l->width);
        l->color = ColorOf(f, "color", l->color);
    };
    b["Tilemap"] = [](SceneObject& o, const nlohmann::json& f, TemplateBuild&) {
        auto* t = o.AddComponent<Tilemap>();
        // Just the exact word "Rectangle" picks the rectangular layout; a missing or different
        // word gives the isometric one.
        t->cellLayout = Get<std::string>(f, "cellLayout", "Isometric") == "Rectangle" ? Tilemap::Layout::Rectangle
                                                                                      : Tilemap::Layout::Isometric;
        t->cellSize = Vec2(f, "cellSize", t->cellSize);
        t->color = ColorOf(f, "color", t->color);
    };
    b["MeshRenderer"] = [renderer](SceneObject& o, const nlohmann::json& f, TemplateBuild&) {
        renderer(*o.AddComponent<MeshRenderer>(), f);
    };
    b["SpriteRenderer"] = [renderer](SceneObject& o, const nlohmann::json& f, TemplateBuild&) {
        auto* r = o.AddComponent<SpriteRenderer>();
        renderer(*r, f);
        r->color = ColorOf(f, "color", r->color);
        if (auto s = Get<std::string>(f, "sprite", ""); !s.empty()) r->sprite = SpriteRegistry::Instance().FindByPath(s);
    };
    b["AudioSource"] = [](SceneObject& o, const nlohmann::json& f, TemplateBuild&) {
        auto* a = o.AddComponent<AudioSource>();
        a->loop = Get(f, "loop", false);
        a->mute = Get(f, "mute", false);
        a->playOnAwake = Get(f, "playOnAwake", false);
        a->set_volume(Get(f, "volume", 1.0f));
        // The clip is made from the name and "clipLength", 1 by default, with nothing looked up in
        // a registry. Without a name the source keeps the clip it has.
        if (auto clip = Get<std::string>(f, "clip", ""); !clip.empty())
            a->clip = std::make_shared<AudioClip>(AudioClip{clip, Get(f, "clipLength", 1.0f), {}});
    };
}

std::unordered_map<std::string, ComponentBuilder>& Builders() {
    // The engine's own builders are filled in on first access, whoever makes it. RegisterComponent
    // goes through here too, so a builder it adds comes after them and replaces one of the same
    // name.
    static std::unordered_map<std::string, ComponentBuilder> builders = [] {
        std::unordered_map<std::string, ComponentBuilder> b;
        RegisterEngineComponents(b);
        return b;
    }();
    return builders;
}

// Outside input may name a template; it never reaches above the template folder.
bool SafeRelativePath(const std::string& path) {
    // Turns away absolute paths in both slash styles and drive letters or other uses of a colon.
    // An empty name is refused as well, since it names no file.
    if (path.empty() || path[0] == '/' || path[0] == '\\' || path.find(':') != std::string::npos) return false;
    std::filesystem::path p(path);
    // Compared part by part, so "a..b" is accepted, while "a/../b" is refused even though it would
    // end inside the folder.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

// Prototypes wait here, inactive, so their components never wake.
SceneObject& PrototypeHolder() {
    static WeakRef<SceneObject> holder;
    // The reference is weak, so if the holder has been destroyed the next call makes another
    // instead of returning a dead object.
    if (!holder) {
        SceneObject* o = SceneObject::Create("[ViewTemplates]");
        o->SetActive(false);
        SceneObject::DontDestroyOnLoad(o);
        holder = o;
    }
    return *holder;
}

}  // namespace

ViewTemplate::ViewTemplate(TemplateNode root, std::string path)
    : root_(std::make_unique<const TemplateNode>(std::move(root))), path_(std::move(path)) {}

// Defined here, where TemplateNode is complete, because the unique_ptr has to know the type to
// delete it.
ViewTemplate::~ViewTemplate() = default;

std::size_t ViewTemplate::objectCount() const { return root_->CountNodes(); }

SceneObject* TemplateBuild::FindObject(const std::string& path) const {
    // An empty path means the root itself; other paths are looked up from the root, whichever node
    // asks.
    if (path.empty()) return &root_;
    Transform* t = root_.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

void TemplateBuild::RunLater() {
    // Runs in the order of queueing, which is the order of the build, and then empties the list so
    // that a second call does nothing.
    for (std::size_t i = 0; i < later_.size(); ++i) later_[i]();
    later_.clear();
}

std::string ViewTemplate::FilePath(const std::string& path) {
    std::string file = Application::packagedDataPath() + "/ViewTemplates/" + path;
    // "menu/main" becomes "menu/main.json" and "main.json" stays as it is. An extension of another
    // kind is kept and added to: "main.v2" becomes "main.v2.json".
    if (std::filesystem::path(path).extension() != ".json") file += ".json";
    return file;
}

std::shared_ptr<ViewTemplate> ViewTemplate::Load(const std::string& path) {
    // The key is the path as given, so "main" and "main.json" read the same file but are cached as
    // two templates. Looking here before the path check is harmless to that check, as paths are
    // stored only after passing it.
    if (auto it = Cache().find(path); it != Cache().end()) return it->second;
    if (!SafeRelativePath(path)) {
        EngineLog::Warning("View template path refused: " + path);
        return nullptr;
    }
    std::ifstream in(FilePath(path), std::ios::binary);
    // A file that cannot be opened gives null without a log line, leaving it to the caller whether
    // that matters.
    if (!in) return nullptr;
    std::stringstream text;
    text << in.rdbuf();
    auto t = FromText(text.str(), path);
    // Failures are not stored, so the next Load of the same path reads the file again.
    if (t) Cache()[path] = t;
    return t;
}

std::shared_ptr<ViewTemplate> ViewTemplate::FromText(std::string_view text, std::string path) {
    try {
        TemplateNode root = ParseTemplateText(text, path);
        // The path is moved only after parsing, so the log line for a parse error can still name
        // the template.
        return std::shared_ptr<ViewTemplate>(new ViewTemplate(std::move(root), std::move(path)));
    } catch (const std::exception& e) {
        EngineLog::Error("View template " + path + " is malformed: " + e.what());
        return nullptr;
    }
}

// Templates that a caller still holds live on; later loads read the files again and give new
// objects with new prototypes.
void ViewTemplate::ClearCache() { Cache().clear(); }

std::vector<std::string> ViewTemplate::SkeletonNames() const {
    std::vector<std::string> names;
    // A std::function because the walk has to call itself by name. It goes depth first, a node
    // before its children, so names come out in the order of first use and without repeats.
    std::function<void(const TemplateNode&)> walk = [&](const TemplateNode& node) {
        for (const auto& c : node.components) {
            if (c.type != "SkeletalAnimation") continue;
            auto it = c.fields.find("skeleton");
            // This reads the raw fields without building anything, so a name that is not a string
            // is passed over in silence.
            if (it == c.fields.end() || !it->is_string()) continue;
            std::string name = it->get<std::string>();
            if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
        }
        for (const auto& child : node.children) walk(child);
    };
    walk(*root_);
    return names;
}

void ViewTemplate::AddSkeletonFile(SkeletonDataPtr skeleton) {
    // A null skeleton is ignored, which lets FindSkeletonFile read names without a check. Of two
    // files with the same name, the one added first is found.
    if (skeleton) skeletonFiles_.push_back(std::move(skeleton));
}

SkeletonDataPtr ViewTemplate::FindSkeletonFile(const std::string& name) const {
    for (const auto& s : skeletonFiles_)
        if (s->name == name) return s;
    return nullptr;
}

void ViewTemplate::RegisterComponent(const std::string& type, ComponentBuilder builder) {
    Builders()[type] = std::move(builder);
}

bool ViewTemplate::IsRegistered(const std::string& type) { return Builders().count(type) != 0; }

void ViewTemplate::BuildComponent(const ComponentBuilder& builder, SceneObject& object, const TemplateComponent& component,
                                  TemplateBuild& build) const {
    using namespace template_fields;
    const FieldSite site{path_, build.root(), object, component.type};
    // The outer site is kept and not just cleared: a builder may itself build another template,
    // and refusals after that must again name the outer component.
    const FieldSite* outer = std::exchange(currentSite, &site);
    try {
        builder(object, component.fields, build);
    } catch (const std::exception& e) {
        // A builder of another layer that still throws on a bad field loses only its own component.
        EngineLog::Error("View template " + path_ + ": " + component.type + " on '" + TreePath(site) +
                         "' was not built: " + e.what());
    }
    // Needed after a failure too, and reached because the exception is caught above; otherwise
    // currentSite would point to a site that has left the stack.
    currentSite = outer;
}

SceneObject* ViewTemplate::BuildNode(const TemplateNode& node, SceneObject* parent, TemplateBuild* build) const {
    SceneObject* o = SceneObject::Create(node.name);
    o->SetLayer(node.layer);
    bool rect = false;
    // The components are searched before the node is parented or filled, so the rect transform is
    // in place for the other builders wherever the template lists it.
    for (const auto& c : node.components) rect = rect || c.type == "RectTransform";
    if (rect) o->AddComponent<RectTransform>();
    if (parent) o->SetParent(parent, false);
    std::unique_ptr<TemplateBuild> own;
    // Only the top call makes a TemplateBuild. Children get the same one, so their references are
    // looked up from the template's root and wait in one queue.
    if (!build) {
        own = std::make_unique<TemplateBuild>(*o, this);
        build = own.get();
    }
    for (const auto& c : node.components) {
        auto it = Builders().find(c.type);
        if (it == Builders().end()) {
            // An unknown type costs just that component; the node's other components and its
            // children are still built.
            EngineLog::Warning("View template " + path_ + ": no component type '" + c.type + "' (on " + node.name + ")");
            continue;
        }
        BuildComponent(it->second, *o, c, *build);
    }
    for (const auto& child : node.children) BuildNode(child, o, build);
    // Switched off after its components and children are made.
    if (!node.active) o->SetActive(false);
    // True in the top call alone, when the last node exists, so a reference can point forward to a
    // later sibling as well as back.
    if (own) build->RunLater();
    return o;
}

SceneObject* ViewTemplate::Build(SceneObject* parent) const {
    // Built under the inactive holder so nothing wakes half-made, then moved.
    SceneObject* o = BuildNode(*root_, &PrototypeHolder(), nullptr);
    // The move out of the holder is what lets the components wake, and it happens after the
    // references are set. A null parent puts the object at the top level.
    if (auto* rt = dynamic_cast<RectTransform*>(&o->transform())) rt->SetParent(parent ? &parent->transform() : nullptr, false);
    else o->SetParent(parent, false);
    return o;
}

SceneObject* ViewTemplate::Prototype() {
    // Built on first need and then handed out again. This is the object that Instantiate copies,
    // so a change made to it shows in later copies.
    if (!prototype_) prototype_ = BuildNode(*root_, &PrototypeHolder(), nullptr);
    return prototype_.get();
}

SceneObject* ViewTemplate::Instantiate(SceneObject* parent) {
    if (!prototype_) prototype_ = BuildNode(*root_, &PrototypeHolder(), nullptr);
    // Named "<name>(Clone)", as the effects' child look-ups expect.
    SceneObject* copy = SceneObject::Instantiate(*prototype_, parent, false);
    // The template's anchored position holds against the new parent's anchors.
    auto* from = dynamic_cast<RectTransform*>(&prototype_->transform());
    // Both casts are checked because a root without a RectTransform has no anchored position; such
    // a copy stays as Instantiate placed it.
    if (auto* rt = dynamic_cast<RectTransform*>(&copy->transform()); rt && from) rt->SetAnchoredPosition3D(from->anchoredPosition3D());
    return copy;
}

}  // namespace engine
