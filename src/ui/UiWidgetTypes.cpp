/*
 * Registers the scrolling lists and the buttons with the view-template loader, so a template can
 * create them by type name. Each builder adds its component to the object and then, where the type
 * has settings, overwrites them from the JSON fields, with the component's current value as the
 * fallback for plain ones. Links to other template objects go through Ref, which takes a callback
 * that passes the object to a setter on the component. RegisterWidgets runs both groups and is
 * called from the one-time block in UiComponentTypes::Register.
 */
#include "ui/UiComponentTypes.h"

#include <nlohmann/json.hpp>

#include "engine/TemplateFields.h"
#include "engine/ViewTemplate.h"
#include "ui/ButtonSuofang.h"
#include "ui/CoolScrollRect.h"
#include "ui/FanYeView.h"
#include "ui/GameButton.h"
#include "ui/HongDian.h"
#include "ui/PolygonButton.h"
#include "ui/ScrollList.h"
#include "ui/ScrollViewCenterOnChild.h"
#include "ui/ScrollViewLoop.h"
#include "ui/SettingButtonItem.h"
#include "ui/SpotlightButton.h"
#include "ui/UIButton.h"
#include "ui/UIButtonResize.h"
#include "ui/ZiShiYingHuaFeiButton.h"
#include "ui/ZiShiYingHuaFeiButton1.h"

namespace {

using engine::SceneObject;
using engine::TemplateBuild;
using engine::template_fields::ApplyScrollRect;
using engine::template_fields::ApplySelectable;
using engine::template_fields::Get;
using engine::template_fields::Ref;
using engine::template_fields::Vec2;
using engine::template_fields::Vec3;
using Json = nlohmann::json;
using Framework::Components::List::CoolScrollRect;
using Framework::Components::List::ScrollList;
using Framework::Components::List::TopOrDown;

// The strings here are the names templates use, for types and fields alike, so renaming a C++
// member must leave its string unchanged or existing templates stop setting it.
void Lists() {
    engine::ViewTemplate::RegisterComponent("CoolScrollRect", [](SceneObject& o, const Json& f, TemplateBuild& b) {
        auto* s = o.AddComponent<CoolScrollRect>();
        // Fills the settings of the underlying scroll rect, which needs the build as well as the
        // fields; the lines after it add only what this type has on top.
        ApplyScrollRect(*s, f, b);
        s->Pagable = Get(f, "Pagable", s->Pagable);
    });
    engine::ViewTemplate::RegisterComponent("ScrollList", [](SceneObject& o, const Json& f, TemplateBuild& b) {
        // Gets no ApplyScrollRect, unlike the two scroll views registered beside it, so scroll
        // rect fields written under this type are not read here. A template giving only m_Columns
        // 4 changes the columns and keeps the component's own values for the rest.
        auto* l = o.AddComponent<ScrollList>();
        l->m_ItemSize = Vec2(f, "m_ItemSize", l->m_ItemSize);
        l->m_Horizontal = Get(f, "m_Horizontal", l->m_Horizontal);
        l->m_Columns = Get(f, "m_Columns", l->m_Columns);
        l->m_AllowMultipleSelect = Get(f, "m_AllowMultipleSelect", l->m_AllowMultipleSelect);
        l->m_TestListSize = Get(f, "m_TestListSize", l->m_TestListSize);
        l->m_Pagable = Get(f, "m_Pagable", l->m_Pagable);
        // Stored as an integer in the template, so the numeric values of TopOrDown must stay
        // stable.
        l->m_TopOrDown = static_cast<TopOrDown>(Get(f, "m_TopOrDown", static_cast<int>(l->m_TopOrDown)));
        l->MultipleSelectMaxNum = Get(f, "MultipleSelectMaxNum", l->MultipleSelectMaxNum);
        l->mScrollAble = Get(f, "mScrollAble", l->mScrollAble);
        // The setter is called from a callback that holds the raw component pointer, so the
        // component must still exist when the callback runs. The item renderer is another object
        // of the same template, not a value that can be copied from the field.
        Ref<engine::RectTransform>(f, "m_ItemRenderer", b, [l](engine::RectTransform* r) { l->SetItemRenderer(r); });
    });
    engine::ViewTemplate::RegisterComponent("ScrollViewLoop", [](SceneObject& o, const Json& f, TemplateBuild& b) {
        auto* s = o.AddComponent<ScrollViewLoop>();
        ApplyScrollRect(*s, f, b);
        s->Spacing = Get(f, "Spacing", s->Spacing);
        s->ChildSize = Vec2(f, "ChildSize", s->ChildSize);
        s->GroupSize = Get(f, "GroupSize", s->GroupSize);
        s->MaxCount = Get(f, "MaxCount", s->MaxCount);
        // Read in the member's own type without a cast, unlike m_TopOrDown above.
        s->LoopState = Get(f, "LoopState", s->LoopState);
    });
    // The build parameter is left unnamed because this type has no links to other objects; adding
    // one means naming it and passing it to Ref.
    engine::ViewTemplate::RegisterComponent("FanYeView", [](SceneObject& o, const Json& f, TemplateBuild&) {
        auto* p = o.AddComponent<FanYeView>();
        p->smooting = Get(f, "smooting", p->smooting);
    });
    // Takes numeric tuning and switches only, with no link to a scroll view or child set from the
    // template here.
    engine::ViewTemplate::RegisterComponent("ScrollViewCenterOnChild", [](SceneObject& o, const Json& f, TemplateBuild&) {
        auto* c = o.AddComponent<ScrollViewCenterOnChild>();
        c->ScrollSpeed = Get(f, "ScrollSpeed", c->ScrollSpeed);
        c->CellWidth = Get(f, "CellWidth", c->CellWidth);
        c->CellMaxWidth = Get(f, "CellMaxWidth", c->CellMaxWidth);
        c->TouchPoint = Get(f, "TouchPoint", c->TouchPoint);
        c->m_fScaleSpeed = Get(f, "m_fScaleSpeed", c->m_fScaleSpeed);
        c->m_fMinScale = Get(f, "m_fMinScale", c->m_fMinScale);
    });
}

// These types share few fields, so each has its own builder. Similar settings can have different
// spellings: the press duration is "duration" on UIButton but "m_Duration" on PolygonButton, and a
// template must use the spelling of its type.
void Buttons() {
    engine::ViewTemplate::RegisterComponent("HongDian", [](SceneObject& o, const Json& f, TemplateBuild& b) {
        auto* dot = o.AddComponent<HongDian>();
        // The only thing the template supplies for this type; without the field no text is handed
        // over from here.
        Ref<engine::Text>(f, "Text_Num", b, [dot](engine::Text* t) { dot->SetTextNum(t); });
    });
    engine::ViewTemplate::RegisterComponent("GameButton", [](SceneObject& o, const Json& f, TemplateBuild&) {
        // Reads just its own five settings and does not call ApplySelectable, so selectable fields
        // under this type have no effect here.
        auto* g = o.AddComponent<GameButton>();
        g->ClickSoundNames = Get(f, "ClickSoundNames", g->ClickSoundNames);
        g->ClickIntervalTime = Get(f, "ClickIntervalTime", g->ClickIntervalTime);
        g->IsButtonEnable = Get(f, "IsButtonEnable", g->IsButtonEnable);
        g->IsCheckCD = Get(f, "IsCheckCD", g->IsCheckCD);
        g->IsPlayAnim = Get(f, "IsPlayAnim", g->IsPlayAnim);
    });
    engine::ViewTemplate::RegisterComponent("UIButton", [](SceneObject& o, const Json& f, TemplateBuild& b) {
        auto* u = o.AddComponent<UIButton>();
        // Applies the selectable settings first, then the button's own click, long-press and
        // scaling values.
        ApplySelectable(*u, f, b);
        u->clickIntervalTime = Get(f, "clickIntervalTime", u->clickIntervalTime);
        u->longPressTriggerTime = Get(f, "longPressTriggerTime", u->longPressTriggerTime);
        u->longPressIntervalTime = Get(f, "longPressIntervalTime", u->longPressIntervalTime);
        u->IsSoundOn = Get(f, "IsSoundOn", u->IsSoundOn);
        u->IsScale = Get(f, "IsScale", u->IsScale);
        u->duration = Get(f, "duration", u->duration);
        u->pressed = Vec3(f, "pressed", u->pressed);
        // Goes through the setter instead of writing a member, so whatever the component does on a
        // change of target also happens for a template-built button.
        Ref<engine::Transform>(f, "tweenTarget", b, [u](engine::Transform* t) { u->set_tweenTarget(t); });
    });
    // The fields are ignored: the component is added with its defaults, whatever the template
    // writes for it.
    engine::ViewTemplate::RegisterComponent("UIButtonResize", [](SceneObject& o, const Json&, TemplateBuild&) {
        o.AddComponent<UIButtonResize>();
    });
    engine::ViewTemplate::RegisterComponent("PolygonButton", [](SceneObject& o, const Json& f, TemplateBuild& b) {
        auto* p = o.AddComponent<PolygonButton>();
        p->IsScale = Get(f, "IsScale", p->IsScale);
        p->m_Pressed = Vec3(f, "m_Pressed", p->m_Pressed);
        p->m_Duration = Get(f, "m_Duration", p->m_Duration);
        p->m_Scale = Vec3(f, "m_Scale", p->m_Scale);
        // The target is a scene object here, while UIButton's tweenTarget is a transform; the type
        // given to Ref has to match what the setter takes.
        Ref<SceneObject>(f, "m_Target", b, [p](SceneObject* t) { p->SetTarget(t); });
    });
    engine::ViewTemplate::RegisterComponent("ButtonSuofang", [](SceneObject& o, const Json& f, TemplateBuild& b) {
        auto* s = o.AddComponent<ButtonSuofang>();
        s->pressed = Vec3(f, "pressed", s->pressed);
        s->duration = Get(f, "duration", s->duration);
        s->IsScale = Get(f, "IsScale", s->IsScale);
        // Two separate links of different types: "target" names a scene object and "tweenTarget" a
        // transform. Giving one does not fill in the other here.
        Ref<SceneObject>(f, "target", b, [s](SceneObject* t) { s->set_target(t); });
        Ref<engine::Transform>(f, "tweenTarget", b, [s](engine::Transform* t) { s->set_tweenTarget(t); });
    });
    engine::ViewTemplate::RegisterComponent("SpotlightButton", [](SceneObject& o, const Json&, TemplateBuild&) {
        o.AddComponent<SpotlightButton>();
    });
    // Differs from ZiShiYingHuaFeiButton1 below in its three plain settings and in one link: this
    // type takes a Text_Cost, the other a Rect_Root. Templates for the two are therefore not
    // interchangeable.
    engine::ViewTemplate::RegisterComponent("ZiShiYingHuaFeiButton", [](SceneObject& o, const Json& f, TemplateBuild& b) {
        auto* z = o.AddComponent<ZiShiYingHuaFeiButton>();
        z->KZBi = Get(f, "KZBi", z->KZBi);
        z->ZKuan = Get(f, "ZKuan", z->ZKuan);
        z->ZDZHao = Get(f, "ZDZHao", z->ZDZHao);
        Ref<engine::Text>(f, "Text_Desc", b, [z](engine::Text* t) { z->SetText_Desc(t); });
        Ref<engine::Text>(f, "Text_Cost", b, [z](engine::Text* t) { z->SetText_Cost(t); });
        Ref<engine::RectTransform>(f, "Rect_Icon", b, [z](engine::RectTransform* r) { z->SetRect_Icon(r); });
    });
    engine::ViewTemplate::RegisterComponent("ZiShiYingHuaFeiButton1", [](SceneObject& o, const Json& f, TemplateBuild& b) {
        auto* z = o.AddComponent<ZiShiYingHuaFeiButton1>();
        z->JianJu = Get(f, "JianJu", z->JianJu);
        z->ShiJieKuan = Get(f, "ShiJieKuan", z->ShiJieKuan);
        z->ZongKuan = Get(f, "ZongKuan", z->ZongKuan);
        Ref<engine::RectTransform>(f, "Rect_Root", b, [z](engine::RectTransform* r) { z->SetRect_Root(r); });
        Ref<engine::Text>(f, "Text_Desc", b, [z](engine::Text* t) { z->SetText_Desc(t); });
        Ref<engine::RectTransform>(f, "Rect_Icon", b, [z](engine::RectTransform* r) { z->SetRect_Icon(r); });
    });
    // Has three image links and no plain settings; each link is independent, so a template may
    // name just some of them.
    engine::ViewTemplate::RegisterComponent("SettingButtonItem", [](SceneObject& o, const Json& f, TemplateBuild& b) {
        auto* s = o.AddComponent<SettingButtonItem>();
        Ref<engine::Image>(f, "Image_Bg", b, [s](engine::Image* i) { s->SetImage_Bg(i); });
        Ref<engine::Image>(f, "Image_Icon", b, [s](engine::Image* i) { s->SetImage_Icon(i); });
        Ref<engine::Image>(f, "Image_Shadow", b, [s](engine::Image* i) { s->SetImage_Shadow(i); });
    });
}

}  // namespace

// Has no once-only guard of its own and relies on the static in Register, so a direct call would
// register the names a second time. The two groups use distinct names, and their order does not
// matter.
void UiComponentTypes::RegisterWidgets() {
    Lists();
    Buttons();
}
