#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/ObjectRef.h"

// A node of a map scene that reacts to the pointer: press, click, long press and drag start. A
// press on it is the only thing that opens the pan and zoom controller's input gate, and a click
// keeps its release from throwing the map into inertia. Buildings, grids, balloons and birds
// derive from it.
class HomeScreenElement : public engine::Component {
public:
    using NodeAction = std::function<void(engine::SceneObject*)>;
    using PointerAction = std::function<void(engine::SceneObject*, engine::PointerEventData&)>;

    static constexpr float CheckClickTime = 1.5f;
    static constexpr float CheckLongPressTime = 1.2f;
    // The render layer of the walking people's tap targets, which a building's or grid's click
    // looks for under the pointer first.
    static constexpr int kPersonLayer = 9;
    // How far from the UI camera a person still takes a tap.
    static constexpr float kPersonReach = 50.0f;

    engine::SceneObject* operateObj() const { return operateObj_.get(); }
    void SetOperateObj(engine::SceneObject* o) { operateObj_ = o; }

    void SetClickEvent(NodeAction action) { OnClick = std::move(action); }
    void SetDownEvent(PointerAction action) { OnDownAct = std::move(action); }
    void SetBeginDragEvent(NodeAction action) { OnBeginDragAct = std::move(action); }
    void SetOnUpEvent(PointerAction action) { onUpAct = std::move(action); }

    // The map's own ground as a scene item with no reaction of its own: a press on open ground
    // opens the pan gate as a press on a building does, so a map drags from anywhere on it.
    static HomeScreenElement* MakeGround(engine::SceneObject* ground);
    // The scene item under the screen point, or null when a window, a button or empty UI lies on top.
    static HomeScreenElement* TopItemAt(engine::Vector2 screenPosition);

    // The pointer's reactions, public so tests and the person check can drive them.
    void OnPress(engine::SceneObject* node, engine::PointerEventData& e);
    void OnRelease(engine::SceneObject* node, engine::PointerEventData& e);
    void OnDragMove(engine::SceneObject* node, engine::PointerEventData& e);
    virtual void OnBeginDrag(engine::SceneObject* node);

protected:
    // Wires the pointer events on `operateObj` (the item's own node unless a subclass chose one).
    void Awake() override;
    void Update() override;
    virtual bool IsCheckClickPerson() { return false; }
    virtual bool IsDownEvent() { return true; }

    NodeAction OnClick, OnLongPress, OnBeginDragAct;
    PointerAction OnDownAct, onUpAct;
    bool isDown = false, isDrag = false, isLongPress = false;
    float downTime = 0.0f;
    engine::Vector2 downPos;

private:
    bool ClickPerson(engine::Vector2 at);
    engine::WeakRef<engine::SceneObject> operateObj_;
};
