/*
 * Plays the server's answer to a maze move and sends moves out. The grid's cell machine enters the
 * state for the cell type; most states keep a copy of the reply in `sc` and run
 * MazeCellCommonState::Enter, which updates the skills, the tiles, the token and
 * `model.cellIndex`. A random cell also runs a second machine, chosen by random type, whose events
 * work on the model and open a dialog. A turn ends when MAZE_CAN_JUMP is raised, by the state, by
 * the dialog's confirm or by the window a state opened, so a new path through here needs one of
 * these.
 */
#include "features/maze/MazeCellStates.h"

#include <charconv>
#include <limits>
#include <optional>

#include "battle/flow/BattleServerModel.h"
#include "config/tables/ConfMazeCellSkill.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "features/maze/MazeGridCtrl.h"
#include "features/maze/MazeModel.h"
#include "features/maze/MazeParams.h"
#include "net/Net.h"
#include "shell/ViewClasses.h"
#include "state/WindowParams.h"
#include "ui/BlackTransitionsManager.h"
#include "ui/LanguageManager.h"
#include "ui/NotificationManager.h"
#include "ui/ShellConstants.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"

namespace {

// An item skill with this id makes a battle cell count as passed: MazeCellBattle then walks on
// without starting the fight.
constexpr int kPassBattleItem = -666;
// When the reply's random value is exactly this text, MazeCellRandom plays no event, even if the
// random type is not 0.
constexpr const char* kNoEvent = "^-^";

// A free function, so that it can also be handed to a dialog as its confirm action.
void CanJump() { NotificationManager::Instance().Notify(ApplicationCMD::MAZE_CAN_JUMP); }

// A tip action: the toast of a skill that left or came, named by its config row.
void QueueSkillTip(MazeGridCtrl* grid, const char* key, const msg::DMazeSkill& skill) {
    // The row's name is itself a language key, so the inner lookup gives the skill's name and the
    // outer one puts it into the sentence. A skill without a row gets no toast.
    const auto& row = ConfMazeCellSkill::Get(skill.mazeskillsn());
    if (!row) return;
    grid->AddTip(LanguageManager::Instance().GetLanguageText(key, LanguageManager::Instance().GetLanguageText(row->name)));
}

// The whole text must be one int: "12" gives 12 and "-3" gives -3, while "", "12a", "+5" and a
// number too large for an int give nothing. Whether the number names a cell is left to the caller.
std::optional<int> Decimal(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || p != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

// The cell's type and value are taken from the model's node, so callers need to know only the
// index.
void SendMazeMove(int cellIndex) {
    const MazeNodeData::Ptr node = MazeModel::Instance().GetMazeNodeDate(cellIndex);
    if (!node) {
        // No move goes out, so no reply will free the token: free it here.
        engine::EngineLog::Error(engine::Format("CSMazeMove to cell {0}, which the path lacks: not sent", cellIndex));
        CanJump();
        return;
    }
    msg::CSMazeMove move;
    move.set_cellindex(node->cellIndex);
    move.set_celltype(node->cellType == static_cast<int>(MazeModel::CellType::StartPos) ? 0 : node->cellType);
    move.set_cellvalue(node->cellValue);
    Functions::Net::Send(move, true);
}

// ---- the cells ----

void MazeCellCommonState::Enter(const std::any& data) {
    // The shared step of a move. The order matters: until `model.cellIndex` is overwritten it
    // still names the cell being left, and the code that darkens that cell relies on this.
    const msg::SCMazeMove* reply = Reply(data);
    if (!reply) return;
    MazeModel& model = MazeModel::Instance();
    // No lower bound, but held at the int's bottom rather than wrapped to a full count.
    for (const auto& s : model.AllSkillIds())
        if (s->steps() > std::numeric_limits<std::int32_t>::min()) s->set_steps(s->steps() - 1);
    sc = std::make_shared<msg::SCMazeMove>(*reply);
    // The toasts are only queued here. They start further down if IsTips() allows it, otherwise
    // when the event's dialog is closed.
    for (const auto& s : reply->delskill()) QueueSkillTip(ctrl, "migong_UI_13", s);
    for (const auto& s : reply->addskill()) QueueSkillTip(ctrl, "migong_UI_12", s);
    const MazeNodeData::Ptr reached = model.GetMazeNodeDate(reply->cellinfo().cellindex());
    // For a cell the path lacks, the skill steps and toasts above still count, but the token and
    // `model.cellIndex` stay where they were.
    if (!reached) return;
    // Random types 1 and 2 send the token on to another cell, so this cell's icon is shown again
    // below instead of staying hidden under the token.
    const bool moveEvent = reached->cellType == static_cast<int>(MazeModel::CellType::Random) &&
                           (reply->randomtype() == 1 || reply->randomtype() == 2);
    if (reached->IconAni) reached->IconAni->SetShown(false);
    ctrl->SetTile(reached->CurPos, MazeGridCtrl::TileKind::Liang);
    ctrl->SetPlayerPos(reached);
    // The marker goes to the cell after the reached one. On the last cell there is none, and the
    // marker keeps its place.
    if (reached->NextNode && ctrl->next) ctrl->next->transform().SetLocalPosition(ctrl->GetNextIconPos(reached->NextNode));
    if (const MazeNodeData::Ptr previous = model.GetMazeNodeDate(model.cellIndex)) {
        if (previous->IconAni && !previous->isPass) previous->IconAni->SetShown(true);
        ctrl->SetTile(previous->CurPos, MazeGridCtrl::TileKind::An);
        // Rebuilds the icon of the cell just left, which drops it if the cell is now passed. A new
        // icon can change the drawing order, hence the sorting right after.
        ctrl->UpdateGride(previous);
        ctrl->UpdateIconLayer();
    }
    // Must come after the lookup of the previous cell above and before the check of the cell
    // behind below.
    model.cellIndex = reply->cellinfo().cellindex();
    if (moveEvent && reached->IconAni) reached->IconAni->SetShown(true);
    if (IsTips()) ctrl->StartPlayerTips();
    // After a jump the cell behind is not the one just left: going from 3 to 7 darkens 3 above and
    // 6 here. For cell 0 there is nothing behind.
    if (model.cellIndex - 1 >= 0)
        if (const MazeNodeData::Ptr behind = model.GetMazeNodeDate(model.cellIndex - 1))
            ctrl->SetTile(behind->CurPos, MazeGridCtrl::TileKind::An);
}

void MazeCellNone::Enter(const std::any& data) {
    MazeCellCommonState::Enter(data);
    CanJump();
}

// Either the cell is walked over like a plain one, or the battle starts. In the battle case the
// shared step is not run, so the token and `model.cellIndex` stay on the old cell here.
void MazeCellBattle::Enter(const std::any& data) {
    const msg::SCMazeMove* reply = Reply(data);
    if (!reply) return;
    sc = std::make_shared<msg::SCMazeMove>(*reply);
    MazeModel& model = MazeModel::Instance();
    const MazeNodeData::Ptr reached = model.GetMazeNodeDate(reply->cellinfo().cellindex());
    // `reached` may be null for an unknown cell. That does not count as passed, so the battle
    // starts unless an item skill skips it.
    bool skip = reached && reached->isPass;
    for (const auto& s : model.ItemSkillIds()) skip = skip || s->skillid() == kPassBattleItem;
    if (skip) {
        MazeCellCommonState::Enter(data);
    } else {
        model.MazeBattleStart = false;
        BlackTransitionsManager::Instance().ShowBlack(nullptr, 0.16f, 9);
        BattleServerModel::Instance().SCStageLevelBattle1(*reply);
    }
    CanJump();
    sc.reset();
}

void MazeCellReward::Enter(const std::any& data) {
    const msg::SCMazeMove* reply = Reply(data);
    if (!reply) return;
    sc = std::make_shared<msg::SCMazeMove>(*reply);
    // The reward window frees the token when it opens; while this build has no such window the
    // state frees it itself.
    if (reply->has_dropinfo() && ViewClasses::Has("Window_ChapterBoxGetRewardScript")) {
        WindowParams::ChapterBoxGetReward reward;
        reward.FromType = maze_param::FromStageLevel;
        reward.DDropInfo = reply->dropinfo();
        UITwoManager::ShowWindow(WindowType::Window_ChapterBoxGetReward, std::any(std::move(reward)));
    } else {
        CanJump();
    }
    MazeCellCommonState::Enter(data);
    sc.reset();
}

// With skills on offer the select window opens and the choice comes back later through
// MazeGridCtrl::SkillSelect. With an empty offer no window opens, so the token is freed at once.
void MazeCellSelect::Enter(const std::any& data) {
    const msg::SCMazeMove* reply = Reply(data);
    if (!reply) return;
    sc = std::make_shared<msg::SCMazeMove>(*reply);
    if (reply->mazeskillsn().empty()) {
        CanJump();
    } else {
        maze_param::MazeSelect offer{{reply->mazeskillsn().begin(), reply->mazeskillsn().end()}};
        UITwoManager::ShowWindow(WindowType::Window_MazeSelect, std::any(std::move(offer)));
    }
    MazeCellCommonState::Enter(data);
    sc.reset();
}

MazeCellRandom::~MazeCellRandom() = default;

void MazeCellRandom::Init(MazeStateMachine* machine) {
    MazeState::Init(machine);
    // The position in this list is the random type: 0 none, 1 move by a number, 2 move to start or
    // end, 3 reset cells, up to 7 add random. Adding or moving an entry changes which event a type
    // plays.
    std::vector<std::unique_ptr<MazeState>> events;
    events.push_back(std::make_unique<MazeRandomNone>(ctrl));
    events.push_back(std::make_unique<MazeRandomMoveNum>(ctrl));
    events.push_back(std::make_unique<MazeRandomMoveStartOrEnd>(ctrl));
    events.push_back(std::make_unique<MazeRandomResetState>(ctrl));
    events.push_back(std::make_unique<MazeRandomRemoveAltar>(ctrl));
    events.push_back(std::make_unique<MazeRandomRemoveRandom>(ctrl));
    events.push_back(std::make_unique<MazeRandomRemoveDieIcon>(ctrl));
    events.push_back(std::make_unique<MazeRandomAddRandom>(ctrl));
    randomStateMachine = std::make_unique<MazeStateMachine>(std::move(events));
}

void MazeCellRandom::Enter(const std::any& data) {
    const msg::SCMazeMove* reply = Reply(data);
    if (!reply) return;
    sc = std::make_shared<msg::SCMazeMove>(*reply);
    // An event plays only if the cell's status is set. The event runs before the shared step, so
    // `model.cellIndex` still names the old cell while it does.
    if (reply->has_cellinfo() && reply->cellinfo().cellstatus()) {
        // Must be set before the shared step below reads it: the skill toasts then wait until the
        // event's dialog is closed.
        SetIsTips(false);
        if (reply->randomvaule() == kNoEvent || reply->randomtype() == 0) {
            // Event 0 plays nothing, so nothing else would free the token either.
            CanJump();
        } else if (reply->randomtype() < 0 || reply->randomtype() >= randomStateMachine->size()) {
            // No event can free the token for an unknown type: log it and let the player go on.
            randomStateMachine->Change(reply->randomtype(), data);
            CanJump();
        } else {
            randomStateMachine->Change(reply->randomtype(), data);
        }
    } else {
        SetIsTips(true);
        CanJump();
    }
    MazeCellCommonState::Enter(data);
    sc.reset();
}

// ---- the random events ----

void MazeRandomCommonState::dialog(const std::string& key, std::function<void()> act) { ctrl->DefaultTips(key, std::move(act)); }

// Puts the random machine back to state 0 once an event has opened its dialog; the dialog stays
// open and does not need the state.
void MazeRandomCommonState::rest() { stateMachine->Change(0, std::any()); }

// From cell 4 to 7 gives migong_UI_14 with 3, from 7 to 4 gives migong_UI_25 with 3, so the number
// shown is not negative.
std::string MazeRandomMoveNum::message(int from, int to) const {
    auto& lang = LanguageManager::Instance();
    return from < to ? lang.GetLanguageText("migong_UI_14", to - from) : lang.GetLanguageText("migong_UI_25", from - to);
}

std::string MazeRandomMoveStartOrEnd::message(int from, int to) const {
    return LanguageManager::Instance().GetLanguageText(to > from ? "migong_UI_15" : "migong_UI_26");
}

void MazeRandomMoveNum::Enter(const std::any& data) {
    const msg::SCMazeMove* reply = Reply(data);
    if (!reply) return;
    sc = std::make_shared<msg::SCMazeMove>(*reply);
    const std::optional<int> target = Decimal(reply->randomvaule());
    // Uses the cell in the reply, as `model.cellIndex` is updated only after the event.
    const MazeNodeData::Ptr reached = MazeModel::Instance().GetMazeNodeDate(reply->cellinfo().cellindex());
    if (!target || !reached || !MazeModel::Instance().GetMazeNodeDate(*target)) {
        // A value that names no cell cannot move the token: log it and let the player go on.
        engine::EngineLog::Error(engine::Format("SCMazeMove random value \"{0}\" is no cell index", reply->randomvaule()));
        CanJump();
        rest();
        return;
    }
    const int t = *target;
    // The confirm sends a second move instead of freeing the token; the reply to that move ends
    // the turn. Only the int is captured, so the reply need not outlive this call.
    dialog(message(reached->cellIndex, t), [t] { SendMazeMove(t); });
    rest();
}

void MazeRandomResetState::Enter(const std::any& data) {
    const msg::SCMazeMove* reply = Reply(data);
    if (!reply) return;
    sc = std::make_shared<msg::SCMazeMove>(*reply);
    for (const auto& cell : reply->updatecell()) {
        if (const MazeNodeData::Ptr node = MazeModel::Instance().GetMazeNodeDate(cell.cellindex())) {
            // The node takes the new data first, because UpdateGride decides from its type and
            // passed flag whether to make an icon.
            node->UpdateMsg(cell);
            ctrl->UpdateGride(node);
        }
    }
    ctrl->UpdateIconLayer();
    // The reply's value is the end of the text key: "16" would show migong_UI_16.
    dialog("migong_UI_" + reply->randomvaule(), CanJump);
    rest();
}

void MazeRandomMessage::Enter(const std::any& data) {
    const msg::SCMazeMove* reply = Reply(data);
    if (!reply) return;
    sc = std::make_shared<msg::SCMazeMove>(*reply);
    dialog(key_, CanJump);
    rest();
}

void MazeRandomRemoveDieIcon::Enter(const std::any& data) {
    const msg::SCMazeMove* reply = Reply(data);
    if (!reply) return;
    sc = std::make_shared<msg::SCMazeMove>(*reply);
    MazeModel& model = MazeModel::Instance();
    if (model.herosStatus)
        for (auto& s : *model.herosStatus) s = 0;
    // Called after the statuses are zeroed, and before listeners are told.
    model.SetIsAllDie();
    dialog("migong_UI_19", CanJump);
    // Sent even when the model holds no statuses; listeners then get an empty list.
    NotificationManager::Instance().Notify(ApplicationCMD::MAZE_REMOVE_DIE_ICON,
                                           model.herosStatus ? *model.herosStatus : std::vector<std::int32_t>{});
    rest();
}
