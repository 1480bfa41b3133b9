#include "config/tables/ConfGuideClient.h"

#include <unordered_set>

#include "config/tables/ConfGuideSever.h"

namespace {

void Append(std::vector<std::int32_t>& out, const std::vector<std::int32_t>& ids) {
    out.insert(out.end(), ids.begin(), ids.end());
}

bool IsType(const ConfGuideClient::RowPtr& step, ConfGuideClient::eGuideType type) {
    return step != nullptr && step->type == static_cast<std::int32_t>(type);
}

}  // namespace

ConfGuideClient::GuideSave ConfGuideClient::SaveOf(std::int32_t stepId) {
    GuideSave save;
    const RowPtr& step = Get(stepId);
    if (IsFunctionGuide(stepId)) {
        if (step != nullptr && step->signId1 > 0) save.stepId = step->signId1;
    } else {
        save.stepId = stepId;
    }
    if (step != nullptr && step->specialId > 0) save.setGuideId = step->specialId;
    return save;
}

std::optional<ConfGuideClient::GuideMove> ConfGuideClient::MoveOn(std::int32_t current) {
    const RowPtr& step = Get(current);
    if (step == nullptr) return std::nullopt;
    GuideMove move;
    move.save = SaveOf(current);
    move.nextStep = step->nextId;
    move.events = step->nextId == 0 ? step->dedivaDataDotEnd : ArriveEvents(step->nextId);
    return move;
}

std::vector<std::int32_t> ConfGuideClient::ArriveEvents(std::int32_t stepId) {
    const RowPtr& step = Get(stepId);
    return step != nullptr ? step->dataDotEnd : std::vector<std::int32_t>{};
}

std::vector<std::int32_t> ConfGuideClient::ShowEvents(std::int32_t stepId) {
    const RowPtr& step = Get(stepId);
    return step != nullptr ? step->dataDotStart : std::vector<std::int32_t>{};
}

std::optional<ConfGuideClient::GuideMove> ConfGuideClient::Skip(std::int32_t current) {
    const RowPtr& step = Get(current);
    if (step == nullptr || step->skipId == 0) return std::nullopt;
    GuideMove move;
    // The steps jumped over still report, so the funnel sees the whole chain. A chain that loops
    // without reaching the target stops at the first repeat instead of running forever.
    std::unordered_set<std::int32_t> seen{current};
    for (std::int32_t id = step->nextId; id != 0 && id != step->skipId && seen.insert(id).second;) {
        const RowPtr& over = Get(id);
        if (over == nullptr) break;
        Append(move.events, over->dataDotEnd);
        Append(move.events, over->dataDotStart);
        id = over->nextId;
    }
    if (step->skipId == 1) {
        move.nextStep = 0;
        move.save = SaveOf(current);
    } else {
        move.nextStep = step->skipId;
        Append(move.events, ArriveEvents(step->skipId));
        move.save = SaveOf(step->skipId);
    }
    return move;
}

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
    if (step == nullptr) return false;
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
