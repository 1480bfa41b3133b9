#pragma once
// The VIP pop-ups the message queue shows once per player and expiry: 2309 after a VIP period has
// ended, 2310 as the renewal reminder. Both send the player to the gem shop with the VIP packages
// over it, and let the queue show its next pop-up when they close.
#include <string>

#include "ui/DialogWindow.h"

class VipNoticeWindow : public DialogWindow {
protected:
    VipNoticeWindow(int id, std::string modelPath) : id_(id), modelPath_(std::move(modelPath)) {}
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;
    void StyleTitle();
    void OnGo();

private:
    int id_;
    std::string modelPath_;
};

class Window_VipPast : public VipNoticeWindow {
public:
    static constexpr int Id = 2309;
    Window_VipPast() : VipNoticeWindow(Id, "Rect_Model") {}

protected:
    void OnOpen() override;
};

class Window_VipRenew : public VipNoticeWindow {
public:
    static constexpr int Id = 2310;
    Window_VipRenew() : VipNoticeWindow(Id, "LayoutItemList/Item5/Model") {}

protected:
    void OnInit() override;
};
