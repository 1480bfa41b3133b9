#pragma once
// The rows and markers of the war: a member on the war map, the marker an attack runs across the
// map, and a line of the war log. Each reads the war records and sends nothing itself; actions
// leave through the callbacks its owner gives.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "features/alliance/AllianceWarData.h"

class GameButton;
class HeroData;
class TroopData;

enum class WarTeamItemState { None = 0, Select = 1 };

// The point a fraction of the way along a path, at an even pace over its length: the map and the
// attack marker travel the same path in the same time.
engine::Vector3 WarPathPoint(const std::vector<engine::Vector3>& path, float t);

class AllianceWarMemberItemScript {
public:
    using SelectAction = std::function<void(AllianceWarMemberItemScript&)>;
    static constexpr const char* TemplatePath = "Window_Alliance/AllianceWarMemberItem";

    // A row made from its template under the slot.
    static std::unique_ptr<AllianceWarMemberItemScript> GetAllianceWarWarMemberItem(engine::SceneObject* parent);
    explicit AllianceWarMemberItemScript(engine::SceneObject* root);
    ~AllianceWarMemberItemScript();

    void SetData(int index, AllianceWarInfo* war, WarButtleInfo* side, WarMemberPtr member, SelectAction select,
                 std::function<void()> attack);
    void SetData(WarMemberPtr member);
    void SetToggleState(WarTeamItemState state);
    void HideFighting();
    void ShowEffectExplosion();
    void ShowEffectRevive();
    // The target on either side; null without a war.
    WarMemberPtr GetWarMemberInfo(std::int64_t targetId) const;
    // Every tenth frame: the revival countdown.
    void SetEndTime();

    int Index() const { return m_Index; }
    const WarMemberPtr& WarMemberInfo() const { return m_WarMemberInfo; }
    WarButtleInfo* GetWarButtleInfo() const { return m_WarButtleInfo; }
    engine::SceneObject* Root() const { return root_; }
    WarTeamItemState State() const { return m_WarTeamItemState; }

    void OnAttackClick();
    void OnEditClick();
    void OnInfoClick();
    void OnTap();

private:
    void UpdateView();
    void SetCampState();
    void SetSelectState(WarTeamItemState state);
    void SetStatus();
    void OnWarGridRevive(const std::any& id);
    void PlayEffect(const char* path);
    engine::SceneObject* Child(std::string_view path) const;

    engine::SceneObject* root_;
    std::function<void()> m_AttackCallback;
    SelectAction m_SelectCallback;
    AllianceWarInfo* m_AllianceWarInfo = nullptr;
    WarButtleInfo* m_WarButtleInfo = nullptr;
    WarMemberPtr m_WarMemberInfo;
    WarTeamItemState m_WarTeamItemState = WarTeamItemState::None;
    int m_Index = 0;
    int effectRun_ = 0;
    bool listening_ = false;
};

class AllianceWarMemberAttackItemScript {
public:
    static constexpr const char* TemplatePath = "Window_Alliance/AllianceWarMemberAttackItem";
    static std::unique_ptr<AllianceWarMemberAttackItemScript> GetAllianceWarMemberAttackItem(engine::SceneObject* parent);
    explicit AllianceWarMemberAttackItemScript(engine::SceneObject* root) : root_(root) {}

    void SetData(const WarButtleInfo* side, WarMemberPtr member);
    // Runs from the start along the path's points (local positions) in `duration` seconds, then
    // hides and calls back.
    void BeganAttack(engine::Vector3 start, std::vector<engine::Vector3> path, float duration, std::function<void()> done);
    void Hide();
    bool IsShown() const { return Root() && Root()->activeSelf(); }
    // None once the map's view is gone: a marker outlives it in its owner's pool and its own timer.
    engine::SceneObject* Root() const { return root_.get(); }

private:
    engine::WeakRef<engine::SceneObject> root_;
    int run_ = 0;
};

// One member of the attackers ranking (window 1818); the whole row opens that member.
class AllianceWarMemberTopAttackItemScript {
public:
    explicit AllianceWarMemberTopAttackItemScript(engine::SceneObject* root);
    void SetData(int index, AllianceWarInfo* war, WarMemberPtr member, std::function<void()> callback);
    engine::SceneObject* Root() const { return root_; }

private:
    void UpdateView();
    engine::SceneObject* root_;
    int m_Index = 0;
    AllianceWarInfo* m_AllianceWarInfo = nullptr;
    WarMemberPtr m_WarMemberInfo;
    std::function<void()> m_Callback;
};

// One hero of a member's war team on window 1817: hit points, the hero with its rank and talents,
// and the troop it carries. An empty position keeps the card hidden.
class AllianceWarMemberTeamItemScript2 {
public:
    explicit AllianceWarMemberTeamItemScript2(engine::SceneObject* root);
    void SetData(WarHeroInfoPtr hero);
    engine::SceneObject* Root() const { return root_; }
    void OnHeroInfoClick();
    void OnTroopsInfoClick();

private:
    void UpdateView();
    void ShowHero(const HeroData& hero);
    void ShowTroop(const TroopData& troop);
    engine::SceneObject* root_;
    WarHeroInfoPtr m_WarHeroInfo;
};

class AllianceWarLogItemScript {
public:
    explicit AllianceWarLogItemScript(engine::SceneObject* root);
    void SetData(AllianceWarLogPtr log, std::function<void()> callback);
    engine::SceneObject* Root() const { return root_; }

private:
    engine::SceneObject* root_;
    AllianceWarLogPtr m_AllianceWarLog;
    std::function<void()> m_Callback;
};
