#pragma once
// The mail windows: the inbox (1134) with its Messages, Social and Invite tabs, the plain mail
// (1138) and the reward mail (1139). They read the mail model and ask it for changes; the list
// redraws only when the server's answer reaches the model.
#include <memory>
#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "features/social/mail/EmailWindowParams.h"
#include "features/social/mail/InviteTab.h"
#include "ui/DialogWindow.h"

class ScrollViewLoop;
class ItemForBattleResultScript;
class HeroOrTroopForBattleResult;
class HeroData;
class TroopData;
struct QingQiuJiChuShuJu;

// What a mail row shows of a mail.
struct EmailItemScript {
    static constexpr const char* TemplateName = "Window_Email/EmailItem";
    // The content up to 45 UTF-16 units or its first CR LF, as "{0}..." when cut.
    static std::string Preview(const std::string& content);
    // The expiry text shows below 30 whole days left.
    static bool ShowsExpiry(std::int64_t invalidMs, std::int64_t nowMs);
    static void InitUI(engine::SceneObject* row, const EmailDataPtr& mail, std::int64_t nowMs);
    // A mail with reward rows opens 1139, any other 1138.
    static void onHandleClick(const EmailDataPtr& mail);
};

class Window_EmailScript : public DialogWindow {
public:
    static constexpr int Id = 1134;
    static constexpr int MaxRows = 9, RowsWithoutRecycling = 7;
    ~Window_EmailScript() override;

    bool IsFullScreen() override { return true; }
    bool isScreenfFit() override { return true; }
    const std::vector<EmailDataPtr>& emailDatas() const { return emailDatas_; }
    ScrollViewLoop* List() const { return list_; }
    void refreshUI();
    InviteTab& Invite() { return invite_; }

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void initData();
    void initMessageUI(bool reset);
    void initSocialUI();
    void UpdateEmailItemInfo(int index, engine::SceneObject* row);

    param::Window_EmailScript param_;
    std::vector<EmailDataPtr> emailDatas_;
    ScrollViewLoop* list_ = nullptr;
    InviteTab invite_;
    engine::Delegate<void()> onUpdate_{this, &Window_EmailScript::refreshUI};
};

// What the plain and the reward mail share: the mail's time, title and text, the read request
// on opening, and its links.
class EmailWindowBase : public DialogWindow {
protected:
    void ShowMail(const EmailDataPtr& mail);
    void Delete();
    static bool OpenLink(const std::string& link);

    EmailDataPtr mail_;
};

class Window_NormalEmailScript : public EmailWindowBase {
public:
    static constexpr int Id = 1138;
    void onHandleClickOK();

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
};

class Window_AwardEmailScript : public EmailWindowBase {
public:
    static constexpr int Id = 1139;
    Window_AwardEmailScript();
    ~Window_AwardEmailScript() override;
    // Cells shown: entries (tokens, items, avatar parts), then heroes, then troops.
    std::size_t CellCount() const { return items_.size() + heroCells_.size(); }

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;

private:
    void BuildRewards();
    void initAward();
    void setButtonState();

    std::vector<QingQiuJiChuShuJu> entries_;
    std::vector<std::shared_ptr<const HeroData>> heroes_;
    std::vector<std::shared_ptr<const TroopData>> troops_;
    std::vector<std::unique_ptr<ItemForBattleResultScript>> items_;
    std::vector<std::unique_ptr<HeroOrTroopForBattleResult>> heroCells_;
};
