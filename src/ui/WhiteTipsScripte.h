#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/ObjectRef.h"
#include "ui/Window_DriftMessageScript.h"

// The stack of drifting white texts (tip element 22): new texts stack while older ones drift, and
// the element hides itself a frame after its newest row ends. No cool-down, no pop-in.
class WhiteTipsScripte : public engine::Copyable<WhiteTipsScripte>, public DriftMessageWindow<DriftMessageItem> {
public:
    void OnOpen(std::string context, float tipHeight, bool isKey);

protected:
    engine::Component& self() override { return *this; }
};

// The rows of the battle unit tip, which the battle presentation fills.
class TipBuffInfo : public engine::Copyable<TipBuffInfo> {
public:
    engine::ObjectRef<engine::Image> BuffImage;
    engine::ObjectRef<engine::Text> BuffDesText;
};
class TipMinionInfo : public engine::Copyable<TipMinionInfo> {
public:
    engine::ObjectRef<engine::Image> MinionImage;
    engine::ObjectRef<engine::Text> MinionHpText;
};
class TipSkillInfo : public engine::Copyable<TipSkillInfo> {
public:
    engine::ObjectRef<engine::Text> SkillDes;
};
