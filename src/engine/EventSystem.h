#pragma once
// Pointer events of the UI canvas. A hit test walks the live UI in draw
// order (canvas sorting order, then hierarchy order) and keeps the graphics
// under the point that a raycaster covers, that no canvas group above makes
// transparent to rays, and that every mask and filter above lets through.
// Press, release, click and drags go to the topmost object with a handler,
// found by walking up from the hit; a drag begins once the pointer has moved
// the drag threshold from where it was pressed.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/UiGeometry.h"

namespace engine {

class Graphic;
class PointerEventData;

struct RaycastResult {
    SceneObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int sortingLayer = 0;
    int sortingOrder = 0;
    int depth = 0;  // draw index: higher draws above
    Vector2 screenPosition;
    bool isValid() const { return gameObject != nullptr; }
};

class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }
    SceneObject* selectedObject = nullptr;

private:
    bool used_ = false;
};

class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    int pointerId = -1;  // -1 the left mouse button, else the finger
    InputButton button = InputButton::Left;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    float clickTime = 0.0f;
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<SceneObject*> hovered;

    SceneObject* pointerEnter() const { return pointerEnter_.get(); }
    SceneObject* pointerPress() const { return pointerPress_.get(); }
    SceneObject* rawPointerPress() const { return rawPointerPress_.get(); }
    SceneObject* pointerDrag() const { return pointerDrag_.get(); }
    void set_pointerEnter(SceneObject* o) { pointerEnter_ = o; }
    void set_pointerPress(SceneObject* o) { pointerPress_ = o; }
    void set_rawPointerPress(SceneObject* o) { rawPointerPress_ = o; }
    void set_pointerDrag(SceneObject* o) { pointerDrag_ = o; }
    bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }

private:
    WeakRef<SceneObject> pointerEnter_, pointerPress_, rawPointerPress_, pointerDrag_;
};

// Handler interfaces: a component implements the ones it answers.
struct IEventSystemHandler { virtual ~IEventSystemHandler() = default; };
struct IPointerEnterHandler : virtual IEventSystemHandler { virtual void OnPointerEnter(PointerEventData& e) = 0; };
struct IPointerExitHandler : virtual IEventSystemHandler { virtual void OnPointerExit(PointerEventData& e) = 0; };
struct IPointerDownHandler : virtual IEventSystemHandler { virtual void OnPointerDown(PointerEventData& e) = 0; };
struct IPointerUpHandler : virtual IEventSystemHandler { virtual void OnPointerUp(PointerEventData& e) = 0; };
struct IPointerClickHandler : virtual IEventSystemHandler { virtual void OnPointerClick(PointerEventData& e) = 0; };
struct IInitializePotentialDragHandler : virtual IEventSystemHandler {
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler : virtual IEventSystemHandler { virtual void OnBeginDrag(PointerEventData& e) = 0; };
struct IDragHandler : virtual IEventSystemHandler { virtual void OnDrag(PointerEventData& e) = 0; };
struct IEndDragHandler : virtual IEventSystemHandler { virtual void OnEndDrag(PointerEventData& e) = 0; };
struct IScrollHandler : virtual IEventSystemHandler { virtual void OnScroll(PointerEventData& e) = 0; };
struct ISelectHandler : virtual IEventSystemHandler { virtual void OnSelect(BaseEventData& e) = 0; };
struct IDeselectHandler : virtual IEventSystemHandler { virtual void OnDeselect(BaseEventData& e) = 0; };
struct IUpdateSelectedHandler : virtual IEventSystemHandler { virtual void OnUpdateSelected(BaseEventData& e) = 0; };
struct ICancelHandler : virtual IEventSystemHandler { virtual void OnCancel(BaseEventData& e) = 0; };

struct ExecuteEvents {
    // The object itself or its nearest ancestor with an enabled handler of H; null when none.
    template <class H>
    static SceneObject* GetEventHandler(SceneObject* root);
    template <class H>
    static bool CanHandle(const SceneObject& object);
    // Calls every enabled handler of H on the object; an exception is logged. True when one ran.
    template <class H, class E>
    static bool Execute(SceneObject* target, E& data, void (H::*method)(E&));
    // Executes on the first object up from root that handles H; returns it or null.
    template <class H, class E>
    static SceneObject* ExecuteHierarchy(SceneObject* root, E& data, void (H::*method)(E&));

private:
    static void Report(const std::exception& e);
};

class EventSystem : public Copyable<EventSystem> {
public:
    // The system that receives injected input; made on a persistent object when none exists.
    static EventSystem& current();
    static EventSystem* currentOrNull();

    EventSystem() = default;
    // A copy takes the settings, not the pointers in flight.
    EventSystem(const EventSystem& other)
        : Copyable(other), pixelDragThreshold(other.pixelDragThreshold), sendNavigationEvents(other.sendNavigationEvents) {}

    int pixelDragThreshold = 10;
    bool sendNavigationEvents = true;

    SceneObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(SceneObject* object);
    bool IsPointerOverGameObject(int pointerId = -1) const;

    // Every graphic under the point, topmost first. Where the point lies on nothing that takes a
    // tap, a control whose own art is smaller than a fingertip and whose reach holds the point
    // comes first: the nearest, of those drawn above what lies there.
    void RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& results) const;
    std::vector<RaycastResult> RaycastAll(Vector2 screenPosition) const;
    // How far a control's art reaches for taps: grown about its centre to a fingertip either way.
    static Rect Reach(const Rect& art);

    // Synchronous pointer input: what a frame's input processing does for one pointer.
    void PointerDown(Vector2 position, int pointerId = -1);
    void PointerMove(Vector2 position, int pointerId = -1);
    void PointerUp(Vector2 position, int pointerId = -1);
    // The back key: cancel to the selected object. The windows read Escape themselves.
    void SendCancel();

    const PointerEventData* GetPointerData(int pointerId) const;
    // Unscaled seconds the event system stamps on clicks.
    static float Now();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    PointerEventData& Data(int pointerId);
    void ProcessMouse();
    void ProcessTouches();
    void HandleEnterExit(PointerEventData& data, SceneObject* newEnter);
    void EndDrag(PointerEventData& data);

    struct Pointer {
        int id;
        std::unique_ptr<PointerEventData> data;
        bool pressed = false;
    };
    std::vector<Pointer> pointers_;
    WeakRef<SceneObject> selected_;
    Vector2 lastMouse_;
};

}  // namespace engine

#include "engine/EventSystem.inl"
