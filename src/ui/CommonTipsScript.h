#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/Vector3.h"

// The text tips: texts shown as they stand at the pressed point. Their widgets are the objects of
// their views named as their fields.

// A title and a text (tip element 3), held inside the screen by its own width.
class CommonTipsScript : public engine::Copyable<CommonTipsScript> {
public:
    void InitCommonTipUI(const std::string& titleID, const std::string& infoID, engine::Vector3 position);
};

// A drop-rate tip (tip element 14).
class DropProbabilityTipsScript : public engine::Copyable<DropProbabilityTipsScript> {
public:
    void InitTipUI(const std::string& title, const std::string& info2, const std::string& info3, engine::Vector3 position);
};

// A summon pool's tip (tip element 12): the second title and the texts only when not empty.
class SummonTipsScript : public engine::Copyable<SummonTipsScript> {
public:
    void InitCommonTipUI(const std::string& titleID, const std::string& infoID, const std::string& titleID2,
                         const std::string& infoID2, engine::Vector3 position);
};

// An alliance tip (tip element 10), held in [-240, 240] across.
class AllianceTipsScript : public engine::Copyable<AllianceTipsScript> {
public:
    void InitTip(const std::string& title, const std::string& desc, engine::Vector3 position);

protected:
    void Awake() override;

private:
    engine::RectTransform* m_RectTransform = nullptr;
};
