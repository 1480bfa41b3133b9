/*
 * Teaches the engine's view-template loader to build the UI framework's labels, dialogs, tweens,
 * drift-message windows and tip views. Each registration ties a type name used in templates to a
 * builder that adds the component to the object and, where the type has settings, fills them from
 * the JSON fields. Plain values are copied at once, while links to other objects of the template
 * are queued on the build and resolved after the tree exists. Small templates share the field
 * reading between types that have the same members. Register is the way in, and it also pulls in
 * the list and button widgets through RegisterWidgets.
 */
#include "ui/UiComponentTypes.h"

#include <nlohmann/json.hpp>

#include "engine/RectTransform.h"
#include "engine/TemplateFields.h"
#include "engine/ViewTemplate.h"
#include "foundation/UTweener.h"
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
// The type is spelled out because a deduced one would come from the literal fallback and not be
// std::string. A missing key gives empty text, so a default set by the component itself does not
// survive this read.
std::string textField(const nlohmann::json& fields, const char* key) {
    return engine::template_fields::Get<std::string>(fields, key, "");
}

// Ties the read to float through the type of the fallback. Callers pass the member's current
// value, so a missing key leaves that member as it was.
float number(const nlohmann::json& fields, const char* key, float fallback) {
    return engine::template_fields::Get(fields, key, fallback);
}

// A field naming another object of the template by its path from the root, resolved once the
// whole tree is built.
template <class T>
void reference(const nlohmann::json& fields, const char* key, engine::TemplateBuild& build, engine::Component& owner,
               engine::ObjectRef<T>& ref) {
    auto it = fields.find(key);
    // A missing key is allowed and leaves the reference unset, with nothing queued.
    if (it == fields.end()) return;
    std::string path;
    // A value that can't be read as a string is handed to Refuse, and no look-up is queued for it.
    if (!engine::ReadJson(*it, path)) return engine::template_fields::Refuse(key, *it, "a path");
    // The look-up must wait, since the named object may come later in the template than its owner.
    // The path is captured by value because the local is gone by then; the build, the owner and
    // the reference are captured by address, so they must stay in place until the queue runs. That
    // holds for a reference that is a member of the added component, not for a local one.
    build.Later([&build, &owner, &ref, path] { ref.Set(owner, build.Find<T>(path)); });
}

// A template rather than a base-class function: the item type only needs members with these three
// names.
template <class Item>
void driftItem(const nlohmann::json& f, engine::TemplateBuild& build, Item* item) {
    reference(f, "Text_MessageInfo", build, *item, item->Text_MessageInfo);
    reference(f, "Position", build, *item, item->Position);
    reference(f, "Alpha", build, *item, item->Alpha);
}

// The run settings every tween component shares.
void tweenRun(const nlohmann::json& f, AutoRun& run) {
    using engine::template_fields::Get;
    // Templates store the enum as its integer, so the numeric values of PlayMoment and Style are
    // part of the template format; renumbering them changes what existing templates mean. The
    // current value is the fallback, so a template giving only m_duration 0.5 changes the duration
    // and keeps the other five settings.
    run.m_playMoment = static_cast<AutoPlay::PlayMoment>(Get(f, "m_playMoment", static_cast<int>(run.m_playMoment)));
    run.m_style = static_cast<AutoRun::Style>(Get(f, "m_style", static_cast<int>(run.m_style)));
    run.m_reverse = Get(f, "m_reverse", run.m_reverse);
    run.m_ignoreTimeScale = Get(f, "m_ignoreTimeScale", run.m_ignoreTimeScale);
    run.m_delay = number(f, "m_delay", run.m_delay);
    run.m_duration = number(f, "m_duration", run.m_duration);
}

// The tweens that run a vector between two ends in local or world space.
template <class Tween>
void placedTween(const char* type) {
    // The lambda captures nothing; the component type comes from the template parameter, so one
    // body serves several type names.
    engine::ViewTemplate::RegisterComponent(type, [](engine::SceneObject& o, const nlohmann::json& f, engine::TemplateBuild&) {
        auto* tween = o.AddComponent<Tween>();
        tweenRun(f, *tween);
        tween->m_local = engine::template_fields::Get(f, "m_local", tween->m_local);
        tween->from = engine::template_fields::Vec3(f, "from", tween->from);
        tween->to = engine::template_fields::Vec3(f, "to", tween->to);
    });
}

// Serves window types that carry the same three references; a type lacking one of these members
// fails to compile here.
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
    // The initializer of a function-local static runs once, even with several threads calling, so
    // later calls to Register do nothing. Nothing inside it may call Register again, because
    // re-entering the initialization is undefined.
    static const bool done = [] {
        RegisterWidgets();
        keyedLabel<LanguageText>("LanguageText");
        keyedLabel<LanguageMeshProText>("LanguageMeshProText");
        engine::ViewTemplate::RegisterComponent(
            "LanguageDropdown", [](engine::SceneObject& o, const nlohmann::json& f, engine::TemplateBuild&) {
                // A missing list assigns an empty one, instead of falling back to the component's
                // current value as the tween settings do.
                o.AddComponent<LanguageDropdown>()->LanguageListIDs =
                    engine::template_fields::Get(f, "LanguageListIDs", std::vector<std::string>{});
            });
        // RegisterPlain takes no field reader, so a setting added to one of these types needs a
        // RegisterComponent builder before templates can fill it.
        engine::ViewTemplate::RegisterPlain<Window_Dialog>("Window_Dialog");
        engine::ViewTemplate::RegisterPlain<Window_SystemDialog>("Window_SystemDialog");
        engine::ViewTemplate::RegisterComponent(
            "DriftMessageItem", [](engine::SceneObject& o, const nlohmann::json& f, engine::TemplateBuild& build) {
                driftItem(f, build, o.AddComponent<DriftMessageItem>());
            });
        engine::ViewTemplate::RegisterComponent(
            "DriftImageMessageItem", [](engine::SceneObject& o, const nlohmann::json& f, engine::TemplateBuild& build) {
                auto* item = o.AddComponent<DriftImageMessageItem>();
                // Reads the three references shared with the plain message item; numText is the
                // only extra one.
                driftItem(f, build, item);
                reference(f, "numText", build, *item, item->numText);
            });
        placedTween<UTweenPosition>("UTweenPosition");
        placedTween<UTweenRotation>("UTweenRotation");
        // Kept apart from placedTween because it has an extraDelay setting and reads no m_local.
        engine::ViewTemplate::RegisterComponent(
            "UTweenScale", [](engine::SceneObject& o, const nlohmann::json& f, engine::TemplateBuild&) {
                auto* tween = o.AddComponent<UTweenScale>();
                tweenRun(f, *tween);
                tween->from = engine::template_fields::Vec3(f, "from", tween->from);
                tween->to = engine::template_fields::Vec3(f, "to", tween->to);
                tween->extraDelay = number(f, "extraDelay", tween->extraDelay);
            });
        engine::ViewTemplate::RegisterComponent(
            "UTweenAlpha", [](engine::SceneObject& o, const nlohmann::json& f, engine::TemplateBuild&) {
                auto* tween = o.AddComponent<UTweenAlpha>();
                tweenRun(f, *tween);
                // The ends are single numbers here, not vectors as in the other tweens.
                tween->from = number(f, "from", tween->from);
                tween->to = number(f, "to", tween->to);
            });
        driftWindow<Window_DriftMessageScript>("Window_DriftMessageScript");
        driftWindow<Window_DriftImageMessageScript>("Window_DriftImageMessageScript");
        engine::ViewTemplate::RegisterPlain<DriftScreenHelper>("DriftScreenHelper");
        engine::ViewTemplate::RegisterPlain<DriftScreenTopHelper>("DriftScreenTopHelper");
        engine::ViewTemplate::RegisterPlain<DriftScreenBottomHelper>("DriftScreenBottomHelper");
        engine::ViewTemplate::RegisterPlain<DriftScreenRevertHelper>("DriftScreenRevertHelper");
        engine::ViewTemplate::RegisterPlain<ItemTipsScript>("ItemTipsScript");
        engine::ViewTemplate::RegisterPlain<CommonTipsScript>("CommonTipsScript");
        engine::ViewTemplate::RegisterPlain<DropProbabilityTipsScript>("DropProbabilityTipsScript");
        engine::ViewTemplate::RegisterPlain<SummonTipsScript>("SummonTipsScript");
        engine::ViewTemplate::RegisterPlain<AllianceTipsScript>("AllianceTipsScript");
        engine::ViewTemplate::RegisterPlain<MissionBoxTipsScript>("MissionBoxTipsScript");
        engine::ViewTemplate::RegisterPlain<HeadItemTipsScript>("HeadItemTipsScript");
        engine::ViewTemplate::RegisterPlain<SkillTipsScript>("SkillTipsScript");
        engine::ViewTemplate::RegisterPlain<SkillBigTipsScript>("SkillBigTipsScript");
        engine::ViewTemplate::RegisterPlain<QuestMenuTipScript>("QuestMenuTipScript");
        engine::ViewTemplate::RegisterPlain<AllianceWarMenuTipScript>("AllianceWarMenuTipScript");
        // Goes through driftWindow, unlike its neighbours, since it has the same three references
        // to fill.
        driftWindow<WhiteTipsScripte>("WhiteTipsScripte");
        engine::ViewTemplate::RegisterPlain<WindowDownloadTip>("WindowDownloadTip");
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
