#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectRef.h"

// A designer's tool in an authoring scene: its direct children are paths named "Path_<id>", theirs
// the points of each path. It turns them into rows of the path point and person path tables and
// copies them to the clipboard. It works in developer builds only.
class PersonPathExport : public engine::Component {
public:
    static constexpr const char* kPointButton = "生成路点";
    static constexpr const char* kPathButton = "生成路径";
    // Point ids are the path id times 100 plus the point's index, so a path holds 100 points at most.
    static constexpr int kMaxPoints = 100;

    struct Path {
        int id = 0;
        std::vector<engine::WeakRef<engine::SceneObject>> points;
    };

    // One pass of the tool's two buttons, in the immediate-mode pass. A press of the first ends
    // the pass before the second is drawn.
    void OnGUI();

    // Rows of the path point table: id, x, y, each followed by a tab, then a line end.
    std::string GeneratePoint() const;
    // The first three columns of the person path table: id, start index, point ids.
    std::string GeneratePath() const;
    static void Copy(const std::string& text);
    // The scene editor's red lines between a path's consecutive points.
    void DrawPaths() const;

    const std::vector<Path>& paths() const { return pathPointDict; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual bool CollectsPaths() const { return true; }

private:
    void Export(const std::string& text) const;
    void Collect();

    std::vector<Path> pathPointDict;
};

// The same tool for sound points, which nothing reads yet: it collects nothing, so both buttons
// report that there is no data.
class SoundLandExport : public PersonPathExport {
protected:
    bool CollectsPaths() const override { return false; }
};
