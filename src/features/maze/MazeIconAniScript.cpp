/*
 * Dresses the icon of a maze cell, places it and keeps it moving. An icon comes from GetIcon, is
 * bound by Init and gets its look from UpdateIcon, so Init has to run first: placing needs the
 * grid, and the random start needs the random source. The current animation is kept as a factory
 * in resume_, which lets OnEnable build a fresh routine after a hidden spell. RecycleIcon clears
 * all of this before the icon waits in the pool for another cell.
 */
#include "features/maze/MazeIconAniScript.h"

#include <algorithm>
#include <cmath>

#include "assets/managers/IconType.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "features/maze/MazeGridCtrl.h"
#include "features/maze/MazeModel.h"
#include "ui/DialogServices.h"

namespace {

engine::SceneObject* Child(const engine::Component& c, std::string_view path) {
    engine::Transform* t = c.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

// The looks of the cell types that show an icon.
struct Look {
    int type;
    const char *icon, *shadow;
    // offset moves the whole icon object from the cell's anchor, shadowOffset moves the shadow
    // inside that object. In the reward row -50 and 50 cancel out, so the shadow sits on the
    // anchor; in the battle row -13 and 11 leave it 2 below.
    float scale, offset, shadowOffset;
    bool turns;
};
constexpr Look kSprites[] = {
    {static_cast<int>(MazeModel::CellType::Battle), "maze_icon_26", "maze_icon_18", 0.8f, -13, 11, true},
    {static_cast<int>(MazeModel::CellType::Reward), "maze_icon_06", "maze_icon_18", 1.0f, -50, 50, false},
    {static_cast<int>(MazeModel::CellType::Random), "maze_icon_03", "maze_icon_19", 1.0f, -13, 11, true},
};

}  // namespace

MazeIconAniScript* MazeIconAniScript::GetIcon(const MazeIconAniScript& iconTemplate, engine::SceneObject* container,
                                              std::vector<MazeIconAniScript*>& pool) {
    MazeIconAniScript* icon = nullptr;
    if (pool.empty()) {
        icon = engine::SceneObject::Instantiate(iconTemplate, container);
    } else {
        // The icon recycled longest ago goes first. It stays under the parent it already has: the
        // container counts only for clones.
        icon = pool.front();
        pool.erase(pool.begin());
    }
    icon->gameObject().SetActive(true);
    return icon;
}

void MazeIconAniScript::RecycleIcon(MazeIconAniScript* icon, std::vector<MazeIconAniScript*>& pool) {
    if (!icon) return;
    icon->gameObject().SetActive(false);
    icon->StopCoroutine(icon->ImageAni);
    icon->ImageAni = {};
    // GetIcon activates the object before it has a new look; a factory left here would let
    // OnEnable restart the old cell's animation.
    icon->resume_ = nullptr;
    icon->node_.reset();
    // Only run-time clones are reused; the template stays what it is.
    if (icon->gameObject().name().find("Clone") == std::string::npos) return;
    // An icon recycled twice must be pooled once, or GetIcon would hand the same object to two
    // cells.
    if (std::find(pool.begin(), pool.end(), icon) == pool.end()) pool.push_back(icon);
}

engine::Image* MazeIconAniScript::Icon() const {
    engine::SceneObject* o = Child(*this, "Icon");
    return o ? o->GetComponent<engine::Image>() : nullptr;
}
engine::Image* MazeIconAniScript::Shadow() const {
    engine::SceneObject* o = Child(*this, "shadow");
    return o ? o->GetComponent<engine::Image>() : nullptr;
}
engine::SceneObject* MazeIconAniScript::EffectHolder() const { return Child(*this, "parent"); }

void MazeIconAniScript::Init(MazeGridCtrl* grid, const MazeNodeData::Ptr& node, XRandom* random) {
    grid_ = grid;
    node_ = node;
    random_ = random;
}

void MazeIconAniScript::UpdateIcon(int cellType, const MazeNodeData::Ptr& node) {
    // The old routine ends first, so that two never drive one picture. A type without a look still
    // loses its animation and takes the new node, while its pictures and position stay.
    StopCoroutine(ImageAni);
    ImageAni = {};
    resume_ = nullptr;
    node_ = node;
    for (const Look& look : kSprites) {
        if (look.type != cellType) continue;
        InitIcon(look.offset, {look.scale, look.scale, 1}, look.icon, look.shadow, look.shadowOffset);
        engine::Transform* target = Icon() ? &Icon()->transform() : nullptr;
        if (!target) return;
        if (look.turns) {
            // The start is drawn once and captured: an icon shown again begins from this angle,
            // not from where it was hidden. Without a random source it is 0.
            const float start = random_ ? static_cast<float>(random_->nextInt(360)) : 0.0f;
            resume_ = [this, target, start] { return RotationY(target, 100, start); };
        } else {
            const float start = random_ ? static_cast<float>(random_->nextInt(100)) : 0.0f;
            resume_ = [this, target, start] { return PosYFloat(target, 1, 20, start); };
        }
        // On an inactive object nothing starts here, but resume_ is already set, so OnEnable can
        // start it later.
        startAnimation(resume_());
        return;
    }
    if (cellType == static_cast<int>(MazeModel::CellType::Select)) InitIcon(0, "jitan");
    else if (cellType == static_cast<int>(MazeModel::CellType::EedPos)) InitIcon(83.5f, "chuansongmen");
}

void MazeIconAniScript::place(float offset) {
    if (!grid_ || !node_) return;
    const engine::Vector3 a = grid_->GetIconPos(node_);
    // Depth is the sum of the tile's coordinates: tile (3, 4) gets z 7, and the cells of one
    // diagonal share a depth.
    transform().SetLocalPosition({a.x, a.y + offset, static_cast<float>(node_->CurPos.x + node_->CurPos.y)});
}

void MazeIconAniScript::InitIcon(float offset, engine::Vector3 scale, const std::string& icon, const std::string& shadowName,
                                 float shadowOffset) {
    if (engine::SceneObject* holder = EffectHolder()) holder->SetActive(false);
    engine::Image* image = Icon();
    engine::Image* shade = Shadow();
    if (shade) {
        shade->gameObject().SetActive(true);
        DialogServices::SetIcon(&shade->gameObject(), IconType::Maze, shadowName);
        shade->SetNativeSize();
        shade->transform().SetLocalPosition({0, shadowOffset, 0});
    }
    if (image) {
        image->gameObject().SetActive(true);
        DialogServices::SetIcon(&image->gameObject(), IconType::Maze, icon);
        image->SetNativeSize();
        image->transform().SetLocalScale(scale);
        // A pooled sprite left in mid-turn would otherwise keep that angle under a look that only
        // floats.
        image->transform().SetLocalEulerAngles({0, 0, 0});
    }
    place(offset);
}

void MazeIconAniScript::InitIcon(float offset, const std::string& effect) {
    StopCoroutine(ImageAni);
    ImageAni = {};
    resume_ = nullptr;
    engine::SceneObject* holder = EffectHolder();
    if (holder) {
        holder->SetActive(true);
        // The effect stands in as a picture of the maze's icon set.
        if (holder->transform().childCount() > 0) {
            engine::SceneObject& picture = holder->transform().GetChild(0)->gameObject();
            DialogServices::SetIcon(&picture, IconType::Maze, effect);
            picture.transform().SetLocalPosition({0, 0, 0});
        }
    }
    if (engine::Image* shade = Shadow()) shade->gameObject().SetActive(false);
    if (engine::Image* image = Icon()) image->gameObject().SetActive(false);
    place(offset);
}

void MazeIconAniScript::SetShown(bool shown) { gameObject().SetActive(shown); }

void MazeIconAniScript::OnEnable() {
    // A hidden icon goes on with its animation when it shows again.
    if (resume_ && !ImageAni.IsRunning() && gameObject().activeInHierarchy()) startAnimation(resume_());
}

// The running check in OnEnable and the stop in UpdateIcon keep a second routine from starting
// beside the first.
void MazeIconAniScript::startAnimation(engine::Routine routine) {
    if (!gameObject().activeInHierarchy()) return;
    ImageAni = StartCoroutine(std::move(routine));
}

engine::Routine MazeIconAniScript::rotation(engine::Transform* target, engine::Vector3 step, engine::Vector3 start) {
    engine::Vector3 angles = start;
    target->SetLocalEulerAngles(angles);
    for (;;) {
        co_await engine::NextFrame{};
        const float dt = engine::Time::deltaTime();
        // step is in degrees per second: at speed 100 a frame of 0.02 s adds 2 degrees, and a full
        // turn takes 3.6 s whatever the frame rate.
        angles = {angles.x + step.x * dt, angles.y + step.y * dt, angles.z + step.z * dt};
        target->SetLocalEulerAngles(angles);
    }
}

engine::Routine MazeIconAniScript::RotationY(engine::Transform* target, float speed, float startAngle) {
    return rotation(target, {0, speed, 0}, {0, startAngle, 0});
}

engine::Routine MazeIconAniScript::PosYFloat(engine::Transform* target, float speed, float amplitude, float startTime) {
    const engine::Vector3 base = target->localPosition();
    float time = startTime;
    engine::Image* shade = Shadow();
    for (;;) {
        time += engine::Time::deltaTime();
        const float s = std::sin(time * speed);
        target->SetLocalPosition({base.x, base.y + s * amplitude, base.z});
        if (shade) {
            // The shadow shrinks as the sprite rises: scale 0.8 at the top (s = 1) and 1.2 at the
            // bottom (s = -1).
            const float k = 1 - 0.2f * s;
            shade->transform().SetLocalScale({k, k, k});
        }
        co_await engine::NextFrame{};
    }
}
