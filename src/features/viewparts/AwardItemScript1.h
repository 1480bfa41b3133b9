#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/ObjectRef.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "ui/GameButton.h"

// One reward (resource, item, hero, troop, avatar, random hero, equipment or the wheel's chest,
// hero experience) as an icon with its count, stars and frame; a touch opens the matching tip.
// Many windows of other features fill it, so its operations and what they show are kept as they
// stand. Built from the view template "AwardItem/AwardItem"; widgets bound by name in Awake.
class AwardItemScript1 : public engine::Copyable<AwardItemScript1> {
public:
    static constexpr const char* TemplatePath = "AwardItem/AwardItem";
    // The reward type codes of a drop's bonus entry.
    enum RewardType : int { Resource = 1, Item = 2, Hero = 3, Troop = 4, Avatar = 5, RandomHero = 6, Equip = 7, HeroExp = 101 };
    static constexpr int WheelChestId = 10013;

    // Registers the component with the view templates; every user's template can then carry it.
    static void Register();
    // A new widget from its template under the parent; null without the template.
    static AwardItemScript1* Create(engine::SceneObject* parent);

    void SetItemData(int type, int id, int num, float scale, int showType, bool isSpecialToken);
    void SetData(int type, int id, int num, int weight, float scale, int showType);
    void SetData(int type, int id, int num);
    void ShowItemTip();
    void SetItemStars(int star);
    void SetRewardMaterial(bool canreward);
    void Show();
    void Hide();

    int ItemStar = 0;
    std::string ItemName;
    const std::string& ProbabilityTip() const { return m_ProbabilityTip; }
    int Type() const { return m_Type; }

    engine::WeakRef<GameButton> GameButton_Item;
    engine::WeakRef<engine::RectTransform> Rect_Item, Rect_Content, Rect_Star, Rect_Num;
    engine::WeakRef<engine::SceneObject> Rect_TokenItem, Rect_MatetialItem, Rect_HeadItem, Rect_TroopItem, Rect_EquipItem;
    engine::WeakRef<engine::Image> Image_TokenItemIcon, Image_MatetialItemIcon, Image_HeadItemIcon, Image_HeadItemRelation,
        Image_AvatarBg, Image_TroopItemIcon, Image_EquipItemIcon;
    std::vector<engine::WeakRef<engine::SceneObject>> Rect_Stars;
    engine::WeakRef<engine::Text> Text_Num;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void fill(int type, int id, int num, int weight, bool isSpecialToken);
    void applyScale(float scale);
    void place(int showType);
    // Shows a group with its icon, count and stars.
    void showGroup(engine::SceneObject* group, engine::Image* icon, int iconSet, const std::string& iconName, int count,
                   bool specialCount, int stars);
    void setCount(int count, bool special);
    void onTouch();
    void offerTip();
    bool tip(bool show);

    int m_Type = 0;
    int m_ItemId = 0;
    int m_ItemNum = 0;
    std::string m_ProbabilityTip;
};

// A recharge reward row's award: the widget of the template "Window_PointsStore/RewardItem".
class RewardItemScript : public engine::Copyable<RewardItemScript> {
public:
    static constexpr const char* TemplatePath = "Window_PointsStore/RewardItem";
    static void Register();
    static RewardItemScript* GetRewardItem(engine::SceneObject* parent);
    void InitUI(int type, int id, int num);

    engine::WeakRef<AwardItemScript1> awardItem;

protected:
    void Awake() override;
};

// A reward template's blinking glow: on and off every few seconds, the period drawn once.
class AwardItemScript2 : public engine::Copyable<AwardItemScript2> {
public:
    static void Register();
    int Period() const { return m_Random; }

    engine::WeakRef<engine::Image> Image_Icon;
    engine::WeakRef<engine::SceneObject> Rect_Effect;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine blink();
    int m_Random = 0;
};
