#pragma once
// The talent window (2801): one hero's talent tree with the hero's card, its talent class, the
// talent items of that class the player holds, the player's gems, food and iron, and the reset.
#include <memory>

#include "config/rules/TalentResetPrice.h"
#include "state/HeroWindowParams.h"
#include "features/heroes/TalentTreeLogic.h"
#include "ui/DialogWindow.h"
#include "ui/NotificationManager.h"

class Window_Talent : public DialogWindow {
public:
    using Param = WindowParams::Talent;
    static constexpr int Id = 2801, ResetId = 2802, HeroInfoId = 1204;

    bool IsFullScreen() override { return true; }
    bool isScreenfFit() override { return true; }

    const Param& param() const { return param_; }
    const TalentTreeLogic* treeLogic() const { return treeLogic_.get(); }

    void ClickReset();
    void ClickHeroItem();
    void OnCloseUI();
    void refreshUI();
    void RefreshShow();

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void SetInfo();
    void fillCard();
    void tip(engine::SceneObject* button, const char* title, const std::string& text, engine::Vector2 offset);

    Param param_;
    std::unique_ptr<TalentTreeLogic> treeLogic_;
    MsgCallbackForVoid onRefreshToken_{this, &Window_Talent::refreshUI};
    MsgCallbackForVoid onTalentRefresh_{this, &Window_Talent::RefreshShow};
};

// The talent reset (2802): gives back a share of the talent items the hero's talents cost, paid
// with a fixed number of a reset item or with gems in proportion to what is given back.
class Window_TalentReset : public DialogWindow {
public:
    using Param = WindowParams::TalentReset;
    static constexpr int Id = 2802;

    const Param& param() const { return param_; }
    std::int32_t givenBack() const { return givenBack_; }
    std::int32_t costGemNum() const { return costGemNum_; }
    std::int32_t haveItemNum() const { return haveItemNum_; }
    std::int32_t costItemNum() const { return price_.costItemNum; }

    void ClickGemReset();
    void ClickItemReset();
    void ClickClose();

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;

private:
    void Reset(std::int32_t type);
    void GotoShop();

    Param param_;
    TalentResetPrice price_;
    std::int32_t givenBack_ = 0, costGemNum_ = 0, haveItemNum_ = 0;
};
