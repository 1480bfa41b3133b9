#pragma once
// What the alliance windows share: texts, the banner, rows copied from a template child, and the
// escaping of what players wrote (names, descriptions, notices) before it reaches a rich-text label.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Graphic.h"
#include "engine/SceneObject.h"
#include "features/FeatureText.h"
#include "features/alliance/AllianceRecords.h"

class LoopListView;

namespace alliance_view {

using feature_text::Lang;
// Player-written text as it shows: markup escaped, only the client's own tags format a label.
std::string Player(std::string_view text);

engine::SceneObject* Find(engine::SceneObject* root, std::string_view path);
template <class T>
T* Find(engine::SceneObject* root, std::string_view path) {
    engine::SceneObject* o = Find(root, path);
    return o ? o->GetComponent<T>() : nullptr;
}
void Show(engine::SceneObject* o, bool shown);
void SetText(engine::SceneObject* root, std::string_view path, const std::string& text);
// The banner's background and symbol; the symbol image is hidden when its row draws none.
void SetBanner(engine::SceneObject* background, int iconBgId, int iconId);
void OnClick(engine::SceneObject* button, std::function<void()> handler);
// A member row's head: background and pin of the avatar, the icon, and the trophy medal from the
// second level on.
void SetPlayerHead(engine::SceneObject* row, std::int64_t avatarInfo, int iconId, int trophies);

// The first side's share of a tug-of-war between two point totals: halves on a tie, the sum taken
// in 64 bits (two totals past 2^30 overflow an int) and the share kept within the track.
float TugShare(std::int64_t own, std::int64_t enemy);

// Rows copied from a hidden template child into a content object, made afresh on each fill.
class RowList {
public:
    RowList() = default;
    RowList(engine::SceneObject* source, engine::SceneObject* content, float spacing = 10.0f)
        : source_(source), content_(content), spacing_(spacing) {}
    void Clear();
    engine::SceneObject* Add();
    // A row of another template below the ones before.
    engine::SceneObject* Add(engine::SceneObject* source);
    const std::vector<engine::SceneObject*>& Rows() const { return rows_; }

private:
    engine::SceneObject* source_ = nullptr;
    engine::SceneObject* content_ = nullptr;
    float spacing_ = 10.0f;
    float y_ = 0.0f;
    std::vector<engine::SceneObject*> rows_;
};

// Opens another member's profile (1902) from a window that reopens with its data once it closes.
void OpenPlayerFrom(int windowId, const std::any& windowData, std::int64_t memberId);

// The row of an index on a recycling list of `count` items, from its "Item" template; none
// outside the list.
engine::SceneObject* ItemRow(LoopListView& view, int index, std::size_t count);

// The script of a row object a recycling list made: a reused row keeps the script made with it.
template <class Script>
Script& ScriptFor(std::vector<std::unique_ptr<Script>>& scripts, engine::SceneObject* row) {
    for (const auto& script : scripts)
        if (script->Root() == row) return *script;
    scripts.push_back(std::make_unique<Script>(row));
    return *scripts.back();
}

}  // namespace alliance_view
