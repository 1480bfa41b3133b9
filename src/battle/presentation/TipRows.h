#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "assets/managers/IconType.h"
#include "engine/Graphic.h"

class BattleHuman;
class ConfImpact;
class ConfSkill;
namespace engine {
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

// What the battle's unit tips (the monster tip, the hero tip) share: their row lists, their number
// rule and the sections they fill alike.
namespace TipRows {

// Entry `level` (from 1) of a per-level list, clamped to the list; 0 for an empty list.
std::int32_t LevelEntry(const std::vector<std::int32_t>& list, std::int32_t level);
// Removes the rows below a list, the row template kept.
void ClearRows(engine::SceneObject* list, const engine::SceneObject* keep);
// Row i of a list: the template serves row 0, copies added to the list the others; shown.
engine::SceneObject* RowAt(engine::SceneObject* list, engine::SceneObject* templ, std::size_t i);
// A skill row's text (its TipSkillInfo label, else its first text).
void SetRowText(engine::SceneObject* row, const std::string& text);
void Rebuild(engine::SceneObject* o);
// The panel's content shows on 59 % of its background: the background is the content's size over
// that share, at the content's place.
inline constexpr float kBackgroundScale = 0.59f;
void FitBackground(engine::RectTransform* background, const engine::RectTransform* panel);
engine::SpritePtr Icon(IconType set, std::string_view name);
bool Contains(const std::vector<int>& list, int v);

// The number a skill impact's description shows at a skill level: entry level of num times the
// impact's turns for the types that add up (the lasting hurts and heals), else of rate, which the
// lasting hurts scale by the attack (in hundredths, truncated); the absolute value. `wave`
// receives the turns' multiplier.
std::int64_t ImpactValue(const ConfImpact& impact, std::int32_t skillLevel, std::int64_t attack, std::int32_t& wave);
// The same rule with the types that multiply by the turns and the ones that scale by the attack given.
std::int64_t ImpactValue(const ConfImpact& impact, std::int32_t skillLevel, std::int64_t attack,
                         const std::vector<int>& turnTypes, const std::vector<int>& attackTypes, std::int32_t& wave);

// The rows of a skill's described impacts (its enemy impacts, then its friend impacts), each with
// its value at the skill level; the list is cleared first, its template kept.
void FillSkillRows(engine::SceneObject* list, engine::SceneObject* templ, const ConfSkill& skill, std::int32_t skillLevel,
                   std::int64_t attack, std::int32_t& wave);
// The unit's shown buffs of one section: the family buffs (with the family's member count) or the
// others (with their turns left); the title shows with the first row.
void FillBuffs(engine::SceneObject* title, engine::SceneObject* list, engine::SceneObject* templ, const BattleHuman& unit,
               bool family, std::size_t familyCount);
// The units the battle lists for a family on one side (its family table of heroes or of enemies).
std::size_t FamilyMembers(bool enemySide, std::int32_t family);
// One row per minion, in list order, each put last: its icon and "{hp}/{max}" in `colour`. Title
// and list hide when there is none.
void FillMinions(engine::SceneObject* title, engine::SceneObject* list, engine::SceneObject* templ, BattleHuman& unit,
                 engine::Color colour);
// "{hp}/" and the base maximum, with the bonus the buffs add in green when it is 1 or more.
void FillHealth(engine::Text* cur, engine::Text* total, const BattleHuman& unit);
// The talent section: shown when the unit has a talent skill; the last described impact's text
// (its talent rate at the talent level, its value) stays. A talent skill without a row keeps what
// the section showed.
void FillTalent(engine::SceneObject* rect, const BattleHuman& unit, std::int32_t& wave);

}  // namespace TipRows
