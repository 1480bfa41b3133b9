/*
 * Gathers the hooks through which one layer of the program calls another into a single table, one
 * row per hook with its name, the layer that declares it and the layer meant to fill it. The rows
 * are built once, at the first call of HookList, and keep references to the live hooks, so that a
 * question about a row is answered by the hook's state at that moment. Nothing here installs a
 * hook. IsOwnerBuilt sets a row against the comma-separated layer names in GAME_BUILT_LAYERS, to
 * tell whether its owner is part of this build.
 */
#include "HookList.h"

#include <sstream>

#include "assets/managers/AssetItemManager.h"
#include "assets/media/ProgressItems.h"
#include "assets/media/SoundManager.h"
#include "assets/update/UpdateServices.h"
#include "battle/board/BoardHooks.h"
#include "battle/flow/BattleHooks.h"
#include "battle/presentation/PresentationHooks.h"
#include "battle/presentation/ScreenBattleHooks.h"
#include "battle/presentation/Window_BattleResultScript.h"
#include "battle/rules/TalentHooks.h"
#include "battle/simulator/SimulatorHooks.h"
#include "battle/units/UnitHooks.h"
#include "config/rules/BattleMapIcon.h"
#include "config/rules/DiaoLuoZhushou.h"
#include "config/rules/LevelAnalytics.h"
#include "config/rules/MatchEffectManagerHook.h"
#include "config/rules/RandomBattleHook.h"
#include "features/gifts/SCActivityHandler.h"
#include "features/hud/HudSources.h"
#include "features/raids/RaidsServices.h"
#include "features/teams/Window_EditTeam.h"
#include "features/worldmap/WorldMapServices.h"
#include "foundation/CustomQualitySetting.h"
#include "foundation/GameLoop.h"
#include "foundation/GameObjectUtil.h"
#include "foundation/GlobalConstants.h"
#include "foundation/Log.h"
#include "foundation/OrbexUtil.h"
#include "foundation/PoolManager.h"
#include "foundation/RandomBattleDraw.h"
#include "foundation/TimeHelper.h"
#include "net/MsgHandler.h"
#include "net/NetServices.h"
#include "shell/DataCollectionManager.h"
#include "shell/LocalNotifactionManager.h"
#include "shell/LoginWindow.h"
#include "shell/Main.h"
#include "shell/RewardVideoWindows.h"
#include "state/StateHooks.h"
#include "ui/AppEngine.h"
#include "ui/BlackTransitionsManager.h"
#include "ui/ClientData.h"
#include "ui/CommonUtil.h"
#include "ui/DialogServices.h"
#include "ui/GameButton.h"
#include "ui/JumpManager.h"
#include "ui/LanguageManager.h"
#include "ui/MessageQueueManager.h"
#include "ui/TipManager.h"
#include "ui/UIFaceManager.h"

namespace {

// Turns a hook of whatever signature into the one entry type, so that hooks with unlike arguments
// can stand in the same vector; the signature is deduced from the hook and lives on only inside
// the two closures. The hook is taken by non-const reference and is never copied: it must outlive
// the table, which stays until the program ends, so a hook local to a function or owned by
// something short-lived cannot be listed. Pass the layer names as literals, as the rows do, since
// they come in as views that own no text.
template <class Sig>
HookEntry Of(Hook<Sig>& hook, std::string_view declaredIn, std::string_view owner, std::string_view awaits = {}) {
    // The entry is filled by position: name, declaring layer, owner, awaits, then the installed
    // test and the reason setter. The two layers are both plain text, so a swap of them would
    // compile and make IsOwnerBuilt ask about the wrong layer. Each closure captures the hook
    // behind the parameter, not the parameter itself, and so stays valid after this function
    // returns. The test asks the hook anew at each call; a bool stored here would freeze the state
    // as it was when the list was built. The reason is moved on, as the closure has its own copy.
    return {hook.Name(), declaredIn, owner, awaits, [&hook] { return hook.IsInstalled(); },
            [&hook](std::string reason) { hook.SetAbsentReason(std::move(reason)); }};
}

// A slot of the HUD's answers as the empty game until its feature starts; it has no log line to
// give a reason to.
template <class Sig>
HookEntry Of(HudSlot<Sig>& slot) {
    // With a single argument only this overload fits, as the one above needs the two layers as
    // well. Both layers are fixed to "features" here, so a slot declared or filled elsewhere does
    // not belong in this form. The awaits text is empty, which leaves IsOwnerBuilt to rest on the
    // "features" layer alone. The last closure takes a reason and drops it, so that a caller can
    // hand one to any row without first asking which kind of row it is.
    return {slot.Name(), "features", "features", {}, [&slot] { return slot.IsInstalled(); }, [](std::string) {}};
}

// Evaluates the rows from top to bottom, and with them the accessors they name, such as
// Instance(), Models(), Hooks() and Services(). The first call of HookList therefore has to come
// at a point where these may be called. The braces build the entries first and the vector then
// copies them, so an entry has to stay copyable; a copied closure still refers to the same hook,
// and nothing is lost by it.
std::vector<HookEntry> makeList() {
    // The reference matters in this line and the next three: with a plain auto the rows would be
    // bound to a local copy of the hooks, which dies as this function returns, and their closures
    // would be left with dangling references. Bound this way, a row such as collector.CurChapterId
    // refers to the member inside the collector's own instance, the same one that a later
    // installation fills.
    auto& collector = DataCollectionManager::Instance().hooks;
    // The four names for timers in the rows below, FarmFullRemainTimes to FunctionTimers, are
    // reached through this reference, with "shell" as the declaring layer and "features" as the
    // owner.
    auto& notifications = LocalNotifactionManager::Instance().hooks;
    // Here the hooks are members of the instance itself and not of a hooks member inside it, so
    // the rows name them directly on videos.
    auto& videos = RewardVideoServices::Instance();
    // The rows on tips stand in two separate places below, one after the state hooks and one after
    // the update calls. They have "ui" as their declaring layer throughout but differ in owner:
    // MonsterSkillBigTips is filled by "battle", the others by "features". When a tip is added,
    // its owner has to be chosen for that tip and not taken over from the row beside it.
    auto& tips = TipManager::Fill();
    // The table is kept by hand: a hook without a row here is unknown to whoever reads the list,
    // and a hook entered twice gives two entries, as nothing removes duplicates. Owner names must
    // be spelled as in GAME_BUILT_LAYERS, for one that differs even in case counts as not built.
    // The first row is written out without Of because its installed test is a plain function and
    // not a hook object's method; a reason given to it is dropped. Where both layers are the same,
    // as in "battle", "battle", the hook joins two parts of one layer.
    return {
        // The table rules' draws from the battle's seeded stream.
        {"RandomBattleHook.GetRandomValue", "config", "battle", {}, &RandomBattleHook::IsInstalled, [](std::string) {}},
        Of(Utils::MsgHandler::CheckInterceptMsg, "net", "features"),
        Of(NetServices::BattleManagerIsInBattle, "net", "battle"),
        Of(NetServices::GuideMsgInterceptClear, "net", "features"),
        Of(NetServices::GuideManagerClear, "net", "features"),
        Of(NetServices::HomeModelClear, "net", "features"),
        Of(NetServices::BattleLogModelClear, "net", "features"),
        Of(NetServices::NewChatModelClearAllData, "net", "features"),
        Of(NetServices::EmailModelClearData, "net", "features"),
        Of(NetServices::EditTeamNewModelDeleteEditTeamData, "net", "state"),
        Of(NetServices::RemoteResourcesManagerClearData, "net", "net"),
        Of(NetServices::GameUpdateManagerStartCheckForceUpdate, "net", "assets"),
        Of(NetServices::AccountSwitchReset, "net", "state"),
        Of(NetServices::PlayerModelSetUid, "net", "state"),
        Of(NetServices::PlayerModelSdkId, "net", "state"),
        Of(NetServices::PlayerModelLobbyToken, "net", "state"),
        Of(NetServices::PlayerModelLoginToken, "net", "state"),
        Of(NetServices::PlayerModelDeviceId, "net", "state"),
        Of(NetServices::PlayerModelChannelId, "net", "state"),
        Of(NetServices::PlayerModelID, "net", "state"),
        Of(NetServices::PlayerModelName, "net", "state"),
        Of(NetServices::PlayerModelImageId, "net", "state"),
        Of(NetServices::PlayerModelLevel, "net", "state"),
        Of(NetServices::PlayerModelMedalNum, "net", "state"),
        Of(NetServices::PlayerModelSetServiceUnReadMsgCount, "net", "state"),
        Of(NetServices::PlayerModelSetInviteCode, "net", "state"),
        Of(NetServices::PlayerAvatarModelAvatarInfo, "net", "state"),
        Of(NetServices::AllianceModelHasLeague, "net", "features"),
        Of(NetServices::DataCollectionManagerLoadDataCollection, "net", "shell"),
        Of(NetServices::SDKManagerGetLanguage, "net", "shell"),
        Of(NetServices::SDKManagerGetCountry, "net", "shell"),
        Of(NetServices::SDKManagerGetIdfa, "net", "shell"),
        Of(NetServices::SDKManagerGetIdfv, "net", "shell"),
        Of(NetServices::SDKManagerGetGpsAdid, "net", "shell"),
        Of(NetServices::SDKManagerGetAndroidId, "net", "shell"),
        Of(NetServices::SDKManagerGetAdjustAdid, "net", "shell"),
        Of(NetServices::SDKManagerGetModel, "net", "shell"),
        Of(JumpManager::Models().WorldMapModelCurChapterId, "ui", "features"),
        Of(JumpManager::Models().WorldMapModelSetWorldMapState, "ui", "features"),
        Of(JumpManager::Models().QuestMapModelSetCurQuestMapState, "ui", "features"),
        Of(JumpManager::Models().MazeModelClearIsShowLayer, "ui", "features"),
        Of(JumpManager::Models().GuideManagerNext, "ui", "features"),
        Of(JumpManager::Models().GuideManagerSetDediva, "ui", "features"),
        Of(JumpManager::Models().RemoteResourcesManagerNeedDownLoad, "ui", "ui"),
        Of(JumpManager::Models().HomeModelGetMaxLevelBuilding, "ui", "features"),
        Of(JumpManager::Models().HomeGridLockModelGetCanBuildGrid, "ui", "features"),
        Of(JumpManager::Models().PlayerModelLevel, "ui", "state"),
        Of(JumpManager::Models().AllianceModelHasLeague, "ui", "features"),
        Of(LanguageManager::PlayerModelLanguageSetting, "ui", "state"),
        Of(LanguageManager::PlayerModelSetLanguageSetting, "ui", "state"),
        Of(CommonUtil::SDKManagerLogin, "ui", "shell"),
        Of(CommonUtil::SDKManagerGetLanguage, "ui", "shell"),
        Of(ClientData::PlayerModelSoundSetting, "ui", "state"),
        Of(AppEngine::WaitManagerUpdate, "ui", "net"),
        Of(AppEngine::ChatWaitManagerUpdate, "ui", "net"),
        Of(AppEngine::DownloadManagerUpdate, "ui", "assets"),
        Of(AppEngine::GuideManagerUpdate, "ui", "features"),
        Of(AppEngine::GuideManagerIsGuide, "ui", "features"),
        Of(AppEngine::NetManagerUpdate, "ui", "net"),
        Of(AppEngine::NewChatNetManagerUpdate, "ui", "net"),
        Of(AppEngine::NetManagerCheckConnect, "ui", "net"),
        Of(AppEngine::NewChatNetManagerCheckConnect, "ui", "net"),
        Of(AppEngine::NetManagerDispose, "ui", "net"),
        Of(AppEngine::NewChatNetManagerDispose, "ui", "net"),
        Of(AppEngine::MessageMangerDispose, "ui", "net"),
        Of(AppEngine::TipManagerHideAllTips, "ui", "ui"),
        Of(AppEngine::SDKManagerExitGame, "ui", "shell"),
        Of(AppEngine::SDKManagerShowToast, "ui", "shell"),
        Of(AppEngine::LanguageManagerGetLanguageText, "ui", "ui"),
        Of(AppEngine::ClientDataNewSetMusicMute, "ui", "ui"),
        Of(AppEngine::PlayerModelMusicSetting, "ui", "state"),
        Of(AppEngine::LocalNotifactionManagerClear, "ui", "shell"),
        Of(AppEngine::LocalNotifactionManagerSetLocalNotifation, "ui", "shell"),
        Of(AppEngine::AddGuideTestPanel, "ui", "features"),
        Of(DialogServices::PlayerModelGem, "ui", "state"),
        Of(DialogServices::PlayerModelGetTokForString, "ui", "state"),
        Of(DialogServices::PlayerModelGetTokMax, "ui", "state"),
        Of(DialogServices::ItemModelNum, "ui", "state"),
        Of(DialogServices::PlayerAvatarModelHeadSprite, "ui", "state"),
        Of(DialogServices::CommonUtilSetPlayerPin, "ui", "state"),
        Of(DialogServices::GetIconSprite, "ui", "assets"),
        Of(DialogServices::GuideManagerAdd, "ui", "features"),
        Of(DialogServices::GuideManagerRemove, "ui", "features"),
        Of(DialogServices::GuideManagerGetGuideTf, "ui", "features"),
        Of(DialogServices::NetSend, "ui", "net"),
        Of(DialogServices::SDKManagerCurrencyChange, "ui", "shell"),
        Of(DialogServices::SDKManagerSafeArea, "ui", "shell"),
        Of(DialogServices::HomeModelJumpUpgradableBuildingOrGrid, "ui", "features"),
        Of(DialogServices::TipManagerHideDialog, "ui", "ui"),
        Of(DialogServices::TipManagerHideSystemDialog, "ui", "ui"),
        Of(DialogServices::TipManagerHideMissonBosTip, "ui", "ui"),
        Of(GameButton::SoundManagerPlaySound, "ui", "assets"),
        Of(GameButton::GrayMaterial, "ui", "assets"),
        Of(AssetItemManager_YouXianJiaZai::ShaderManagerFindShader, "assets", "ui"),
        Of(UIFaceManager::CreateMainUI, "ui", "features"),
        Of(MessageQueueManager::Models().GiftModelGetGift, "ui", "features"),
        Of(MessageQueueManager::Models().GiftModelGetGiftInfoList, "ui", "features"),
        Of(MessageQueueManager::Models().SpecialSellShowCollection, "ui", "shell"),
        Of(MessageQueueManager::Models().LoadInviteCollection, "ui", "shell"),
        Of(MessageQueueManager::Models().PlayerModelID, "ui", "state"),
        Of(MessageQueueManager::Models().CurrentTimestamp, "ui", "state"),
        Of(MessageQueueManager::Models().SummonPools, "ui", "features"),
        Of(MessageQueueManager::Models().CurMonthRaceQuestInfo, "ui", "features"),
        Of(MessageQueueManager::Models().ShowAllianceTwiceNotarize, "ui", "features"),
        Of(MatchEffectManagerHook::ShowSKillEffect(), "config", "battle"),
        Of(MatchEffectManagerHook::ShowTotemEffect(), "config", "battle"),
        Of(MatchEffectManagerHook::ShowSKillBullet(), "config", "battle"),
        Of(LevelAnalytics::DataCollectionManagerSend(), "config", "shell"),
        Of(DiaoLuoZhushou::HaveNum(), "config", "state"),
        Of(BattleMapIcon::IconTypeParse(), "config", "assets"),
        Of(collector.PlayerModel, "shell", "shell"),
        Of(collector.GetOnLineTime, "shell", "shell"),
        Of(collector.StrongholdLevel, "shell", "features"),
        Of(collector.CurChapterId, "shell", "features"),
        Of(collector.PassNomalLevelCount, "shell", "features"),
        Of(collector.GetShopGemsItemProductId, "shell", "features"),
        Of(collector.GetLanguageText, "shell", "shell"),
        // What the start-up and the login window ask of the update road, the loaders and the features.
        Of(Main::Hooks().InitFileList, "shell", "shell"),
        Of(Main::Hooks().ReadLocalFileList, "shell", "shell"),
        Of(Main::Hooks().SetEnableAutoDownLoad, "shell", "shell"),
        Of(Main::Hooks().DownLoadWork, "shell", "shell"),
        Of(Main::Hooks().MazeModelClearData, "shell", "features"),
        Of(LoginWindow::Hooks().BeforInGameLoadManagerLoad, "shell", "features"),
        Of(LoginWindow::Hooks().BattlePreLoadResPreLoadRes, "shell", "shell"),
        Of(LoginWindow::Hooks().MazeModelIsReconnect, "shell", "features"),
        Of(LoginWindow::Hooks().GuideManagerInit, "shell", "features"),
        Of(notifications.FarmFullRemainTimes, "shell", "features"),
        Of(notifications.MineFullRemainTimes, "shell", "features"),
        Of(notifications.WatchtowerFullRemainTime, "shell", "features"),
        Of(notifications.FunctionTimers, "shell", "features"),
        Of(videos.WorldMapModelChapterOfLevel, "shell", "features"),
        Of(videos.WatchtowerModelCurrentCollectFood, "shell", "features"),
        Of(videos.WatchtowerModelCurrentCollectIron, "shell", "features"),
        Of(videos.HomeModelCSCollectWatchtower, "shell", "features"),
        Of(videos.HomeModelCheckResourceFullTip, "shell", "features"),
        Of(RandomBattleDraw::GetRandomValue, "foundation", "battle"),
        Of(CustomQualitySetting::SetLoadingTaskCnt, "foundation", "assets"),
        Of(Framework::Util::GameObjectUtil::SetClickListener, "foundation", "ui"),
        Of(Framework::Util::GameObjectUtil::UnloadUnusedAssets, "foundation", "assets"),
        Of(OrbexUtil::LoadGameObject, "foundation", "assets"),
        Of(OrbexUtil::AppEngineInstance, "foundation", "ui"),
        Of(TimeHelper::GetLanguageText, "foundation", "ui"),
        Of(GameLoop::InitShaders, "foundation", "ui"),
        Of(GameLoop::InitAssetManager, "foundation", "assets"),
        Of(GameLoop::AddSoundManager, "foundation", "assets"),
        Of(GameLoop::InitLanguageManager, "foundation", "ui"),
        Of(GlobalConstants::ConfClientSettingGet, "foundation", "config"),
        Of(BattleFramework::Pool::AddEffectObject, "foundation", "assets"),
        Of(BattleFramework::Pool::XieZaiAsset, "foundation", "assets"),
        Of(Framework::Util::Log::PlayerSdkId, "foundation", "state"),
        Of(Framework::Util::Log::PlayerId, "foundation", "state"),
        Of(StateHooks::ZorvikAllEventSend, "state", "shell"),
        Of(StateHooks::SetRoleInfo, "state", "shell"),
        Of(StateHooks::SetSDKLanguage, "state", "shell"),
        Of(StateHooks::SubmitData, "state", "shell"),
        Of(StateHooks::LoadInviteCollection, "state", "shell"),
        Of(StateHooks::SetMusicMute, "state", "state"),
        Of(StateHooks::SetSoundMute, "state", "state"),
        Of(StateHooks::SetLanguageType, "state", "state"),
        Of(StateHooks::IsContainKey, "state", "state"),
        Of(StateHooks::AddMessage, "state", "state"),
        Of(StateHooks::SetDianShu, "state", "state"),
        Of(StateHooks::StorageOfBuildings, "state", "features"),
        Of(StateHooks::StrongholdLevel, "state", "features"),
        Of(StateHooks::FirstBuildingLevel, "state", "features"),
        Of(StateHooks::InviteIntroducer, "state", "features"),
        Of(StateHooks::InviteIntroducerRewardIndex, "state", "features"),
        Of(StateHooks::InviteInfo, "state", "features"),
        Of(StateHooks::KeyActivate, "state", "features"),
        Of(StateHooks::HandleClientSet, "state", "features"),
        Of(StateHooks::IsGuide, "state", "features"),
        Of(StateHooks::SetDediva, "state", "features"),
        Of(StateHooks::AllianceWarStage, "state", "features"),
        Of(StateHooks::UpdateWarRedPoint, "state", "features"),
        Of(StateHooks::ShowWindow, "state", "state"),
        Of(StateHooks::HideWindow, "state", "state"),
        Of(StateHooks::CurrentScreen, "state", "state"),
        Of(StateHooks::WindowShared, "state", "features"),
        Of(StateHooks::PrefetchView, "state", "assets"),
        Of(StateHooks::SystemDialog, "state", "state"),
        Of(StateHooks::ShowRevertEnergyTip, "state", "state"),
        Of(StateHooks::HideTalentInfoTip, "state", "state"),
        Of(StateHooks::RemoveMessage, "state", "state"),
        Of(StateHooks::ZorvikVukoEventSend, "state", "shell"),
        Of(StateHooks::CurrencyChange, "state", "shell"),
        Of(StateHooks::ShowConversation, "state", "shell"),
        Of(StateHooks::SubScriptToTopic, "state", "shell"),
        Of(StateHooks::UnSubScriptToTopic, "state", "shell"),
        Of(StateHooks::ShowRewaredAd, "state", "shell"),
        Of(StateHooks::CdBuildingId, "state", "shell"),
        Of(StateHooks::SetCdBuildingId, "state", "shell"),
        Of(StateHooks::GuideNext, "state", "features"),
        Of(StateHooks::CheckReleaseMsg, "state", "features"),
        Of(StateHooks::SendBattleDataLocal, "state", "battle"),
        Of(StateHooks::RequestAllRankData, "state", "features"),
        Of(StateHooks::ForwardToFeature, "state", "features"),
        Of(tips.MonsterSkillBigTips, "ui", "battle"),
        Of(tips.ChatSetTip, "ui", "features"),
        Of(tips.ChatTip, "ui", "features"),
        // What the battle's server exchange asks of the models above it or still to come.
        Of(WorldMapServices::StoryResourceDownload, "features", "features", "the guide's story downloads"),
        Of(WorldMapServices::SetDediva, "features", "features"),
        Of(BattleHooks::IsPassLevel, "battle", "features"),
        Of(BattleHooks::SetPassLevel, "battle", "features"),
        Of(BattleHooks::CurLevelId, "battle", "features"),
        Of(BattleHooks::LevelChapter, "battle", "features"),
        Of(BattleHooks::CheckStoryResDownload, "battle", "features"),
        Of(BattleHooks::SCStageLevelInfoInit, "battle", "features"),
        Of(BattleHooks::SCObtainChapterBoxReward, "battle", "features"),
        Of(BattleHooks::CurQuestId, "battle", "features"),
        Of(BattleHooks::QuestMainType, "battle", "features"),
        Of(BattleHooks::SetQuestInfo, "battle", "features"),
        Of(BattleHooks::SetMonthLevelPassScore, "battle", "features"),
        Of(BattleHooks::GetMonthLevelTopScore, "battle", "features"),
        Of(BattleHooks::MazeSetIsReconnect, "battle", "features"),
        Of(BattleHooks::MazeSetAllDie, "battle", "features"),
        Of(BattleHooks::MazeHerosStatus, "battle", "features"),
        Of(BattleHooks::MazeSetBattleStart, "battle", "features"),
        Of(BattleHooks::IsLocalGuideBattle, "battle", "features"),
        Of(BattleHooks::IsLocalGuideLastBattle, "battle", "features"),
        Of(BattleHooks::GuideId, "battle", "features"),
        Of(BattleHooks::GetAllianceTitanInfo, "battle", "features"),
        Of(BattleHooks::CurAtkWarMemberName, "battle", "features"),
        Of(BattleHooks::WarBackScreenId, "battle", "features"),
        Of(BattleHooks::SetAllianceTitanBattleResult, "battle", "features"),
        Of(BattleHooks::ShowAllianceTitanHuntResult, "battle", "features"),
        Of(BattleHooks::ShowAllianceErrorTip, "battle", "features"),
        Of(BattleHooks::PvpBattleType, "battle", "features"),
        Of(BattleHooks::PvpBattleParam, "battle", "features"),
        Of(BattleHooks::PvpMatchInfo, "battle", "features"),
        Of(BattleHooks::PvpTeamHeroData, "battle", "features"),
        // What the team editor asks of the features that open it.
        Of(Window_EditTeam::Services().MyAllianceId, "features", "features"),
        Of(Window_EditTeam::Services().MazeIsMaze, "features", "features"),
        Of(Window_EditTeam::Services().RaidsSetReadyTeamId, "features", "features"),
        // What the activity handler hands to the activity models.
        Of(SCActivityHandler::Model().OnSCCalendarGiftInit, "features", "features"),
        Of(SCActivityHandler::Model().OnSCCalendarGiftUpdate, "features", "features"),
        Of(SCActivityHandler::Model().OnSCActivityClose, "features", "features"),
        Of(SCActivityHandler::Model().SCActivityTarotInit, "features", "features"),
        Of(SCActivityHandler::Model().SCActivityTarotUpdate, "features", "features"),
        Of(SCActivityHandler::Model().OpenTarot, "features", "features"),
        Of(SCActivityHandler::Model().ClearSelectRewardList, "features", "features"),
        Of(SCActivityHandler::Model().OnScLuckyWheelReward, "features", "features"),
        Of(SCActivityHandler::Model().OnSCLuckyWheelInit, "features", "features"),
        Of(SCActivityHandler::Model().OnSCLuckyWheelUpdate, "features", "features"),
        Of(SCActivityHandler::Model().SCRechargePointInit, "features", "features"),
        Of(SCActivityHandler::Model().SCRechargePointUpdate, "features", "features"),
        Of(SCActivityHandler::Model().SCPointStoreBuyResult, "features", "features"),
        Of(SCActivityHandler::Model().SCReceiveRechargeRewardResult, "features", "features"),
        Of(BattleHooks::AllianceTeamHeroDatas, "battle", "features"),
        Of(Window_BattleResultScript::Models().WorldMapModelIsLastLevel, "battle", "features"),
        Of(Window_BattleResultScript::Models().WorldMapModelRefreshWorldMapPoint, "battle", "features"),
        Of(Window_BattleResultScript::Models().QuestMapModelCurQuestName, "battle", "features"),
        Of(Window_BattleResultScript::Models().QuestInfoPlayEndPlot, "battle", "features"),
        Of(BattleHooks::SetRebattleAmount, "battle", "features"),
        Of(BattleHooks::SCPvpMatchResult, "battle", "features"),
        Of(BattleHooks::SCPvpBattleBoxUpdate, "battle", "features"),
        // What the raid windows read of and ask of the alliance.
        Of(RaidsServices::AllianceModelMyAllianceName, "features", "features"),
        Of(RaidsServices::AllianceModelMyAllianceId, "features", "features"),
        Of(RaidsServices::AllianceModelMyMemberRank, "features", "features"),
        Of(RaidsServices::AllianceModelLeaderId, "features", "features"),
        Of(RaidsServices::AllianceModelLeaderRank, "features", "features"),
        Of(RaidsServices::AllianceInfoIsCanAppointCoLeader, "features", "features"),
        Of(RaidsServices::AllianceModelIsOpenAlliance, "features", "features"),
        Of(RaidsServices::AllianceModelCSLeagueKick, "features", "features"),
        Of(RaidsServices::AllianceModelCSLeagueChangeRank, "features", "features"),
        Of(RaidsServices::AllianceModelCSLeagueDismiss, "features", "features"),
        Of(BattleHooks::OnSCBattleLogInit, "battle", "features"),
        Of(BattleHooks::OnSCBattleLogUpdate, "battle", "features"),
        Of(BattleHooks::OnSCGetBattleLog, "battle", "features"),
        Of(Window_BattleResultScript::Models().HomeModelCheckJumpUpgradableBuildingOrGrid, "battle", "features"),
        Of(Window_BattleResultScript::Models().AdModelUseCount, "battle", "shell"),
        Of(BattleHooks::CurWave, "battle", "battle"),
        Of(BattleHooks::AllEnemies, "battle", "battle"),
        Of(BattleHooks::HeroHps, "battle", "battle"),
        Of(BattleHooks::ReviveAllHero, "battle", "battle"),
        Of(BattleHooks::WinQuestDataCollection, "battle", "shell"),
        Of(BattleHooks::VictoryQuestDataCollection, "battle", "shell"),
        Of(BattleHooks::FailedQuestDataCollection, "battle", "shell"),
        Of(BattleHooks::WinEQuestDataCollection, "battle", "shell"),
        Of(BattleHooks::VictoryEQuestDataCollection, "battle", "shell"),
        Of(BattleHooks::FailedEQuestDataCollection, "battle", "shell"),
        Of(BattleHooks::QuestFirstEnterBattleCollection, "battle", "shell"),
        Of(BattleHooks::QuestEnterBattleCollection, "battle", "shell"),
        Of(BattleHooks::FirstQuestFirstKillWave, "battle", "shell"),
        Of(BattleHooks::QuestKillWaveCollection, "battle", "shell"),
        Of(BattleHooks::EQuestFirstEnterBattleCollection, "battle", "shell"),
        Of(BattleHooks::EQuestEnterBattleCollection, "battle", "shell"),
        Of(BattleHooks::EQuestFirstKillWaveCollection, "battle", "shell"),
        Of(BattleHooks::EQuestKillWaveCollection, "battle", "shell"),
        Of(BattleHooks::RoundTalentImpact, "battle", "battle"),
        // What the board asks of the battle manager and model, and of the tutorial.
        Of(BoardHooks::IsCanSpecialElement, "battle", "battle"),
        Of(BoardHooks::isBattleEndQuickly, "battle", "battle"),
        Of(BoardHooks::ComboBRtype, "battle", "battle"),
        Of(BoardHooks::isSkillCom, "battle", "battle"),
        Of(BoardHooks::AliveEnemyColumns, "battle", "battle"),
        Of(BoardHooks::CastReadyHeroSkill, "battle", "battle"),
        Of(BoardHooks::HeroSkillAttack, "battle", "battle"),
        Of(BoardHooks::ItemSkillAttack, "battle", "battle"),
        Of(BoardHooks::ChooseTarget, "battle", "battle"),
        Of(BoardHooks::ClearTarget, "battle", "battle"),
        Of(BoardHooks::HasBattleModel, "battle", "battle"),
        Of(BoardHooks::ResetBossWeak, "battle", "battle"),
        Of(BoardHooks::IsUseMatchItem, "battle", "battle"),
        Of(BoardHooks::IsFirstMatchAfterUse, "battle", "battle"),
        Of(BoardHooks::SetIsUseMatchItem, "battle", "battle"),
        Of(BoardHooks::SetIsFirstMatchAfterUse, "battle", "battle"),
        Of(BoardHooks::IsMatchOperate, "battle", "features"),
        Of(BoardHooks::IsCanMove, "battle", "features"),
        // What the units ask of the board, the battle manager, the talents, minions and effects.
        Of(UnitHooks::ComboNum, "battle", "battle"),
        Of(UnitHooks::BoardCellX, "battle", "battle"),
        Of(UnitHooks::ReviveTalent, "battle", "battle"),
        Of(UnitHooks::StealHeal, "battle", "battle"),
        Of(UnitHooks::Impact44CheckAddPowerBuff, "battle", "battle"),
        Of(UnitHooks::Impact44FullPowerEffect, "battle", "battle"),
        Of(UnitHooks::Impact44Execute, "battle", "battle"),
        Of(UnitHooks::MinionSkillAttack, "battle", "battle"),
        Of(UnitHooks::CurBattleType, "battle", "battle"),
        Of(UnitHooks::PlayDeadMovie, "battle", "battle"),
        Of(UnitHooks::ShowReviveHeroEffect, "battle", "battle"),
        Of(UnitHooks::ShowZhuangjiEffect, "battle", "battle"),
        Of(UnitHooks::ShowSkillEffectNew, "battle", "battle"),
        Of(UnitHooks::ShowSkillEffectNew2, "battle", "battle"),
        // What the headless troop, item slot and item tip ask of the battle manager and model.
        Of(PresentationHooks::ItemSkillAttackOn, "battle", "battle"),
        Of(PresentationHooks::ClearTap, "battle", "battle"),
        Of(PresentationHooks::SetItemChoose, "battle", "battle"),
        Of(PresentationHooks::ItemChooseEnemy, "battle", "battle"),
        Of(PresentationHooks::ItemChooseHero, "battle", "battle"),
        Of(PresentationHooks::GetItemChooseHeros, "battle", "battle"),
        Of(PresentationHooks::AliveEnemies, "battle", "battle"),
        Of(PresentationHooks::MazeSetHeroStatus, "battle", "features"),
        Of(PresentationHooks::MazeSetIsAllDie, "battle", "features"),
        Of(ScreenBattleHooks::IsNextMatchOperate, "battle", "features"),
        Of(ScreenBattleHooks::GuideRemove, "battle", "features"),
        Of(ScreenBattleHooks::MazeBattleSkillIds, "battle", "features"),
        Of(ScreenBattleHooks::RaidsOpponent, "battle", "features"),
        Of(ScreenBattleHooks::AllianceOpponent, "battle", "features"),
        Of(ScreenBattleHooks::AllianceWarSkillId, "battle", "features"),
        Of(ScreenBattleHooks::ShowOpponentInfo, "battle", "features"),
        // What the simulator's board asks of the live board's colour weights, and of the tutorial.
        Of(SimulatorHooks::LevelModelGetRandomNum, "battle", "battle"),
        Of(SimulatorHooks::LevelModelSetElement, "battle", "battle"),
        Of(SimulatorHooks::LevelModelSetElementPro, "battle", "battle"),
        Of(SimulatorHooks::IsMatchOperate, "battle", "features"),
        // What the troop hits and the skill casts ask of the talent impacts and impacts 48 and 49.
        Of(TalentHooks::Impact70, "battle", "battle"),
        Of(TalentHooks::Impact71, "battle", "battle"),
        Of(TalentHooks::Impact74, "battle", "battle"),
        Of(TalentHooks::Impact76, "battle", "battle"),
        Of(TalentHooks::Impact77, "battle", "battle"),
        Of(TalentHooks::Impact78, "battle", "battle"),
        Of(TalentHooks::Impact48, "battle", "battle"),
        Of(TalentHooks::Impact49, "battle", "battle"),
        Of(SimulatorHooks::Impact48Execute, "battle", "battle"),
        Of(TalentHooks::NewMinion, "battle", "battle"),
        Of(TalentHooks::ShowNewMinion, "battle", "battle"),
        // What the sound manager reads of the player's settings and the tutorial.
        Of(SoundManager::settings.MusicSetting, "assets", "state"),
        Of(SoundManager::settings.SoundSetting, "assets", "state"),
        Of(SoundManager::settings.MusicVolume, "assets", "ui"),
        Of(SoundManager::settings.SoundVolume, "assets", "ui"),
        Of(SoundManager::settings.IsGuide, "assets", "features"),
        Of(SoundManager::settings.GuideId, "assets", "features"),
        Of(ProgressItem_LoadAssetsAsync::NeedDownLoad, "assets", "assets"),
        // The update road's calls up: the analytics steps, the common dialog and the shell's checks.
        Of(UpdateServices::LoadDataCollection, "assets", "shell"),
        Of(UpdateServices::Dialog, "assets", "ui"),
        Of(UpdateServices::HideDialog, "assets", "ui"),
        Of(UpdateServices::GetLanguageText, "assets", "ui"),
        Of(UpdateServices::StartGetClientSetting, "assets", "shell"),
        Of(UpdateServices::StartShowGameNotice, "assets", "shell"),
        Of(tips.ChatEmoji, "ui", "features"),
        Of(tips.AllianceChatSetTip, "ui", "features"),
        Of(tips.TalentInfoTips, "ui", "features"),
        Of(tips.TalentInfoTipsClose, "ui", "features"),
        Of(tips.TalentItemTips, "ui", "features"),
        Of(tips.TalentItemTipsClose, "ui", "features"),
        Of(tips.HeroEquipItemTips, "ui", "features"),
        Of(tips.HeroEquipItemTipsClose, "ui", "features"),
        // What the HUD reads of the features beside it.
        Of(HudSources::GuideId),
        Of(HudSources::MazeModel),
        Of(HudSources::FreeSummonNum),
        Of(HudSources::IsHaveFreeSummon),
        Of(HudSources::NextFreeSummonTime),
        Of(HudSources::GiftEndTime),
        Of(HudSources::TodayGridSn),
        Of(HudSources::GridStatuses),
        Of(HudSources::TarotEndTime),
        Of(HudSources::OpenTarot),
        Of(HudSources::PointsStoreEndTime),
        Of(HudSources::WatchtowerValid),
        Of(HudSources::SetBuildQueueSound),
        Of(HudSources::CurChapterId),
        Of(HudSources::WorldMapIsOverview),
        Of(HudSources::QuestMapIsOverview),
        Of(HudSources::QuestMapIsOpen),
        Of(HudSources::SetWorldMapSwitch),
        Of(HudSources::ChatModel),
        Of(HudSources::HasLeague),
        Of(HudSources::ShowAllianceWindow),
        Of(HudSources::GetOperationMail),
        Of(HudSources::SetEmailIsGet),
        Of(HudSources::CheckTalentDediva),
        Of(HudSources::CheckAllGiftMessageTip),
    };
}

}  // namespace

// The table as one shared, read-only list, in the order in which the rows are written. What is
// fixed at the first call is which hooks are listed and under which layers, not whether they are
// installed: a hook filled after that call shows as installed through the same entry, with no need
// to fetch the list again. Callers can keep the reference, or a pointer to an entry, for the rest
// of the run, because the vector is never changed after it is built.
const std::vector<HookEntry>& HookList() {
    // Being local to the function, the list is built at the first call and not during the start-up
    // of globals, where the order between source files is not fixed and a row could ask a hook for
    // its name before that hook was constructed. The language lets one thread build it while
    // others wait. Nothing that makeList calls may call HookList in turn, since entering the
    // initialization of a static again from within it is undefined. Should makeList throw, the
    // list counts as not built and the next call tries again.
    static const std::vector<HookEntry> list = makeList();
    // Returned by reference, so repeated calls cost neither a rebuild nor a copy of several
    // hundred entries with their closures.
    return list;
}

// True when the name is one of the whole, comma-separated names in GAME_BUILT_LAYERS. Names are
// compared entire and with their case: with "net,ui" the answer is true for "net" and "ui", and
// false for "ne", "UI" and "net,ui". A plain search for the text would take "ne" for a layer as
// well. Blanks are not trimmed, so "net, ui" would hold the name " ui" and the answer for "ui"
// would be false; the list has to be written without spaces.
bool IsLayerBuilt(std::string_view layer) {
    // The stream takes its own copy of the text and is made anew at each call, because reading
    // uses it up: one kept between calls would stand at its end after the first full pass, and
    // later questions would find no names. The cost is a small parse per question, which matters
    // only if this were asked in a tight loop over the whole table.
    std::istringstream built(GAME_BUILT_LAYERS);
    // Each getline empties name, reads up to the next comma and drops that comma. With "net,ui"
    // the first turn gives "net" and the second "ui", which ends at the end of the text and still
    // counts as read; the third finds nothing left, fails and ends the loop. So the last name
    // needs no comma after it, and a comma there adds no empty name. Two commas in a row do give
    // an empty one, which would match an empty layer. The first match returns at once and leaves
    // the rest unread.
    for (std::string name; std::getline(built, name, ',');)
        if (name == layer) return true;
    // Reached when no name matched, and also when the list is empty, as the loop then never runs.
    // A misspelt layer ends here just like one left out of the build; the two cannot be told apart
    // from the answer.
    return false;
}

// Two conditions, as a layer can be in the build while the part of it that fills the hook is not.
// A text in awaits names that part and makes the answer false whatever the layers are:
// WorldMapServices::StoryResourceDownload, which awaits "the guide's story downloads", gives false
// even with "features" built, while SetDediva in the row after it gives true. The awaits test
// comes first and spares the parse. The answer says only that the hook can be expected to be
// filled; whether it is has to be asked of the entry's installed test. Once the awaited part fills
// its hook, the text has to leave the row.
bool IsOwnerBuilt(const HookEntry& entry) { return entry.awaits.empty() && IsLayerBuilt(entry.owner); }
