#pragma once
// The tarot's pick window (3001): the reward pool by group, a given number of marks a group, and
// the generate button that sends the whole pick list once it holds nine. A group's row is made when
// the group is first listed and stays in its place for the window's life.
#include <cstdint>
#include <map>

#include "features/gifts/TarotTopBarWindow.h"

class TarotSelectGroupItem;

class Window_TarotSelect : public TarotTopBarWindow {
public:
    static constexpr int Id = 3001;
    static constexpr float kRowPitch = 530, kFirstRowY = -38, kContentMargin = 48;
    Window_TarotSelect() : TarotTopBarWindow(Id) {}

    void CloseUI() override;
    void OnBack() override { CloseUI(); }
    void RefreshGenerate();
    TarotSelectGroupItem* Group(std::int32_t group) const;

protected:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void setRewardPool();
    void onToken() { RefreshTopBar(); }

    std::map<std::int32_t, TarotSelectGroupItem*> rewardPoolItemDict;
    bool listening_ = false;
};
