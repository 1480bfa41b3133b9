#pragma once
// Create or join (1801), for a player without an alliance: the alliance search on the Join page,
// and on the Create page the form that founds one for gems.
#include <memory>

#include "features/alliance/AllianceListViews.h"
#include "features/alliance/AlliancePickers.h"
#include "features/alliance/AllianceRecords.h"
#include "ui/DialogWindow.h"
#include "ui/NotificationManager.h"

class Window_AllianceCreatedScript : public DialogWindow {
public:
    enum MenuType { Join = 1, Create = 2 };
    static constexpr int Id = 1801;

    int CurrentMenu() const { return m_MenuType; }
    void SetMenuState(int menu);
    AllianceSearchScript* Search() const { return search_.get(); }
    BannerPicker& Pattern() { return pattern_; }
    BannerPicker& Symbol() { return symbol_; }
    std::int32_t RequiredTrophies() const { return m_RequiredTrophies; }
    int LanguageIndex() const { return m_LanguageIndex; }
    void StepTrophies(int direction);
    void StepLanguage(int direction);
    void SnapPattern(int p);
    void SnapSymbol(int p);
    void OnCreatedClick();

protected:
    // It covers the screen: the screen below switches its content off (its walkers would draw a
    // new picture every frame behind it).
    bool IsFullScreen() override { return true; }
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void InitData();
    void UpdateView();
    void UpdateCreateView();
    void UpdateBanner();
    void SetLanguage(int index);
    void SetAllianceType(AllianceType type);
    void UpdateTokenView();
    void OnAllianceCreate();

    int m_MenuType = Join;
    std::unique_ptr<AllianceSearchScript> search_;
    int m_InputNameMinLength = 0, m_InputNameMaxLength = 0, m_InputNameCurLength = 0;
    int m_InputDescMaxLength = 0, m_InputDescCurLength = 0;
    BannerPicker pattern_, symbol_;
    AllianceType m_AllianceType = AllianceType::Open;
    std::int32_t m_RequiredTrophies = 0;
    int m_LanguageIndex = 0, m_LanguageCount = 0, m_LanguageId = 0;
    MsgCallback onCreated_, onJoined_;
    // The token refresh carries no value and is heard so elsewhere: a name takes one kind of listener.
    MsgCallbackForVoid onToken_;
};
