#pragma once
// The two rows of the bag's list, each pooled by kind: an owned item (count, stars, description or
// the use button of an energy item, a flicker for a guide step) and an owned troop (picture,
// stars, level, class and its stats). Rows hold callbacks and listeners only while out of the pool.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Delegate.h"
#include "engine/Object.h"

class ItemData;
class TroopData;
namespace engine {
class SceneObject;
}

class ItemForBagScript : public engine::Copyable<ItemForBagScript> {
public:
    static constexpr const char* TemplateName = "ItemForBag/ItemForBag";
    static constexpr float flickerSpeed = 1.5f;
    static constexpr float blentRate = 0.5f;
    static constexpr int kGuideItem = 4001, kGuideStep = 1200003;

    static ItemForBagScript* GetItemForBag(engine::SceneObject* parent);
    static void RecycleItemForBag(ItemForBagScript* row);
    static std::size_t PoolSize() { return pool().size(); }
    // The icon's blend at game time t: 1 to about 1.47, a period of 4/3 s.
    static float BlendAt(float t);

    ~ItemForBagScript() override;
    void InitUI(const std::shared_ptr<ItemData>& item);
    void SetFlicker();
    void CancelFlicker();
    void refreshButtonState();
    void onHandleClick();
    void onHandleUseClick();

    int ID = 0;
    const std::shared_ptr<ItemData>& itemData() const { return itemData_; }
    bool isFlicker() const { return isFlicker_; }
    float currentBlendRate() const { return currentBlendRate_; }

protected:
    void Update() override;

private:
    static std::vector<engine::WeakRef<ItemForBagScript>>& pool();
    void created();
    void destroyed();
    bool usable() const;

    std::shared_ptr<ItemData> itemData_;
    bool isFlicker_ = false;
    float currentBlendRate_ = 1.0f;
    bool bound_ = false;
    engine::Delegate<void()> onToken_{this, &ItemForBagScript::refreshButtonState};
};

class TroopsItemForBagScript : public engine::Copyable<TroopsItemForBagScript> {
public:
    static constexpr const char* TemplateName = "TroopsItemForBagItem/TroopsItemForBag";

    static TroopsItemForBagScript* GetTroopsItemForBag(engine::SceneObject* parent);
    static void RecycleTroopsItemForBag(TroopsItemForBagScript* row);
    static std::size_t PoolSize() { return pool().size(); }

    void InitUI(const std::shared_ptr<TroopData>& troop);
    void onHandleClick();

    int ID = 0;
    const std::shared_ptr<TroopData>& troopData() const { return troopData_; }

private:
    static std::vector<engine::WeakRef<TroopsItemForBagScript>>& pool();
    void setProperty();
    void bind();

    std::shared_ptr<TroopData> troopData_;
    bool bound_ = false;
};
