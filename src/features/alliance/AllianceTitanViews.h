#pragma once
// The titan hunt as the alliance window's titan tab shows it, and the pieces the titan windows
// share: stars, the hit point bar, the frame colours of the titan's element, its model and the
// top attacker rows.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/UiGeometry.h"
#include "engine/SceneObject.h"
#include "engine/Vector3.h"
#include "features/alliance/AllianceTitanData.h"
#include "features/alliance/AllianceViewParts.h"
#include "ui/NotificationManager.h"
#include "ui/UIInlineView.h"

namespace titan_view {

// Of the slots "Star1".."StarN" under the root, the first `shown` are shown.
void SetStars(engine::SceneObject* root, int slots, int shown);
// The bar's fill as cur/max (empty without a maximum) and its "{0}/{1}" text.
void SetHp(engine::SceneObject* bar, std::int32_t cur, std::int32_t max);
// The `cardFrameColor` of the element of a monster, when the monster and its element have rows.
std::optional<engine::Color> FrameColor(const ConfMonsterRow& monster);
// Empties the anchor, places it and loads the named model under it at the given scale; a name
// without an asset leaves the anchor empty.
void LoadModel(engine::SceneObject* anchor, const std::string& model, engine::Vector2 at, float scale);
// The big skill tip of a titan's skill; nothing without its rows.
void ShowSkillTip(const ConfMonsterRow& monster, std::int32_t skillId, engine::Vector2 at);
// Remaining whole seconds until `endSeconds` on the server clock.
std::int64_t Remaining(std::int64_t endSeconds);
// The titan element's colour on an image; none leaves it as it is.
void Tint(engine::SceneObject* o, const std::optional<engine::Color>& color);
// The top three attackers: the list holds a fourth entry only behind the more button.
void FillTop(alliance_view::RowList& rows, const std::vector<AllianceTitanEventPtr>& list);

}  // namespace titan_view

// The count-down row: the hunt not open, or the next titan coming.
class AllianceTitanItemScript1 {
public:
    explicit AllianceTitanItemScript1(engine::SceneObject* root) : root_(root) {}
    void SetData(std::shared_ptr<AllianceTitanInfo> titan);
    void SetEndTime();
    engine::SceneObject* Root() const { return root_; }

private:
    engine::SceneObject* root_;
    std::shared_ptr<AllianceTitanInfo> m_AllianceTitanInfo;
    std::int64_t m_EndTime = 0;
};

// The titan row: looks, hit points, escape count-down, top three, more and attack.
class AllianceTitanItemScript2 {
public:
    explicit AllianceTitanItemScript2(engine::SceneObject* root);
    void SetData(AllianceTitanData& data, std::shared_ptr<AllianceTitanInfo> titan, std::function<void()> onMore,
                 std::function<void()> onAttack);
    void SetEndTime();
    engine::SceneObject* Root() const { return root_; }

private:
    void UpdateView();
    engine::SceneObject* root_;
    AllianceTitanData* m_AllianceTitanData = nullptr;
    std::shared_ptr<AllianceTitanInfo> m_AllianceTitanInfo;
    std::vector<AllianceTitanEventPtr> m_AllianceTitanDamageList;
    std::int64_t m_EndTime = 0;
    alliance_view::RowList top_;
    std::function<void()> m_OnMoreClick, m_OnAttackClick;
};

// The titan tab of the alliance window: a count-down row per coming or closed hunt, a titan row
// per titan up or just over.
class AllianceTitansScript : public UIInlineView {
public:
    AllianceTitansScript(engine::SceneObject* root, int windowId);
    // A tab dropped while open still leaves the frame tick and the bus.
    ~AllianceTitansScript() override { OnClose(); }
    void OnInit() override;
    void OnOpen() override;
    void OnUpdateView() override;
    void OnClose() override;
    const std::vector<engine::SceneObject*>& Rows() const { return list_.Rows(); }
    // The count-downs, once a second while the tab is up.
    void Tick();

private:
    void Clear();
    alliance_view::RowList list_;
    engine::SceneObject* item1_ = nullptr;
    engine::SceneObject* item2_ = nullptr;
    std::vector<std::unique_ptr<AllianceTitanItemScript1>> counts_;
    std::vector<std::unique_ptr<AllianceTitanItemScript2>> titans_;
    MsgCallback onUpdate_;
    std::int64_t lastSecond_ = -1;
    bool listening_ = false;
};
