#pragma once
// The pool list (2101): a header card (the hero of the month, or the Atlantis title card when the
// first pool is an Atlantis pool) and one row per pool of the summon model, in its order; a row
// opens its pool window (2102, or 2107 for an Atlantis pool). The top bar shows the gems.
#include <memory>
#include <vector>

#include "config/tables/ConfSummonGroups.h"
#include "engine/Delegate.h"
#include "foundation/RunTimer.h"
#include "protocol/schema/summon.pb.h"
#include "ui/DialogWindow.h"
#include "ui/NotificationManager.h"
#include "ui/ShellParams.h"

// One pool row: its card, texts, featured hero, count-down and the available marker.
class SummonListItem {
public:
    SummonListItem(engine::SceneObject* row, std::shared_ptr<msg::DSummonInfo> data, int index);
    void Init();
    // The once-a-second tick of the row's count-down; the label is rebuilt on the first tick
    // and then every 31st.
    void Tick(float now);
    void OnClick();

    engine::SceneObject* row() const { return row_; }
    const ConfSummonGroups::RowPtr& confSummonGroups() const { return confSummonGroups_; }

private:
    // The countdown with its label and the background picture of its kind of pool.
    void showTime(std::string_view key, std::int64_t ms, const char* background);
    engine::SceneObject* row_;
    std::shared_ptr<msg::DSummonInfo> data_;
    ConfSummonGroups::RowPtr confSummonGroups_;
    int Index = 0;
    int frameCount = 0;
    float oldTime = 0.0f;
};

class Window_Summon : public DialogWindow {
public:
    using Param = param::Window_Summon;
    static constexpr int Id = 2101;

    bool IsFullScreen() override { return true; }
    bool isScreenfFit() override { return true; }

    int totalLen() const { return totalLen_; }
    const std::vector<std::unique_ptr<SummonListItem>>& rows() const { return rows_; }

    void OnUpdateSummonData();
    void InitTokenUI();
    void onHandleClickClose();

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void fillHeader(engine::SceneObject* header, const msg::SCSummonInfo& info);
    void onUpdate();
    engine::SceneObject* rowFrom(const char* templateName, float& y);

    Param param;
    int totalLen_ = 0;
    engine::SceneObject* content_ = nullptr;
    std::vector<engine::SceneObject*> made_;
    std::vector<std::unique_ptr<SummonListItem>> rows_;
    MsgCallbackForVoid onToken_{this, &Window_Summon::InitTokenUI};
    MsgCallbackForVoid onData_{this, &Window_Summon::OnUpdateSummonData};
    RunTimer::Subscription ticking_{&RunTimer::OnUpdate, {this, &Window_Summon::onUpdate}};
};
