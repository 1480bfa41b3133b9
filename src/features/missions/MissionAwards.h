#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "config/rules/DiaoLuoZhushou.h"
#include "engine/SceneObject.h"

// The small reward icons of the mission windows, and the row pools the mission list shares: each
// row template keeps one pool for every window.
namespace mission_view {

// The three reward icon kinds: main-mission and day-box rewards, the daily chest tip, window 1129.
enum class AwardKind { AwardForMission, AwardForDailyMission, ItemBoxForMission };
constexpr const char* kCountColor = "#62DAF0";

// A new (or, for the chest tip's kind, pooled) icon under the parent, filled and shown.
engine::SceneObject* AddAward(AwardKind kind, engine::SceneObject* parent, const QingQiuJiChuShuJu& entry);
// Gives a chest-tip icon back to its pool; anything else is left alone.
void ReturnDailyAward(engine::SceneObject* icon);
// The count text an icon of the kind shows.
std::string CountText(AwardKind kind, int count);
// Stars shown for a hero reward of that many stars.
int StarsShown(int heroStars);

// A row of a template from its pool (or made), under the parent and shown; null without the template.
engine::SceneObject* TakeRow(std::string_view rowTemplate, engine::SceneObject* parent);
void ReturnRow(std::string_view rowTemplate, engine::SceneObject* row);
void ResetPools();  // tests

// Small widget writes that accept a missing child.
engine::SceneObject* Child(engine::SceneObject* root, std::string_view path);
void Show(engine::SceneObject* root, std::string_view path, bool shown);
void SetText(engine::SceneObject* root, std::string_view path, const std::string& text);
void SetSlider(engine::SceneObject* root, std::string_view path, float value);
void DestroyChildren(engine::SceneObject* holder);
// The button at the path runs only this action (a pooled row drops the one of its last fill).
void OnClick(engine::SceneObject* root, std::string_view path, std::function<void()> action);
std::string Lang(std::string_view key);

}  // namespace mission_view
