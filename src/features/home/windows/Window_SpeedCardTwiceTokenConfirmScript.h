#pragma once
// The speed-up card confirm (1526): how many cards of which kind, and, once the server has applied
// them, tips of the time they took off.
#include <functional>
#include <string>

#include "config/tables/ConfItem.h"
#include "engine/Delegate.h"
#include "engine/Routine.h"
#include "ui/DialogWindow.h"

class Window_SpeedCardTwiceTokenConfirmScript : public DialogWindow {
public:
    static constexpr int Id = 1526;
    static constexpr float kTipHeight = 130.0f;

    struct Param {
        ConfItem::RowPtr confItem;
        std::function<void(ConfItem::RowPtr)> action_Confirm;
        std::function<void()> action_OneClickConfirm;
        int needCardNum = 0;
        int infoShow = 0;
        int useTime = 0;
        std::string isShowDefault;
        engine::RectTransform* rectTransform = nullptr;
    };

    ~Window_SpeedCardTwiceTokenConfirmScript() override;

    const Param& param() const { return param_; }
    // The completion tip waits for the server's answer.
    bool TipPending() const { return subscribed; }

protected:
    void OnInit() override;
    void OnData() override { ReadParam(param_); }
    void OnOpen() override;
    void OnClose() override;

private:
    void Confirm();
    void OnUseOver();
    void Unsubscribe();
    static engine::Routine cardTips(int needCardNum, int useTime);

    Param param_;
    // The record of the confirm, which the tip reads after the window may have reopened.
    Param confirmed;
    bool subscribed = false;
    engine::Delegate<void()> onUseOver{this, &Window_SpeedCardTwiceTokenConfirmScript::OnUseOver};
    engine::Delegate<void()> onUseRefused{this, &Window_SpeedCardTwiceTokenConfirmScript::Unsubscribe};
};
