#pragma once
// The icon that stands on a maze cell: a sprite with its shadow (battle, reward, random cells) or
// an effect (the altar, the portal), placed on the cell's anchor and kept turning or floating.
// Icons are pooled by the grid: recycled icons are reused before a new clone is made.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Routine.h"
#include "features/maze/MazeNodeData.h"

class MazeGridCtrl;
class XRandom;

class MazeIconAniScript : public engine::Copyable<MazeIconAniScript> {
public:
    // A shown icon from the free list, else a new clone of the template inside the container.
    static MazeIconAniScript* GetIcon(const MazeIconAniScript& iconTemplate, engine::SceneObject* container,
                                      std::vector<MazeIconAniScript*>& pool);
    static void RecycleIcon(MazeIconAniScript* icon, std::vector<MazeIconAniScript*>& pool);

    void Init(MazeGridCtrl* grid, const MazeNodeData::Ptr& node, XRandom* random);
    // The look of a cell type (types without a look change nothing).
    void UpdateIcon(int cellType, const MazeNodeData::Ptr& node);
    void InitIcon(float offset, engine::Vector3 scale, const std::string& icon, const std::string& shadowName, float shadowOffset);
    void InitIcon(float offset, const std::string& effect);
    void SetShown(bool shown);

    engine::Routine RotationY(engine::Transform* target, float speed, float startAngle);
    engine::Routine PosYFloat(engine::Transform* target, float speed, float amplitude, float startTime);

    engine::Image* Icon() const;
    engine::Image* Shadow() const;
    engine::SceneObject* EffectHolder() const;
    const MazeNodeData::Ptr& node() const { return node_; }
    bool Animating() const { return ImageAni.IsRunning(); }

    void OnEnable() override;

private:
    void place(float offset);
    engine::Routine rotation(engine::Transform* target, engine::Vector3 step, engine::Vector3 start);
    void startAnimation(engine::Routine routine);

    MazeGridCtrl* grid_ = nullptr;
    MazeNodeData::Ptr node_;
    XRandom* random_ = nullptr;
    engine::RoutineHandle ImageAni;
    // The routine to restart when a hidden icon is shown again.
    std::function<engine::Routine()> resume_;
};
