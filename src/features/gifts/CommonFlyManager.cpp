/*
 * Flies reward icons along a curve, each starting 0.1 s after the one before, and runs the
 * caller's action when the last one arrives. Play takes icons from a shared idle pool or builds
 * them from the view template, lists them as in flight and hands each its path. From then on an
 * icon drives itself in LateUpdate: it waits for its start time, moves, and on arrival runs its
 * action and has the manager take it off the flight list and back into the pool.
 */
#include "features/gifts/CommonFlyManager.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/EngineRandom.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "features/viewparts/AwardItemScript1.h"
#include "ui/LayerManager.h"
#include "ui/ResourcePath.h"
#include "ui/UGUIHelper.h"
#include "ui/ViewTemplateLoader.h"

namespace {

// Idle icons, shared by every user for the run; an icon destroyed with its scene reads as gone.
std::vector<engine::WeakRef<engine::SceneObject>>& itemPool() {
    static std::vector<engine::WeakRef<engine::SceneObject>> pool;
    return pool;
}

// Falls back to the screen layer itself when the named child is not found, and yields null when
// there is no layer.
engine::SceneObject* container() {
    engine::Transform* layer = LayerManager::Instance().GetLayerContainer(LayerType::ScreenLayer);
    if (!layer) return nullptr;
    engine::Transform* own = layer->Find("ScreenContainer/ResourceHarveContainer");
    return own ? &own->gameObject() : &layer->gameObject();
}

}  // namespace

engine::Vector3 CommonFlyItem::Bezier(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float t) {
    const float u = 1.0f - t;
    // Quadratic Bezier: t = 0 gives p0 and t = 1 gives p2, while p1 only pulls the path; at t =
    // 0.5 the weights are 0.25, 0.5 and 0.25.
    return p0 * (u * u) + p1 * (2.0f * t * u) + p2 * (t * t);
}

std::int32_t CommonFlyItem::StepsOf(float unscaledDeltaTime) {
    // The floor of 1 keeps a short frame moving: 0.016 s truncates to 0 and still advances one
    // step, while 0.05 s advances two.
    return std::max<std::int32_t>(1, static_cast<std::int32_t>(unscaledDeltaTime / 0.02f));
}

engine::SceneObject* CommonFlyItem::Get() {
    auto& pool = itemPool();
    // Takes from the back and drops entries whose object is gone until a live icon turns up; an
    // empty pool leads to building a new one.
    while (!pool.empty()) {
        engine::SceneObject* idle = pool.back().get();
        pool.pop_back();
        if (idle) {
            idle->SetActive(true);
            return idle;
        }
    }
    const auto view = ViewTemplateLoader::Load(ResourcePath::GetUIPrefabPath("Window_Tarot/CommonFlytItem"));
    engine::SceneObject* made = view ? UGUIHelper::AddChild(container(), view.get(), true) : nullptr;
    if (!made) return nullptr;
    // An icon on its way to a counter is no control: a tap goes through it to what lies beneath.
    auto* group = made->GetComponent<engine::CanvasGroup>();
    if (!group) group = made->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    made->SetActive(true);
    return made;
}

void CommonFlyItem::Pool(engine::SceneObject* object) {
    if (!object) return;
    object->SetActive(false);
    itemPool().push_back(object);
}

void CommonFlyItem::Awake() {
    engine::Transform* item = transform().Find("Item");
    showItem = item ? item->gameObject().GetComponentInChildren<AwardItemScript1>(true) : nullptr;
}

void CommonFlyItem::SetData(engine::Vector3 start, engine::Vector3 end, int type, int id, int amount, int index,
                            std::function<void()> action) {
    StartPos = start;
    EndPos = end;
    totalCallback = std::move(action);
    bezierIndex = 0;
    // Bends the path through a point 1 above the start and up to 2 to either side, so icons of one
    // batch spread out.
    bezierOffset = {2.0f * engine::EngineRandom::Range(-1.0f, 1.0f), 1.0f, 0.0f};
    // Play counts from 1, so the first icon waits 0.1 s and the fifth 0.5 s.
    delayTime = engine::Time::realtimeSinceStartup() + static_cast<float>(index) * 0.1f;
    if (showItem) showItem->SetItemData(type, id, amount, 0.8f, 1, false);
}

void CommonFlyItem::LateUpdate() {
    const bool started = engine::Time::realtimeSinceStartup() >= delayTime;
    if (showItem) showItem->gameObject().SetActive(started);
    if (!started) {
        transform().SetPosition(StartPos);
        return;
    }
    // Step 30 is still drawn, at t = 1, so arrival is handled on a later frame, once the index has
    // passed 30.
    if (bezierIndex > bezierMaxPoint) {
        // Moved to a local first, so the action stays alive while it runs even if it destroys this
        // icon.
        auto action = std::move(totalCallback);
        totalCallback = nullptr;
        // The action may clear the flights or take the icon's scene away with a closing window.
        const engine::WeakRef<engine::SceneObject> self(&gameObject());
        if (action) action();
        if (engine::SceneObject* icon = self.get()) CommonFlyManager::Instance().Remove(icon);
        return;
    }
    const float t = static_cast<float>(bezierIndex) / static_cast<float>(bezierMaxPoint);
    transform().SetPosition(Bezier(StartPos, StartPos + bezierOffset, EndPos, t));
    bezierIndex += StepsOf(engine::Time::unscaledDeltaTime());
}

CommonFlyManager& CommonFlyManager::Instance() {
    static CommonFlyManager manager;
    return manager;
}

void CommonFlyManager::Play(engine::Vector3 start, engine::Vector3 end, int type, int id, int amount, int count,
                            std::function<void()> total) {
    for (int index = 1; index <= count; ++index) {
        engine::SceneObject* icon = CommonFlyItem::Get();
        if (!icon) continue;
        flyItemList.push_back(icon);
        // A pooled icon still carries the component from its last flight; SetData resets its path,
        // step and action.
        auto* item = icon->GetComponent<CommonFlyItem>();
        if (!item) item = icon->AddComponent<CommonFlyItem>();
        item->SetData(start, end, type, id, amount, index, index == count ? total : nullptr);
    }
}

// Only an icon still in flight is pooled: pooled twice, one icon would be handed to two flights.
void CommonFlyManager::Remove(engine::SceneObject* object) {
    const auto at = std::find(flyItemList.begin(), flyItemList.end(), object);
    if (at == flyItemList.end()) return;
    flyItemList.erase(at);
    CommonFlyItem::Pool(object);
}

// Remove erases the entry it is given, so the list shrinks on each pass and the loop ends.
void CommonFlyManager::Clear() {
    while (!flyItemList.empty()) Remove(flyItemList.front());
    flyItemList.clear();
}
