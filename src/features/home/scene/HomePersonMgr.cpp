/*
 * Keeps one walker per path row that the current stronghold level shows, and steps them from the
 * frame timer while the screen is open. Opening matches the dictionary to the level and then
 * starts the timer. Closing stops the timer but keeps the walkers and notes the time, so the first
 * step after a reopening covers the whole absence.
 */
#include "features/home/scene/HomePersonMgr.h"

#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/Time.h"
#include "features/home/models/HomeModel.h"
#include "foundation/RunTimer.h"

HomePersonMgr::HomePersonMgr(engine::SceneObject* parent) : container(parent ? &parent->transform() : nullptr) {
    // A path a walker cannot walk is left out when the table is read, so no walk indexes past it.
    for (const auto& row : ConfPersonPath::array) {
        if (HomePerson::IsWalkable(*row)) personPathList.push_back(row);
        else engine::EngineLog::Log(engine::Format("person path {0} has no walk: fewer than two points or a start outside them", row->sn));
    }
}

HomePersonMgr::~HomePersonMgr() = default;

HomePerson* HomePersonMgr::Person(int pathId) const {
    auto it = homePersonDict.find(pathId);
    return it == homePersonDict.end() ? nullptr : it->second.get();
}

void HomePersonMgr::OnOpen() {
    const int level = HomeModel::Instance().StrongholdLevel();
    for (const auto& row : personPathList) {
        auto it = homePersonDict.find(row->sn);
        if (row->ShownAt(level)) {
            if (it == homePersonDict.end()) it = homePersonDict.emplace(row->sn, std::make_unique<HomePerson>(container.get(), row)).first;
            it->second->OnOpen();
        } else if (it != homePersonDict.end()) {
            it->second->Dispose();
            homePersonDict.erase(it);
        }
    }
    walking.Start();
}

void HomePersonMgr::OnClose() {
    for (auto& [id, person] : homePersonDict) person->OnClose();
    closeLogicTime = engine::Time::time();
    walking.Stop();
}

float HomePersonMgr::DeltaTime() {
    // Clearing the stamp makes the long step a one-off: closed at 100 and first updated at 160,
    // the call gives 60 once, then the ordinary frame step again.
    if (closeLogicTime > 0.0f) {
        const float closed = engine::Time::time() - closeLogicTime;
        closeLogicTime = -1.0f;
        return closed;
    }
    return RunTimer::DeltaTime();
}

void HomePersonMgr::OnUpdate() {
    // Read once for all walkers: asked inside the loop, the long step would reach only the first
    // of them.
    const float step = DeltaTime();
    for (auto& [id, person] : homePersonDict) person->OnUpdate(step);
}

void HomePersonMgr::Dispose() {
    personPathList.clear();
    for (auto& [id, person] : homePersonDict) person->Dispose();
    homePersonDict.clear();
}
