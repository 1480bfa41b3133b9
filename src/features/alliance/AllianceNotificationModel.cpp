/*
 * Turns alliance events into tips, dialogs and windows. Nothing is kept between calls, so each
 * choice rests on the argument and on what AllianceModel and PlayerModel answer at that moment.
 * Callers either ask for a dialog directly or hand in a std::any, which is unpacked here where the
 * choice of window depends on it. One-button messages go through ShowAllianceTwiceNotarizeOneOK,
 * while two-button ones fill a record with texts and callbacks for UITwoManager. Titan hunt
 * results pass through unread, either straight to a window or into the message queue.
 */
#include "features/alliance/AllianceNotificationModel.h"

#include <memory>

#include "features/alliance/AllianceModel.h"
#include "features/alliance/AllianceParams.h"
#include "engine/EngineLog.h"
#include "features/FeatureText.h"
#include "protocol/MessageDump.h"
#include "protocol/schema/alliance.pb.h"
#include "state/PlayerModel.h"
#include "ui/CommonUtil.h"
#include "ui/LanguageManager.h"
#include "ui/MessageQueueManager.h"
#include "ui/ShellParams.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"
#include "ui/Window_TwiceNotarize2Script.h"

namespace {

using feature_text::Lang;
const std::string kTitleKey = "player_info_panel_desc_005";
const std::string kOkKey = "UI_Window_HeroLevelUpResult_04";
using alliance_param::kRedTwiceNotarize;

void OpenAlliance(int menuType) {
    UITwoManager::ShowWindow(AllianceNotificationModel::kAlliance, std::any(param::Window_AllianceScript{menuType}), nullptr, -1,
                             AlignType::None);
}

// The notice as the queue or the model hands it over: the message itself or a pointer to it.
const msg::SCLeagueNotice* NoticeOf(const std::any& data) {
    // Given a pointer, any_cast answers a type mismatch with null instead of throwing, so the two
    // forms can be tried in turn. The result is borrowed from data and must not be kept once the
    // caller's data is gone. A shared_ptr to a non-const notice is a different type and matches
    // neither form.
    if (const auto* notice = std::any_cast<msg::SCLeagueNotice>(&data)) return notice;
    if (const auto* shared = std::any_cast<std::shared_ptr<const msg::SCLeagueNotice>>(&data)) return shared->get();
    return nullptr;
}

}  // namespace

void AllianceNotificationModel::ShowErrorTip(AllianceError errorCode) {
    TipManager::Instance().ShowErrorTip(std::string(AllianceErrorKeys::Tip(errorCode)), 0, true, 1);
}

void AllianceNotificationModel::ShowErrorTwiceNotarize(AllianceError errorCode) {
    ShowAllianceTwiceNotarizeOneOK(Lang(kTitleKey), Lang(AllianceErrorKeys::Dialog(errorCode)), kOkKey);
}

// The callers in this class pass title and desc as finished text, already looked up, but OKId as a
// text key that has not been through Lang.
void AllianceNotificationModel::ShowAllianceTwiceNotarizeOneOK(const std::string& title, const std::string& desc,
                                                               const std::string& OKId) {
    CommonUtil::ShowAllianceTwiceNotarizeOneOK(title, desc, OKId, nullptr);
}

void AllianceNotificationModel::ShowAllianceTwiceNotarizeOneTwoButton(const std::string& title, const std::string& desc,
                                                                      const std::string& notarizeId, const std::string& cancelId,
                                                                      std::function<void()> notarizeCallback,
                                                                      std::function<void()> cancelCallback) {
    alliance_param::TwiceNotarize record;
    record.TitleID = title;
    record.InfoID = desc;
    record.NotarizeAc = std::move(notarizeCallback);
    record.CancelAc = std::move(cancelCallback);
    record.NotarizeID = notarizeId;
    record.CancelID = cancelId;
    record.OpenType = alliance_param::TwiceNotarize::TwoButton;
    // The record is moved into the any with its callbacks, so the dialog does not depend on the
    // caller's strings staying alive.
    UITwoManager::ShowWindow(kTwiceNotarize, std::any(std::move(record)), nullptr, -1, AlignType::None);
}

void AllianceNotificationModel::ShowAllianceTwiceNotarize(const std::any& data) {
    const msg::SCLeagueNotice* notice = NoticeOf(data);
    // Covers both a payload of another type and a shared pointer that holds null.
    if (!notice) return;
    engine::EngineLog::Log(protocol::MessageDump::Dump(*notice));
    // A parameter the notice does not carry reads as empty text, so a case can ask for an index
    // without checking the count first.
    const auto param = [&](int i) { return notice->params_size() > i ? notice->params(i) : std::string(); };
    std::string body;
    switch (notice->type()) {
        case 1:
            body = LanguageManager::Instance().GetLanguageText("alliance_join_completion_desc_001", param(0));
            OpenAlliance(1);
            break;
        case 2:
            // Fewer than two names format the text with two empty ones.
            body = notice->params_size() >= 2
                       ? LanguageManager::Instance().GetLanguageText("alliance_kick_panel_desc_002", param(0), param(1))
                       : LanguageManager::Instance().GetLanguageText("alliance_kick_panel_desc_002", std::string(), std::string());
            // The window gets its own copy of the notice, since the pointer is only borrowed from
            // data. It is opened here, and the dialog follows after the switch.
            UITwoManager::ShowWindow(kAllianceCreated, std::any(*notice), nullptr, -1, AlignType::None);
            break;
        case 3:
            body = LanguageManager::Instance().GetLanguageText("alliance_recall_panel_desc_002", param(0));
            break;
        case 5: {
            if (AllianceModel::Instance().IsWarClose()) return;
            Window_RedTwiceNotarizeScript::Param red;
            red.TitleID = Lang("alliance_war_out_tips_title");
            red.InfoID = Lang("alliance_war_out_tips_desc_002");
            red.YesAc = [] {
                // Asked when the button is pressed, not when the dialog opens, because the player
                // may have left the alliance in between.
                if (AllianceModel::Instance().HasLeague()) OpenAlliance(3);
            };
            red.YesID = Lang("alliance_setting_panel_btn_001");
            red.NoID = Lang("UI_Window_TwiceNotarize_04");
            UITwoManager::ShowWindow(kRedTwiceNotarize, std::any(std::move(red)), nullptr, -1, AlignType::None);
            return;
        }
        default: break;
    }
    // A type without a case leaves body empty and ends here with nothing but its log entry.
    if (!body.empty()) ShowAllianceTwiceNotarizeOneOK(Lang(kTitleKey), body, kOkKey);
}

void AllianceNotificationModel::ShowAllianceWindow(const std::any& data) {
    const int level = AllianceModel::GetOpenAllianceNeedLevel();
    // Reaching the level is enough: with a needed level of 8, a level 7 player gets the dialog and
    // a level 8 player goes on.
    if (PlayerModel::Instance().Level < level) {
        ShowAllianceTwiceNotarizeOneOK(Lang(kTitleKey), LanguageManager::Instance().GetLanguageText("alliance_unlock_panel_desc_001", level),
                                       kOkKey);
        return;
    }
    if (!AllianceModel::Instance().HasLeague()) {
        UITwoManager::ShowWindow(kAllianceCreated, data, nullptr, -1, AlignType::None);
        return;
    }
    // The war map's way back asks for its own page (War); every other caller gets Members.
    const auto* asked = std::any_cast<param::Window_AllianceScript>(&data);
    // An empty any or another type gives null here and so page 1; a record whose MenuType is 3
    // opens page 3.
    OpenAlliance(asked ? asked->MenuType : 1);
}

void AllianceNotificationModel::ShowAllianceTitanHuntResult(const std::any& data) {
    UITwoManager::ShowWindow(1813, data, nullptr, -1, AlignType::None);
}

void AllianceNotificationModel::ShowAllianceTitanHuntResults(const std::any& data) {
    MessageQueueManager::Instance().AddMessage(MessageQueueType::AllianceTitanHuntResults, true, MessageQueueManager::Data{data});
}
