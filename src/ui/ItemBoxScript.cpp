/*
 * Builds an item box from its view template, fills in the icon and count, and opens a tip when it
 * is pressed. GetItem makes the object, Awake finds the child widgets and hooks the button, and
 * Init supplies the data. OnPress reads the request that Init stored, so the tip follows the
 * latest Init. A box whose icon, label or button is missing still works with the rest.
 */
#include "ui/ItemBoxScript.h"

#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/ViewTemplate.h"
#include "foundation/NumHelper.h"
#include "ui/DialogServices.h"
#include "ui/LanguageManager.h"
#include "ui/ResourcePath.h"
#include "ui/TipManager.h"
#include "ui/ViewTemplateLoader.h"

ItemBoxScript* ItemBoxScript::GetItem(engine::Transform* parent) {
    // The template refers to the script by this name, so it is registered before the template is
    // loaded and instantiated; the check keeps later calls from registering it again.
    if (!engine::ViewTemplate::IsRegistered("ItemBoxScript"))
        engine::ViewTemplate::RegisterComponent(
            "ItemBoxScript", [](engine::SceneObject& o, const nlohmann::json&, engine::TemplateBuild&) {
                o.AddComponent<ItemBoxScript>();
            });
    ViewTemplateLoader::Template asset = ViewTemplateLoader::Load(ResourcePath::GetUIPrefabPath("ItemBox/ItemBox"));
    if (!asset) {
        engine::EngineLog::Error("ItemBoxScript: no view template ItemBox/ItemBox");
        return nullptr;
    }
    engine::SceneObject* box = asset->Instantiate(parent ? &parent->gameObject() : nullptr);
    box->transform().SetLocalPosition({0, 0, 0});
    box->transform().SetLocalScale({1, 1, 1});
    return box->GetComponent<ItemBoxScript>();
}

void ItemBoxScript::Awake() {
    // Gives null for a missing child, which leaves the matching reference empty for Init to skip.
    auto child = [this](const char* path) -> engine::SceneObject* {
        engine::Transform* t = transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    };
    if (engine::SceneObject* icon = child("Image_Icon")) Image_Icon = icon->GetComponent<engine::Image>();
    if (engine::SceneObject* nums = child("Text_Nums")) Text_Nums = nums->GetComponent<engine::Text>();
    GameButton_Tips = gameObject().GetComponent<GameButton>();
    if (GameButton_Tips) GameButton_Tips->onEnableClick().AddListener(engine::UIEvent<>::Handler(this, &ItemBoxScript::OnPress));
}

void ItemBoxScript::OnDestroy() {
    // Built from the same object and method as in Awake, so that it identifies the listener added
    // there.
    if (GameButton_Tips) GameButton_Tips->onEnableClick().RemoveListener(engine::UIEvent<>::Handler(this, &ItemBoxScript::OnPress));
}

void ItemBoxScript::Init(const QingQiuJiChuShuJu& data, ShowTextType type) {
    reqBaseData = data;
    if (Image_Icon) Image_Icon->set_sprite(DialogServices::GetIconSprite(static_cast<IconType>(data.IconType), data.IconName));
    if (!Text_Nums) return;
    // Holding exactly the needed number counts as enough. With 3 held and 5 needed,
    // ShowHaveAndNeed writes 3/5 with just the 3 in ShortColor.
    const char* color = data.HaveNum < data.NeedNum ? ShortColor : EnoughColor;
    switch (type) {
        case ShowTextType::ShowHave:
            Text_Nums->set_text(engine::Format("<color={0}>{1}</color>", color, data.HaveNum));
            break;
        case ShowTextType::ShowHaveAndNeed:
            Text_Nums->set_text(engine::Format("<color={0}>{1}</color>/{2}", color, data.HaveNum, data.NeedNum));
            break;
        // The colour still tells whether enough is held, although the held number itself is not
        // printed.
        case ShowTextType::ShowNeed:
            Text_Nums->set_text(engine::Format("<color={0}>{1}</color>", color, NumHelper::ToNumberString(data.NeedNum)));
            break;
        case ShowTextType::Hide:
            Text_Nums->gameObject().SetActive(false);
            // The plate only sets the count off the icon under it: with no count it goes too.
            if (engine::Transform* plate = transform().Find("Image_NumsPlate")) plate->gameObject().SetActive(false);
            break;
    }
}

// The tip is placed from the box's world x and y; z is dropped. An icon type other than Token or
// Item opens nothing.
void ItemBoxScript::OnPress() {
    engine::Vector3 at = transform().position();
    engine::Vector2 place{at.x, at.y};
    if (reqBaseData.IconType == QingQiuJiChuShuJu::Token) {
        // Every resource box shows the same iron tip.
        LanguageManager& text = LanguageManager::Instance();
        TipManager::Instance().ShowCommonTip(text.GetLanguageText("ui_tips_title_Iron"),
                                             text.GetLanguageText("ui_tips_content_tips_Iron"),
                                             place + engine::Vector2{0.2f, 1.2f}, 0.5f);
    } else if (reqBaseData.IconType == QingQiuJiChuShuJu::Item) {
        // The tip reads the item's row whether or not the player holds one.
        TipManager::Instance().ShowItemTip(nullptr, place, reqBaseData.ListID, false, PageTipType::Common);
    }
}
