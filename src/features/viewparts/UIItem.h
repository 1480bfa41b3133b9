#pragma once
#include <array>
#include <memory>

#include "engine/Animation.h"
#include "engine/Graphic.h"
#include "engine/ObjectRef.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "assets/managers/IconType.h"
#include "ui/GameButton.h"
#include "ui/UIWindow.h"

class UTweenAlpha;

// The cells of the reward box list, one class per reward kind. Each copies its cell template under
// the list's content, binds the copy's children by name and shows one reward; a touch on its
// background opens the reward's tip or info window. The window base serves only to look children
// up under the cell (`Go`); a cell is never opened as a window. A cell lives as long as its button's
// listener: create one with `Make`, which hands that listener the cell.
class UIItem : public UIWindow {
public:
    ~UIItem() override;

    // Copies the template under the parent and binds the highlight and the effect parts.
    void Init(engine::SceneObject* parent, const engine::SceneObject* prefab);
    // The highlight: the icon overlay fades from white to clear in a second, from now.
    void FillData();
    void StartAnimation();
    void StopAnimation();

    engine::WeakRef<engine::SceneObject> Go;
    engine::WeakRef<engine::Image> Image_ItemIcon1;
    engine::WeakRef<engine::Animation> Animation;
    engine::WeakRef<::UTweenAlpha> UTweenAlpha;
    engine::TweenPtr mScoreSequence;

    // The window base's loading and showing do not apply to a cell.
    void Show(engine::Transform*) override {}

protected:
    template <class T>
    T* Child(std::string_view name) const {
        return Go ? FindChildComponent<T>(name, Go.get()) : nullptr;
    }
    // Touches on the background call the cell's handler while the cell lives.
    void Listen(engine::WeakRef<GameButton> button, std::shared_ptr<UIItem> self, void (*touch)(UIItem&));
    void ShowStars(const std::array<engine::WeakRef<engine::Image>, 5>& stars, int count) const;
    void BindStars(std::array<engine::WeakRef<engine::Image>, 5>& stars) const;
    void SetShown(bool shown) const;
};

template <class Cell>
std::shared_ptr<Cell> MakeRewardCell(engine::SceneObject* parent, const engine::SceneObject* prefab) {
    auto cell = std::make_shared<Cell>();
    cell->Init(parent, prefab, cell);
    return cell;
}

class TokenUIItem : public UIItem {
public:
    void Init(engine::SceneObject* parent, const engine::SceneObject* prefab, std::shared_ptr<UIItem> self);
    void FillData(int tokenId, int num, bool showEffect);
    int TokenId = 0, Num = 0;
    engine::WeakRef<engine::Image> Image_Icon;
    engine::WeakRef<engine::Text> Text_Num, Text_Name;
    engine::WeakRef<GameButton> GameButton_Bg;
};

// An item or a piece of equipment: icon, count, name, stars and, from three stars, the glow.
class StarredUIItem : public UIItem {
public:
    engine::WeakRef<engine::Image> Image_Icon;
    std::array<engine::WeakRef<engine::Image>, 5> Image_Stars;
    engine::WeakRef<engine::Text> Text_Num, Text_Name;
    engine::WeakRef<GameButton> GameButton_Bg;
    engine::WeakRef<engine::SceneObject> Rect_Effect;

protected:
    void Bind(engine::SceneObject* parent, const engine::SceneObject* prefab, std::shared_ptr<UIItem> self,
              void (*touch)(UIItem&));
    // Shows the row's reward, or hides the cell without a row.
    void Fill(bool hasRow, IconType set, const std::string& icon, const std::string& name, int num, int star);
};

class MatetialUIItem : public StarredUIItem {
public:
    void Init(engine::SceneObject* parent, const engine::SceneObject* prefab, std::shared_ptr<UIItem> self);
    void FillData(int itemId, int num, bool showEffect);
    int ItemId = 0, Num = 0;
};

class EquipUIItem : public StarredUIItem {
public:
    void Init(engine::SceneObject* parent, const engine::SceneObject* prefab, std::shared_ptr<UIItem> self);
    void FillData(int equipId, int num, bool showEffect);
    int EquipId = 0, Num = 0;
};

class TroopUIItem : public UIItem {
public:
    void Init(engine::SceneObject* parent, const engine::SceneObject* prefab, std::shared_ptr<UIItem> self);
    void FillData(int troopId, bool showEffect);
    int TroopId = 0;
    engine::WeakRef<engine::Image> Image_Icon;
    std::array<engine::WeakRef<engine::Image>, 5> Image_Stars;
    engine::WeakRef<engine::Text> Text_Name;
    engine::WeakRef<GameButton> GameButton_Bg;
};

class HeroUIItem : public UIItem {
public:
    void Init(engine::SceneObject* parent, const engine::SceneObject* prefab, std::shared_ptr<UIItem> self);
    void FillData(int heroId, bool showEffect);
    int HeroId = 0, heroLevel = 0, heroRank = 0;
    engine::WeakRef<engine::Image> Image_Head, Image_Relation;
    std::array<engine::WeakRef<engine::Image>, 5> Image_Stars;
    engine::WeakRef<engine::Text> Text_Name;
    engine::WeakRef<GameButton> GameButton_Bg;
};

class AvatarUIItem : public UIItem {
public:
    void Init(engine::SceneObject* parent, const engine::SceneObject* prefab, std::shared_ptr<UIItem> self);
    void FillData(int avatarId, int num, bool showEffect);
    int AvatarId = 0, Num = 0;
    engine::WeakRef<engine::Image> Image_Icon;
    engine::WeakRef<engine::Text> Text_Num, Text_Name;
    engine::WeakRef<GameButton> GameButton_Bg;
};

// An icon-only reward cell (the rewarded-video window's rewards): the icon of the child "item".
class RewardUIItem : public UIWindow {
public:
    static std::shared_ptr<RewardUIItem> Make(engine::SceneObject* parent, const engine::SceneObject* prefab);
    void FillData(int type, int amountType);

    int Type = 0, AmountType = 0;
    engine::WeakRef<engine::SceneObject> Go;
    engine::WeakRef<engine::Image> Image_Icon;
    engine::WeakRef<GameButton> GameButton_Bg;

    void Show(engine::Transform*) override {}

private:
    void onTouch();
};
