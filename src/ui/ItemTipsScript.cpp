/*
 * Fills one tip view in four ways and places it. Each Init method calls begin, which binds the
 * widgets and starts the pop-in, then switches sections and writes labels. Items and equipment
 * share fill, which goes on to the stars, the page's sections, a layout rebuild and setPos. The
 * same widgets serve all four kinds of tip, so a section that a fill leaves untouched keeps the
 * state of the previous one.
 */
#include "ui/ItemTipsScript.h"

#include <algorithm>

#include "ui/LanguageManager.h"
#include "ui/TipPlacement.h"

namespace {
// A widget that the view lacks is null and skipped. The component's whole object is switched, not
// the component alone.
void shown(engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}
void shown(engine::SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}
void setLabel(engine::Text* label, const std::string& text) {
    if (label) label->set_text(text);
}
std::string localised(const std::string& key) { return LanguageManager::Instance().GetLanguageText(key); }
}  // namespace

void ItemTipsScript::Awake() { bind(); }

void ItemTipsScript::bind() {
    // Reached from Awake or from the first Init, whichever runs first; a second pass would append
    // the star images to Rect_Stars again.
    if (bound_) return;
    bound_ = true;
    tipBgObj = TipPlacement::Named<engine::RectTransform>(*this, "tipBgObj");
    Text_Name = TipPlacement::Named<engine::Text>(*this, "Text_Name");
    Text_Info = TipPlacement::Named<engine::Text>(*this, "Text_Info");
    Rect_StarsObj = TipPlacement::Named(*this, "Rect_StarsObj");
    // Children without an Image are passed over, so a star's index counts images, not children.
    if (Rect_StarsObj)
        for (int i = 0; i < Rect_StarsObj->childCount(); ++i)
            if (auto* star = Rect_StarsObj->GetChild(i)->GetComponent<engine::Image>()) Rect_Stars.push_back(star);
    Text_DropOut = TipPlacement::Named<engine::Text>(*this, "Text_DropOut");
    Text_Get = TipPlacement::Named<engine::Text>(*this, "Text_Get");
    Text_Null1 = TipPlacement::Named(*this, "Text_Null1");
    Text_Null2 = TipPlacement::Named(*this, "Text_Null2");
    Text_Null3 = TipPlacement::Named(*this, "Text_Null3");
}

void ItemTipsScript::begin() {
    bind();
    rectTransform = TipPlacement::RectOf(*this);
    TipPlacement::PopIn(rectTransform);
}

void ItemTipsScript::showStars(int count) {
    for (auto* star : Rect_Stars) shown(star, false);
    // The count is held to the images there are: with five of them, 7 lights 5 and -1 lights none.
    const int n = std::clamp(count, 0, static_cast<int>(Rect_Stars.size()));
    for (int i = 0; i < n; ++i) shown(Rect_Stars[static_cast<std::size_t>(i)], true);
}

// The item and equipment fills set Text_Get and Text_Null3 before they get here. Common and
// Inventory leave that choice alone, while EditTeam hides both even for an item that had them
// shown.
void ItemTipsScript::showSections(PageTipType page, const std::string& tips, bool inventoryDrops) {
    switch (page) {
    case PageTipType::EditTeam:
        setLabel(Text_DropOut, localised(tips));
        shown(Text_DropOut, true);
        shown(Text_Null1, true);
        shown(Text_Null2, false);
        shown(Text_Info, false);
        shown(Text_Get, false);
        shown(Text_Null3, false);
        break;
    case PageTipType::Inventory:
        shown(Text_Info, true);
        shown(Text_Null2, true);
        shown(Text_Null1, inventoryDrops);
        shown(Text_DropOut, inventoryDrops);
        if (inventoryDrops) setLabel(Text_DropOut, localised(tips));
        break;
    case PageTipType::Common:
        shown(Text_Info, true);
        shown(Text_Null2, true);
        shown(Text_Null1, true);
        setLabel(Text_DropOut, localised(tips));
        shown(Text_DropOut, true);
        break;
    }
}

void ItemTipsScript::fill(const std::string& name, const std::string& des, const std::string& tips, int star,
                          PageTipType page, bool inventoryDrops, engine::Vector3 position, bool task) {
    shown(Rect_StarsObj, star != 0);
    setLabel(Text_Name, localised(name));
    setLabel(Text_Info, localised(des));
    showStars(star);
    showSections(page, tips, inventoryDrops);
    // Comes after the texts and sections, since these decide what has to be laid out.
    TipPlacement::RebuildLayout(tipBgObj);
    setPos(position, task);
}

void ItemTipsScript::InitItemTipUI(ConfItem::RowPtr item, engine::Vector3 position, int itemId, bool task,
                                   PageTipType page) {
    begin();
    // The row passed in wins, then the table row of itemId, then a default-constructed row, so the
    // reads below have a row even for an unknown id.
    if (!item) item = ConfItem::Get(itemId);
    if (!item) item = std::make_shared<const ConfItem>();
    const bool howToGet = !item->increaseDes.empty();
    shown(Text_Get, howToGet);
    shown(Text_Null3, howToGet);
    if (howToGet) setLabel(Text_Get, localised(item->increaseDes));
    // Matters to the Inventory page alone; Common and EditTeam show Text_DropOut whatever the item
    // is.
    const bool drops = item->type == 5 && (item->useType == 3 || item->useType == 4 || item->useType == 5);
    fill(item->name, item->des, item->tips, item->star, page, drops, position, task);
}

void ItemTipsScript::InitEquipTipUI(ConfEquip::RowPtr equip, engine::Vector3 position, int equipId, bool task,
                                    PageTipType page) {
    begin();
    if (!equip) equip = ConfEquip::Get(equipId);
    if (!equip) equip = std::make_shared<const ConfEquip>();
    shown(Text_Get, false);
    shown(Text_Null3, false);
    // The inventory page is the items' own; equipment reads it as the common page.
    if (page == PageTipType::Inventory) page = PageTipType::Common;
    fill(equip->name, equip->des, equip->tips, equip->star, page, false, position, task);
}

void ItemTipsScript::InitCommonTipUI(const std::string& titleID, const std::string& infoID, engine::Vector2 anchored) {
    begin();
    for (engine::SceneObject* o : {Text_Null2, Text_Null1, Rect_StarsObj, Text_Null3}) shown(o, false);
    shown(Text_DropOut, false);
    shown(Text_Get, false);
    shown(Text_Info, true);
    setLabel(Text_Name, localised(titleID));
    setLabel(Text_Info, localised(infoID));
    // The caller gives the final anchored position, so the clamp and the shift of setPos do not
    // apply here.
    if (rectTransform) rectTransform->SetAnchoredPosition(anchored);
    TipPlacement::RebuildLayout(Text_Info);
}

void ItemTipsScript::InitMazeBuffTipUI(const std::string& title, const std::string& des, int level,
                                       engine::Vector3 position) {
    begin();
    for (engine::SceneObject* o : {Text_Null2, Text_Null1, Text_Null3}) shown(o, false);
    shown(Text_DropOut, false);
    shown(Text_Get, false);
    shown(Rect_StarsObj, true);
    shown(Text_Info, true);
    // Level 2 lights the first two stars; 0 or less lights none, though the star row itself stays
    // on. Title and des are written as given, not looked up as language keys.
    for (std::size_t i = 0; i < Rect_Stars.size(); ++i) shown(Rect_Stars[i], static_cast<int>(i) < level);
    setLabel(Text_Name, title);
    setLabel(Text_Info, des);
    TipPlacement::RebuildLayout(tipBgObj);
    setPos(position, false);
}

void ItemTipsScript::setPos(engine::Vector3 p, bool task) {
    rectTransform = TipPlacement::RectOf(*this);
    if (!rectTransform) return;
    engine::Vector2 a = TipPlacement::AtWorldPoint(*rectTransform, p, 200);
    // For a task, y -300 becomes 411 and -200 becomes 195; otherwise 100 becomes 36 and -100
    // becomes 300. The bounds are strict: -245 has 395 added for a task, and 0 has 400 added
    // without one.
    if (task) a.y += a.y < -245 ? 711 : 395;
    else a.y += a.y > 0 ? -64 : 400;
    rectTransform->SetAnchoredPosition(a);
}
