#pragma once
// The alliance's public face: the information panel (own alliance in 1802, the viewed one in
// 1803), the summary row of the alliance lists, the label tag and the notice banner.
#include <any>
#include <functional>
#include <memory>

#include "config/tables/ConfAllianceLabel.h"
#include "engine/SceneObject.h"
#include "features/alliance/AllianceRecords.h"
#include "ui/NotificationManager.h"
#include "ui/UIInlineView.h"

// One label of ConfAllianceLabel in its unselected or selected look.
class AllianceLabelItemScript {
public:
    explicit AllianceLabelItemScript(engine::SceneObject* root = nullptr) : root_(root) {}
    void SetData(const ConfAllianceLabel::RowPtr& row);
    void SetData(int index, const ConfAllianceLabel::RowPtr& row);
    void SetState(bool selected);
    void Show(bool shown);
    void SetSelectable(bool selectable);
    int LabelId() const { return m_LabelId; }
    engine::SceneObject* Root() const { return root_; }
    // A tap: (index, label id).
    std::function<void(int, int)> OnSelected;

private:
    engine::SceneObject* root_;
    int m_Index = 0;
    int m_LabelId = 0;
    ConfAllianceLabel::RowPtr m_ConfAllianceLabel;
};

class AllianceInfoScript : public UIInlineView {
public:
    enum class InfoType { Self = 0, Other = 1 };
    AllianceInfoScript(engine::SceneObject* root, int windowId);
    void OnInit() override;
    void OnOpen() override;
    void OnUpdateView() override;
    void OnClose() override;
    InfoType Type() const { return m_InfoType; }

private:
    void UpdateData();
    void UpdateView();
    InfoType m_InfoType;
    AllianceInfo* m_AllianceInfo = nullptr;
    std::vector<AllianceLabelItemScript> labels_;
    MsgCallback onUpdate_;
};

// A row of the alliance lists.
class AllianceInfoItemScript {
public:
    explicit AllianceInfoItemScript(engine::SceneObject* root);
    void SetData(int index, std::shared_ptr<AllianceInfo> info, std::function<void()> callback);
    engine::SceneObject* Root() const { return root_; }

private:
    void UpdateView();
    engine::SceneObject* root_;
    int m_Index = 0;
    std::shared_ptr<AllianceInfo> m_AllianceInfo;
    std::function<void()> m_ViewCallBack;
};

// The own alliance's notice on one line; collapsed or expanded per player in the settings store.
class AllianceMeeage {
public:
    explicit AllianceMeeage(engine::SceneObject* root);
    ~AllianceMeeage();
    void SetData();
    static std::string Key();
    // The notice as the banner shows it: escaped, "<br>" in any case a blank, then the client's clean-up.
    static std::string BannerText(const std::string& notice);
    // Every "<br>", in any letter case, becomes one blank.
    static std::string BreaksToBlanks(const std::string& text);

private:
    void UpdateView();
    void SetCollapsed(bool collapsed);
    engine::SceneObject* root_;
    MsgCallback onUpdate_;
};
