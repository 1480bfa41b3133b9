/*
 * Answers questions about tutorial steps from their rows. The static queries look a step up by id
 * and tolerate a missing row; the others read the row they are called on, RewardHeroId going on to
 * a second table through `specialId`.
 */
#include "config/tables/ConfGuideClient.h"

#include "config/tables/ConfGuideSever.h"

namespace {

bool IsType(const ConfGuideClient::RowPtr& step, ConfGuideClient::eGuideType type) {
    return step != nullptr && step->type == static_cast<std::int32_t>(type);
}

}  // namespace

std::vector<std::int32_t> ConfGuideClient::ArriveEvents(std::int32_t stepId) {
    const RowPtr& step = Get(stepId);
    return step != nullptr ? step->dataDotEnd : std::vector<std::int32_t>{};
}

// A stored step without a row comes back unchanged, so the caller gets an id in every case.
std::int32_t ConfGuideClient::ResumeAt(std::int32_t storedStep) {
    const RowPtr& step = Get(storedStep);
    if (step == nullptr || step->returnId == step->sn) return storedStep;
    return step->returnId;
}

bool ConfGuideClient::PassesAtOnce() const {
    return type == static_cast<std::int32_t>(eGuideType::Dialog) && msg.empty();
}

bool ConfGuideClient::IsBattleStep(std::int32_t current, bool inTutorialBattle) {
    if (!inTutorialBattle) return false;
    const RowPtr& step = Get(current);
    // IsType accepts null, but `step->nextId` below does not.
    if (step == nullptr) return false;
    // Looking one step ahead makes the answer true already on the step that leads into a battle
    // step.
    return IsType(step, eGuideType::BattleOperate) ||
           IsType(Get(step->nextId), eGuideType::BattleOperate);
}

std::optional<std::int32_t> ConfGuideClient::RewardHeroId() const {
    const ConfGuideSever::RowPtr& extra = ConfGuideSever::Get(specialId);
    if (extra == nullptr || extra->value1.empty()) return std::nullopt;
    return extra->value1.front();
}

float ConfGuideClient::BlackFadeSeconds() const {
    return maskType == 1 ? 0.1f : 0.5f;
}
