/*
 * Lists the reward pool as one row per group and sends the marked rewards when the generate button
 * is pressed. The marks are read from ActivityModel both for the button's state and for the
 * message, so the window keeps no copy of them. Rows call back into RefreshGenerate, and each
 * opening refills them before the button is judged.
 */
#include "features/gifts/Window_TarotSelect.h"

#include "engine/RectTransform.h"
#include "features/gifts/ActivityModel.h"
#include "features/gifts/TarotSelectGroupItem.h"
#include "net/Net.h"
#include "protocol/schema/calendar.pb.h"
#include "ui/NotificationManager.h"
#include "ui/UITwoManager.h"

namespace {
constexpr const char* kRefreshToken = "ApplicationCMD_REFRESH_TOKEN";
}

void Window_TarotSelect::OnInit() {
    BindTopBar();
    OnClick(Bind<GameButton>("Rect_Bottom/GameButton"), [] {
        msg::CSActivityTarotSelectPool picks;
        for (std::int32_t sn : ActivityModel::Instance().GetSelectRewardList()) picks.add_selectsns(sn);
        Functions::Net::Send(picks, true);
    });
}

void Window_TarotSelect::OnOpen() {
    DialogWindow::OnOpen();
    RefreshTopBar();
    setRewardPool();
    RefreshGenerate();
    UpdateTime();
    // The flag pairs the listener and the tick with OnClose, so opening twice in a row registers
    // them once.
    if (!listening_) {
        NotificationManager::Instance().Add(kRefreshToken, MsgCallbackForVoid(this, &Window_TarotSelect::onToken));
        StartTick();
        listening_ = true;
    }
}

void Window_TarotSelect::OnClose() {
    DialogWindow::OnClose();
    if (!listening_) return;
    NotificationManager::Instance().Remove(kRefreshToken, MsgCallbackForVoid(this, &Window_TarotSelect::onToken));
    StopTick();
    listening_ = false;
}

void Window_TarotSelect::CloseUI() { UITwoManager::HideWindow(Id); }

// Null both for a group never listed and for one whose row could not be made.
TarotSelectGroupItem* Window_TarotSelect::Group(std::int32_t group) const {
    const auto at = rewardPoolItemDict.find(group);
    return at == rewardPoolItemDict.end() ? nullptr : at->second;
}

void Window_TarotSelect::setRewardPool() {
    engine::SceneObject* content = Bind("ScrollView/Viewport/Content");
    const auto groups = ActivityModel::Instance().GetRewardGroupDict();
    float i = 0;
    for (const auto& [group, rows] : groups) {
        TarotSelectGroupItem*& row = rewardPoolItemDict[group];
        if (!row) row = TarotSelectGroupItem::GetItem(content, [this] { RefreshGenerate(); });
        if (!row) continue;
        row->InitData(group, rows);
        // Only rows that exist advance i, so a failed one leaves no gap. The third row sits at -38
        // - 530 * 2 = -1098.
        if (auto* rect = row->gameObject().GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({rect->anchoredPosition().x, kFirstRowY - kRowPitch * i});
        ++i;
    }
    if (auto* rect = content ? content->GetComponent<engine::RectTransform>() : nullptr) {
        // Each opening puts the list back at its start. Three groups give a height of 48 + 530 * 3
        // = 1638.
        rect->SetAnchoredPosition({rect->anchoredPosition().x, -5});
        rect->SetSizeDelta({0, kContentMargin + kRowPitch * static_cast<float>(groups.size())});
    }
}

void Window_TarotSelect::RefreshGenerate() {
    if (auto* generate = Bind<GameButton>("Rect_Bottom/GameButton")) generate->SetButtonEnable(ActivityModel::Instance().GetSelectRewardList().size() > 8);
}
