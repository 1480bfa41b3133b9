#pragma once
// The quest buttons of the quest map. The base keeps one quest, shows and fades the button and
// redraws its texts when the language changes; an activity or season quest shows its icon set,
// rarity and time left and leaves the map when it ends; the month race shows its own phase (ready,
// open, finished) and takes no tap before its start. Each button polls on every tenth frame, and
// only while the whole map is shown.
#include <functional>
#include <memory>
#include <string_view>

#include "engine/ObjectRef.h"
#include "engine/SceneObject.h"
#include "features/worldmap/questmap/QuestMapModel.h"
#include "ui/NotificationManager.h"

class QuestMapItemScript {
public:
    explicit QuestMapItemScript(engine::SceneObject* item);
    virtual ~QuestMapItemScript();
    QuestMapItemScript(const QuestMapItemScript&) = delete;
    QuestMapItemScript& operator=(const QuestMapItemScript&) = delete;

    void SetData(std::shared_ptr<QuestInfo> quest);
    virtual void SetClick(std::function<void()> action);
    void CrossFadeAlpha(float alpha, bool play, float duration);
    // The screen's per-frame step.
    virtual void OnFrame() {}
    void Show();
    void Hide();
    engine::SceneObject* item() const { return item_.get(); }
    const std::shared_ptr<QuestInfo>& quest() const { return m_QuestInfo; }

protected:
    virtual void UpdateView() {}
    virtual void OnSettingLanguageChange() {}
    virtual void OnFaded(float /*alpha*/) {}
    engine::SceneObject* Find(std::string_view path) const;
    void OnTap();

    engine::WeakRef<engine::SceneObject> item_;
    std::shared_ptr<QuestInfo> m_QuestInfo;
    std::function<void()> click_;

private:
    MsgCallbackForVoid onLanguage_;
};

// An activity-type quest (activity or season).
class QuestMapActiveLevelItemScript : public QuestMapItemScript {
public:
    using QuestMapItemScript::QuestMapItemScript;
    void OnFrame() override;
    engine::SceneObject* buttonEffect() const { return m_ButtonEffect.get(); }
    static const char* QualityKey(std::int32_t level);

protected:
    void UpdateView() override;
    void OnSettingLanguageChange() override;
    void OnFaded(float alpha) override;

private:
    void SetName();
    void SetQuality();
    void SetEndTime();
    void SetButtonEffect();

    // A child of the button, gone with it.
    engine::WeakRef<engine::SceneObject> m_ButtonEffect;
};

// The month race: its own phase moves forward with the server clock, Ready, Open, EndWait, End.
class QuestMapMonthRaceItemScript : public QuestMapItemScript {
public:
    using QuestMapItemScript::QuestMapItemScript;
    void SetClick(std::function<void()> action) override;
    void OnFrame() override;
    MonthRaceState phase() const { return m_MonthRaceState; }

protected:
    void UpdateView() override;
    void OnSettingLanguageChange() override;

private:
    void SetName(bool grey);
    void SetQuality();
    void SetMonthRaceState();
    void SetEndTime();
    void SetEffects(bool on);

    MonthRaceState m_MonthRaceState = MonthRaceState::None;
};
