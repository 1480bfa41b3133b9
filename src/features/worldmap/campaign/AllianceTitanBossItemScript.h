#pragma once
// The player's alliance titan on the season-1 map: the titan up with its figure, hit points, stars
// and time left, or the time until the next one; a press opens the titan hunt. Hidden without an
// alliance, and while the titan's end time is negative.
#include <cstdint>
#include <memory>

#include "engine/ObjectRef.h"
#include "engine/SceneObject.h"
#include "ui/NotificationManager.h"

class AllianceTitanInfo;

class AllianceTitanBossItemScript {
public:
    explicit AllianceTitanBossItemScript(engine::SceneObject* marker);
    ~AllianceTitanBossItemScript();
    AllianceTitanBossItemScript(const AllianceTitanBossItemScript&) = delete;
    AllianceTitanBossItemScript& operator=(const AllianceTitanBossItemScript&) = delete;

    void OpenData();
    void Close();
    void CrossFadeAlpha(float value);
    // Called every frame by the map; the time texts change once a second of real time.
    void OnFrame(float realTime);
    void OnItemClick();
    void SetEndTime();
    const std::shared_ptr<AllianceTitanInfo>& titan() const { return m_AllianceTitanInfo; }

private:
    engine::SceneObject* find(std::string_view path) const;
    void UpdateData();
    void UpdateView();
    void OnAllianceRefresh();
    void Show(bool shown);

    engine::SceneObject* marker_;
    std::shared_ptr<AllianceTitanInfo> m_AllianceTitanInfo;
    std::int64_t m_EndTime = 0;
    bool m_IsShow = true;
    bool listening_ = false;
    float nextTick_ = -1.0f;
    // Counts the redraws: a model whose load finishes after a newer redraw is dropped.
    int draws_ = 0;
    MsgCallbackForVoid onRefresh_{this, &AllianceTitanBossItemScript::OnAllianceRefresh};
};
