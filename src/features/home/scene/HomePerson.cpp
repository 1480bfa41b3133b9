/*
 * Moves a person along its path one leg at a time and switches between nine walking pictures and a
 * wave. StartMove reads the leg's two points, works out its direction and duration and picks the
 * picture; OnUpdate advances the position by elapsed time and, when the leg is over, steps the
 * walk and calls StartMove again. A tap sets isWave, which halts OnUpdate until StopWave clears
 * it, so the leg resumes where it paused.
 */
#include "features/home/scene/HomePerson.h"

#include <cmath>

#include "config/tables/ConfPathPoint.h"
#include "engine/Collider2D.h"
#include "engine/Format.h"
#include "features/home/scene/HomeSceneServices.h"
#include "features/viewparts/HomeScreenElement.h"
#include "foundation/OrbexUtil.h"
#include "ui/UIEventListener.h"

// The path must not be null, as it is dereferenced here. Members initialise in declaration order,
// so confPath has to stay declared before walk, which is built from it.
HomePerson::HomePerson(engine::Transform* parent, ConfPersonPath::RowPtr path)
    : confPath(std::move(path)), walk(confPath->StartWalk()), container(parent) {
    CreatePerson();
    StartMove();
}

HomePerson::~HomePerson() {
    // The handler captures this object, while the view is not destroyed here, so a later tap on it
    // must find no handler.
    if (engine::SceneObject* walk = walkContainerGo.get())
        if (auto* listener = walk->GetComponent<UIEventListener>()) listener->onClick = nullptr;
}

bool HomePerson::IsWalkable(const ConfPersonPath& row) {
    return row.pointList.size() >= 2 && row.playstartIndex >= 0 && static_cast<std::size_t>(row.playstartIndex) < row.pointList.size();
}

void HomePerson::CreatePerson() {
    engine::SceneObject* person = home_scene::Instantiate("Home/HomePerson", container.get());
    view_ = person;
    walkContainerGo = home_scene::Child(person, "Walk");
    if (engine::SceneObject* walk = walkContainerGo.get()) {
        walk->SetLayer(HomeScreenElement::kPersonLayer);
        UIEventListener::Get(*walk)->onClick = [this](engine::SceneObject*) { ClickPerson(); };
    }
    for (int n = 1; n <= 9; ++n) {
        engine::SceneObject* dir = home_scene::Child(person, engine::Format("Walk/{0}", n));
        home_scene::SetActive(dir, false);
        allDirWalkAnimDict[n] = dir;
    }
    waveAnimGo = home_scene::Child(person, "Wave/9");
    home_scene::SetActive(waveAnimGo.get(), false);
}

void HomePerson::StartMove() {
    auto pointAt = [this](int index, engine::Vector3& out) {
        // An index outside the list, or a point without a config row, leaves the position from the
        // previous leg unchanged.
        if (index < 0 || static_cast<std::size_t>(index) >= confPath->pointList.size()) return;
        ConfPathPoint::RowPtr point;
        if (ConfPathPoint::GetConfig(confPath->pointList[static_cast<std::size_t>(index)], point)) out = {point->posX, point->posY, 0.0f};
    };
    pointAt(walk.Current(), startPos);
    pointAt(walk.Next(), endPos);
    const engine::Vector3 way = endPos - startPos;
    distance = way.magnitude();
    // Two points at the same place would divide by zero, so the direction becomes zero; the leg
    // then lasts 0 seconds and the next update steps on.
    direction = distance > 0.0f ? way * (1.0f / distance) : engine::Vector3{};
    alreadyTime = 0.0f;
    // A speed of 0 makes the segment endless: the person stands at its start.
    moveSumTime = MoveSpeed() > 0.0f ? distance / MoveSpeed() : INFINITY;
    SetAnim(direction);
}

void HomePerson::OnUpdate(float step) {
    if (isWave) return;
    alreadyTime += step;
    // A leg of 100 units at speed 50 lasts 2 seconds, so after 0.5 seconds the person is 25 units
    // along. Time beyond the end of a leg is dropped, as StartMove begins again at 0.
    if (alreadyTime < moveSumTime) {
        if (engine::SceneObject* v = view_.get())
            v->transform().SetLocalPosition(startPos + direction * (alreadyTime / moveSumTime * distance));
        return;
    }
    walk.Step();
    StartMove();
}

float HomePerson::MoveSpeed() const {
    // The tuning object, when set, overrides the path's speed. StartMove reads the speed once per
    // leg, so a change counts from the next leg.
    if (const HomeRoleParam* tuning = homeRoleParam.get()) return tuning->personMoveSpeed;
    return confPath ? confPath->moveSpeed : 0.0f;
}

// With x passed first, the angle is measured clockwise from up, in degrees: right is 90, left is
// -90.
float HomePerson::GetAngle(engine::Vector3 d) { return std::atan2(d.x, d.y) * 57.29578f; }

HomePerson::View HomePerson::GetDirection(engine::Vector3 d) {
    float angle = GetAngle(d);
    if (angle < 0.0f) angle += 360.0f;
    angle = 360.0f - angle;
    // Halves round to even.
    const int sector = static_cast<int>(std::nearbyint(angle / (360.0f / 16.0f))) + 1;
    return sector > 9 ? View{18 - sector, true} : View{sector, false};
}

void HomePerson::SetAnim(engine::Vector3 d) {
    const View v = GetDirection(d);
    // The old picture is hidden only when the number changes; a turn between mirrored sides keeps
    // the same object and just flips its scale.
    if (lastAnimDirection > 0 && lastAnimDirection != v.number) home_scene::SetActive(allDirWalkAnimDict[lastAnimDirection].get(), false);
    if (engine::SceneObject* shown = allDirWalkAnimDict[v.number].get()) {
        home_scene::SetActive(shown, true);
        shown->transform().SetLocalScale({v.mirrored ? -1.0f : 1.0f, 1.0f, 1.0f});
    }
    lastAnimDirection = v.number;
}

void HomePerson::ClickPerson() {
    if (isWave) return;
    isWave = true;
    home_scene::SetActive(walkContainerGo.get(), false);
    home_scene::SetActive(allDirWalkAnimDict[lastAnimDirection].get(), false);
    home_scene::SetActive(waveAnimGo.get(), true);
    OrbexUtil::SetTimeOut(kWaveSeconds, [this, alive = std::weak_ptr<bool>(alive)] {
        // The timer can outlive the person, so the captured weak pointer is tested before any
        // member is touched.
        if (!alive.expired()) StopWave();
    });
}

void HomePerson::StopWave() {
    // The wave may already have been ended by OnClose when the timer fires; the walk container is
    // then simply switched on again.
    if (isWave) {
        isWave = false;
        home_scene::SetActive(waveAnimGo.get(), false);
        home_scene::SetActive(allDirWalkAnimDict[lastAnimDirection].get(), true);
    }
    home_scene::SetActive(walkContainerGo.get(), true);
}

void HomePerson::OnOpen() { home_scene::SetActive(view_.get(), true); }

// The view is only hidden, not destroyed, so OnOpen can show it again.
void HomePerson::Dispose() { home_scene::SetActive(view_.get(), false); }
