#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/tables/ConfEquip.h"
#include "config/tables/ConfItem.h"
#include "engine/ObjectRef.h"
#include "engine/SceneObject.h"
#include "engine/Vector3.h"
#include "foundation/Hook.h"
#include "ui/ItemTipsScript.h"
#include "ui/LayerManager.h"

namespace msg {
class DPellioMessageInfo;
class DMazeSkill;
}  // namespace msg
class ConfTalentGrid;

// The arguments the show operations hand to the components of the layers above on their
// elements' views. Records of those layers (the talent tree, equipment) travel as std::any.
namespace tip_args {
struct MonsterSkill {
    std::string monsterName, skillName;
    std::vector<int> confImpactIDs;
    int skillLevel = 0;
    engine::Vector2 vector2;
    std::int32_t monsterAtk = 0;
};
struct Place {
    engine::Vector2 vector2;
};
struct Chat {
    engine::Vector2 vector2;
    const msg::DPellioMessageInfo* message = nullptr;
};
struct TalentInfo {
    engine::Vector2 pos;
    std::shared_ptr<const ConfTalentGrid> confTalentGrid;
    std::any talentTreeLogic;
    bool isActive = false, mutexIsActive = false, preIsActive = false;
};
struct HeroEquipItem {
    engine::Vector2 pos;
    std::int64_t hero = 0;
    std::int64_t equip = 0;
    int equipPosition = 0;  // HeroInfoSkillHandle.EquipPosition: None 0, EquipFance 1, EquipBackpack 2
    std::any equipData;
    std::function<void(const std::any& equipData)> action;
};
}  // namespace tip_args

// Element ids of the tip manager.
struct TipElement {
    static constexpr int ItemTips = 1, DriftMessage = 2, CommonTips = 3, SkillBigTips = 4, SkillTips = 5,
                         MonsterSkillBigTips = 6, ChatSetTip = 7, ChatTips = 8, ChatEmoji = 9, AllianceTips = 10,
                         AllianceChatSetTip = 11, SummonTips = 12, MissionBoxTips = 13, DropProbabilityTips = 14,
                         TalentInfoTips = 15, TalentItemTips = 16, HeadItemTips = 17, QuestMenuTips = 18,
                         AllianceWarMenuTips = 19, FamilyTips = 20, DriftImageMessage = 21, WhiteTips = 22,
                         HeroEquipItemTips = 23, Dialog = 101, WifiTips = 102, WaitTips = 103,
                         // any id no other element uses
                         SystemDialog = 104;
};

// The one entry point for what floats over the current screen: tip pop-ups, drifting messages, the
// two message boxes and the network overlays. Each kind is an element, made from its view template
// on first demand, parked hidden in its layer and reused by every later call; pop-up tips share one
// full-screen backdrop beneath them. Main thread only.
class TipManager {
public:
    static TipManager& Instance();

    // Makes the element once: the template copy, hidden, under its layer's container.
    static void addUIElement(int id, const std::string& templatePath, LayerType layer);
    // Takes down every element, the network overlays among them, without their close operations,
    // except a message box opened as not closeable: only its own button may move on from it. The
    // backdrop stays.
    static void HideAllTips();

    // The held record's config row (none: the row of itemsn is read).
    void ShowItemTip(ConfItem::RowPtr item, engine::Vector2 vector2, int itemsn, bool istask, PageTipType type);
    void ShowEquipTip(ConfEquip::RowPtr equip, engine::Vector2 vector2, int itemsn, bool istask, PageTipType type);
    void ShowBigCommonTip(const std::string& title, const std::string& info, engine::Vector2 vector2);
    void ShowFamilyTip(const std::string& title, const std::string& info, engine::Vector2 vector2);
    void ShowMazeBuffTip(const msg::DMazeSkill& skill, engine::Vector2 vector2);
    void ShowCommonTip(const std::string& title, const std::string& info, engine::Vector2 vector2, float Pivot);
    void ShowDropProbabilityTip(const std::string& title, const std::string& info1, const std::string& info2,
                                engine::Vector2 vector2, float Pivot);
    void ShowSummonTip(const std::string& title, const std::string& info, const std::string& title2,
                       const std::string& info2, engine::Vector2 vector2, float Pivot);
    void ShowMissionBoxTip(const std::string& title, engine::Vector2 vector2, std::function<void()> callBack, float Pivot,
                           std::int32_t diamond);
    // heroAttack: the attack of the hero whose skill it is (from its HeroData), none for no hero.
    void ShowSmallSkillTip(const std::string& skillName, const std::vector<int>& confImpactIDs, int skillLevel,
                           engine::Vector2 vector2, std::optional<std::int32_t> heroAttack);
    void ShowBigSkillTip(const std::string& skillName, const std::vector<int>& confImpactIDs, int skillLevel,
                         engine::Vector2 vector2, bool istask, std::optional<std::int32_t> heroAttack);
    void ShowMonsterBigSkillTip(const std::string& monsterName, const std::string& skillName,
                                std::vector<int> confImpactIDs, int skillLevel, engine::Vector2 vector2,
                                std::int32_t monsterAtk);
    void ShowAllianceTip(const std::string& title, const std::string& desc, engine::Vector2 vector2);
    void HeadItemTips(int sn, engine::Vector2 vector2);
    void ShowQuestMenuTips(engine::Vector2 vector2, std::function<void()> callback1, std::function<void()> callback2);
    void ShowAllianceWarMenuTips(engine::Vector2 vector2, std::function<void()> callback1,
                                 std::function<void()> callback2, std::function<void()> callback3);
    void ShowChatSetTip(engine::Vector2 vector2);
    void ShowAllianceChatSetTip(engine::Vector2 vector2);
    void ShowChatEmoji(engine::Vector2 vector2);
    void ShowChatTip(engine::Vector2 vector2, const msg::DPellioMessageInfo& message);
    void ShowTalentInfoTip(engine::Vector2 pos, std::shared_ptr<const ConfTalentGrid> confTalentGrid,
                           std::any talentTreeLogic, bool isActive, bool mutexIsActive, bool preIsActive);
    void ShowTalentItemTip(engine::Vector2 pos);
    void ShowHeroEquipItemTips(engine::Vector2 pos, std::int64_t hero, std::int64_t equip, int equipPosition,
                               std::any equipData, std::function<void(const std::any&)> action);
    void ShowWhiteTips(const std::string& context, float tipHeight, bool isKey);
    void ShowErrorTip(const std::string& errorID, float tipHeight, bool isKey, float intervalTime);
    void ShowRevertEnergyTip(const std::string& errorID, const std::string& numtext, float tipHeight, bool isKey);
    void Dialog(const std::string& title, const std::string& msg, const std::string& btn, std::function<void()> callBack,
                bool isClose);
    void SystemDialog(const std::string& title, const std::string& msg, const std::string& btn,
                      std::function<void()> callBack, bool isClose);
    void WifiTips();
    void WaitTips();

    void HideItemTip();
    void HideErrorTip();
    void HideRevertEnergyTip();
    void HideChatSetTip();
    void HideAllianceChatSetTip();
    void HideChatTip();
    void HideChatEmoji();
    void HideMissonBosTip();
    void HideTalentInfoTip();
    void HideTalentItemTip();
    void HideHeadItemTips();
    void HideQuestMenuTips();
    void HideAllianceWarTips();
    // `tellOwner` false hides the tip without its close step: the hero info keeps its slot picked.
    void HideHeroEquipItemTip(bool tellOwner = true);
    void HideDialog();
    void HideSystemDialog();
    void HideWifiTips();
    void HideWaitTips();

    // The element's view (null before it was first shown), the backdrop, and whether an element is up.
    static engine::SceneObject* GetElement(int id);
    static engine::SceneObject* TipBack();
    static bool IsShowing(int id);
    // Forgets the elements and the backdrop, for a new engine run (tests, tools).
    static void ResetRun();
    // Puts the tip manager behind the hide calls of the framework's own message boxes and the
    // frame engine's back key; done on first use, and start-up does it before the first frame.
    static void InstallServices();

    // The components of the layers above on their elements' views, that fill, place and animate
    // them (the framework's own tips are called directly). Each is installed by the owner of that
    // component; a fill that nobody installed logs itself once and the element shows unfilled.
    struct Fills {
        template <class A>
        using Fill = Hook<void(engine::SceneObject& view, const A& args)>;
        using Close = Hook<void(engine::SceneObject& view)>;
        Fill<tip_args::MonsterSkill> MonsterSkillBigTips{"MonsterSkillBigTipsScript.InitSkillTipUI"};
        Fill<tip_args::Place> ChatSetTip{"ChatSetTipScript.InitCommonTipUI"};
        Fill<tip_args::Chat> ChatTip{"ChatTipScript.InitCommonTipUI"};
        Fill<tip_args::Place> ChatEmoji{"ChatEmoji.InitCommonTipUI"};
        Fill<tip_args::Place> AllianceChatSetTip{"AllianceChatSetTipScript.InitCommonTipUI"};
        Fill<tip_args::TalentInfo> TalentInfoTips{"TalentInfoTipsScript.OnOpen"};
        Close TalentInfoTipsClose{"TalentInfoTipsScript.OnClose"};
        Fill<tip_args::Place> TalentItemTips{"TalentItemTipsScript.OnOpen"};
        Close TalentItemTipsClose{"TalentItemTipsScript.OnClose"};
        Fill<tip_args::HeroEquipItem> HeroEquipItemTips{"HeroEquipItemTips.OnOpen"};
        Close HeroEquipItemTipsClose{"HeroEquipItemTips.OnClose"};
    };
    static Fills& Fill();

private:
    TipManager();
    // Creates if needed and activates; null when the template could not be loaded.
    static engine::SceneObject* Open(int id);
    static void ShowTipsPostEvent();
    static void HideTipsPostEvent();
    static void Deactivate(int id);
    static void SetPivot(engine::SceneObject& view, float pivot);
    template <class A>
    static void ShowWith(int id, const Fills::Fill<A>& fill, const A& args, bool backdrop);
    // Opens an element and runs `fill` on its component of type C (when the view has one).
    template <class C, class F>
    static void ShowTip(int id, F&& fill, bool backdrop, std::optional<float> pivot = std::nullopt);
    static void ShowDialogElement(int id, const std::string& title, const std::string& msg, const std::string& btn,
                                  std::function<void()> callBack, bool isClose);
    static void hideBox(int id);
    // Runs the close operation (if any), hides the element and, when asked, the backdrop.
    static void CloseElement(int id, const Fills::Close* close, bool backdrop);
};
