/*
 * Shows and hides the tips and message boxes, each known by an element id. A show operation takes
 * the template path and layer from elementTable, makes the view on first use, keeps a weak
 * reference to it in uiMap and activates it. The content then comes either from a component on the
 * view (ShowTip) or from a callback held in Fill() (ShowWith). Pop-up tips finish by raising one
 * shared backdrop, whose press leads back to HideAllTips. Hiding only deactivates a view, so the
 * next show reuses and refills it.
 */
#include "ui/TipManager.h"

#include <map>
#include <optional>
#include <typeinfo>

#include "config/tables/ConfMazeCellSkill.h"
#include "engine/EngineLog.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "protocol/schema/records.pb.h"
#include "ui/AppEngine.h"
#include "ui/DialogServices.h"
#include "ui/LanguageManager.h"
#include "ui/ResourcePath.h"
#include "ui/ViewTemplateLoader.h"
#include "ui/CommonTipsScript.h"
#include "ui/MissionBoxTipsScript.h"
#include "ui/QuestMenuTipScript.h"
#include "ui/SkillTipsScript.h"
#include "ui/WhiteTipsScripte.h"
#include "ui/Window_Dialog.h"
#include "ui/Window_DriftMessageScript.h"

namespace {

struct ElementInfo {
    const char* path;
    LayerType layer;
};

// Both Open and ShowHeroEquipItemTips read this table with at(), which throws std::out_of_range
// for an id without a row, so a new element needs its row here before anything shows it.
const std::map<int, ElementInfo>& elementTable() {
    static const std::map<int, ElementInfo> table = {
        {TipElement::ItemTips, {"Tips/ItemTips", LayerType::TipLayer}},
        {TipElement::DriftMessage, {"Window_DriftMessage/Window_DriftMessage", LayerType::TipLayer}},
        {TipElement::CommonTips, {"Tips/CommonTips", LayerType::TipLayer}},
        {TipElement::SkillBigTips, {"Tips/SkillBigTips", LayerType::TipLayer}},
        {TipElement::SkillTips, {"Tips/SkillTips", LayerType::TipLayer}},
        {TipElement::MonsterSkillBigTips, {"Tips/MonsterSkillBigTips", LayerType::TipLayer}},
        {TipElement::ChatSetTip, {"Tips/ChatSetTip", LayerType::TipLayer}},
        {TipElement::ChatTips, {"Tips/ChatTips", LayerType::TipLayer}},
        {TipElement::ChatEmoji, {"Tips/ChatEmoji", LayerType::TipLayer}},
        {TipElement::AllianceTips, {"Tips/AllianceTips", LayerType::TipLayer}},
        {TipElement::AllianceChatSetTip, {"Tips/AllianceChatSetTip", LayerType::TipLayer}},
        {TipElement::SummonTips, {"Tips/SummonTips", LayerType::TipLayer}},
        {TipElement::MissionBoxTips, {"Tips/MissionBoxTips", LayerType::TipLayer}},
        {TipElement::DropProbabilityTips, {"Tips/DropProbabilityTips", LayerType::TipLayer}},
        {TipElement::TalentInfoTips, {"Tips/TalentInfoTips", LayerType::TipLayer}},
        {TipElement::TalentItemTips, {"Tips/TalentItemTips", LayerType::TipLayer}},
        {TipElement::HeadItemTips, {"Tips/HeadItemTips", LayerType::TipLayer}},
        {TipElement::QuestMenuTips, {"Tips/QuestMenuTips", LayerType::TipLayer}},
        {TipElement::AllianceWarMenuTips, {"Tips/AllianceWarMenuTips", LayerType::TipLayer}},
        {TipElement::FamilyTips, {"Tips/FamilyTips", LayerType::TipLayer}},
        {TipElement::DriftImageMessage, {"Window_DriftMessage/Window_DriftImageMessage", LayerType::TipLayer}},
        {TipElement::WhiteTips, {"Tips/WhiteTips", LayerType::TipLayer}},
        {TipElement::HeroEquipItemTips, {"Tips/HeroEquipItemTips", LayerType::TipLayer}},
        {TipElement::Dialog, {"Window_Dialog/Window_Dialog", LayerType::TopLayer}},
        {TipElement::SystemDialog, {"Window_SystemDialog/Window_SystemDialog", LayerType::TopLayer}},
        {TipElement::WifiTips, {"Window_Net/Window_WifiTip", LayerType::TopLayer}},
        {TipElement::WaitTips, {"Window_Net/Window_Wait", LayerType::TopLayer}},
    };
    return table;
}

// Entered once per id and never removed; a view destroyed under us (a layer cleaned) reads empty
// and is made again on the next show.
std::map<int, engine::WeakRef<engine::SceneObject>>& uiMap() {
    static std::map<int, engine::WeakRef<engine::SceneObject>> map;
    return map;
}

// The backdrop is kept apart from uiMap on purpose of order: HideAllTips walks uiMap and so leaves
// the backdrop active, which lets it still receive the release that follows the press.
engine::WeakRef<engine::SceneObject>& tipBack() {
    static engine::WeakRef<engine::SceneObject> back;
    return back;
}

// Whether each message box may be taken down by anyone but its owner, from its latest opening.
std::map<int, bool>& closeable() {
    static std::map<int, bool> flags;
    return flags;
}

// Returns the new view inactive and already handed to its layer; the caller activates it. A
// template that cannot be loaded is logged and gives null, and since the callers then store
// nothing, the next show tries to load it again.
engine::SceneObject* instantiate(const std::string& templatePath, LayerType layer) {
    ViewTemplateLoader::Template asset = ViewTemplateLoader::Load(ResourcePath::GetUIPrefabPath(templatePath));
    if (!asset) {
        engine::EngineLog::Error("TipManager: no view template " + templatePath);
        return nullptr;
    }
    engine::SceneObject* view = asset->Instantiate(nullptr);
    // Switched off before it joins the layer, so an unfilled view does not appear there until a
    // show operation activates it.
    view->SetActive(false);
    LayerManager::Instance().AddToLayer(layer, *view, false);
    return view;
}

// The backdrop: a press anywhere closes the pop-up tips and still reaches what lies beneath; the
// release hides the backdrop and reaches the same place.
class TipsPostEvent : public engine::Copyable<TipsPostEvent>,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler {
public:
    void OnPointerDown(engine::PointerEventData& e) override {
        TipManager::HideAllTips();
        // The search comes after HideAllTips, when the tips are already inactive, so that it looks
        // for what lay under them. A message box that HideAllTips spared is still active at this
        // point.
        beneath_ = below(e.position);
        if (beneath_)
            engine::ExecuteEvents::ExecuteHierarchy<engine::IPointerDownHandler>(
                beneath_.get(), e, &engine::IPointerDownHandler::OnPointerDown);
    }
    // The release goes to the object found at the press, without a new search, so a pointer that
    // moved in between still completes the pair on the same object.
    void OnPointerUp(engine::PointerEventData& e) override {
        gameObject().SetActive(false);
        if (beneath_)
            engine::ExecuteEvents::ExecuteHierarchy<engine::IPointerUpHandler>(beneath_.get(), e,
                                                                              &engine::IPointerUpHandler::OnPointerUp);
        beneath_ = nullptr;
    }

private:
    // Returns the first hit that is neither the backdrop nor one of its descendants, found by
    // walking up the parents of each hit. Without an event system, or with no other hit, the
    // result is null and the press is not passed on.
    engine::SceneObject* below(engine::Vector2 position) const {
        engine::EventSystem* system = engine::EventSystem::currentOrNull();
        if (!system) return nullptr;
        for (const auto& hit : system->RaycastAll(position)) {
            engine::SceneObject* o = hit.gameObject;
            bool mine = false;
            for (engine::Transform* t = &o->transform(); t; t = t->parent())
                if (&t->gameObject() == &gameObject()) mine = true;
            if (!mine) return o;
        }
        return nullptr;
    }

    // Weak, because the press handler or a HideAllTips callback may destroy the object before the
    // release; the reference then reads empty and the release is not forwarded.
    engine::WeakRef<engine::SceneObject> beneath_;
};

}  // namespace

TipManager::TipManager() { InstallServices(); }

// Runs from the constructor, thus on the first Instance() call, and again from ResetRun. The
// installed functions capture nothing and look the manager up when called, so installing them
// twice leaves the same behaviour.
void TipManager::InstallServices() {
    // The message boxes and the mission box tip close themselves through these.
    DialogServices::TipManagerHideDialog.Install([] { Instance().HideDialog(); });
    DialogServices::TipManagerHideSystemDialog.Install([] { Instance().HideSystemDialog(); });
    DialogServices::TipManagerHideMissonBosTip.Install([] { Instance().HideMissonBosTip(); });
    AppEngine::TipManagerHideAllTips.Install([] { HideAllTips(); });
}

TipManager& TipManager::Instance() {
    static TipManager instance;
    return instance;
}

// The callbacks that fill or close views whose components are not named here. ShowWith and the
// close operations call a slot without testing it, so it has to be callable before the matching
// operation runs.
TipManager::Fills& TipManager::Fill() {
    static Fills fills;
    return fills;
}

// Does nothing while the element's view is alive. An entry whose view was destroyed counts as
// missing and is overwritten with a new view; if the template fails to load, the map stays as it
// was.
void TipManager::addUIElement(int id, const std::string& templatePath, LayerType layer) {
    auto& map = uiMap();
    auto found = map.find(id);
    if (found != map.end() && found->second) return;
    if (engine::SceneObject* view = instantiate(templatePath, layer)) map[id] = view;
}

// Never creates a view: null means that the element was not opened yet or that its view has been
// destroyed. A hidden view is still returned, so callers that care whether it is visible must also
// ask activeSelf, as IsShowing does.
engine::SceneObject* TipManager::GetElement(int id) {
    auto found = uiMap().find(id);
    return found == uiMap().end() ? nullptr : found->second.get();
}

engine::SceneObject* TipManager::TipBack() { return tipBack().get(); }

bool TipManager::IsShowing(int id) {
    engine::SceneObject* view = GetElement(id);
    return view && view->activeSelf();
}

// Forgets the views without hiding or destroying them, so the next show of an element makes a new
// one. The callbacks in Fill() are kept.
void TipManager::ResetRun() {
    InstallServices();
    uiMap().clear();
    tipBack() = nullptr;
    closeable().clear();
}

// The view is active before its caller fills it, so the fill works on an active object. Opening an
// element that is already showing returns the same view to be filled again; null means the
// template could not be loaded.
engine::SceneObject* TipManager::Open(int id) {
    const ElementInfo& info = elementTable().at(id);
    addUIElement(id, info.path, info.layer);
    engine::SceneObject* view = GetElement(id);
    if (view) view->SetActive(true);
    return view;
}

void TipManager::ShowTipsPostEvent() {
    if (!tipBack()) {
        engine::SceneObject* back = instantiate("Tips/TipsPostEvent", LayerType::TipLayer);
        if (!back) return;
        // The handler is added only when the template does not already carry one; a second one
        // would forward each press twice.
        if (!back->GetComponent<TipsPostEvent>()) back->AddComponent<TipsPostEvent>();
        tipBack() = back;
    }
    tipBack()->SetActive(true);
    // Placed first among its siblings on every show, not just when made, so that it stays behind
    // the tips of the same layer even if their order has changed since.
    tipBack()->transform().SetAsFirstSibling();
}

void TipManager::HideTipsPostEvent() {
    if (tipBack()) tipBack()->SetActive(false);
}

// Quietly does nothing for an element that was never opened. It neither runs a close callback nor
// touches the backdrop; the operations that need those go through CloseElement instead.
void TipManager::Deactivate(int id) {
    if (engine::SceneObject* view = GetElement(id)) view->SetActive(false);
}

// Only the vertical pivot varies; the horizontal one is held at the middle, 0.5. A view without a
// RectTransform is left as it is.
void TipManager::SetPivot(engine::SceneObject& view, float pivot) {
    if (auto* rect = view.GetComponent<engine::RectTransform>()) rect->SetPivot({0.5f, pivot});
}

// For views filled through a callback. When the view cannot be made, the method returns before the
// backdrop is raised, so no backdrop is left waiting over the screen without a tip. The arguments
// are lent for the call: a callback that needs them later must keep its own copy.
template <class A>
void TipManager::ShowWith(int id, const Fills::Fill<A>& fill, const A& args, bool backdrop) {
    engine::SceneObject* view = Open(id);
    if (!view) return;
    fill(*view, args);
    if (backdrop) ShowTipsPostEvent();
}

// For views filled through their component C. The pivot is set before the fill, so a fill that
// positions the view already works with the new one; without a pivot the view keeps its last. If C
// is missing, the error is logged but the view stays up, and a requested backdrop is still raised,
// so a press can close it.
template <class C, class F>
void TipManager::ShowTip(int id, F&& fill, bool backdrop, std::optional<float> pivot) {
    engine::SceneObject* view = Open(id);
    if (!view) return;
    if (pivot) SetPivot(*view, *pivot);
    if (C* component = view->GetComponent<C>())
        fill(*component);
    else
        engine::EngineLog::Error("TipManager: element " + std::to_string(id) + " has no " + typeid(C).name());
    if (backdrop) ShowTipsPostEvent();
}

// ---- show operations ----

void TipManager::ShowItemTip(ConfItem::RowPtr item, engine::Vector2 vector2, int itemsn, bool istask,
                             PageTipType type) {
    // Items, equipment, big common texts and maze buffs share this one view: showing one replaces
    // the other's content, and HideItemTip hides whichever is up.
    ShowTip<ItemTipsScript>(
        TipElement::ItemTips, [&](ItemTipsScript& tip) { tip.InitItemTipUI(item, vector2, itemsn, istask, type); }, true);
}

void TipManager::ShowEquipTip(ConfEquip::RowPtr equip, engine::Vector2 vector2, int itemsn, bool istask,
                              PageTipType type) {
    ShowTip<ItemTipsScript>(
        TipElement::ItemTips, [&](ItemTipsScript& tip) { tip.InitEquipTipUI(equip, vector2, itemsn, istask, type); },
        true);
}

void TipManager::ShowBigCommonTip(const std::string& title, const std::string& info, engine::Vector2 vector2) {
    ShowTip<ItemTipsScript>(
        TipElement::ItemTips, [&](ItemTipsScript& tip) { tip.InitCommonTipUI(title, info, vector2); }, true);
}

void TipManager::ShowFamilyTip(const std::string& title, const std::string& info, engine::Vector2 vector2) {
    // The same component as the item tip but on an element of its own, so it can be up beside an
    // item tip and HideItemTip does not close it.
    ShowTip<ItemTipsScript>(
        TipElement::FamilyTips, [&](ItemTipsScript& tip) { tip.InitCommonTipUI(title, info, vector2); }, true);
}

void TipManager::ShowMazeBuffTip(const msg::DMazeSkill& skill, engine::Vector2 vector2) {
    ConfMazeCellSkill::RowPtr row = ConfMazeCellSkill::Get(skill.mazeskillsn());
    // An unknown skill number shows nothing and leaves any item tip already up unchanged, because
    // the shared view has not been touched yet.
    if (!row) return;
    std::vector<engine::FormatArg> args;
    // The row works out the numbers for this step count, and their order is kept, since the
    // description text takes them as its format arguments.
    for (int value : row->DescriptionArgs(skill.steps())) args.emplace_back(value);
    std::string title = LanguageManager::Instance().GetLanguageText(row->name);
    std::string text = LanguageManager::Instance().GetLanguageTextArgs(row->des, args);
    ShowTip<ItemTipsScript>(
        TipElement::ItemTips, [&](ItemTipsScript& tip) { tip.InitMazeBuffTipUI(title, text, skill.skilllv(), vector2); },
        true);
}

void TipManager::ShowCommonTip(const std::string& title, const std::string& info, engine::Vector2 vector2, float Pivot) {
    ShowTip<CommonTipsScript>(
        TipElement::CommonTips, [&](CommonTipsScript& tip) { tip.InitCommonTipUI(title, info, vector2); }, true, Pivot);
}

void TipManager::ShowDropProbabilityTip(const std::string& title, const std::string& info1, const std::string& info2,
                                        engine::Vector2 vector2, float Pivot) {
    ShowTip<DropProbabilityTipsScript>(
        TipElement::DropProbabilityTips,
        [&](DropProbabilityTipsScript& tip) { tip.InitTipUI(title, info1, info2, vector2); }, true, Pivot);
}

void TipManager::ShowSummonTip(const std::string& title, const std::string& info, const std::string& title2,
                               const std::string& info2, engine::Vector2 vector2, float Pivot) {
    ShowTip<SummonTipsScript>(
        TipElement::SummonTips, [&](SummonTipsScript& tip) { tip.InitCommonTipUI(title, info, title2, info2, vector2); },
        true, Pivot);
}

void TipManager::ShowMissionBoxTip(const std::string& title, engine::Vector2 vector2, std::function<void()> callBack,
                                   float Pivot, std::int32_t diamond) {
    // The lambda borrows this function's parameters by reference and moves the callback out of
    // them. Both hold because ShowTip runs the fill at most once and before it returns; a fill
    // that ran later or twice would find them gone or emptied.
    ShowTip<MissionBoxTipsScript>(
        TipElement::MissionBoxTips,
        [&](MissionBoxTipsScript& tip) { tip.InitCommonTipUI(title, vector2, std::move(callBack), diamond); }, true,
        Pivot);
}

void TipManager::ShowSmallSkillTip(const std::string& skillName, const std::vector<int>& confImpactIDs, int skillLevel,
                                   engine::Vector2 vector2, std::optional<std::int32_t> heroAttack) {
    ShowTip<SkillTipsScript>(
        TipElement::SkillTips,
        [&](SkillTipsScript& tip) { tip.InitSkillTipUI(skillName, confImpactIDs, skillLevel, vector2, heroAttack); },
        true);
}

void TipManager::ShowBigSkillTip(const std::string& skillName, const std::vector<int>& confImpactIDs, int skillLevel,
                                 engine::Vector2 vector2, bool istask, std::optional<std::int32_t> heroAttack) {
    ShowTip<SkillBigTipsScript>(
        TipElement::SkillBigTips,
        [&](SkillBigTipsScript& tip) {
            // The extra istask argument selects the large tip's own overload; the class also
            // exposes the five-argument one of the small tip.
            tip.InitSkillTipUI(skillName, confImpactIDs, skillLevel, vector2, istask, heroAttack);
        },
        true);
}

void TipManager::ShowMonsterBigSkillTip(const std::string& monsterName, const std::string& skillName,
                                        std::vector<int> confImpactIDs, int skillLevel, engine::Vector2 vector2,
                                        std::int32_t monsterAtk) {
    ShowWith(TipElement::MonsterSkillBigTips, Fill().MonsterSkillBigTips,
             tip_args::MonsterSkill{monsterName, skillName, std::move(confImpactIDs), skillLevel, vector2, monsterAtk},
             true);
}

void TipManager::ShowAllianceTip(const std::string& title, const std::string& desc, engine::Vector2 vector2) {
    ShowTip<AllianceTipsScript>(
        TipElement::AllianceTips, [&](AllianceTipsScript& tip) { tip.InitTip(title, desc, vector2); }, true);
}

void TipManager::HeadItemTips(int sn, engine::Vector2 vector2) {
    ShowTip<HeadItemTipsScript>(
        TipElement::HeadItemTips, [&](HeadItemTipsScript& tip) { tip.InitTipUI(sn, vector2); }, true);
}

void TipManager::ShowQuestMenuTips(engine::Vector2 vector2, std::function<void()> callback1,
                                   std::function<void()> callback2) {
    ShowTip<QuestMenuTipScript>(
        TipElement::QuestMenuTips,
        [&](QuestMenuTipScript& tip) { tip.InitUI(vector2, std::move(callback1), std::move(callback2)); }, true);
}

void TipManager::ShowAllianceWarMenuTips(engine::Vector2 vector2, std::function<void()> callback1,
                                         std::function<void()> callback2, std::function<void()> callback3) {
    ShowTip<AllianceWarMenuTipScript>(
        TipElement::AllianceWarMenuTips,
        [&](AllianceWarMenuTipScript& tip) {
            tip.InitUI(vector2, std::move(callback1), std::move(callback2), std::move(callback3));
        },
        true);
}

void TipManager::ShowChatSetTip(engine::Vector2 vector2) {
    ShowWith(TipElement::ChatSetTip, Fill().ChatSetTip, tip_args::Place{vector2}, true);
}

void TipManager::ShowAllianceChatSetTip(engine::Vector2 vector2) {
    ShowWith(TipElement::AllianceChatSetTip, Fill().AllianceChatSetTip, tip_args::Place{vector2}, true);
}

void TipManager::ShowChatEmoji(engine::Vector2 vector2) {
    ShowWith(TipElement::ChatEmoji, Fill().ChatEmoji, tip_args::Place{vector2}, true);
}

void TipManager::ShowChatTip(engine::Vector2 vector2, const msg::DPellioMessageInfo& message) {
    // The arguments carry the address of the caller's message, not a copy, so the pointer may be
    // used only while the fill runs.
    ShowWith(TipElement::ChatTips, Fill().ChatTip, tip_args::Chat{vector2, &message}, true);
}

void TipManager::ShowTalentInfoTip(engine::Vector2 pos, std::shared_ptr<const ConfTalentGrid> confTalentGrid,
                                   std::any talentTreeLogic, bool isActive, bool mutexIsActive, bool preIsActive) {
    ShowWith(TipElement::TalentInfoTips, Fill().TalentInfoTips,
             tip_args::TalentInfo{pos, std::move(confTalentGrid), std::move(talentTreeLogic), isActive, mutexIsActive,
                                  preIsActive},
             true);
}

void TipManager::ShowTalentItemTip(engine::Vector2 pos) {
    ShowWith(TipElement::TalentItemTips, Fill().TalentItemTips, tip_args::Place{pos}, true);
}

void TipManager::ShowHeroEquipItemTips(engine::Vector2 pos, std::int64_t hero, std::int64_t equip, int equipPosition,
                                       std::any equipData, std::function<void(const std::any&)> action) {
    // Spelled out instead of using ShowWith, because Open would activate the view before its
    // button labels are set. Here the view is made, labelled, activated and only then filled.
    const ElementInfo& info = elementTable().at(TipElement::HeroEquipItemTips);
    addUIElement(TipElement::HeroEquipItemTips, info.path, info.layer);
    engine::SceneObject* view = GetElement(TipElement::HeroEquipItemTips);
    if (!view) return;
    // The two button labels are the first children of the view's first two children.
    auto label = [view](int child) -> engine::Text* {
        // Both levels are checked before GetChild, so a view with fewer children just keeps its
        // label. For label(1) on a view with one child, 1 <= 1 holds and the result is null.
        if (view->transform().childCount() <= child) return nullptr;
        engine::Transform* holder = view->transform().GetChild(child);
        if (holder->childCount() == 0) return nullptr;
        return holder->GetChild(0)->gameObject().GetComponent<engine::Text>();
    };
    if (engine::Text* first = label(0)) first->set_text(LanguageManager::Instance().GetLanguageText("equip_ui_btn"));
    if (engine::Text* second = label(1))
        second->set_text(LanguageManager::Instance().GetLanguageText(equipPosition == 1 ? "equip_ui_title_07" : "equip_ui_title_06"));
    view->SetActive(true);
    Fill().HeroEquipItemTips(*view, tip_args::HeroEquipItem{pos, hero, equip, equipPosition, std::move(equipData),
                                                            std::move(action)});
    ShowTipsPostEvent();
}

void TipManager::ShowWhiteTips(const std::string& context, float tipHeight, bool isKey) {
    // Raised without a backdrop, as are the drift messages below, so it does not catch the
    // player's presses. It still sits in uiMap, so a press on another tip's backdrop hides it
    // through HideAllTips.
    ShowTip<WhiteTipsScripte>(
        TipElement::WhiteTips, [&](WhiteTipsScripte& tip) { tip.OnOpen(context, tipHeight, isKey); }, false);
}

void TipManager::ShowErrorTip(const std::string& errorID, float tipHeight, bool isKey, float intervalTime) {
    ShowTip<Window_DriftMessageScript>(
        TipElement::DriftMessage,
        [&](Window_DriftMessageScript& tip) { tip.OnOpen(errorID, tipHeight, isKey, intervalTime); }, false);
}

void TipManager::ShowRevertEnergyTip(const std::string& errorID, const std::string& numtext, float tipHeight,
                                     bool isKey) {
    ShowTip<Window_DriftImageMessageScript>(
        TipElement::DriftImageMessage,
        [&](Window_DriftImageMessageScript& tip) { tip.OnOpen(errorID, numtext, tipHeight, isKey); }, false);
}

void TipManager::ShowDialogElement(int id, const std::string& title, const std::string& msg, const std::string& btn,
                                   std::function<void()> callBack, bool isClose) {
    // Recorded anew at each opening, so the latest one decides. A box opened with isClose false
    // survives HideAllTips while it is active; the same box opened again with true is hidden by
    // it.
    closeable()[id] = isClose;
    // The system box is a kind of message box: one component type serves both.
    ShowTip<Window_Dialog>(
        id, [&](Window_Dialog& box) { box.OnOpen(title, msg, btn, std::move(callBack), isClose); }, false);
}

void TipManager::Dialog(const std::string& title, const std::string& msg, const std::string& btn,
                        std::function<void()> callBack, bool isClose) {
    ShowDialogElement(TipElement::Dialog, title, msg, btn, std::move(callBack), isClose);
}

void TipManager::SystemDialog(const std::string& title, const std::string& msg, const std::string& btn,
                              std::function<void()> callBack, bool isClose) {
    ShowDialogElement(TipElement::SystemDialog, title, msg, btn, std::move(callBack), isClose);
}

// Neither this view nor the wait view is filled or gets a backdrop. They have no entry in
// closeable() either, so HideAllTips takes them down like any tip.
void TipManager::WifiTips() { Open(TipElement::WifiTips); }
void TipManager::WaitTips() { Open(TipElement::WaitTips); }

// ---- hide operations ----

void TipManager::HideItemTip() { Deactivate(TipElement::ItemTips); }
void TipManager::HideChatSetTip() { Deactivate(TipElement::ChatSetTip); }
void TipManager::HideAllianceChatSetTip() { Deactivate(TipElement::AllianceChatSetTip); }
void TipManager::HideChatTip() { Deactivate(TipElement::ChatTips); }
void TipManager::HideChatEmoji() { Deactivate(TipElement::ChatEmoji); }
void TipManager::HideQuestMenuTips() { Deactivate(TipElement::QuestMenuTips); }
void TipManager::HideAllianceWarTips() { Deactivate(TipElement::AllianceWarMenuTips); }
void TipManager::HideHeadItemTips() { Deactivate(TipElement::HeadItemTips); }
void TipManager::HideWifiTips() { Deactivate(TipElement::WifiTips); }
void TipManager::HideWaitTips() { Deactivate(TipElement::WaitTips); }

// No close callback here: null tells CloseElement to just deactivate the view and drop the
// backdrop. The two talent tips pass the address of their slot, which stays valid because Fill()
// returns a static object.
void TipManager::HideMissonBosTip() { CloseElement(TipElement::MissionBoxTips, nullptr, true); }
void TipManager::HideTalentInfoTip() { CloseElement(TipElement::TalentInfoTips, &Fill().TalentInfoTipsClose, true); }
void TipManager::HideTalentItemTip() { CloseElement(TipElement::TalentItemTips, &Fill().TalentItemTipsClose, true); }

void TipManager::HideHeroEquipItemTip(bool tellOwner) {
    engine::SceneObject* view = GetElement(TipElement::HeroEquipItemTips);
    if (!view) return;
    view->SetActive(false);
    // Passing false for tellOwner closes the tip without calling back. Unlike in CloseElement, the
    // callback runs after the view is deactivated.
    if (tellOwner) Fill().HeroEquipItemTipsClose(*view);
    // The tip's backdrop goes with it: left up, it took the player's next tap only to close itself.
    HideTipsPostEvent();
}

// The close callback runs first, while a showing view is still active. A view that is already
// hidden is not filtered out, so closing twice in a row calls the callback twice, and it must bear
// that.
void TipManager::CloseElement(int id, const Fills::Close* close, bool backdrop) {
    engine::SceneObject* view = GetElement(id);
    if (!view) return;
    if (close) (*close)(*view);
    view->SetActive(false);
    if (backdrop) HideTipsPostEvent();
}

void TipManager::HideDialog() { hideBox(TipElement::Dialog); }
void TipManager::HideSystemDialog() { hideBox(TipElement::SystemDialog); }

// Does not consult closeable(): this is the path for the box's owner and for the box itself, so it
// also takes down a box that HideAllTips would spare. OnClose runs before the view is deactivated,
// and also when the box was already hidden.
void TipManager::hideBox(int id) {
    engine::SceneObject* view = GetElement(id);
    if (!view) return;
    if (auto* box = view->GetComponent<Window_Dialog>()) box->OnClose();
    view->SetActive(false);
}

// Asks the drift component to clear itself and leaves the view's active flag alone here, unlike
// the other hide operations. If the message was never shown, or its view is gone, nothing happens.
void TipManager::HideErrorTip() {
    engine::SceneObject* view = GetElement(TipElement::DriftMessage);
    if (auto* drift = view ? view->GetComponent<Window_DriftMessageScript>() : nullptr) drift->ClearTra();
}

void TipManager::HideRevertEnergyTip() {
    engine::SceneObject* view = GetElement(TipElement::DriftImageMessage);
    if (auto* drift = view ? view->GetComponent<Window_DriftImageMessageScript>() : nullptr) drift->ClearTra();
}

void TipManager::HideAllTips() {
    // The talent cell unselects itself on its close; the other tips have nothing to undo.
    if (engine::SceneObject* talent = GetElement(TipElement::TalentInfoTips)) Fill().TalentInfoTipsClose(*talent);
    // Views are only deactivated here: a message box taken down this way does not get the OnClose
    // call that hideBox makes, and the close callback of the hero equipment tip is not run.
    for (auto& [id, view] : uiMap()) {
        if (!view) continue;
        auto flag = closeable().find(id);
        // A view is spared only if it has a recorded flag, that flag is false and it is active. A
        // dialog opened with isClose false therefore stays, while a wait view, having no flag, is
        // hidden.
        if (flag != closeable().end() && !flag->second && view->activeSelf()) continue;
        view->SetActive(false);
    }
}
