#pragma once
// The rows of the tarot's pick window: a group row with its icon, its name with the marked count,
// how many it asks for, and a grid of its rewards; a reward row with its cell, amount, stars, mark
// and highlight. The marks live in the model's pick list, so they outlast the window.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "protocol/schema/calendar.pb.h"

class AwardItemScript1;

class TarotSelectItem : public engine::Copyable<TarotSelectItem> {
public:
    // A reward row made from its template under `parent`.
    static TarotSelectItem* GetItem(engine::SceneObject* parent);
    void InitData(const msg::DActivityTarotRewardPoolConf* row, std::function<void(std::int32_t)> selectRewardAction);
    void SetSelect(bool selected);
    bool Selected() const;
    std::int32_t rewardSn = 0;

private:
    engine::SceneObject* part(const char* path) const;
    std::function<void(std::int32_t)> selectRewardAction;
    bool bound_ = false;
};

class TarotSelectGroupItem : public engine::Copyable<TarotSelectGroupItem> {
public:
    static TarotSelectGroupItem* GetItem(engine::SceneObject* parent, std::function<void()> selectCallback);
    void InitData(std::int32_t group, const std::vector<msg::DActivityTarotRewardPoolConf>& rows);
    // A click on one of this group's rewards: unmark, refuse when full, or mark (after the
    // storage notice for food and iron).
    void OnSelect(std::int32_t sn);
    void SetSelectReward(std::int32_t sn, bool selected);
    const std::vector<std::int32_t>& SelectedList() const { return selectedList; }
    TarotSelectItem* Item(std::int32_t sn) const;
    std::int32_t maxSelectCount = 0;

private:
    engine::SceneObject* part(const char* path) const;
    void refreshGroupName();

    std::function<void()> selectCallback;
    std::int32_t group = 0;
    std::string groupName;
    std::vector<std::int32_t> selectedList;
    std::map<std::int32_t, TarotSelectItem*> selectItemDict;
};
