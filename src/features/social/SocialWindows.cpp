#include <any>
#include <cstdint>
#include <utility>

#include "engine/Selectable.h"
#include "features/ViewTour.h"
#include "features/social/SocialFeature.h"
#include "features/social/levelup/Window_PlayerLevelUpScript.h"
#include "features/social/mail/EmailModel.h"
#include "features/social/mail/EmailWindows.h"
#include "features/social/mail/InviteModel.h"
#include "features/social/mail/Window_Friend.h"
#include "features/social/mail/Window_FriendReward.h"
#include "features/social/profile/Window_ChangeNameScript.h"
#include "features/social/profile/Window_SetHeadScript.h"
#include "features/social/profile/Window_SetNameAndHeadScript.h"
#include "features/social/profile/Window_SetNameScript.h"
#include "features/social/rank/Window_RankScript.h"
#include "features/social/settings/Window_GameSettingScript.h"
#include "features/social/settings/DeveloperBuild.h"
#include "features/social/settings/Window_GiftCodeScript.h"
#include "features/social/settings/Window_GmScript.h"
#include "features/social/settings/Window_TwiceNotarizeForFaceBookScript.h"
#include "features/social/settings/Window_LanguageListScript.h"
#include "features/social/settings/WindowNoticeScript.h"
#include "features/social/settings/Window_RateScript.h"
#include "state/StateHooks.h"
#include "shell/ViewClasses.h"
#include "ui/GameButton.h"
#include "ui/UITwoManager.h"

namespace {
// The inviter the tour's welcome names; an id no sample player has.
constexpr std::int64_t kTourIntroducer = 880011;
constexpr const char* kTourIntroducerName = "Mira";
}  // namespace

void SocialFeature::addWindows() {
    ViewClasses::Add<Window_EmailScript>("Window_EmailScript");
    ViewClasses::Add<Window_NormalEmailScript>("Window_NormalEmailScript");
    ViewClasses::Add<Window_AwardEmailScript>("Window_AwardEmailScript");
    ViewClasses::Add<Window_RankScript>("Window_RankScript");
    ViewClasses::Add<Window_ChangeNameScript>("Window_ChangeNameScript");
    ViewClasses::Add<Window_SetNameAndHeadScript>("Window_SetNameAndHeadScript");
    ViewClasses::Add<Window_SetNameScript>("Window_SetNameScript");
    ViewClasses::Add<Window_SetHeadScript>("Window_SetHeadScript");
    ViewClasses::Add<Window_PlayerLevelUpScript>("Window_PlayerLevelUpScript");
    ViewClasses::Add<Window_GameSettingScript>("Window_GameSettingScript");
    ViewClasses::Add<Window_LanguageListScript>("Window_LanguageListScript");
    ViewClasses::Add<Window_GiftCodeScript>("Window_GiftCodeScript");
    ViewClasses::Add<WindowNoticeScript>("WindowNoticeScript");
    ViewClasses::Add<Window_Friend>("Window_Friend");
    ViewClasses::Add<Window_FriendReward>("Window_FriendReward");
    ViewClasses::Add<Window_RateScript>("Window_RateScript");
    ViewClasses::Add<Window_GmScript>("Window_GmScript");
    ViewClasses::Add<Window_TwiceNotarizeForFaceBookScript>("Window_TwiceNotarizeForFaceBookScript");
    StateHooks::KeyActivate.Install([](const msg::SCKeyActivate& m) { Window_GiftCodeScript::OnSCKeyActivate(m); });
}

namespace {

// The tour's mail: the stored one that `pick` chooses, as a row's tap opens it.
template <class Pick>
void OpenMail(Pick pick) {
    EmailModel& model = EmailModel::Instance();
    if (!model.IsInit()) return;
    for (const EmailDataPtr& mail : model.GetSYValue())
        if (pick(*mail)) {
            EmailItemScript::onHandleClick(mail);
            return;
        }
}

constexpr int kSwitchAccount = 1199, kSwitchAccount1 = 1200;

bool& ReleaseBuild() {
    static bool release = false;
    return release;
}

}  // namespace

void SocialFeature::addTourStops() {
    // The inbox as the list reply after an inbox press opens it.
    ViewTour::Add({Window_EmailScript::Id, "Window_EmailScript",
                   [] { UITwoManager::ShowWindow(Window_EmailScript::Id, std::any(param::Window_EmailScript{1})); }, {}, 20});
    // The Invite tab, as a mail push of the invitations opens it.
    ViewTour::Add({Window_EmailScript::Id, "Window_EmailScript_Invite",
                   [] { UITwoManager::ShowWindow(Window_EmailScript::Id, std::any(param::Window_EmailScript{3})); }, {}, 20});
    ViewTour::Add({Window_NormalEmailScript::Id, "Window_NormalEmailScript",
                   [] { OpenMail([](const EmailData& m) { return !m.HasReward() && !m.Url.empty(); }); }, {}, 20});
    ViewTour::Add({Window_AwardEmailScript::Id, "Window_AwardEmailScript",
                   [] { OpenMail([](const EmailData& m) { return m.HasReward() && !m.IsGetReward; }); }, {}, 20});
    // Each board as its opener shows it: the HUD's button opens the global one.
    const auto board = [](RankType type) {
        return [type] { UITwoManager::ShowWindow(Window_RankScript::Id, std::any(Window_RankScript::Param{static_cast<int>(type)})); };
    };
    ViewTour::Add({Window_RankScript::Id, "Window_RankScript", board(RankType::GLOBALRANK), {}, 20});
    ViewTour::Add({Window_RankScript::Id, "Window_RankScript_Local",
                   [board] {
                       board(RankType::GLOBALRANK)();
                       ViewTour::WhenOpen([] {
                           auto* w = UITwoManager::GetWindow(Window_RankScript::Id);
                           auto* local = w ? w->FindChildComponentByPath<engine::Toggle>("Toggle_Group_Sub/Toggle_Local") : nullptr;
                           if (local) local->set_isOn(true);
                       });
                   },
                   {}, 20});
    ViewTour::Add({Window_RankScript::Id, "Window_RankScript_Alliance", board(RankType::ALLIANCERANK), {}, 20});
    // As the tutorial's naming step opens it, with no preset name.
    ViewTour::Add({Window_SetNameScript::Id, "Window_SetNameScript",
                   [] { UITwoManager::ShowWindow(Window_SetNameScript::Id, std::any(Window_SetNameScript::Param{})); }, {}, 20});
    ViewTour::Add({Window_SetNameAndHeadScript::Id, "Window_SetNameAndHeadScript",
                   [] { UITwoManager::ShowWindow(Window_SetNameAndHeadScript::Id); }, {}, 20});
    // The profile's change button opens it over the profile, on the head photos as every opening.
    ViewTour::Add({Window_SetHeadScript::Id, "Window_SetHeadScript",
                   [] {
                       UITwoManager::ShowWindow(Window_SetNameAndHeadScript::Id);
                       ViewTour::WhenOpen([] {
                           if (auto* profile = UITwoManager::GetWindow(Window_SetNameAndHeadScript::Id))
                               if (auto* change = profile->FindChildComponentByPath<GameButton>("Rect_Top/Rect_Head/GameButton_Change"))
                                   change->ExecuteClickEvent();
                       });
                   },
                   [] {
                       UITwoManager::HideWindow(Window_SetHeadScript::Id);
                       UITwoManager::HideWindow(Window_SetNameAndHeadScript::Id);
                   },
                   20});
    // The profile's rename button opens it with the current name.
    ViewTour::Add({Window_ChangeNameScript::Id, "Window_ChangeNameScript",
                   [] { UITwoManager::ShowWindow(Window_ChangeNameScript::Id, std::any(Window_ChangeNameScript::Param{})); }, {}, 20});
    // As a battle result opens it when the level rose; its next step is the result's own.
    ViewTour::Add({Window_PlayerLevelUpScript::Id, "Window_PlayerLevelUpScript",
                   [] { UITwoManager::ShowWindow(Window_PlayerLevelUpScript::Id, std::any(Window_PlayerLevelUpScript::Param{})); }, {},
                   20});
    ViewTour::Add({Window_GameSettingScript::Id, "Window_GameSettingScript",
                   [] { UITwoManager::ShowWindow(Window_GameSettingScript::Id); }, {}, 20});
    // The settings' account switch, with Google (1199) and with Game Center (1200).
    for (const auto& [window, name] : {std::pair{kSwitchAccount, "Window_SwitchAccountScript"}, std::pair{kSwitchAccount1, "Window_SwitchAccount1Script"}}) {
        const auto id = window;  // copied: the fuzz compiler cannot capture a structured binding
        ViewTour::Add({id, name,
                       [id] {
                           UITwoManager::ShowWindow(Window_GameSettingScript::Id);
                           ViewTour::WhenOpen([id] { UITwoManager::ShowWindow(id); });
                       },
                       {}, 20});
    }
    // The settings' Facebook row opens the offer while no account is bound.
    ViewTour::Add({Window_TwiceNotarizeForFaceBookScript::Id, "Window_TwiceNotarizeForFaceBookScript",
                   [] { UITwoManager::ShowWindow(Window_TwiceNotarizeForFaceBookScript::Id); }, {}, 20});
    ViewTour::Add({Window_LanguageListScript::Id, "Window_LanguageListScript",
                   [] { UITwoManager::ShowWindow(Window_LanguageListScript::Id); }, {}, 20});
    ViewTour::Add({Window_RateScript::Id, "Window_RateScript", [] { UITwoManager::ShowWindow(Window_RateScript::Id); }, {}, 20});
    // The invited player's welcome, as the pop-up queue opens it: only once the server has named an
    // inviter, so the sample player, whom nobody invited, is given one for the stop and loses it after.
    ViewTour::Add({Window_Friend::Id, "Window_Friend",
                   [] {
                       InviteModel& invite = InviteModel::Instance();
                       if (invite.introducer <= 0) {
                           invite.introducer = kTourIntroducer;
                           invite.introducerName = kTourIntroducerName;
                       }
                       UITwoManager::ShowWindow(Window_Friend::Id, std::any(Window_Friend::Param{1}));
                   },
                   [] {
                       UITwoManager::HideWindow(Window_Friend::Id);
                       InviteModel& invite = InviteModel::Instance();
                       if (invite.introducer == kTourIntroducer) {
                           invite.introducer = 0;
                           invite.introducerName.clear();
                       }
                   },
                   20});
    // An inviter tier's claim as the reply 177 opens it: gems, food and two potions.
    ViewTour::Add({Window_FriendReward::Id, "Window_FriendReward",
                   [] {
                       Window_FriendReward::Param reward;
                       reward.DDropInfo.set_diamond(50);
                       reward.DDropInfo.set_food(2000);
                       msg::DBonus* potion = reward.DDropInfo.add_bonus();
                       potion->set_type(2);
                       potion->set_amounttype(1);
                       potion->set_amount(2);
                       UITwoManager::ShowWindow(Window_FriendReward::Id, std::any(reward));
                   },
                   {}, 40});
    // A notice as the platform's notice answer opens it: an hour and a bit left, with a page.
    ViewTour::Add({WindowNoticeScript::Id, "WindowNoticeScript",
                   [] {
                       UITwoManager::ShowWindow(WindowNoticeScript::Id,
                                                std::any(WindowNoticeScript::Param{"", 3725,
                                                                                   "The servers are being upgraded.\nNew heroes "
                                                                                   "and a faster board arrive with the update.",
                                                                                   "https://news.game.invalid/maintenance"}));
                   },
                   // Hidden without the close button's restart of the update check: the tour goes on.
                   [] { UITwoManager::HideWindow(WindowNoticeScript::Id); },
                   20});
    // Only a developer build opens the console, as its test mode shows the HUD's button: the stop
    // lends the build that switch while the console is up.
    ViewTour::Add({Window_GmScript::Id, "Window_GmScript",
                   [] {
                       ReleaseBuild() = !DeveloperBuild::On;
                       DeveloperBuild::On = true;
                       UITwoManager::ShowWindow(Window_GmScript::Id);
                   },
                   [] {
                       UITwoManager::HideWindow(Window_GmScript::Id);
                       if (ReleaseBuild()) DeveloperBuild::On = false;
                   },
                   20});
    ViewTour::Add({Window_GiftCodeScript::Id, "Window_GiftCodeScript", [] { UITwoManager::ShowWindow(Window_GiftCodeScript::Id); }, {}, 20});
}
