#pragma once
#include <string>
#include <vector>

#include "config/tables/ConfEquip.h"
#include "config/tables/ConfItem.h"
#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/Vector3.h"

// Which sections the item and equipment tips show.
enum class PageTipType : int { Common = 0, Inventory = 1, EditTeam = 2 };

// The item tip (tip elements 1 and 20): an item, a piece of equipment, a title with a text, or a
// maze buff, placed next to the pressed point. Its widgets are the objects of its view named as
// its fields; the star images are the images under Rect_StarsObj, in order.
class ItemTipsScript : public engine::Copyable<ItemTipsScript> {
public:
    // `item` is the held item's row when there is a record, else the row of itemId is read.
    void InitItemTipUI(ConfItem::RowPtr item, engine::Vector3 position, int itemId, bool task, PageTipType page);
    void InitEquipTipUI(ConfEquip::RowPtr equip, engine::Vector3 position, int equipId, bool task, PageTipType page);
    void InitCommonTipUI(const std::string& titleID, const std::string& infoID, engine::Vector2 anchored);
    void InitMazeBuffTipUI(const std::string& title, const std::string& des, int level, engine::Vector3 position);

    // Places the tip at the world point: x held in [-200, 200], y shifted by the task flag's rule.
    void setPos(engine::Vector3 p, bool task);

protected:
    void Awake() override;

private:
    void bind();
    // Every fill starts with the pop-in.
    void begin();
    void showStars(int count);
    // The sections of a page type; `inventoryDrops`: the inventory page shows where the item drops.
    void showSections(PageTipType page, const std::string& tips, bool inventoryDrops);
    void fill(const std::string& name, const std::string& des, const std::string& tips, int star, PageTipType page,
              bool inventoryDrops, engine::Vector3 position, bool task);

    bool bound_ = false;
    engine::Component* tipBgObj = nullptr;
    engine::Text* Text_Name = nullptr;
    engine::Text* Text_Info = nullptr;
    std::vector<engine::Image*> Rect_Stars;
    engine::SceneObject* Rect_StarsObj = nullptr;
    engine::Text* Text_DropOut = nullptr;
    engine::Text* Text_Get = nullptr;
    engine::SceneObject* Text_Null1 = nullptr;
    engine::SceneObject* Text_Null2 = nullptr;
    engine::SceneObject* Text_Null3 = nullptr;
    engine::RectTransform* rectTransform = nullptr;
};
