#include "ui/UiComponentTypes.h"

#include <nlohmann/json.hpp>

#include "engine/RectTransform.h"
#include "engine/ViewTemplate.h"
#include "ui/CommonTipsScript.h"
#include "ui/DriftMessageItem.h"
#include "ui/ItemTipsScript.h"
#include "ui/MissionBoxTipsScript.h"
#include "ui/QuestMenuTipScript.h"
#include "ui/SkillTipsScript.h"
#include "ui/WhiteTipsScripte.h"
#include "ui/WindowDownloadTip.h"
#include "ui/DriftScreenHelper.h"
#include "ui/LanguageText.h"
#include "ui/Window_DriftMessageScript.h"
#include "ui/Window_Dialog.h"

namespace {
std::string textField(const nlohmann::json& fields, const char* key) {
    auto it = fields.find(key);
    return it != fields.end() && it->is_string() ? it->get<std::string>() : std::string();
}

template <class T>
void plain(const char* type) {
    engine::ViewTemplate::RegisterComponent(
        type, [](engine::SceneObject& o, const nlohmann::json&, engine::TemplateBuild&) { o.AddComponent<T>(); });
}

float number(const nlohmann::json& fields, const char* key, float fallback) {
    auto it = fields.find(key);
    return it != fields.end() && it->is_number() ? it->get<float>() : fallback;
}

// A field naming another object of the template by its path from the root, resolved once the
// whole tree is built.
template <class T>
void reference(const nlohmann::json& fields, const char* key, engine::TemplateBuild& build, engine::Component& owner,
               engine::ObjectRef<T>& ref) {
    if (!fields.contains(key)) return;
    std::string path = textField(fields, key);
    build.Later([&build, &owner, &ref, path] { ref.Set(owner, build.Find<T>(path)); });
}

template <class Item>
void driftItem(const nlohmann::json& f, engine::TemplateBuild& build, Item* item) {
    reference(f, "Text_MessageInfo", build, *item, item->Text_MessageInfo);
    item->moveTo = engine::template_fields::Vec3(f, "moveTo", item->moveTo);
    item->moveDuration = number(f, "moveDuration", item->moveDuration);
    item->alphaFrom = number(f, "alphaFrom", item->alphaFrom);
    item->alphaTo = number(f, "alphaTo", item->alphaTo);
    item->alphaDuration = number(f, "alphaDuration", item->alphaDuration);
    item->alphaDelay = number(f, "alphaDelay", item->alphaDelay);
}

template <class Window>
void driftWindow(const char* type) {
    engine::ViewTemplate::RegisterComponent(type, [](engine::SceneObject& o, const nlohmann::json& f, engine::TemplateBuild& build) {
        auto* w = o.AddComponent<Window>();
        reference(f, "Group_Message", build, *w, w->Group_Message);
        reference(f, "MessageTra", build, *w, w->MessageTra);
        reference(f, "StartPos", build, *w, w->StartPos);
    });
}

template <class T>
void keyedLabel(const char* type) {
    engine::ViewTemplate::RegisterComponent(type, [](engine::SceneObject& o, const nlohmann::json& f, engine::TemplateBuild&) {
        o.AddComponent<T>()->LanguageListID = textField(f, "LanguageListID");
    });
}
}  // namespace

void UiComponentTypes::Register() {
    static const bool done = [] {
        keyedLabel<LanguageText>("LanguageText");
        keyedLabel<LanguageMeshProText>("LanguageMeshProText");
        plain<Window_Dialog>("Window_Dialog");
        plain<Window_SystemDialog>("Window_SystemDialog");
        engine::ViewTemplate::RegisterComponent(
            "DriftMessageItem", [](engine::SceneObject& o, const nlohmann::json& f, engine::TemplateBuild& build) {
                driftItem(f, build, o.AddComponent<DriftMessageItem>());
            });
        engine::ViewTemplate::RegisterComponent(
            "DriftImageMessageItem", [](engine::SceneObject& o, const nlohmann::json& f, engine::TemplateBuild& build) {
                auto* item = o.AddComponent<DriftImageMessageItem>();
                driftItem(f, build, item);
                reference(f, "numText", build, *item, item->numText);
            });
        driftWindow<Window_DriftMessageScript>("Window_DriftMessageScript");
        driftWindow<Window_DriftImageMessageScript>("Window_DriftImageMessageScript");
        plain<DriftScreenHelper>("DriftScreenHelper");
        plain<DriftScreenTopHelper>("DriftScreenTopHelper");
        plain<DriftScreenBottomHelper>("DriftScreenBottomHelper");
        plain<DriftScreenRevertHelper>("DriftScreenRevertHelper");
        plain<ItemTipsScript>("ItemTipsScript");
        plain<CommonTipsScript>("CommonTipsScript");
        plain<DropProbabilityTipsScript>("DropProbabilityTipsScript");
        plain<SummonTipsScript>("SummonTipsScript");
        plain<AllianceTipsScript>("AllianceTipsScript");
        plain<MissionBoxTipsScript>("MissionBoxTipsScript");
        plain<HeadItemTipsScript>("HeadItemTipsScript");
        plain<SkillTipsScript>("SkillTipsScript");
        plain<SkillBigTipsScript>("SkillBigTipsScript");
        plain<QuestMenuTipScript>("QuestMenuTipScript");
        plain<AllianceWarMenuTipScript>("AllianceWarMenuTipScript");
        driftWindow<WhiteTipsScripte>("WhiteTipsScripte");
        plain<WindowDownloadTip>("WindowDownloadTip");
        engine::ViewTemplate::RegisterComponent(
            "TipBuffInfo", [](engine::SceneObject& o, const nlohmann::json& f, engine::TemplateBuild& build) {
                auto* row = o.AddComponent<TipBuffInfo>();
                reference(f, "BuffImage", build, *row, row->BuffImage);
                reference(f, "BuffDesText", build, *row, row->BuffDesText);
            });
        engine::ViewTemplate::RegisterComponent(
            "TipMinionInfo", [](engine::SceneObject& o, const nlohmann::json& f, engine::TemplateBuild& build) {
                auto* row = o.AddComponent<TipMinionInfo>();
                reference(f, "MinionImage", build, *row, row->MinionImage);
                reference(f, "MinionHpText", build, *row, row->MinionHpText);
            });
        engine::ViewTemplate::RegisterComponent(
            "TipSkillInfo", [](engine::SceneObject& o, const nlohmann::json& f, engine::TemplateBuild& build) {
                auto* row = o.AddComponent<TipSkillInfo>();
                reference(f, "SkillDes", build, *row, row->SkillDes);
            });
        return true;
    }();
    (void)done;
}
