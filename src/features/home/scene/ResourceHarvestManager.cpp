/*
 * Flies reward icons along a curve to the counter that takes the reward. Each Play call launches
 * its flights in order: every flight takes an icon object from the pool or makes one, gets its
 * data, and then moves itself in Step once per late frame. On landing it pulses its counter, may
 * report its share, runs its actions and returns to the pool. A counter has to be registered
 * before a flight to it starts, because the flight looks it up at launch. Counters, running
 * flights and the pool are held through weak references, so they do not keep a torn-down screen's
 * objects alive.
 */
#include "features/home/scene/ResourceHarvestManager.h"

#include <algorithm>

#include "engine/Time.h"
#include "features/home/scene/HomeSceneServices.h"
#include "foundation/UTweener.h"
#include "ui/NotificationManager.h"

namespace {
constexpr int kCoinSound = 2006;

// What a target looks like in flight. A type of None means that the landing raises no harvest
// notification.
struct TargetLook {
    eHarvestType type;
    IconType set;
    const char* icon;
};

TargetLook LookOf(eHarvestTarget target) {
    using E = eHarvestTarget;
    switch (target) {
        case E::MainGem: return {eHarvestType::Gem, IconType::Token, "icon_resource_gem"};
        case E::MainIron:
        case E::WatchtowerIron:
        case E::TarotIron: return {eHarvestType::Iron, IconType::Token, "icon_resource_iron"};
        case E::MainTicket: return {eHarvestType::None, IconType::Item, "icon_item_5005"};
        case E::MainTalentItem: return {eHarvestType::None, IconType::Talent, "icon_talent_fighter"};
        // Takes the three food targets, MainFood, WatchtowerFood and TarotFood, and with them any
        // value without a case above.
        default: return {eHarvestType::Food, IconType::Token, "icon_resource_food"};
    }
}

// Never destroyed: a pooled item's object may be destroyed while the process exits.
std::vector<engine::WeakRef<engine::SceneObject>>& ItemPool() {
    static auto* pool = new std::vector<engine::WeakRef<engine::SceneObject>>();
    return *pool;
}
}  // namespace

engine::Vector3 ResourceHarvestItem::GetBezier2Pos(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float t) {
    // The three weights add up to 1, so t = 0 gives p0 and t = 1 gives p2. At t = 0.5 they are
    // 0.25, 0.5 and 0.25: p1 pulls the curve towards itself without lying on it.
    const float u = 1.0f - t;
    return p0 * (u * u) + p1 * (2.0f * t * u) + p2 * (t * t);
}

engine::SceneObject* ResourceHarvestItem::Get() {
    engine::SceneObject* item = nullptr;
    auto& pool = ItemPool();
    // Pooled objects may have been destroyed since they were put back. Their empty references are
    // thrown away here until a live one turns up or the pool runs out.
    while (!item && !pool.empty()) {
        item = pool.back().get();
        pool.pop_back();
    }
    if (!item) item = home_scene::Instantiate("Home/ResourceHarvestItem", home_scene::OverlayContainer("ResourceHarveContainer"));
    if (item) item->SetActive(true);
    return item;
}

void ResourceHarvestItem::Pool(engine::SceneObject* item) {
    if (!item) return;
    item->SetActive(false);
    ItemPool().emplace_back(item);
}

void ResourceHarvestItem::SetResData(eHarvestTarget type) {
    const TargetLook look = LookOf(type);
    harvestType = look.type;
    if (!icon) icon = home_scene::Get<engine::Image>(&gameObject(), "Icon");
    home_scene::SetIcon(icon.get(), look.set, look.icon);
    // Looked up once per flight: a counter registered later does not redirect an icon already in
    // the air. Both are null when nothing is registered for the type.
    target = ResourceHarvestManager::Instance().TargetOf(type);
    targetTween = ResourceHarvestManager::Instance().TweenOf(type);
}

// Sets no landing actions, so it relies on Drop having emptied those of the object's previous
// flight.
void ResourceHarvestItem::SetData(eHarvestTarget type, int share, engine::Transform* start, engine::Vector3 offset, int at, int count) {
    SetResData(type);
    startTf = start;
    amount = share;
    startOffset = offset;
    index = at;
    showCount = count;
    // Clears fixed points left by an earlier flight of the other kind; StartPos and EndPos fall
    // back to them when a transform is gone.
    startPos = endPos = {};
    transform().SetPosition(StartPos());
    bezierIndex = 0;
    // Added to the start, this gives the curve's middle point: a random step sideways and one unit
    // up, so that icons of one launch spread out.
    bezierOffset = {home_scene::Random(-1.0f, 1.0f), 1.0f, 0.0f};
    // Indexes begin at 1, so the first icon leaves after 0.08 s and the fifth after 0.4 s.
    delayTime = engine::Time::realtimeSinceStartup() + static_cast<float>(index) * 0.08f;
}

void ResourceHarvestItem::SetData(engine::Vector3 start, engine::Vector3 end, const std::string& name, int at,
                                  std::function<void()> each, std::function<void()> total) {
    // Without transforms, StartPos and EndPos use the fixed points. With type None, Step sends no
    // notification, so the old amount and showCount are never read and need no reset.
    startTf = nullptr;
    target = nullptr;
    targetTween = nullptr;
    harvestType = eHarvestType::None;
    startPos = start;
    endPos = end;
    callback = std::move(each);
    totalCallback = std::move(total);
    index = at;
    bezierIndex = 0;
    bezierOffset = {home_scene::Random(-1.0f, 1.0f), 1.0f, 0.0f};
    delayTime = engine::Time::realtimeSinceStartup() + static_cast<float>(index) * 0.1f;
    if (!icon) icon = home_scene::Get<engine::Image>(&gameObject(), "Icon");
    home_scene::SetIcon(icon.get(), IconType::Token, name);
}

engine::Vector3 ResourceHarvestItem::StartPos() const {
    // Read anew at each step, so the curve follows a start that moves, for example when the map is
    // panned.
    if (engine::Transform* t = startTf.get()) return t->position() + startOffset;
    return startPos;
}

engine::Vector3 ResourceHarvestItem::EndPos() const {
    if (engine::Transform* t = target.get()) return t->position();
    return endPos;
}

void ResourceHarvestItem::Step() {
    const float now = engine::Time::realtimeSinceStartup();
    const bool started = now >= delayTime;
    // A waiting icon is hidden by its image alone. Its object has to stay active, or the late
    // update that ends the wait would not run.
    if (engine::Image* i = icon.get()) i->SetEnabled(started);
    if (!started) {
        transform().SetPosition(StartPos());
        return;
    }
    if (bezierIndex <= bezierMaxPoint) {
        const engine::Vector3 start = StartPos();
        transform().SetPosition(GetBezier2Pos(start, start + bezierOffset, EndPos(),
                                              static_cast<float>(bezierIndex) / static_cast<float>(bezierMaxPoint)));
        // One step for every full 0.02 s of the frame, but at least one. A 0.016 s frame gives
        // 0.8, cut to 0 and raised to 1; a 0.05 s frame gives 2.5, cut to 2. The flight lands once
        // the index passes 30.
        bezierIndex += std::max(1, static_cast<int>(engine::Time::unscaledDeltaTime() / 0.02f));
        return;
    }
    if (UTweenScale* pulse = targetTween.get()) {
        pulse->Play(true);
        home_scene::PlaySound(kCoinSound);
    }
    // The last argument is true for the icon whose index equals the launch's count, which tells
    // listeners that the whole reward has been sent.
    if (harvestType != eHarvestType::None)
        NotificationManager::Instance().Notify("ApplicationCMD_HarvestResAnimCallback", harvestType, amount, index == showCount);
    // Moved to locals first, so an action that leads to Drop does not destroy the function being
    // run. The object goes back to the pool only after both, so a flight launched by an action
    // takes another one.
    auto each = std::move(callback), total = std::move(totalCallback);
    if (each) each();
    if (total) total();
    Clear();
}

void ResourceHarvestItem::Drop() {
    target = nullptr;
    targetTween = nullptr;
    callback = nullptr;
    totalCallback = nullptr;
}

void ResourceHarvestItem::Clear() {
    Drop();
    ResourceHarvestManager::Instance().RemoveEffect(&gameObject());
}

void ResourceHarvestItem::OnDestroy() { ResourceHarvestManager::Instance().Forget(&gameObject()); }

void ResourceHarvestManager::Register(eHarvestTarget type, engine::SceneObject* icon) {
    // A missing icon leaves the earlier registration in place. An icon without a UTweenScale is
    // still a target, but its landings have neither pulse nor sound.
    if (!icon) return;
    resTargetTfDic[type] = &icon->transform();
    resTargetTweenScaleDic[type] = icon->GetComponent<UTweenScale>();
}

void ResourceHarvestManager::SetResourceTarget(eHarvestTarget foodType, engine::SceneObject* food, eHarvestTarget ironType,
                                               engine::SceneObject* iron) {
    Register(foodType, home_scene::Child(food, "Image_FoodIcon"));
    Register(ironType, home_scene::Child(iron, "Image_MineralIcon"));
}

void ResourceHarvestManager::SetTarget(engine::SceneObject* food, engine::SceneObject* iron, bool isMain) {
    if (isMain) SetResourceTarget(eHarvestTarget::MainFood, food, eHarvestTarget::MainIron, iron);
    else SetResourceTarget(eHarvestTarget::WatchtowerFood, food, eHarvestTarget::WatchtowerIron, iron);
}

void ResourceHarvestManager::SetTarotTarget(engine::SceneObject* food, engine::SceneObject* iron) {
    SetResourceTarget(eHarvestTarget::TarotFood, food, eHarvestTarget::TarotIron, iron);
}

void ResourceHarvestManager::SetGemTarget(engine::SceneObject* gem) {
    engine::SceneObject* icon = home_scene::Child(gem, "Image_Gem");
    // All three rewards fly to the gem counter's icon.
    for (auto type : {eHarvestTarget::MainGem, eHarvestTarget::MainTicket, eHarvestTarget::MainTalentItem}) Register(type, icon);
}

engine::Transform* ResourceHarvestManager::TargetOf(eHarvestTarget type) const {
    auto it = resTargetTfDic.find(type);
    return it == resTargetTfDic.end() ? nullptr : it->second.get();
}

UTweenScale* ResourceHarvestManager::TweenOf(eHarvestTarget type) const {
    auto it = resTargetTweenScaleDic.find(type);
    return it == resTargetTweenScaleDic.end() ? nullptr : it->second.get();
}

ResourceHarvestItem* ResourceHarvestManager::Launch() {
    engine::SceneObject* item = ResourceHarvestItem::Get();
    if (!item) return nullptr;
    // Listed before it has its data, so Clear and Flying count it from here on. A pooled object
    // already carries the component, hence the lookup before adding one.
    resEffList.emplace_back(item);
    auto* flight = item->GetComponent<ResourceHarvestItem>();
    return flight ? flight : item->AddComponent<ResourceHarvestItem>();
}

void ResourceHarvestManager::Play(eHarvestTarget type, int total, engine::Transform* start, engine::Vector3 offset, int count) {
    if (count < 1) return;
    // Rounded down, with the last icon taking the rest: 10 over 4 icons is 2, 2, 2 and 10 - 3 * 2
    // = 4. The check above keeps the count from being zero here.
    const int share = static_cast<int>(static_cast<float>(total) / static_cast<float>(count));
    for (int i = 1; i <= count; ++i)
        if (ResourceHarvestItem* item = Launch()) item->SetData(type, i == count ? total - (count - 1) * share : share, start, offset, i, count);
}

void ResourceHarvestManager::Play(engine::Vector3 start, engine::Vector3 end, const std::string& icon, int count,
                                  std::function<void()> each, std::function<void()> total) {
    // Every icon gets a copy of each, but only the last one launched carries total. With a count
    // below 1 neither action runs.
    for (int i = 1; i <= count; ++i)
        if (ResourceHarvestItem* item = Launch()) item->SetData(start, end, icon, i, each, i == count ? total : nullptr);
}

void ResourceHarvestManager::RemoveEffect(engine::SceneObject* item) {
    // Also sweeps out references whose objects have died in the meantime.
    std::erase_if(resEffList, [item](const auto& ref) { return !ref || ref.get() == item; });
    ResourceHarvestItem::Pool(item);
}

void ResourceHarvestManager::Forget(engine::SceneObject* item) {
    const auto gone = [item](const auto& ref) { return !ref || ref.get() == item; };
    std::erase_if(resEffList, gone);
    // The pool is searched too, since a destroyed object may have been resting there instead of
    // flying.
    std::erase_if(ItemPool(), gone);
}

void ResourceHarvestManager::Clear() {
    // A cleared flight's actions must not run when its pooled icon lands in a later flight.
    for (auto& ref : resEffList)
        if (engine::SceneObject* item = ref.get()) {
            if (auto* flight = item->GetComponent<ResourceHarvestItem>()) flight->Drop();
            // Pooled directly rather than through RemoveEffect, which would erase from the list
            // this loop is walking.
            ResourceHarvestItem::Pool(item);
        }
    resEffList.clear();
}
