/*
 * Walks a scene tree depth-first and writes one text line per object into a single string stream.
 * Tree starts at the given object and Scene at each root in turn, all at depth zero. Both leave
 * the work to Line, which prints an object and then calls itself for the children one level
 * deeper, so a parent comes before its children and siblings keep their order.
 */
#include "engine/SceneDump.h"

#include <sstream>

#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/InputField.h"
#include "engine/Mask.h"
#include "engine/ScrollRect.h"
#include "engine/Selectable.h"

namespace engine {

namespace {

// A fresh stream prints six significant digits at most and no trailing zeros: 1080.0f gives 1080,
// 0.5f gives 0.5.
std::string Num(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

void Line(std::ostringstream& out, const SceneObject& o, int depth) {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << o.name();
    out << (o.activeSelf() ? (o.activeInHierarchy() ? " [active]" : " [active, hidden by parent]") : " [inactive]");
    if (auto* rt = dynamic_cast<const RectTransform*>(&o.transform())) {
        Rect r = rt->rect();
        out << " rect=(" << Num(r.x) << "," << Num(r.y) << " " << Num(r.width) << "x" << Num(r.height) << ")";
        Vector2 a = rt->anchoredPosition();
        // Left out when both coordinates are zero, so a rectangle without a pos sits at (0,0).
        if (a.x != 0 || a.y != 0) out << " pos=(" << Num(a.x) << "," << Num(a.y) << ")";
    }
    if (auto* c = o.GetComponent<Canvas>()) out << " canvas(order=" << c->sortingOrder() << ")";
    if (auto* g = o.GetComponent<CanvasGroup>()) out << " group(alpha=" << Num(g->alpha) << (g->blocksRaycasts ? "" : ", no rays") << ")";
    if (auto* t = o.GetComponent<Text>()) out << " text=\"" << t->text() << "\"";
    if (auto* i = o.GetComponent<Image>()) out << " image=" << (i->sprite() ? i->sprite()->name : std::string("none"));
    if (auto* b = o.GetComponent<Button>()) out << (b->IsInteractable() ? " button" : " button(disabled)");
    if (auto* t = o.GetComponent<Toggle>()) out << " toggle=" << (t->isOn() ? "on" : "off");
    if (auto* s = o.GetComponent<Slider>()) out << " slider=" << Num(s->value());
    if (auto* f = o.GetComponent<InputField>()) out << " input=\"" << f->text() << "\"";
    out << "\n";
    for (int i = 0; i < o.childCount(); ++i) Line(out, *o.GetChild(i), depth + 1);
}

}  // namespace

std::string SceneDump::Tree(const SceneObject& root) {
    std::ostringstream out;
    Line(out, root, 0);
    return out.str();
}

std::string SceneDump::Scene() {
    std::ostringstream out;
    for (SceneObject* root : SceneObject::GetRootObjects()) Line(out, *root, 0);
    return out.str();
}

}  // namespace engine
