/*
 * Works out sizes and positions for rectangles in four walks of the tree: widths measured, widths
 * set, heights measured, heights set. Measuring heights after widths are final lets a height
 * depend on the width given. Marking a rectangle only queues the root of its controller chain in
 * one shared list, and RebuildPending later drains that list through the same four walks. The size
 * queries stand apart from the queue: they read the layout elements of a single object when
 * called.
 */
#include "engine/LayoutRebuilder.h"

#include <algorithm>

#include "engine/LayoutGroup.h"
#include "engine/RectTransform.h"

namespace engine {

namespace {

// Holds weak references, so a rectangle destroyed while it waits reads as null and RebuildPending
// skips it.
std::vector<WeakRef<RectTransform>>& Pending() {
    static std::vector<WeakRef<RectTransform>> pending;
    return pending;
}

// The highest priority wins, and among equals the largest value. A negative answer means the
// element has no say, and it is dropped before its priority counts. With a priority 1 element
// answering -1 and two of priority 0 answering 30 and 50, the result is 50; if the first answered
// 20 instead, the result would be 20. The fallback is returned when no enabled element answers.
template <class F>
float Property(const RectTransform& rect, F get, float fallback) {
    float best = fallback;
    int bestPriority = -1000000;
    const SceneObject& o = rect.gameObject();
    for (int i = 0; i < o.componentCount(); ++i) {
        Component* c = o.GetComponentAt(i);
        auto* element = dynamic_cast<const ILayoutElement*>(c);
        if (!element || !c->enabled()) continue;
        int priority = element->layoutPriority();
        if (priority < bestPriority) continue;
        float value = get(*element);
        if (value < 0) continue;
        if (priority > bestPriority) {
            bestPriority = priority;
            best = value;
        } else if (value > best) {
            best = value;
        }
    }
    return best;
}

// One enabled controller is enough; a disabled one does not count, so it breaks the chain that
// MarkLayoutForRebuild climbs.
bool IsController(const SceneObject& o) {
    for (int i = 0; i < o.componentCount(); ++i) {
        Component* c = o.GetComponentAt(i);
        if (c->enabled() && dynamic_cast<ILayoutController*>(c)) return true;
    }
    return false;
}

template <class F>
void ForComponents(RectTransform& rect, F f) {
    const SceneObject& o = rect.gameObject();
    for (int i = 0; i < o.componentCount(); ++i) {
        Component* c = o.GetComponentAt(i);
        if (c->enabled()) f(c);
    }
}

// Sizes are asked children first: a group's size depends on its children's.
void Calculate(RectTransform& rect, int axis) {
    // An inactive object ends the walk here, so nothing below it is measured either.
    if (!rect.gameObject().activeInHierarchy()) return;
    for (int i = 0; i < rect.childCount(); ++i)
        if (auto* child = dynamic_cast<RectTransform*>(rect.GetChild(i))) Calculate(*child, axis);
    ForComponents(rect, [axis](Component* c) {
        if (auto* calc = dynamic_cast<ILayoutGroupCalc*>(c)) {
            if (axis == 0) calc->CalculateLayoutInputHorizontal();
            else calc->CalculateLayoutInputVertical();
        }
    });
}

// Placing goes parents first: a child is sized before its own children are placed.
void Control(RectTransform& rect, int axis) {
    if (!rect.gameObject().activeInHierarchy()) return;
    // Fitters before groups, so a group places into its final size.
    ForComponents(rect, [axis](Component* c) {
        if (auto* fitter = dynamic_cast<ContentSizeFitter*>(c)) {
            if (axis == 0) fitter->SetLayoutHorizontal();
            else fitter->SetLayoutVertical();
        }
    });
    if (axis == 1) {
        // A scale fitter reads both axes' content; the widths it changes are placed again first.
        const float width = rect.rect().width;
        ForComponents(rect, [](Component* c) {
            if (auto* fitter = dynamic_cast<ContentScaleFitter*>(c)) fitter->SetLayoutVertical();
        });
        // The horizontal pass has already placed the children by now, so a new width means running
        // it again for this subtree before any heights are set. That inner call has axis 0 and
        // skips this block, so it cannot repeat itself.
        if (rect.rect().width != width) Control(rect, 0);
    }
    ForComponents(rect, [axis](Component* c) {
        auto* controller = dynamic_cast<ILayoutController*>(c);
        // The fitters had their turn above and must not run again after the groups. A scale fitter
        // therefore does nothing in the horizontal pass.
        if (!controller || dynamic_cast<ContentSizeFitter*>(c) || dynamic_cast<ContentScaleFitter*>(c)) return;
        if (axis == 0) controller->SetLayoutHorizontal();
        else controller->SetLayoutVertical();
    });
    for (int i = 0; i < rect.childCount(); ++i)
        if (auto* child = dynamic_cast<RectTransform*>(rect.GetChild(i))) Control(*child, axis);
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f)
                     : Property(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

// Never less than the minimum: a minimum of 80 with a preferred size of 50 gives 80.
float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    float min = GetMinSize(rect, axis);
    float preferred = axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f)
                                : Property(rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f);
    return std::max(min, preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f)
                     : Property(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& layoutRoot) {
    Calculate(layoutRoot, 0);
    Control(layoutRoot, 0);
    Calculate(layoutRoot, 1);
    Control(layoutRoot, 1);
}

// Climbing stops at the first parent without an enabled controller, even if another controller
// sits higher up. When neither the rect nor its parent has one, nothing is queued.
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    // The highest controller in an unbroken chain of controllers above the rect.
    RectTransform* root = &rect;
    for (Transform* p = rect.parent(); p; p = p->parent()) {
        auto* prt = dynamic_cast<RectTransform*>(p);
        if (!prt || !IsController(prt->gameObject())) break;
        root = prt;
    }
    if (!IsController(root->gameObject())) {
        auto* p = dynamic_cast<RectTransform*>(root->parent());
        if (p && IsController(p->gameObject())) root = p;
        else if (!IsController(root->gameObject())) return;
    }
    auto& pending = Pending();
    // Each root is queued once, so marking ten children of the same list costs one rebuild.
    if (std::none_of(pending.begin(), pending.end(), [root](const WeakRef<RectTransform>& r) { return r.get() == root; }))
        pending.emplace_back(root);
}

void LayoutRebuilder::RebuildPending() {
    // The list is taken out before the loop, so a mark made during a rebuild lands in the emptied
    // shared list and waits for the next call instead of disturbing this iteration.
    auto pending = std::move(Pending());
    Pending().clear();
    for (auto& ref : pending)
        if (RectTransform* rt = ref.get()) ForceRebuildLayoutImmediate(*rt);
}

int LayoutRebuilder::pendingCount() { return static_cast<int>(Pending().size()); }

}  // namespace engine
