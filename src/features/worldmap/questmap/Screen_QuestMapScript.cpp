/*
 * Shows the offered quests as buttons on a movable map and switches between the whole map and one
 * quest's levels. Opening builds the buttons from QuestMapModel, then enters the state that the
 * screen's parameters ask for; notifications add, update and hide buttons while it is open.
 * EnterQuestInfo and EnterQuestMap are the two halves of the switch: each moves the map, fades the
 * buttons, locks or frees dragging, and stores the state both here and in the model. The model
 * also keeps the map point, so the whole map comes back where the player left it.
 */
#include "features/worldmap/questmap/Screen_QuestMapScript.h"

#include <algorithm>
#include <any>

#include "assets/loading/ResourcesManager.h"
#include "assets/media/SoundManager.h"
#include "config/tables/ConfActiveCoordinate.h"
#include "config/tables/ConfActiveInfo.h"
#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "features/viewparts/ViewElements.h"
#include "features/worldmap/MapViewTweens.h"
#include "features/worldmap/WorldMapServices.h"
#include "features/worldmap/questmap/Window_QuestInfoScript.h"
#include "foundation/RunTimer.h"
#include "state/ApplicationModel.h"
#include "state/PlayerInfoModel.h"
#include "ui/DialogWindow.h"
#include "ui/GameButton.h"
#include "ui/HongDianManager.h"
#include "ui/JumpManager.h"
#include "ui/LanguageManager.h"
#include "ui/TipManager.h"
#include "ui/UIFaceManager.h"
#include "ui/UITwoManager.h"

namespace {
// This name is sent by the screen, with true on entering a quest and false on returning to the
// map; the two below it are listened for.
constexpr std::string_view kHideMainUI = "ApplicationCMD_ShowQuestLevelInfo_HideMainUI";
constexpr std::string_view kScreenActive = "ApplicationCMD_SET_SCREEN_ACTIVE";
constexpr std::string_view kJumpToQuestInfo = "ApplicationCMD_JumpToQuestInfo";
// Taken from the map's own tweens, so the button fades follow any change of length made there.
constexpr float kFade = MapViewTweens::kFadeSeconds;
constexpr int kMusic = 2030;
// A level id without a row gives 0, the same value an activity quest's tap passes.
int DifficultyOf(std::int32_t levelId) {
    const auto& level = ConfActiveInfo::Get(levelId);
    return level ? level->difficult : 0;
}
}  // namespace

Screen_QuestMapScript::~Screen_QuestMapScript() {
    // OnClose removes this too; here it covers a screen destroyed while still open, which the
    // timer would otherwise go on calling.
    if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Remove(onFrame_);
    // Cleared only while it still points to this screen's controller, so another screen that has
    // since set its own keeps it.
    if (ScreenMoveCtl::Current == moveCtl_.get()) ScreenMoveCtl::Current = nullptr;
}

void Screen_QuestMapScript::OnInit() {
    mapRoot_ = hero_view::Find(ViewRoot(), "Rect_MapRoot");
    // Without the map root no controller is made, which is why the other methods test moveCtl_
    // before using it.
    if (!mapRoot_) return;
    moveCtl_ = std::make_unique<ScreenMoveCtl>(&mapRoot_->transform(), engine::Vector2{1.0f, 1.5f},
                                               engine::Vector2{-350.0f, 350.0f}, engine::Vector2{-200.0f, 200.0f}, 1.5f);
    moveCtl_->SetScale(1.0f);
    moveCtl_->SetPoint({0, 0});
    moveCtl_->UpdatePosition(false, false);
}

void Screen_QuestMapScript::OnData() {
    // Data of another type leaves param_ as it was.
    if (const auto* p = std::any_cast<Param>(&Data())) param_ = *p;
}

void Screen_QuestMapScript::OnOpen() {
    UIScreen::OnOpen();
    if (moveCtl_) {
        moveCtl_->OnOpen();
        // Set on every opening, because OnClose clears it.
        ScreenMoveCtl::Current = moveCtl_.get();
    }
    listen(true);
    if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Add(onFrame_);
    // The player is looking at the offered quests: none is unseen any more.
    HongDianManager::Instance().SetDianShu(801, 0, 0);
    hero_view::Show(mapRoot_, true);
    hero_view::Show(hero_view::Find(ViewRoot(), "Rect_View"), true);
    // The buttons must exist before a state is entered below, since entering fades the buttons
    // found in items_.
    SetQuestItems();
    // The face brings the main interface with its way back, and lifts the fade that covered the switch.
    UIFaceManager::Show();
    // If the named quest is not found, EnterQuestInfo gets a null pointer and shows the whole map
    // instead. A state of None enters neither view.
    if (param_.QuestMapState == QuestMapState::QuestLevel)
        EnterQuestInfo(QuestMapModel::Instance().GetQuestInfo(param_.QuestId), DifficultyOf(param_.LevelId), param_.IsEffect);
    else if (param_.QuestMapState == QuestMapState::QuestMap)
        EnterQuestMap(false);
    // Music streams through the resources manager; before it runs (a test's scene) there is none.
    if (auto* sound = SoundManager::Instance(); sound && ResourcesManager::instance().IsInit()) sound->PlayMusic(kMusic);
}

void Screen_QuestMapScript::listen(bool on) {
    // Makes a repeated call harmless: without it a second listen(true) would add each callback
    // again, and one notification could then run it twice.
    if (on == listening_) return;
    listening_ = on;
    auto& bus = NotificationManager::Instance();
    const std::pair<std::string_view, MsgCallback*> one[] = {{WorldMapServices::QuestAdd, &onAdd_},
                                                             {WorldMapServices::QuestDel, &onDel_},
                                                             {WorldMapServices::QuestUpdate, &onUpdate_},
                                                             {kScreenActive, &onScreenActive_},
                                                             {kJumpToQuestInfo, &onJump_}};
    for (const auto& [name, callback] : one) on ? bus.Add(name, *callback) : bus.Remove(name, *callback);
    on ? bus.Add(WorldMapServices::JumpQuestInfoToQuestMap, onBack_) : bus.Remove(WorldMapServices::JumpQuestInfoToQuestMap, onBack_);
}

void Screen_QuestMapScript::OnScreenActive(const std::any& value) {
    const bool* flag = std::any_cast<bool>(&value);
    // A notification without a bool counts as a request to show.
    const bool shown = flag ? *flag : true;
    hero_view::Show(mapRoot_, shown);
    hero_view::Show(hero_view::Find(ViewRoot(), "Rect_View"), shown);
    // While a quest's levels are shown, the buttons are set transparent again at once, so they do
    // not reappear over the zoomed map.
    if (shown && state_ == QuestMapState::QuestLevel) SetChapterAlpha(0.0f, false);
}

// A jump while the screen is open: the quest, the difficulty of the named level, and whether to animate.
void Screen_QuestMapScript::OnEnterQuestInfo(const std::any& value) {
    const auto* values = std::any_cast<std::vector<std::any>>(&value);
    if (!values || values->size() < 3) return;
    // any_cast matches the exact type, so the sender must pack int, int and bool in this order; a
    // long or an unsigned id makes the whole jump be ignored.
    const int* quest = std::any_cast<int>(&(*values)[0]);
    const int* level = std::any_cast<int>(&(*values)[1]);
    const bool* animate = std::any_cast<bool>(&(*values)[2]);
    if (!quest || !level || !animate) return;
    EnterQuestInfo(QuestMapModel::Instance().GetQuestInfo(*quest), DifficultyOf(*level), *animate);
}

void Screen_QuestMapScript::OnQuestUpdate(const std::any& value) {
    const auto* quest = std::any_cast<std::shared_ptr<QuestInfo>>(&value);
    if (!quest || !*quest) return;
    // Only a quest that already has a button is refreshed; an update never creates one.
    if (const auto it = items_.find((*quest)->Id); it != items_.end()) it->second->SetData(*quest);
}

void Screen_QuestMapScript::OnQuestAdd(const std::any& value) {
    if (const auto* quest = std::any_cast<std::shared_ptr<QuestInfo>>(&value)) AddQuestItem(*quest);
}

// The button goes out of sight at once; it is destroyed when the buttons are made again.
void Screen_QuestMapScript::OnQuestDel(const std::any& value) {
    const int* id = std::any_cast<int>(&value);
    if (!id) return;
    if (const auto it = items_.find(*id); it != items_.end()) it->second->Hide();
}

// The pointers are borrowed from the items and hold only until SetQuestItems builds the buttons
// again.
std::map<std::int32_t, engine::SceneObject*> Screen_QuestMapScript::buttons() const {
    std::map<std::int32_t, engine::SceneObject*> out;
    for (const auto& [id, item] : items_) out[id] = item->item();
    return out;
}

QuestMapItemScript* Screen_QuestMapScript::item(std::int32_t questId) const {
    const auto it = items_.find(questId);
    return it == items_.end() ? nullptr : it->second.get();
}

// One button per quest, a copy of the activity template ("Item1") or of the race's ("Item2").
void Screen_QuestMapScript::SetQuestItems() {
    hero_view::Show(hero_view::Find(ViewRoot(), "Rect_MapRoot/Item1"), false);
    hero_view::Show(hero_view::Find(ViewRoot(), "Rect_MapRoot/Item2"), false);
    // The scripts go first, so none is left holding a scene object that the loop below destroys.
    items_.clear();
    // Counts down because each destroyed child leaves the list at once. With three children,
    // indexes 2, 1 and 0 all stay valid; counting up would skip the second child and then read
    // past the end.
    if (engine::SceneObject* list = hero_view::Find(ViewRoot(), "Rect_MapRoot/Rect_MapList"))
        for (int i = list->transform().childCount() - 1; i >= 0; --i)
            engine::Object::DestroyImmediate(&list->transform().GetChild(i)->gameObject());
    for (const auto& quest : QuestMapModel::Instance().GetQuestInfos()) AddQuestItem(quest);
}

// Serves both the first build and later pushes: an id that already has a button gets new data
// instead of a second button. Quests of a type other than activity, season or race get none.
void Screen_QuestMapScript::AddQuestItem(const std::shared_ptr<QuestInfo>& quest) {
    if (!quest) return;
    QuestMapItemScript* item = this->item(quest->Id);
    if (!item) {
        const bool race = quest->MainType == QuestMainType::MonthRace;
        if (!race && quest->MainType != QuestMainType::ActiveLevel && quest->MainType != QuestMainType::Season) return;
        engine::SceneObject* list = hero_view::Find(ViewRoot(), "Rect_MapRoot/Rect_MapList");
        engine::SceneObject* source = hero_view::Find(ViewRoot(), race ? "Rect_MapRoot/Item2" : "Rect_MapRoot/Item1");
        // If the list or the template is absent from the view, the quest is left without a button
        // and nothing is reported.
        if (!list || !source) return;
        engine::SceneObject* copy = engine::SceneObject::Instantiate(*source, list);
        copy->transform().SetLocalPosition({0, 0, 0});
        copy->transform().SetLocalScale({1, 1, 1});
        std::unique_ptr<QuestMapItemScript> made;
        if (race) made = std::make_unique<QuestMapMonthRaceItemScript>(copy);
        else made = std::make_unique<QuestMapActiveLevelItemScript>(copy);
        // The click stays with the quest object it was made for; a later object of the same id
        // changes what the button shows only.
        made->SetClick([this, quest] { OnQuestClick(quest); });
        // The plain pointer is taken before the move, since made is empty afterwards; the map now
        // owns the script.
        item = made.get();
        items_[quest->Id] = std::move(made);
    }
    item->SetData(quest);
    // A quest pushed while another quest's levels are open gets its button transparent from the
    // start, without a fade; EnterQuestMap brings it back.
    if (state_ == QuestMapState::QuestLevel) item->CrossFadeAlpha(0.0f, false, kFade);
}

void Screen_QuestMapScript::onFrame() {
    for (auto& [id, item] : items_) item->OnFrame();
}

// The value "0" means open. Every other value shows the notice and returns false, so callers need
// only stop.
bool Screen_QuestMapScript::FunctionOpen(const char* switchKey) {
    if (ApplicationModel::Instance().GetSwitch(switchKey) == "0") return true;
    WorldMapServices::OneButtonNotice(LanguageManager::Instance().GetLanguageText("Function_close_title"),
                                      LanguageManager::Instance().GetLanguageText("Function_close_text_tips"));
    return false;
}

// Entering the quest is handed to the story as its callback. The lambda holds the shared pointer,
// so the quest outlives its removal from the model while the story plays.
void Screen_QuestMapScript::StartQuest(const std::shared_ptr<QuestInfo>& quest, int difficulty) {
    quest->PlayStartPlot([this, quest, difficulty] {
        EnterQuestInfo(quest, difficulty, true);
        QuestMapModel::Instance().CSClearAllActivityNewStatus();
    });
}

// An activity quest plays its opening story once, then zooms in (from the whole map only); a season
// quest asks for its difficulty first; the race opens its own window (its button takes no tap
// before the start).
void Screen_QuestMapScript::OnQuestClick(const std::shared_ptr<QuestInfo>& quest) {
    if (!quest) return;
    switch (quest->MainType) {
        case QuestMainType::ActiveLevel:
            if (state_ != QuestMapState::QuestMap || !FunctionOpen("activity_stage_function_close")) return;
            // There is no choice of difficulty for this type, so 0 is passed.
            return StartQuest(quest, 0);
        case QuestMainType::MonthRace:
            if (!FunctionOpen("month_quest_close")) return;
            quest->PlayStartPlot([quest] {
                UITwoManager::ShowWindow(WorldMapServices::Window_MonthRaceInfo, std::any(quest), nullptr, -1, AlignType::None);
                QuestMapModel::Instance().CSClearAllActivityNewStatus();
            });
            return;
        case QuestMainType::Season: {
            engine::SceneObject* button = item(quest->Id) ? item(quest->Id)->item() : nullptr;
            // Without a button the menu falls back to the origin.
            engine::Vector3 at = button ? button->transform().position() : engine::Vector3{};
            // Builds one callback per difficulty. Quest and number are captured by value, because
            // the menu calls them after this method has returned.
            const auto pick = [this, quest](int difficulty) {
                return [this, quest, difficulty] {
                    TipManager::Instance().HideQuestMenuTips();
                    StartQuest(quest, difficulty);
                };
            };
            // The menu opens 0.2 to the side of the button: one at x 1.0 puts it at x 1.2, with y
            // unchanged. The two callbacks stand for difficulties 1 and 2.
            TipManager::Instance().ShowQuestMenuTips({at.x + 0.2f, at.y}, pick(1), pick(2));
            return;
        }
        default: return;
    }
}

// Returns the controller's own point after the update, which may differ from the one passed in, so
// callers store or move to what the controller really holds.
engine::Vector2 Screen_QuestMapScript::SetScreenPoint(engine::Vector2 point) {
    if (!moveCtl_) return point;
    moveCtl_->SetPoint(point);
    moveCtl_->UpdatePosition(false, true);
    return moveCtl_->Point();
}

void Screen_QuestMapScript::RecordScreenPoint() {
    // In the level state the map stands at the quest's zoom position, and recording that would
    // lose the way back. A jump from one quest straight to another thus keeps the point of the
    // whole map.
    if (state_ != QuestMapState::QuestMap || !mapRoot_) return;
    if (const auto* rect = mapRoot_->GetComponent<engine::RectTransform>()) QuestMapModel::Instance().CurQuestPoint = SetScreenPoint(rect->anchoredPosition());
}

void Screen_QuestMapScript::SetChapterAlpha(float alpha, bool play) {
    for (auto& [id, item] : items_) item->CrossFadeAlpha(alpha, play, kFade);
}

void Screen_QuestMapScript::SetQuestMapState(QuestMapState state) {
    // The two copies change together here; setting state_ alone would leave the model reporting
    // the old view.
    state_ = state;
    QuestMapModel::Instance().SetCurQuestMapState(state);
}

// The zoom-in order: the point left, the quest's zoom, the buttons faded and the map held still,
// the state, the quest's levels, and last the HUD told.
void Screen_QuestMapScript::EnterQuestInfo(const std::shared_ptr<QuestInfo>& quest, int difficulty, bool isEffect) {
    if (!quest) return EnterQuestMap(isEffect);
    // Has to come before the map moves and before the state changes: afterwards the position would
    // be the quest's, or the state test would refuse to record it.
    RecordScreenPoint();
    MapViewTweens::MoveMap(mapRoot_, nullptr, ConfActiveCoordinate::kEnterScale, quest->ScalePos(), isEffect);
    SetChapterAlpha(0.0f, isEffect);
    if (moveCtl_) {
        // Scaling and dragging stay off until EnterQuestMap turns them on again.
        moveCtl_->SetIsScale(false);
        moveCtl_->SetIsCanMove(false);
    }
    SetQuestMapState(QuestMapState::QuestLevel);
    UITwoManager::ShowWindow(WorldMapServices::Window_QuestInfo, std::any(Window_QuestInfoScript::Param{quest, difficulty, isEffect}),
                             nullptr, -1, AlignType::None);
    NotificationManager::Instance().Notify(kHideMainUI, true, isEffect);
}

void Screen_QuestMapScript::EnterQuestMap(bool isEffect) {
    // The target goes through the controller first, so its point and the place where the map comes
    // to rest agree when dragging is allowed again.
    MapViewTweens::MoveMap(mapRoot_, nullptr, 1.0f, SetScreenPoint(QuestMapModel::Instance().CurQuestPoint), isEffect);
    SetChapterAlpha(1.0f, isEffect);
    if (moveCtl_) {
        moveCtl_->SetIsScale(true);
        moveCtl_->SetIsCanMove(true);
    }
    SetQuestMapState(QuestMapState::QuestMap);
    NotificationManager::Instance().Notify(kHideMainUI, false, isEffect);
}

void Screen_QuestMapScript::OnBack() {
    // In the level state this does nothing; the return to the map comes by the
    // JumpQuestInfoToQuestMap notification.
    if (state_ == QuestMapState::QuestMap) JumpManager::Instance().EnterHomeScreen(true, true);
}

void Screen_QuestMapScript::OnClose() {
    UIScreen::OnClose();
    if (moveCtl_) moveCtl_->OnClose();
    if (ScreenMoveCtl::Current == moveCtl_.get()) ScreenMoveCtl::Current = nullptr;
    QuestMapModel::Instance().CSClearAllActivityNewStatus();
    listen(false);
    if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Remove(onFrame_);
    // Takes effect only when closing from the whole map; closing from a quest's levels keeps the
    // point recorded on entering them.
    RecordScreenPoint();
}
