/*
 * Lets the player browse heroes, the hero album and equipment in one tabbed window, sort the
 * lists, and tap an entry to open the window that fits the current mode. OnData must come before
 * OnOpen: it copies the lists from the models, sorts them and fills both grids, and OnOpen then
 * picks the bar and the tab from the parameters. clickHeroType_ is the shared mode: the bottom
 * bar's buttons and Cancel change it while two tweens swap the bars, and ClickHero reads it to
 * decide what a tap does. Model updates copy the list again and run the sorts once more. OnClose
 * drops the listeners, badges and pooled hero rows.
 */
#include "features/heroes/Window_HeroListScript.h"

#include <algorithm>
#include <limits>

#include "assets/managers/AssetItemManager.h"
#include "battle/presentation/Window_BattleResultScript.h"
#include "config/tables/ConfConstants.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfHeroUpLevel.h"
#include "engine/LayoutRebuilder.h"
#include "engine/Selectable.h"
#include "features/viewparts/EquipmentItem.h"
#include "features/heroes/HeroAlbumItem.h"
#include "features/viewparts/HeroItem_New.h"
#include "features/heroes/HeroListSort.h"
#include "features/viewparts/ViewElements.h"
#include "foundation/UTweener.h"
#include "state/EditTeamNewModel.h"
#include "state/EquipData.h"
#include "state/HeroData.h"
#include "state/HeroModel.h"
#include "state/PlayerModel.h"
#include "state/StateHooks.h"
#include "ui/DialogServices.h"
#include "ui/HongDian.h"
#include "ui/HongDianManager.h"
#include "ui/LanguageManager.h"
#include "ui/ScrollViewLoop.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"
#include "ui/WindowMemoryManager.h"

namespace {

// kHeroColumns is the group size of both grids and turns a scroll group into an item index. kStars
// sizes the album's array of groups, so the layout needs one StartTypeItem for each star from 1 to
// kStars.
constexpr int kHeroColumns = 5, kStars = 5;
constexpr int kEditTeamFromHeroList = 1;
// setBottonState indexes this array and kSortButtonsOr by the numeric value of HeroListSortType,
// so the order of paths must follow the enum: Power, Element, Name.
const char* const kSortButtons[] = {"gameObject_Sort/gameButton_SortByPower", "gameObject_Sort/gameButton_SortByElement",
                                    "gameObject_Sort/gameButton_SortByName"};
const char* const kSortButtonsOr[] = {"gameObject_Sort/gameButton_SortByPowerOr", "gameObject_Sort/gameButton_SortByElementOr",
                                      "gameObject_Sort/gameButton_SortByNameOr"};


void errorTip(const char* key) { TipManager::Instance().ShowErrorTip(key, 0, true, 1); }

// Takes any component and moves the RectTransform beside it, which is why the tweens can be passed
// directly. A null component or a missing RectTransform is ignored.
void setAnchored(engine::Component* c, float x, float y) {
    if (auto* rect = c ? c->GetComponent<engine::RectTransform>() : nullptr) rect->SetAnchoredPosition({x, y});
}

}  // namespace

bool Window_HeroListScript::guideRuns() const { return StateHooks::IsGuide(); }

void Window_HeroListScript::OnInit() {
    heroGrid_ = Bind<ScrollViewLoop>("scrollViewLoop_HeroLoopList");
    equipGrid_ = Bind<ScrollViewLoop>("Rect_HeroEquipment/scrollViewLoop_HeroEquip");
    bottomTween_ = Bind<UTweenPosition>("Rect_UT1/Rect_Bottom");
    cancelTween_ = Bind<UTweenPosition>("Rect_Ut2/Rect_Cancel");
    // The badge component may be absent from the layout, so it is added on demand. If the
    // RedDotItem node itself is missing, equipBadge_ stays null, and OnOpen and OnClose test for
    // that.
    if (engine::SceneObject* dot = Bind("Rect_Top/Toggle_Group_Top/Toggle_Equipment/RedDotItem")) {
        equipBadge_ = dot->GetComponent<HongDian>();
        if (!equipBadge_) equipBadge_ = dot->AddComponent<HongDian>();
    }
    OnClick(Bind<GameButton>("Rect_Top/gameButton_Close"), [this] { closeUI(); });
    OnClick(Bind<GameButton>("Rect_Top/gameButton_SortSelect"), [this] { sortList(); });
    OnClick(Bind<GameButton>("gameButton_SortBg"), [this] { closeSort(); });
    // Both buttons of a pair lead to the same handler, since setBottonState shows one or the other
    // depending on the current order.
    for (const char* path : {kSortButtons[0], kSortButtonsOr[0]}) OnClick(Bind<GameButton>(path), [this] { sortPower(); });
    for (const char* path : {kSortButtons[1], kSortButtonsOr[1]}) OnClick(Bind<GameButton>(path), [this] { sortElement(); });
    for (const char* path : {kSortButtons[2], kSortButtonsOr[2]}) OnClick(Bind<GameButton>(path), [this] { sortName(); });
    for (const char* path : {kSortButtons[0], kSortButtons[1], kSortButtons[2], kSortButtonsOr[0], kSortButtonsOr[1], kSortButtonsOr[2]})
        if (auto* b = Bind<GameButton>(path)) b->IsPlayAnim = false;
    OnClick(Bind<GameButton>("Rect_UT1/Rect_Bottom/gameButton_EditTeam"), [this] { showEditTeam(); });
    OnClick(Bind<GameButton>("Rect_UT1/Rect_Bottom/gameButton_LevelUp"), [this] { startLevelUp(); });
    OnClick(Bind<GameButton>("Rect_UT1/Rect_Bottom/gameButton_EquipSwallow"), [this] { StartConsume(); });
    OnClick(Bind<GameButton>("Rect_Ut2/Rect_Cancel/GameButton_Cancel"), [this] { startCancelUp(); });
    if (auto* t = Bind<engine::Toggle>("Rect_Top/Toggle_Group_Top/Toggle_HeroList"))
        t->onValueChanged.AddListener([this](bool on) { ShowHeroList(on); });
    if (auto* t = Bind<engine::Toggle>("Rect_Top/Toggle_Group_Top/Toggle_Album"))
        t->onValueChanged.AddListener([this](bool on) { ShowAlbum(on); });
    if (auto* t = Bind<engine::Toggle>("Rect_Top/Toggle_Group_Top/Toggle_Equipment"))
        t->onValueChanged.AddListener([this](bool on) { ShowEquipment(on); });
    // The album is built once here, because CreateAlbum appends copies without clearing old ones.
    // A second call would show the pictures twice.
    InitAlbum();
}

// ---- album ----

void Window_HeroListScript::InitAlbum() {
    for (int star = kStars; star >= 1; --star)
        SetText(Bind<engine::Text>("scrollViewLoop_HeroAlbum/Viewport/Content/StartTypeItem" + std::to_string(star) +
                                   "/TitleBg/TitleText"),
                LanguageManager::Instance().GetLanguageText("game_client_herostars_desc", star));
    // Slot star - 1 holds the heroes of that star, so a five-star row goes to groups[4]. The range
    // test keeps a row with star 0 or 6 from indexing outside the array; such a row gets no album
    // entry.
    std::vector<std::shared_ptr<const ConfHero>> groups[kStars];
    for (const auto& row : ConfHero::array)
        if (row->star >= 1 && row->star <= kStars) groups[row->star - 1].push_back(row);
    for (int star = kStars; star >= 1; --star)
        CreateAlbum(groups[star - 1],
                    Bind("scrollViewLoop_HeroAlbum/Viewport/Content/StartTypeItem" + std::to_string(star) + "/AlbumImages"));
    // Inner image grids are laid out first and the surrounding content last, so that the content
    // is measured with the grids at their final size.
    for (int star = 1; star <= kStars; ++star)
        if (auto* rect = Bind<engine::RectTransform>("scrollViewLoop_HeroAlbum/Viewport/Content/StartTypeItem" +
                                                     std::to_string(star) + "/AlbumImages"))
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    if (auto* content = Bind<engine::RectTransform>("scrollViewLoop_HeroAlbum/Viewport/Content"))
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
}

// Copies the template entry under parent for the heroes of one star, ordered by relation. The
// group is taken by value, so sorting it leaves the caller's array alone; rows with equal relation
// come in no guaranteed order, as std::sort is not stable. Without a parent or template nothing is
// built.
void Window_HeroListScript::CreateAlbum(std::vector<std::shared_ptr<const ConfHero>> group, engine::SceneObject* parent) {
    engine::SceneObject* entry = Bind("scrollViewLoop_HeroAlbum/Viewport/Content/HeroAlbumItem");
    if (!parent || !entry) return;
    std::sort(group.begin(), group.end(), [](const auto& a, const auto& b) { return a->relation < b->relation; });
    auto& icons = AssetItemManager_IconObjectDictionary::Instance();
    for (const auto& row : group) {
        // A hero without an album name or without a loadable picture is left out instead of
        // showing an empty frame.
        if (row->albumName.empty()) continue;
        engine::SpritePtr picture = icons.GetIconSprite(IconType::HeroAlbum, std::string(row->albumName));
        if (!picture) continue;
        engine::SceneObject* copy = engine::SceneObject::Instantiate(*entry, parent, false);
        auto* item = copy->GetComponent<HeroAlbumItem>();
        if (!item) item = copy->AddComponent<HeroAlbumItem>();
        item->SetData(picture, row);
        heroAlbumItems_.push_back(item);
    }
}

void Window_HeroListScript::UpdateHeroAlbum() {
    // The album entries are created in OnInit, so before that there is nothing to refresh.
    if (!IsInitialized()) return;
    for (HeroAlbumItem* item : heroAlbumItems_) item->UpdataIshas();
}

// ---- data and opening ----

void Window_HeroListScript::OnData() {
    // Must be set before the sorts below: heroPartRuns and equipPartRuns let them through on this
    // flag even when no tab is on yet.
    onData_ = true;
    // Clearing first keeps values of an earlier opening, such as isRankList, from surviving if
    // ReadParam fills nothing in.
    param_ = {};
    ReadParam(param_);
    clickHeroType_ = param_.clickHeroType;
    heroDatas_ = HeroModel::Instance().GetSYValue();
    equipDatas_ = EquipModel::Instance().GetSYValue();
    SortHeroList();
    UpdateHeroAlbum();
    setNums();
    listen(true);
    // Runs after SortHeroList on purpose: a stored Name order also sorts the equipment there, and
    // this puts it back to its default order for the opening.
    DefaultSort();
}

// Counts come from the window's own copies, so heroDatas_ and equipDatas_ must be up to date
// before the call. With 40 heroes and a bag of 100 the text gets 40 and 100.
void Window_HeroListScript::setNums() {
    const PlayerModel& p = PlayerModel::Instance();
    LanguageManager& text = LanguageManager::Instance();
    SetText(Bind<engine::Text>("Rect_UT1/Rect_Bottom/text_HeroNums"),
            text.GetLanguageText("UI_Window_HeroListScript_05", static_cast<int>(heroDatas_.size()), p.MaxHeroBagNum));
    SetText(Bind<engine::Text>("Rect_HeroEquipment/Rect_SortList/text_EquipNums"),
            text.GetLanguageText("UI_Window_HeroListScript_05", static_cast<int>(equipDatas_.size()), p.MaxEquipBagNum));
}

void Window_HeroListScript::listen(bool on) {
    auto& heroes = HeroModel::Instance().OnGengxin;
    auto& pieces = EquipModel::Instance().OnGengxin;
    auto& bus = NotificationManager::Instance();
    // Data may arrive again while open: one listener of each kind.
    heroes.Remove(onHeroUpdate_);
    pieces.Remove(onEquipUpdate_);
    bus.Remove("ApplicationCMD_EQUIP_HEROUP", onEquipHeroUp_);
    // Closing uses only the removals above; opening goes on to add the same delegate members,
    // which is what lets a later Remove find them.
    if (!on) return;
    heroes.Add(onHeroUpdate_);
    pieces.Add(onEquipUpdate_);
    bus.Add("ApplicationCMD_EQUIP_HEROUP", onEquipHeroUp_);
}

// Puts both bars at rest, then chooses bar and tab from clickHeroType_ and param_, which OnData
// has set. Talent picking starts with the Cancel bar, since the player came only to choose a hero;
// the other cases start with the bottom bar.
void Window_HeroListScript::OnOpen() {
    DialogWindow::OnOpen();
    if (guideRuns()) StateHooks::GuideNext();
    // A slide stopped here never ends, so what its end was to run goes with it.
    if (bottomTween_) {
        bottomTween_->onFinished.Remove(onBottomDown_);
        bottomTween_->SetEnabled(false);
    }
    if (cancelTween_) {
        cancelTween_->onFinished.Remove(onCancelDown_);
        cancelTween_->SetEnabled(false);
    }
    engine::SceneObject* bottom = Bind("Rect_UT1/Rect_Bottom");
    engine::SceneObject* cancel = Bind("Rect_Ut2/Rect_Cancel");
    if (clickHeroType_ == OnClickHeroType::ShowTalent) {
        hero_view::Show(bottom, false);
        hero_view::Show(cancel, true);
        // The bar is placed directly at its resting height instead of sliding in. The tween was
        // disabled above, so it does not carry the bar away from here.
        setAnchored(cancelTween_, 0, 83);
        SetText(Bind<engine::Text>("Rect_Ut2/Rect_Cancel/Text"), Text("UI_Window_talentgrid_select_hero"));
        SelectTab(ToggleEnumType::Hero);
    } else if (clickHeroType_ == OnClickHeroType::ShowEquipList || param_.isEquipList) {
        // Cancel's text is not set in this branch; startLevelUp and StartConsume write their own
        // before the bar slides in.
        hero_view::Show(cancel, false);
        hero_view::Show(bottom, true);
        setAnchored(bottomTween_, 0, 116);
        SelectTab(ToggleEnumType::Equipment);
    } else {
        hero_view::Show(cancel, false);
        hero_view::Show(bottom, true);
        setAnchored(bottomTween_, 0, 116);
        SetText(Bind<engine::Text>("Rect_Ut2/Rect_Cancel/Text"), Text("UI_Window_HeroLevelUp_14"));
        SelectTab(ToggleEnumType::Hero);
    }
    if (equipBadge_) HongDianManager::Instance().AddDian(kEquipBadge, equipBadge_);
    // The guide's target is the first row of the hero grid, which exists only because OnData has
    // already filled the grid. With no heroes there is no child 0, and nothing is registered.
    if (heroGrid_ && heroGrid_->content() && heroGrid_->content()->gameObject().childCount() > 0)
        DialogServices::GuideManagerAdd(kGuideFirstCell, heroGrid_->content()->gameObject().GetChild(0));
}

// Applies the three Show calls itself instead of relying on the toggle's listener, which need not
// fire when the toggle was already on.
void Window_HeroListScript::SelectTab(ToggleEnumType tab) {
    const char* path = tab == ToggleEnumType::Hero        ? "Rect_Top/Toggle_Group_Top/Toggle_HeroList"
                       : tab == ToggleEnumType::HandBook ? "Rect_Top/Toggle_Group_Top/Toggle_Album"
                                                         : "Rect_Top/Toggle_Group_Top/Toggle_Equipment";
    if (auto* toggle = Bind<engine::Toggle>(path)) toggle->set_isOn(true);
    ShowHeroList(tab == ToggleEnumType::Hero);
    ShowAlbum(tab == ToggleEnumType::HandBook);
    // Has to follow ShowAlbum: for the equipment tab, ShowAlbum(false) shows both bar parents and
    // the sort button, and this call then hides them again.
    ShowEquipment(tab == ToggleEnumType::Equipment);
}

void Window_HeroListScript::ShowHeroList(bool on) {
    hero_view::Show(Bind("scrollViewLoop_HeroLoopList"), on);
    hero_view::Show(Bind("Rect_Top/Toggle_Group_Top/Toggle_HeroList/Label"), !on);
    if (on) toggleEnumType_ = ToggleEnumType::Hero;
}

void Window_HeroListScript::ShowAlbum(bool on) {
    hero_view::Show(Bind("scrollViewLoop_HeroAlbum"), on);
    hero_view::Show(Bind("Rect_Top/Toggle_Group_Top/Toggle_Album/Label"), !on);
    hero_view::Show(Bind("Rect_UT1"), !on);
    hero_view::Show(Bind("Rect_Ut2"), !on);
    hero_view::Show(Bind("Rect_Top/gameButton_SortSelect"), !on);
    // Leaving the album clears its badge. SelectTab also comes through here when it opens another
    // tab, so opening the window on the heroes or the equipment clears it too.
    if (!on) HongDianManager::Instance().SetDianShu(kAlbumBadge, 0, 0);
    else toggleEnumType_ = ToggleEnumType::HandBook;
}

void Window_HeroListScript::ShowEquipment(bool on) {
    hero_view::Show(Bind("Rect_HeroEquipment"), on);
    // Refreshes the count texts on a tab change, whether the equipment is being shown or hidden.
    setNums();
    hero_view::Show(Bind("Rect_Top/Toggle_Group_Top/Toggle_Equipment/Label"), !on);
    hero_view::Show(Bind("Rect_UT1"), !on);
    hero_view::Show(Bind("Rect_Ut2"), !on);
    hero_view::Show(Bind("Rect_Top/gameButton_SortSelect"), !on);
    // The equipment tab counts as the album's value: the sort buttons read it that way.
    if (on) toggleEnumType_ = ToggleEnumType::HandBook;
}

// ---- sorting ----

void Window_HeroListScript::SortHeroList() {
    // Starts again from the stored order, not from the member, so the member is overwritten here.
    // During the guide the stored order is kept but not applied: sortGuide arranges the list, and
    // initHeroList writes the same value back.
    heroListSortType_ = CommonUtil::GetHeroListSortType();
    if (guideRuns()) sortGuide();
    else if (heroListSortType_ == HeroListSortType::Name) sortByName();
    else if (heroListSortType_ == HeroListSortType::Element) sortByElement();
    else sortByPower();
}

// True from OnData until closeUI clears onData_, whichever tab is showing; outside that span it
// depends on the hero toggle. equipPartRuns works the same way for equipment.
bool Window_HeroListScript::heroPartRuns() const {
    auto* t = Bind<engine::Toggle>("Rect_Top/Toggle_Group_Top/Toggle_HeroList");
    return onData_ || (t && t->isOn());
}

bool Window_HeroListScript::equipPartRuns() const {
    auto* t = Bind<engine::Toggle>("Rect_Top/Toggle_Group_Top/Toggle_Equipment");
    return onData_ || (t && t->isOn());
}

void Window_HeroListScript::sortGuide() {
    // The constant is optional and reads as 0 when the table lacks it, so the sort must cope with
    // an id of 0.
    HeroListSort::HeroGuide(heroDatas_, ConfConstants::GetIntOr0("GUIDE_STEP_HERO_LEVEL_UP_ID", ConfConstants::Need::Optional));
    initHeroList();
}

void Window_HeroListScript::sortByPower() {
    heroListSortType_ = HeroListSortType::Power;
    if (!heroPartRuns()) return;
    HeroListSort::HeroByPower(heroDatas_);
    initHeroList();
}

void Window_HeroListScript::sortByElement() {
    heroListSortType_ = HeroListSortType::Element;
    if (!heroPartRuns()) return;
    HeroListSort::HeroByElement(heroDatas_);
    initHeroList();
}

// Name order is the one stored order that reaches the equipment as well; sortByPower and
// sortByElement leave equipDatas_ as it is.
void Window_HeroListScript::sortByName() {
    heroListSortType_ = HeroListSortType::Name;
    if (heroPartRuns()) {
        HeroListSort::HeroByName(heroDatas_);
        initHeroList();
    }
    if (equipPartRuns()) {
        HeroListSort::EquipByName(equipDatas_);
        InitEquipList();
    }
}

void Window_HeroListScript::DefaultSort() {
    HeroListSort::EquipDefault(equipDatas_);
    InitEquipList();
}

// Common path of the sort buttons. Both lists are reordered in memory, but only the grid of the
// current tab is rebuilt, and that rebuild also closes the sort menu. The choice is stored through
// CommonUtil only when the hero grid is the one rebuilt.
void Window_HeroListScript::sortButton(HeroListSortType type) {
    heroListSortType_ = type;
    const bool heroes = heroPartRuns(), pieces = equipPartRuns();
    if (heroes) {
        if (type == HeroListSortType::Power) HeroListSort::HeroByPower(heroDatas_);
        else if (type == HeroListSortType::Element) HeroListSort::HeroByElement(heroDatas_);
        else HeroListSort::HeroByName(heroDatas_);
    }
    if (pieces) {
        if (type == HeroListSortType::Power) HeroListSort::EquipByPower(equipDatas_);
        else if (type == HeroListSortType::Element) HeroListSort::EquipByElement(equipDatas_);
        else HeroListSort::EquipByName(equipDatas_);
    }
    if (toggleEnumType_ == ToggleEnumType::Hero) initHeroList();
    // HandBook stands for the equipment tab too, because ShowEquipment sets that value; testing
    // for Equipment here would miss it.
    if (toggleEnumType_ == ToggleEnumType::HandBook) InitEquipList();
}

void Window_HeroListScript::sortPower() { sortButton(HeroListSortType::Power); }
void Window_HeroListScript::sortElement() { sortButton(HeroListSortType::Element); }
void Window_HeroListScript::sortName() { sortButton(HeroListSortType::Name); }

void Window_HeroListScript::sortList() {
    // Updates the buttons before the menu appears, so that it opens with the current order marked.
    setBottonState();
    hero_view::Show(Bind("gameObject_Sort"), true);
    hero_view::Show(Bind("gameButton_SortBg"), true);
}

void Window_HeroListScript::closeSort() {
    hero_view::Show(Bind("gameObject_Sort"), false);
    hero_view::Show(Bind("gameButton_SortBg"), false);
}

// Shows one button of each pair: the Or variant for the current order, the plain one for the other
// two. With current 1 that means plain buttons 0 and 2 and Or button 1. A value outside 0 to 2
// hides all six.
void Window_HeroListScript::setBottonState() {
    const int current = static_cast<int>(heroListSortType_);
    for (int i = 0; i < 3; ++i) {
        hero_view::Show(Bind(kSortButtons[i]), current >= 0 && current <= 2 && i != current);
        hero_view::Show(Bind(kSortButtonsOr[i]), i == current);
    }
}

// ---- grids ----

void Window_HeroListScript::initHeroList() {
    // Stored before the grid check, so the order is remembered even when the grid is missing from
    // the layout.
    CommonUtil::SetHeroListSortType(heroListSortType_);
    closeSort();
    if (!heroGrid_ || !heroGrid_->content()) return;
    heroGrid_->LoopState = true;
    heroGrid_->GroupSize = kHeroColumns;
    heroGrid_->ChildSize = {218, 510};
    heroGrid_->MaxCount = HeroModel::Instance().Length();
    engine::SceneObject& content = heroGrid_->content()->gameObject();
    const int wanted = std::min(heroGrid_->MaxCount, kCells);
    // Rows are added only up to the number wanted, starting from those already there: with 3
    // children and 5 wanted, indexes 3 and 4 are made. Repeated calls therefore reuse rows. An
    // empty pool ends the loop with fewer rows.
    for (int i = content.childCount(); i < wanted; ++i) {
        HeroItem_New* row = HeroItem_New::GetHeroItemByPool(&content);
        if (!row) break;
        // RecycleHeros returns only the rows listed here, so a row taken from the pool must be
        // recorded.
        heroPool_.push_back(row);
        row->gameObject().SetActive(true);
        UpdateHeroItemInfo(i, &row->gameObject());
    }
    // Plain assignment replaces the callback of an earlier call, so repeated refreshes do not
    // stack up. It captures this, and the rows made above were filled by a direct call instead.
    heroGrid_->OnUpdateItem = [this](int index, engine::SceneObject* row) { UpdateHeroItemInfo(index, row); };
    // The guide goes back to the start, where sortGuide's order matters. Otherwise the position is
    // kept across a refresh: UpIndex is multiplied by the group size, so 3 gives item 15.
    if (guideRuns()) heroGrid_->InitScrollView(0, true, true);
    else heroGrid_->InitScrollView(heroGrid_->UpIndex() * kHeroColumns, true, false);
}

// Fills one looped row. An index past the owned heroes but below the bag limit gets a null hero
// and stays visible as an empty slot; at or past the limit the row is hidden.
void Window_HeroListScript::UpdateHeroItemInfo(int index, engine::SceneObject* row) {
    auto* item = row ? row->GetComponent<HeroItem_New>() : nullptr;
    if (!item) return;
    std::shared_ptr<HeroData> hero;
    if (index >= 0 && index < static_cast<int>(heroDatas_.size())) hero = heroDatas_[index];
    else if (index >= PlayerModel::Instance().MaxHeroBagNum) {
        row->SetActive(false);
        return;
    }
    // Rows are reused for other indexes, so one hidden earlier has to be switched on again.
    row->SetActive(true);
    item->IniUI(hero, OpenHeroInfoType::FromHeroList, true, std::numeric_limits<std::int32_t>::max(),
                [this](const std::shared_ptr<HeroData>& h) { ClickHero(h); }, nullptr);
}

void Window_HeroListScript::InitEquipList() {
    closeSort();
    if (!equipGrid_ || !equipGrid_->content()) return;
    equipGrid_->LoopState = true;
    equipGrid_->GroupSize = kHeroColumns;
    equipGrid_->Spacing = 2.3f;
    equipGrid_->ChildSize = {210, 270};
    // Empty slots are part of this grid: 30 pieces in a bag of 50 give 50 cells, the last 20 drawn
    // without a piece. Taking the larger number keeps pieces above the limit reachable, so 55
    // pieces in that bag give 55.
    equipGrid_->MaxCount = std::max(EquipModel::Instance().Length(), PlayerModel::Instance().MaxEquipBagNum);
    engine::SceneObject& content = equipGrid_->content()->gameObject();
    // Unlike the hero grid this one fills up to kCells whatever the count; UpdateEquipItemInfo
    // hides the cells that lie beyond both the pieces and the bag limit.
    for (int i = content.childCount(); i < kCells; ++i) {
        EquipmentItem* cell = EquipmentItem::GetEquipItemByPool(&content);
        if (!cell) break;
        equipItemPool_.push_back(cell);
        cell->gameObject().SetActive(true);
        UpdateEquipItemInfo(i, &cell->gameObject());
    }
    equipGrid_->OnUpdateItem = [this](int index, engine::SceneObject* cell) { UpdateEquipItemInfo(index, cell); };
    if (guideRuns()) equipGrid_->InitScrollView(0, true, true);
    else equipGrid_->InitScrollView(equipGrid_->UpIndex() * kHeroColumns, true, false);
}

void Window_HeroListScript::UpdateEquipItemInfo(int index, engine::SceneObject* cell) {
    auto* item = cell ? cell->GetComponent<EquipmentItem>() : nullptr;
    if (!item) return;
    std::shared_ptr<EquipData> piece;
    // Owned pieces are tested before the bag limit, so a piece at index 52 is still drawn when the
    // limit is 50.
    if (index >= 0 && index < static_cast<int>(equipDatas_.size())) piece = equipDatas_[index];
    else if (index >= PlayerModel::Instance().MaxEquipBagNum) {
        cell->SetActive(false);
        return;
    }
    cell->SetActive(true);
    item->InitUI(piece, OpenEquipItemType::FromEquipsList, false, std::numeric_limits<std::int32_t>::max(), 0,
                 [this](const std::shared_ptr<EquipData>& p) { ClickEquip(p); });
}

// ---- bars ----

void Window_HeroListScript::slideToCancel() {
    if (!bottomTween_) {
        rect_BottomDown();
        return;
    }
    // Removing before adding keeps a second tap during the slide from registering the end step
    // twice.
    bottomTween_->onFinished.Remove(onBottomDown_);
    bottomTween_->onFinished.Add(onBottomDown_);
    bottomTween_->SetEnabled(true);
    bottomTween_->PlayForward();
}

void Window_HeroListScript::rect_BottomDown() {
    if (bottomTween_) {
        // The end step unhooks itself, since the same tween later plays backward in
        // rect_CancelDown and its end would otherwise hide the bar that has just returned.
        bottomTween_->onFinished.Remove(onBottomDown_);
        bottomTween_->SetEnabled(false);
    }
    // A bar slid off the screen goes: what stands in its place takes the taps.
    hero_view::Show(Bind("Rect_UT1/Rect_Bottom"), false);
    hero_view::Show(Bind("Rect_Ut2/Rect_Cancel"), true);
    if (cancelTween_) {
        // A Cancel cut short leaves its end behind: it is not this slide's end.
        cancelTween_->onFinished.Remove(onCancelDown_);
        cancelTween_->SetEnabled(true);
        cancelTween_->PlayForward();
    }
}

// Mirror of rect_BottomDown: runs when Cancel has slid out, hides it and plays the bottom bar back
// in. No end step is added for that last slide.
void Window_HeroListScript::rect_CancelDown() {
    if (cancelTween_) {
        cancelTween_->onFinished.Remove(onCancelDown_);
        cancelTween_->SetEnabled(false);
    }
    hero_view::Show(Bind("Rect_Ut2/Rect_Cancel"), false);
    hero_view::Show(Bind("Rect_UT1/Rect_Bottom"), true);
    if (bottomTween_) {
        bottomTween_->SetEnabled(true);
        bottomTween_->PlayBackward();
    }
}

void Window_HeroListScript::startLevelUp() {
    SetText(Bind<engine::Text>("Rect_Ut2/Rect_Cancel/Text"), Text("UI_Window_HeroLevelUp_14"));
    clickHeroType_ = OnClickHeroType::ShowLevelUp;
    slideToCancel();
}

void Window_HeroListScript::StartConsume() {
    // Stays true until Cancel in startCancelUp or closeUI resets it; a new mode from startLevelUp
    // does not touch it.
    isCkickSwallow = true;
    SetText(Bind<engine::Text>("Rect_Ut2/Rect_Cancel/Text"), Text("equip_ui_desc_21"));
    clickHeroType_ = OnClickHeroType::ShowHeroEquip;
    slideToCancel();
}

void Window_HeroListScript::startCancelUp() {
    // In talent picking there is no bottom bar to go back to, so Cancel leaves the window.
    if (clickHeroType_ == OnClickHeroType::ShowTalent) {
        closeUI();
        return;
    }
    isCkickSwallow = false;
    // The mode returns to ShowInfo before the slide begins, so a hero tapped while the bars are
    // still moving opens its info.
    clickHeroType_ = OnClickHeroType::ShowInfo;
    if (!cancelTween_) {
        rect_CancelDown();
        return;
    }
    cancelTween_->onFinished.Remove(onCancelDown_);
    cancelTween_->onFinished.Add(onCancelDown_);
    cancelTween_->SetEnabled(true);
    cancelTween_->PlayBackward();
}

void Window_HeroListScript::showEditTeam() {
    WindowParams::EditTeam team;
    team.OpenEditTeamType = kEditTeamFromHeroList;
    // The team editor opens on the team last used for a PvE attack.
    team.teamId = EditTeamNewModel::Instance().LastPveAttackTeamId();
    WindowMemoryManager::ShowWindow(Id, Data(), EditTeamId, std::any(team));
}

// ---- taps ----

void Window_HeroListScript::ClickHero(const std::shared_ptr<HeroData>& hero) {
    if (!hero) return;
    auto openInfo = [&] {
        WindowParams::HeroInfo info;
        info.HeroData = hero;
        info.OpenHeroInfoType = OpenHeroInfoType::FromHeroList;
        UITwoManager::ShowWindow(HeroInfoId, std::any(std::move(info)));
    };
    if (clickHeroType_ == OnClickHeroType::ShowInfo || param_.isRankList) {
        openInfo();
        if (guideRuns()) StateHooks::GuideNext();
    } else if (clickHeroType_ == OnClickHeroType::ShowHeroEquip) {
        openInfo();
    } else if (clickHeroType_ == OnClickHeroType::ShowTalent) {
        // Two refusals come before the talent window, each with its own tip: a hero whose config
        // has exp equal to 1, then one of rank 1 or lower. A hero of rank 2 goes through.
        if (hero->ConfHero && hero->ConfHero->exp == 1) errorTip("UI_Window_talentgrid_select_hero_reason_noclass");
        else if (hero->Dhero.rank() <= 1) errorTip("UI_Window_talentgrid_select_hero_reason_under2");
        else {
            WindowParams::Talent talent;
            talent.heroData = hero;
            WindowMemoryManager::ShowWindow(Id, std::any(param_), TalentId, std::any(std::move(talent)));
        }
    } else if (clickHeroType_ == OnClickHeroType::ShowLevelUp) {
        // A hero with no level-up row, or with one that asks for 0 experience, cannot be levelled
        // further, so a tip is shown in place of the window.
        if (!hero->ConfHeroUpLevel || hero->ConfHeroUpLevel->upgradeExp == 0) errorTip("UI_Window_HeroLevelUp_15");
        else {
            WindowParams::HeroLevelUp levelUp;
            levelUp.HeroData = hero;
            levelUp.OpenHeroInfoType = OpenHeroInfoType::FromHeroList;
            UITwoManager::ShowWindow(LevelUpId, std::any(std::move(levelUp)));
        }
    }
}

void Window_HeroListScript::ClickEquip(const std::shared_ptr<EquipData>& piece) {
    if (!piece) return;
    // The new mark is cleared on the tap itself, without waiting for closing, when clearRedPoint
    // clears the rest.
    piece->ClearNewState();
    WindowParams::EquipInfo info;
    info.EquipData = piece;
    info.OpenEquipInfoType = OpenEquipItemType::FromEquipsList;
    info.isFromWhere = IsFromWhere::Equip;
    UITwoManager::ShowWindow(EquipInfoId, std::any(std::move(info)));
}

// ---- refreshes ----

void Window_HeroListScript::refreshHeroListUI(const std::shared_ptr<HeroData>& hero) {
    // The copy is renewed before sorting because rows look heroes up in it by index. Passing a
    // null hero refreshes the list without redrawing a particular row.
    heroDatas_ = HeroModel::Instance().GetSYValue();
    SortHeroList();
    UpdateHeroAlbum();
    if (!hero || !heroGrid_ || !heroGrid_->content()) return;
    engine::SceneObject& content = heroGrid_->content()->gameObject();
    // Only rows that exist in the content are searched: the grid loops a limited set, so a hero
    // scrolled out of view has none and is drawn when its index comes up. IDs are compared because
    // the row may hold an older object for the same hero.
    for (int i = 0; i < content.childCount(); ++i) {
        auto* row = content.GetChild(i)->GetComponent<HeroItem_New>();
        if (row && row->ID() == hero->ID) {
            row->IniUI(hero, OpenHeroInfoType::FromHeroList, true, std::numeric_limits<std::int32_t>::max(),
                       [this](const std::shared_ptr<HeroData>& h) { ClickHero(h); }, nullptr);
            break;
        }
    }
}

void Window_HeroListScript::refreshEquipListUI(const std::shared_ptr<EquipData>& piece) {
    equipDatas_ = EquipModel::Instance().GetSYValue();
    SortHeroList();
    UpdateHeroAlbum();
    if (!piece || !equipGrid_ || !equipGrid_->content()) return;
    engine::SceneObject& content = equipGrid_->content()->gameObject();
    for (int i = 0; i < content.childCount(); ++i) {
        auto* cell = content.GetChild(i)->GetComponent<EquipmentItem>();
        if (cell && cell->ID() == piece->ID) {
            cell->InitUI(piece, OpenEquipItemType::FromEquipsList, false, std::numeric_limits<std::int32_t>::max(), 0,
                         [this](const std::shared_ptr<EquipData>& p) { ClickEquip(p); });
            break;
        }
    }
}

// Handler for a full reload: the pieces are shown in the order the model returns them, as no sort
// runs here.
void Window_HeroListScript::RefreshEquipList() {
    equipDatas_ = EquipModel::Instance().GetSYValue();
    InitEquipList();
}

// ---- closing ----

void Window_HeroListScript::closeUI() {
    UITwoManager::HideWindow(Id);
    // Ends the span in which the sorts run regardless of the tab; OnData sets the flag again at
    // the next opening.
    onData_ = false;
    isCkickSwallow = false;
}

// Undoes what opening set up. The listeners go first, so that clearing the new marks below cannot
// call back into this window's refreshes.
void Window_HeroListScript::OnClose() {
    DialogWindow::OnClose();
    listen(false);
    clearRedPoint();
    RecycleHeros();
    DialogServices::GuideManagerRemove(kGuideHeroStep);
    DialogServices::GuideManagerRemove(kGuideFirstCell);
    if (equipBadge_) HongDianManager::Instance().RemoveDian(kEquipBadge, equipBadge_);
}

// Closing the window counts as having seen everything: the new marks on heroes and equipment and
// both badge counts are reset. The album's badge is cleared in ShowAlbum instead.
void Window_HeroListScript::clearRedPoint() {
    CommonUtil::ClearRedPoint(2);
    CommonUtil::ClearRedPoint(4);
    HeroModel::Instance().ClearNewState();
    EquipModel::Instance().ClearNewState();
    HongDianManager::Instance().SetDianShu(kHeroBadge, 0, 0);
    HongDianManager::Instance().SetDianShu(kEquipBadge, 0, 0);
}

void Window_HeroListScript::RecycleHeros() {
    for (const auto& row : heroPool_) HeroItem_New::RecycleHeroItem_New(row.get());
    // The list must be emptied after the rows go back, or the next closing would return the same
    // rows a second time.
    heroPool_.clear();
}
