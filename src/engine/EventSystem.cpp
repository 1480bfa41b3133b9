/*
 * Turns mouse and touch state into pointer events on scene objects. Each frame the current
 * system's Update reads either the touches or the mouse and turns them into PointerDown,
 * PointerMove and PointerUp. The first two hit-test the scene through RaycastAll and take the
 * front result as the target, while a release reuses the last result unless the pointer has moved.
 * What has to last between calls (press, drag target, hovered object, pressed flag) is kept per
 * pointer id in pointers_. Handlers run in the middle of these methods, so the order in which
 * state is written and events are sent is visible to them.
 */
#include "engine/EventSystem.h"

#include <algorithm>
#include <typeinfo>

#include "engine/Canvas.h"
#include "engine/EngineLog.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/UiPlacement.h"
#include "engine/UiRuntime.h"

namespace engine {

void ExecuteEvents::Report(const std::exception& e) { EngineLog::Exception(e); }

namespace {

// Returns the slot itself by reference, so callers assign through it. OnEnable and current() fill
// it, OnDisable empties it.
EventSystem*& CurrentEventSystem() {
    static EventSystem* current = nullptr;
    return current;
}

// What a component is to the hit test, found once per concrete type: casting
// every component of every node on every test costs more than the test.
enum Kind : unsigned char { kPlain = 0, kCanvas = 1, kGroup = 2, kGraphic = 4, kFilter = 8, kRect = 16 };

// The result is a set of bits, as one type can be several things: a Graphic that is also a raycast
// filter gives 4 | 8 = 12. typeid sees the concrete type, so the casts below run only on the first
// meeting with it. The component must not be null.
unsigned char KindOf(const Component* c) {
    static std::vector<std::pair<const std::type_info*, unsigned char>> known;
    const std::type_info* type = &typeid(*c);
    for (const auto& [t, kind] : known)
        if (t == type) return kind;
    unsigned char kind = kPlain;
    if (dynamic_cast<const Canvas*>(c)) kind |= kCanvas;
    if (dynamic_cast<const CanvasGroup*>(c)) kind |= kGroup;
    if (dynamic_cast<const Graphic*>(c)) kind |= kGraphic;
    if (dynamic_cast<const ICanvasRaycastFilter*>(c)) kind |= kFilter;
    if (dynamic_cast<const RectTransform*>(c)) kind |= kRect;
    known.emplace_back(type, kind);
    return kind;
}

// Passed by value down the walk, so a canvas changes the key for its own subtree and not for its
// siblings.
struct SortKey {
    int layer = 0;
    int order = 0;
};

// A fingertip covers about 32 dp: a control drawn smaller takes the taps that land beside its art
// up to that size, where no other control's art lies, so that its look need not grow with its
// reach.
float Fingertip() { return 32.0f * Screen::dpi() / 160.0f; }


// The squared distance, 0 for a point inside; it only serves comparisons, so no root is taken. For
// a rect spanning 10 to 20 on both axes and the point (23, 6), dx is 3 and dy is 4, which gives
// 25.
float DistanceTo(const Rect& r, Vector2 p) {
    const float dx = std::max({r.xMin() - p.x, 0.0f, p.x - r.xMax()}), dy = std::max({r.yMin() - p.y, 0.0f, p.y - r.yMax()});
    return dx * dx + dy * dy;
}

Vector2 NearestOn(const Rect& r, Vector2 p) {
    return {std::clamp(p.x, r.xMin(), r.xMax()), std::clamp(p.y, r.yMin(), r.yMax())};
}

// The state of one hit test. Depth, filters and near build up over all roots, so each test needs a
// fresh walk.
struct RaycastWalk {
    Vector2 point;
    std::vector<RaycastResult>& hits;
    std::vector<const ICanvasRaycastFilter*> filters;
    int depth = 0;
    float fingertip = 0;
    // Controls drawn under a fingertip whose reach holds the point, with how far their art lies.
    std::vector<std::pair<RaycastResult, float>> near;

    // Walks parent before children and siblings in index order, so a later graphic gets a higher
    // depth and counts as lying above. The by-value parameters are what an object inherits from
    // its ancestors. An inactive object ends the walk for its whole subtree.
    void Visit(SceneObject& o, const UiPlacement& parent, SortKey key, bool raycaster, bool blocked, bool inCanvas) {
        if (!o.activeSelf()) return;
        Transform& t = o.transform();
        UiPlacement here = parent.Child(t, (KindOf(&t) & kRect) ? static_cast<const RectTransform*>(&t) : nullptr);
        std::size_t filterMark = filters.size();
        Graphic* graphic = nullptr;
        for (int i = 1; i < o.componentCount(); ++i) {
            Component* c = o.GetComponentAt(i);
            unsigned char kind = KindOf(c);
            // A disabled component has no say here: a disabled group blocks nothing, a disabled
            // filter clips nothing and a disabled graphic takes no depth number.
            if (kind == kPlain || !c->enabled()) continue;
            if (kind & kCanvas) {
                auto* canvas = static_cast<Canvas*>(c);
                // Pointers are screen points: a root canvas is tested where its camera shows it.
                if (!inCanvas) here = canvas->ScreenPlacement(here);
                inCanvas = true;
                // Must come before the raycaster flag is raised below: the outermost canvas with a
                // raycaster takes its own sorting only because the flag is still false. A canvas
                // nested under it keeps the inherited key unless it overrides sorting.
                if (canvas->overrideSorting() || !raycaster) key = {canvas->sortingLayerID(), canvas->sortingOrder()};
                if (o.GetComponent<GraphicRaycaster>()) raycaster = true;
            } else if (kind & kGroup) {
                auto* group = static_cast<CanvasGroup*>(c);
                // Blocking adds up on the way down: under a blocked parent, a group that allows
                // raycasts stays blocked. Only ignoreParentGroups starts again from the group's
                // own setting.
                blocked = group->ignoreParentGroups ? !group->blocksRaycasts : blocked || !group->blocksRaycasts;
            } else if (kind & kGraphic) {
                graphic = static_cast<Graphic*>(c);
            }
            // Not part of the chain above, since a graphic or a canvas may be a filter too. The
            // filter applies to this object's own graphic as well as to its descendants.
            if (kind & kFilter) filters.push_back(dynamic_cast<const ICanvasRaycastFilter*>(c));
        }
        // Tested only after all components are read, so a group or filter listed after the graphic
        // still counts. The depth number is used up even when the graphic is no raycast target.
        if (graphic) {
            int d = depth++;
            if (raycaster && !blocked && graphic->raycastTarget) {
                if (here.Contains(point)) {
                    if (PassesFilters(point)) hits.push_back({&o, graphic, key.layer, key.order, d, point});
                } else if (fingertip > 0 && !here.rotated) {
                    // The reach is an axis-aligned rectangle, so rotated graphics get none. The
                    // object must handle clicks itself: a small label inside a button does not
                    // widen the button's reach.
                    const Rect art = here.WorldBounds();
                    // The finger reaches the art where it lies nearest the tap: a control scrolled
                    // wholly past its clip shows nothing there, so it takes nothing.
                    if ((art.width < fingertip || art.height < fingertip) && EventSystem::Reach(art).Contains(point) && PassesFilters(point) &&
                        PassesFilters(NearestOn(art, point)) &&
                        ExecuteEvents::GetEventHandler<IPointerClickHandler>(&o) == &o)
                        near.push_back({{&o, graphic, key.layer, key.order, d, point}, DistanceTo(art, point)});
                }
            }
        }
        for (int i = 0; i < o.childCount(); ++i) Visit(*o.GetChild(i), here, key, raycaster, blocked, inCanvas);
        // The filter list is shared by the whole walk; cutting it back keeps this object's filters
        // from clipping its siblings.
        filters.resize(filterMark);
    }

    bool PassesFilters(Vector2 at) const {
        for (const auto* f : filters)
            if (!f->IsRaycastLocationValid(at)) return false;
        return true;
    }
};

}  // namespace

// Grows each side about the centre to at least a fingertip, and never shrinks one. At 320 dpi a
// fingertip is 64 pixels, so art of 40 by 100 centred on (200, 300) gets a reach of 64 by 100
// starting at (168, 250).
Rect EventSystem::Reach(const Rect& art) {
    const float least = Fingertip(), w = std::max(art.width, least), h = std::max(art.height, least);
    const Vector2 c = art.center();
    return {c.x - w / 2, c.y - h / 2, w, h};
}

EventSystem* EventSystem::currentOrNull() { return CurrentEventSystem(); }

// Creates the system on first use, on an object kept across scene loads; currentOrNull is the way
// to ask without creating one.
EventSystem& EventSystem::current() {
    UiRuntime::Ensure();
    if (!CurrentEventSystem()) {
        SceneObject* o = SceneObject::Create("EventSystem");
        SceneObject::DontDestroyOnLoad(o);
        CurrentEventSystem() = o->AddComponent<EventSystem>();
    }
    return *CurrentEventSystem();
}

// The first system enabled holds the slot; a later one stays idle, as its Update returns at once.
void EventSystem::OnEnable() {
    if (!CurrentEventSystem()) CurrentEventSystem() = this;
}

void EventSystem::OnDisable() {
    if (CurrentEventSystem() == this) CurrentEventSystem() = nullptr;
}

float EventSystem::Now() { return Time::unscaledTime(); }

// OnDeselect runs while the old object is still the selected one, OnSelect once the new one is.
// Selecting the same object again sends nothing.
void EventSystem::SetSelectedGameObject(SceneObject* object) {
    SceneObject* old = selected_.get();
    if (old == object) return;
    BaseEventData data;
    if (old) ExecuteEvents::Execute(old, data, &IDeselectHandler::OnDeselect);
    selected_ = object;
    if (object) ExecuteEvents::Execute(object, data, &ISelectHandler::OnSelect);
}

// Answers from the pointer's last recorded hover and makes no new hit test; a pointer id not seen
// before gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* d = GetPointerData(pointerId);
    return d && d->pointerEnter() != nullptr;
}

void EventSystem::RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& results) const {
    results.clear();
    RaycastWalk walk{screenPosition, results, {}, 0, Fingertip(), {}};
    // The raycaster flag starts false, so a graphic can be hit only under a canvas whose object
    // has a GraphicRaycaster.
    for (SceneObject* root : SceneObject::GetRootObjects()) walk.Visit(*root, UiPlacement{}, SortKey{}, false, false, false);
    // Topmost first: layer decides, then order, then depth. A graphic at order 5 and depth 2 lies
    // above one at order 0 and depth 40.
    const auto above = [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    };
    std::stable_sort(results.begin(), results.end(), above);
    // A point on a control's art is that control's. One beside it, on what takes no tap (a panel,
    // nothing), goes to the nearest small control drawn above what lies there.
    if (walk.near.empty() || (!results.empty() && ExecuteEvents::GetEventHandler<IPointerClickHandler>(results.front().gameObject)))
        return;
    const std::pair<RaycastResult, float>* nearest = nullptr;
    for (const auto& n : walk.near)
        if ((results.empty() || above(n.first, results.front())) &&
            (!nearest || n.second < nearest->second || (n.second == nearest->second && above(n.first, nearest->first))))
            nearest = &n;
    // Put in front rather than in place of the others, so a caller reading the first result gets
    // the control while the rest stay listed.
    if (nearest) results.insert(results.begin(), nearest->first);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) const {
    std::vector<RaycastResult> results;
    RaycastAll(screenPosition, results);
    return results;
}

// Finds or creates the pointer's entry. The data sits behind a unique_ptr, so a reference returned
// here stays valid when a handler brings in a new pointer and the vector grows.
PointerEventData& EventSystem::Data(int pointerId) {
    for (auto& p : pointers_)
        if (p.id == pointerId) return *p.data;
    pointers_.push_back({pointerId, std::make_unique<PointerEventData>(), false});
    pointers_.back().data->pointerId = pointerId;
    return *pointers_.back().data;
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    for (const auto& p : pointers_)
        if (p.id == pointerId) return p.data.get();
    return nullptr;
}

// Objects in both chains hear nothing. Going from C in A/B/C to D in A/D, C and B get an exit, D
// gets an enter, and A is left alone. A null newEnter exits the whole old chain.
void EventSystem::HandleEnterExit(PointerEventData& data, SceneObject* newEnter) {
    SceneObject* old = data.pointerEnter();
    if (old == newEnter) return;
    // Exit every object that is no longer under the pointer, innermost first; enter the new chain outermost last.
    std::vector<SceneObject*> newChain;
    for (SceneObject* o = newEnter; o; o = o->parent()) newChain.push_back(o);
    for (SceneObject* o = old; o; o = o->parent()) {
        if (std::find(newChain.begin(), newChain.end(), o) != newChain.end()) break;
        ExecuteEvents::Execute(o, data, &IPointerExitHandler::OnPointerExit);
    }
    data.set_pointerEnter(newEnter);
    data.hovered.clear();
    std::vector<SceneObject*> oldChain;
    for (SceneObject* o = old; o; o = o->parent()) oldChain.push_back(o);
    for (SceneObject* o : newChain) {
        data.hovered.push_back(o);
        if (std::find(oldChain.begin(), oldChain.end(), o) != oldChain.end()) break;
        ExecuteEvents::Execute(o, data, &IPointerEnterHandler::OnPointerEnter);
    }
}

void EventSystem::PointerDown(Vector2 position, int pointerId) {
    PointerEventData& d = Data(pointerId);
    d.Reset();
    // Taken before position is overwritten, or it would be zero.
    d.delta = position - d.position;
    d.position = position;
    d.pressPosition = position;
    d.eligibleForClick = true;
    d.useDragThreshold = true;
    d.dragging = false;
    auto hits = RaycastAll(position);
    d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    // Handlers may destroy what was hit; every step reads it afresh.
    WeakRef<SceneObject> hit(d.pointerCurrentRaycast.gameObject);
    HandleEnterExit(d, hit.get());

    // Pressing anywhere but the selected object drops the selection.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(hit.get()) != currentSelectedGameObject())
        SetSelectedGameObject(nullptr);

    WeakRef<SceneObject> press = ExecuteEvents::ExecuteHierarchy(hit.get(), d, &IPointerDownHandler::OnPointerDown);
    // A control that handles clicks but not presses still becomes the pressed object, which
    // PointerUp needs for its click.
    if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.get());
    SceneObject* go = hit.get();
    float now = Now();
    d.clickCount = press.get() == d.pointerPress() && now - d.clickTime < 0.3f ? d.clickCount + 1 : 1;
    d.clickTime = now;
    d.set_pointerPress(press.get());
    d.set_rawPointerPress(go);
    // May be another object than the pressed one, such as a scrolling list around a button;
    // PointerMove settles which of them keeps the pointer.
    d.set_pointerDrag(ExecuteEvents::GetEventHandler<IDragHandler>(go));
    if (d.pointerDrag()) ExecuteEvents::Execute(d.pointerDrag(), d, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    for (auto& p : pointers_)
        if (p.id == pointerId) p.pressed = true;
}

void EventSystem::PointerMove(Vector2 position, int pointerId) {
    PointerEventData& d = Data(pointerId);
    d.delta = position - d.position;
    d.position = position;
    auto hits = RaycastAll(position);
    d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    HandleEnterExit(d, d.pointerCurrentRaycast.gameObject);
    bool pressed = false;
    for (auto& p : pointers_)
        if (p.id == pointerId) pressed = p.pressed;
    // Without a press, or with nothing to drag, a move only updates the hover.
    if (!pressed || !d.pointerDrag()) return;
    if (!d.dragging) {
        Vector2 moved = position - d.pressPosition;
        float threshold = static_cast<float>(pixelDragThreshold);
        // Compares squares: with a threshold of 10, a move of (6, 8) gives 100 against 100 and
        // starts the drag. The distance is measured from the press, so slow moves add up.
        if (!d.useDragThreshold || moved.x * moved.x + moved.y * moved.y >= threshold * threshold) {
            ExecuteEvents::Execute(d.pointerDrag(), d, &IBeginDragHandler::OnBeginDrag);
            d.dragging = true;
        }
    }
    if (!d.dragging) return;
    // A drag taken by another object cancels the press: no click follows.
    if (d.pointerPress() && d.pointerPress() != d.pointerDrag()) {
        ExecuteEvents::Execute(d.pointerPress(), d, &IPointerUpHandler::OnPointerUp);
        d.eligibleForClick = false;
        d.set_pointerPress(nullptr);
        d.set_rawPointerPress(nullptr);
    }
    // Asked again because the handlers above may have cleared the target. The move that begins a
    // drag also delivers its first OnDrag.
    if (d.pointerDrag()) ExecuteEvents::Execute(d.pointerDrag(), d, &IDragHandler::OnDrag);
}

void EventSystem::PointerUp(Vector2 position, int pointerId) {
    PointerEventData& d = Data(pointerId);
    // A release somewhere new is first treated as a move, so the click test below uses what lies
    // under the release point.
    if (d.position.x != position.x || d.position.y != position.y) PointerMove(position, pointerId);
    bool pressed = false;
    for (auto& p : pointers_)
        if (p.id == pointerId) {
            pressed = p.pressed;
            p.pressed = false;
        }
    if (!pressed) return;
    WeakRef<SceneObject> hit(d.pointerCurrentRaycast.gameObject);
    ExecuteEvents::Execute(d.pointerPress(), d, &IPointerUpHandler::OnPointerUp);
    // Both ends are resolved to their click handler, so pressing a button's label and releasing on
    // its icon still clicks the button.
    SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.get());
    if (d.pointerPress() && d.pointerPress() == clickHandler && d.eligibleForClick)
        ExecuteEvents::Execute(d.pointerPress(), d, &IPointerClickHandler::OnPointerClick);
    EndDrag(d);
    d.eligibleForClick = false;
    d.set_pointerPress(nullptr);
    d.set_rawPointerPress(nullptr);
    // A finger leaves the screen; the mouse stays where it is.
    if (pointerId >= 0) HandleEnterExit(d, nullptr);
}

// OnEndDrag goes out only if the drag had begun, and while dragging is still true; the target is
// dropped either way.
void EventSystem::EndDrag(PointerEventData& d) {
    if (d.pointerDrag() && d.dragging) ExecuteEvents::Execute(d.pointerDrag(), d, &IEndDragHandler::OnEndDrag);
    d.dragging = false;
    d.set_pointerDrag(nullptr);
}

void EventSystem::SendCancel() {
    BaseEventData data;
    if (SceneObject* s = currentSelectedGameObject()) ExecuteEvents::Execute(s, data, &ICancelHandler::OnCancel);
}

void EventSystem::ProcessMouse() {
    Vector3 m = Input::mousePosition();
    Vector2 pos{m.x, m.y};
    // A press takes the place of the move, since PointerDown updates position and hover itself. A
    // button pressed and released within one frame runs both branches and gives a whole click.
    if (Input::GetMouseButtonDown(0)) PointerDown(pos);
    else if (pos.x != lastMouse_.x || pos.y != lastMouse_.y) PointerMove(pos);
    if (Input::GetMouseButtonUp(0)) PointerUp(pos);
    lastMouse_ = pos;
}

void EventSystem::ProcessTouches() {
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        bool known = false;
        for (auto& p : pointers_)
            if (p.id == t.fingerId && p.pressed) known = true;
        // A finger with no press on record is pressed now, whatever its phase. One first seen as
        // Ended therefore gets a press and then a release.
        if (t.phase == TouchPhase::Began || !known) PointerDown(t.position, t.fingerId);
        else if (t.phase == TouchPhase::Moved) PointerMove(t.position, t.fingerId);
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) PointerUp(t.position, t.fingerId);
    }
}

void EventSystem::Update() {
    if (CurrentEventSystem() != this) return;
    if (Input::touchCount() > 0) ProcessTouches();
    else ProcessMouse();
    if (Input::GetKeyDown(KeyCode::Escape)) SendCancel();
    // Read after the input is handled, so an object selected in this frame gets its update in the
    // same frame.
    if (SceneObject* selected = currentSelectedGameObject()) {
        BaseEventData data;
        ExecuteEvents::Execute(selected, data, &IUpdateSelectedHandler::OnUpdateSelected);
    }
}

}  // namespace engine
