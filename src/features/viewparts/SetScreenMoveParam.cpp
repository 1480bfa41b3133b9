/*
 * Ties the input fields of a test panel to a ScreenMoveParam, so typing a number changes the map's
 * pan and zoom at once. The constructor shows the panel, fills the fields with the present values
 * and adds a listener to each that parses the text and stores the result. The param is held by
 * plain pointer, so it must outlive this object; the listeners do nothing once the alive token has
 * expired.
 */
#include "features/viewparts/SetScreenMoveParam.h"

#include <functional>
#include <string>

#include "config/rules/RuleMath.h"
#include "engine/Format.h"
#include "engine/InputField.h"
#include "engine/Number.h"
#include "engine/SceneObject.h"

// Unparsable text isn't ignored: typing "abc" stores 0 until a valid number follows.
float SetScreenMoveParam::Parse(const std::string& text) {
    // "nan" or "inf" would throw the map out of every range: they read as unparsable.
    return FiniteOr0(engine::TryParseFloat(text).value_or(0.0f));
}

SetScreenMoveParam::SetScreenMoveParam(engine::SceneObject* viewRoot, ScreenMoveParam& param) {
    if (!viewRoot) return;
    if (engine::Transform* group = viewRoot->transform().Find("ScreenContainer/TestUIGroup")) group->gameObject().SetActive(true);
    ScreenMoveParam* p = &param;
    const std::weak_ptr<bool> live = alive;
    auto bind = [viewRoot, live](const char* name, const float* shown, std::function<void(float)> store) {
        engine::Transform* found = viewRoot->transform().FindDescendant(name);
        auto* field = found ? found->gameObject().GetComponent<engine::InputField>() : nullptr;
        // A field the layout lacks is skipped, and the others still bind.
        if (!field) return;
        field->SetTextWithoutNotify(shown ? engine::Format("{0}", *shown) : std::string());
        field->onValueChanged.AddListener([live, store = std::move(store)](const std::string& text) {
            if (!live.expired() && store) store(Parse(text));
        });
    };
    bind("InputField_Value1", &p->scaleDelta, [p](float v) { p->scaleDelta = v; });
    bind("InputField_Value2", &p->scaleSpeed, [p](float v) { p->scaleSpeed = v; });
    bind("InputField_Value3", &p->scaleStartParam, [p](float v) { p->scaleStartParam = v; });
    bind("InputField_Value4", &p->operateMoveSpeed, [p](float v) { p->operateMoveSpeed = v; });
    bind("InputField_Value4_1", &p->springbackMoveSpeed, [p](float v) { p->springbackMoveSpeed = v; });
    bind("InputField_Value5", &p->exceedRangeMoveRate, [p](float v) { p->exceedRangeMoveRate = v; });
    // With no value and no store, this field is blanked and typing in it changes nothing.
    bind("InputField_Value6", nullptr, nullptr);
    bind("InputField_Value7", &p->inertiaAccSpeed, [p](float v) { p->inertiaAccSpeed = v; });
    bind("InputField_Value8", &p->scaleRange.x, [p](float v) {
        p->scaleRange.x = v;
        // The outer limit follows at the same 0.1 that SetRange uses, so the overshoot stays the
        // same: typing 0.8 gives an outer limit of 0.7.
        p->scaleOuterRange.x = v - 0.1f;
    });
    bind("InputField_Value9", &p->scaleRange.y, [p](float v) {
        p->scaleRange.y = v;
        p->scaleOuterRange.y = v + 0.1f;
    });
    bind("InputField_Value10", &p->inertiaStartSpeedRange.y, [p](float v) { p->inertiaStartSpeedRange.y = v; });
}
