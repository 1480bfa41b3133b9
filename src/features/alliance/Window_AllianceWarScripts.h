#pragma once
// The war's own windows opened from its map: the rules with the enemy's support skill (1819).
#include "ui/DialogWindow.h"

class AllinaceWarData;
class AllianceWarInfo;

class Window_AllianceWarDescriptionScript : public DialogWindow {
public:
    static constexpr int Id = 1819;
    enum Page { WarRules = 1, EnemySupport = 2 };
    int CurrentPage() const { return page_; }
    void ShowPage(int page);

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;

private:
    AllinaceWarData* m_AllinaceWarData = nullptr;
    AllianceWarInfo* m_AllianceWarInfo = nullptr;
    int page_ = WarRules;
};
