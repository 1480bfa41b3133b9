/*
 * Collects walking paths laid out as child objects and exports them as two tab-separated tables,
 * one of points and one of paths. Awake fills the list once, in developer builds only; the two
 * buttons then turn it into text and copy that to the clipboard. Both tables build a point's id as
 * path id times 100 plus its index, so the two formulas must stay the same.
 */
#include "features/home/scene/PersonPathExport.h"

#include <charconv>
#include <climits>
#include <string_view>

#include "engine/Clipboard.h"
#include "engine/DebugDraw.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/Gui.h"
#include "engine/SceneObject.h"
#include "features/social/settings/DeveloperBuild.h"

namespace {
constexpr std::string_view kPathPrefix = "Path_";
constexpr const char* kPlayStart = "Playstart";

// The path id of a child's name: "Path_" and a whole positive number whose point ids still fit.
bool PathId(const std::string& name, int& id) {
    if (name.rfind(kPathPrefix, 0) != 0) return false;
    const char* first = name.data() + kPathPrefix.size();
    const char* last = name.data() + name.size();
    const auto [end, ec] = std::from_chars(first, last, id);
    // Requiring end == last refuses trailing text: Path_12 gives 12, while Path_12b fails. Path_
    // alone, Path_0 and Path_-3 fail as well. Path_007 reads as 7 and so counts as a repeat of
    // Path_7. The upper bound keeps id * 100 plus an index within int.
    return ec == std::errc() && end == last && first != last && id > 0 && id <= (INT_MAX - PersonPathExport::kMaxPoints) / 100;
}
}  // namespace

void PersonPathExport::Awake() {
    if (!DeveloperBuild::On) {
        engine::EngineLog::Warning("PersonPathExport: the path tools exist only in developer builds");
        return;
    }
    if (CollectsPaths()) Collect();
}

void PersonPathExport::Collect() {
    engine::Transform& root = transform();
    for (int i = 0; i < root.childCount(); ++i) {
        engine::SceneObject& child = root.GetChild(i)->gameObject();
        if (!child.activeSelf()) continue;
        int id = 0;
        if (!PathId(child.name(), id)) {
            engine::EngineLog::Error(engine::Format("路径命名错误,name={0}", child.name()));
            continue;
        }
        // The first child with an id wins and later ones are reported. A path refused for its
        // point count is not stored, so it does not hold its id.
        bool seen = false;
        for (const Path& p : pathPointDict) seen = seen || p.id == id;
        if (seen) {
            engine::EngineLog::Error(engine::Format("路径Id重复,id={0}", id));
            continue;
        }
        Path path{id, {}};
        for (int k = 0; k < child.transform().childCount(); ++k)
            if (engine::SceneObject& point = child.transform().GetChild(k)->gameObject(); point.activeSelf()) path.points.push_back(&point);
        // The client refuses such a path when it reads the table; the tool says so at once.
        if (path.points.size() < 2 || path.points.size() > static_cast<std::size_t>(kMaxPoints)) {
            engine::EngineLog::Error(engine::Format("path {0} has {1} points: a walk needs 2 to {2}", id, path.points.size(), kMaxPoints));
            continue;
        }
        pathPointDict.push_back(std::move(path));
    }
}

std::string PersonPathExport::GeneratePoint() const {
    std::string rows;
    for (const Path& path : pathPointDict)
        for (std::size_t i = 0; i < path.points.size(); ++i) {
            const engine::SceneObject* point = path.points[i].get();
            if (!point) continue;
            // Local to the path's own object, so moving that object as a whole leaves the exported
            // numbers as they were.
            const engine::Vector3 at = point->transform().localPosition();
            rows += engine::Format("{0}\t{1}\t{2}\t\r\n", path.id * 100 + static_cast<int>(i), at.x, at.y);
        }
    return rows;
}

std::string PersonPathExport::GeneratePath() const {
    std::string rows;
    for (const Path& path : pathPointDict) {
        // Without a point named Playstart the walk starts at index 0; with several, the last one
        // counts. Path 3 with three points, the second so named, gives the columns 3, 1 and
        // 300,301,302.
        int start = 0;
        std::string ids;
        for (std::size_t i = 0; i < path.points.size(); ++i) {
            const engine::SceneObject* point = path.points[i].get();
            if (point && point->name() == kPlayStart) start = static_cast<int>(i);
            ids += (i ? "," : "") + std::to_string(path.id * 100 + static_cast<int>(i));
        }
        rows += engine::Format("{0}\t{1}\t{2}\t\r\n", path.id, start, ids);
    }
    return rows;
}

void PersonPathExport::Export(const std::string& text) const {
    if (text.empty()) return engine::EngineLog::Error("没有数据.");
    Copy(text);
}

void PersonPathExport::Copy(const std::string& text) {
    engine::Clipboard::SetText(text);
    engine::EngineLog::Log("拷贝数据成功.");
}

void PersonPathExport::OnEnable() {
    // The drawing callback holds this, so OnDisable has to remove it under the same key.
    engine::Gui::Add(this, [this] { OnGUI(); });
}

void PersonPathExport::OnDisable() { engine::Gui::Remove(this); }

void PersonPathExport::OnGUI() {
    if (!DeveloperBuild::On) return;
    // Returning here skips the path button for that pass, so one pass exports one table at most.
    if (engine::Gui::Button({0, 50, 230, 80}, kPointButton)) return Export(GeneratePoint());
    if (engine::Gui::Button({0, 150, 230, 80}, kPathButton)) Export(GeneratePath());
}

void PersonPathExport::DrawPaths() const {
    // Joins neighbouring points in world space and leaves the path open: four points give three
    // lines, none from the last back to the first.
    for (const Path& path : pathPointDict)
        for (std::size_t i = 1; i < path.points.size(); ++i) {
            const engine::SceneObject* from = path.points[i - 1].get();
            const engine::SceneObject* to = path.points[i].get();
            if (from && to) engine::DebugDraw::DrawLine(from->transform().position(), to->transform().position(), engine::Color{1, 0, 0, 1});
        }
}
