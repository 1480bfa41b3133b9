/*
 * Fills a troop card from the opening data and redraws it when the troop store reports a change.
 * The data may be a bare troop or a full parameter record, and both end up in param_ and
 * troopData_. The lock buttons only send a request and change nothing locally, so the card turns
 * over when an update for the same troop ID comes back through the delegate. That delegate stays
 * registered from OnInit to the destructor, which is why refreshUI itself turns away updates while
 * the window is closed.
 */
#include "features/teams/Window_TroopInfoScript.h"

#include <any>

#include "config/tables/ConfRelation.h"
#include "config/tables/ConfTroops.h"
#include "features/viewparts/ViewElements.h"
#include "features/teams/TroopRules.h"
#include "net/Net.h"
#include "protocol/schema/troop.pb.h"
#include "state/TroopData.h"
#include "ui/LanguageManager.h"
#include "ui/NotificationManager.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"

namespace {
std::string StatPath(int row) { return "Rect_TroopProperty/Rect_Buff" + std::to_string(row); }

// The frame of an element: five fixed colours, the element row's colour text for any other.
engine::Color FrameColour(int relation) {
    switch (relation) {
        case 1: return hero_view::Html("#D74140");
        case 2: return hero_view::Html("#4CA467");
        case 3: return hero_view::Html("#4E93BD");
        case 4: return hero_view::Html("#A066D7");
        case 5: return hero_view::Html("#DEAB35");
        default: {
            // Only relations outside 1 to 5 reach the table, and one without a row there falls
            // back to white.
            const auto row = ConfRelation::Get(relation);
            return row ? hero_view::Html(std::string(row->troopFrameColor)) : engine::Color{1, 1, 1, 1};
        }
    }
}
}  // namespace

Window_TroopInfoScript::Param Window_TroopInfoScript::ParamOf(const std::shared_ptr<TroopData>& troop, OpenTroopInfoType type) {
    Param p;
    p.TroopData = troop;
    // Stored as an int because the parameter record holds it that way; type() casts it back.
    p.OpenTroopInfoType = static_cast<int>(type);
    return p;
}

void Window_TroopInfoScript::OnInit() {
    DialogWindow::OnInit();
    OnClick(Bind<GameButton>("GameButton_BlackBg"), [this] { Close(); });
    OnClick(Bind<GameButton>("GameButton_Close"), [this] { Close(); });
    // The buttons are named for the state they show, not for what a tap does: UnLock is visible on
    // an unlocked troop and sends a lock, and Lock does the reverse.
    OnClick(Bind<GameButton>("GameButton_UnLock"), [this] { onHandleLock(); });
    OnClick(Bind<GameButton>("GameButton_Lock"), [this] { onHandleUnLock(); });
    // The row is captured by value, so each button keeps its own number from 1 to 6 after the loop
    // ends.
    for (int row = 1; row <= kStatRows; ++row) OnClick(Bind<GameButton>(StatPath(row)), [this, row] { ShowStatTip(row); });
    // For the window's life: added once, however often the card opens.
    TroopModel::Instance().OnGengxin.Remove(onTroopUpdate_);
    TroopModel::Instance().OnGengxin.Add(onTroopUpdate_);
}

// The store is reached through a singleton and would otherwise still hold a delegate to a
// destroyed window.
Window_TroopInfoScript::~Window_TroopInfoScript() { TroopModel::Instance().OnGengxin.Remove(onTroopUpdate_); }

void Window_TroopInfoScript::OnData() {
    DialogWindow::OnData();
    param_ = Param{};
    if (const auto* troop = std::any_cast<std::shared_ptr<TroopData>>(&Data()))
        param_ = ParamOf(*troop, OpenTroopInfoType::FromBag);
    else
        ReadParam(param_);
    troopData_ = param_.TroopData;
}

void Window_TroopInfoScript::OnOpen() {
    DialogWindow::OnOpen();
    initUI();
}

void Window_TroopInfoScript::OnClose() {
    DialogWindow::OnClose();
    NotificationManager::Instance().Notify("ApplicationCMD_CLOSE_SUMMON_CHECK");
}

void Window_TroopInfoScript::initUI() {
    const OpenTroopInfoType t = type();
    // This compares enum positions: the bag and every value placed after FromRaidsPlayerInfo can
    // lock. Reordering the enum, or adding a value at its end, changes who sees the buttons.
    const bool lockable = t == OpenTroopInfoType::FromBag || static_cast<int>(t) > static_cast<int>(OpenTroopInfoType::FromRaidsPlayerInfo);
    const bool locked = troopData_ && troopData_->IsLock;
    const bool summon = t == OpenTroopInfoType::FromSummon;
    SetShown(Bind<GameButton>("GameButton_Lock"), lockable && !summon && locked);
    SetShown(Bind<GameButton>("GameButton_UnLock"), lockable && !summon && !locked);
    hero_view::Show(Bind("SummonInfoObj"), summon);
    // All rows are hidden first because setProperty only ever shows rows. Without this, a stat
    // that is no longer listed would keep its old row on a redraw.
    for (int row = 1; row <= kStatRows; ++row) hero_view::Show(Bind(StatPath(row)), false);
    if (!troopData_ || !troopData_->ConfTroops) return;
    const ConfTroops& conf = *troopData_->ConfTroops;
    hero_view::SetIcon(Bind("Image_TroopsIcon"), IconType::TroopsIcon, std::string(conf.card));
    SetText(Bind<engine::Text>("Text_Name"), LanguageManager::Instance().GetLanguageText(std::string(conf.name)));
    hero_view::SetIcon(Bind("Image_Professional"), IconType::HeroTypeIcon, std::string(conf.bagTypeIcon));
    SetText(Bind<engine::Text>("Text_Level"),
            LanguageManager::Instance().GetLanguageText("UI_Window_EditTeamScript_15", troopData_->Level));
    hero_view::ShowFirst(Bind("Rect_Stars"), conf.star);
    setProperty();
    if (auto* frame = Bind<engine::Image>("Image_Bg")) frame->set_color(FrameColour(conf.relation));
}

// Needs a troop, which initUI has checked. A stat's column doubles as its row number, so column 3
// fills Rect_Buff3.
void Window_TroopInfoScript::setProperty() {
    for (const troop_rules::Stat& stat : troop_rules::ShownStats(*troopData_)) {
        hero_view::Show(Bind(StatPath(stat.column)), true);
        troop_rules::NameStat(Bind(StatPath(stat.column)), stat.column);
        SetText(Bind<engine::Text>(StatPath(stat.column) + "/Text"),
                LanguageManager::Instance().GetLanguageText("UI_Window_EditTeamScript_16", stat.value));
    }
}

void Window_TroopInfoScript::refreshUI(const std::shared_ptr<TroopData>& troop) {
    // The store reports changes of other troops too, so the ID decides whether this card is meant.
    if (!IsOpen || !troop || !troopData_ || troop->ID != troopData_->ID) return;
    troopData_ = troop;
    initUI();
}

void Window_TroopInfoScript::sendLock(bool locked) {
    if (!troopData_) return;
    msg::CSTroopLock request;
    request.set_targetid(troopData_->ID);
    request.set_locked(locked);
    Functions::Net::Send(request, true);
}

void Window_TroopInfoScript::onHandleLock() { sendLock(true); }
void Window_TroopInfoScript::onHandleUnLock() { sendLock(false); }

void Window_TroopInfoScript::ShowStatTip(int row) {
    // The method is public, so a row such as 0 or 7 is turned away before its look is read.
    if (row < 1 || row > kStatRows) return;
    engine::SceneObject* at = Bind(StatPath(row));
    const engine::Vector3 p = at ? at->transform().position() : engine::Vector3{};
    const troop_rules::StatLook* look = troop_rules::LookOf(row);
    TipManager::Instance().ShowCommonTip(Text(look->name), Text(look->tip), {p.x, p.y + 0.7f}, 0.5f);
}
