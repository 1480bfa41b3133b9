/*
 * Lets the player choose how many times to sweep a passed level and sends that count to the
 * server. OnData takes the window's parameter and resets the count, the energy cost and the held
 * tickets; refresh then draws them and sets the two enough-flags. The plus and minus buttons
 * change the count by one and go back through refresh. OnClickUse trusts the flags of the last
 * refresh, so a change to the count needs a refresh after it. Nothing here deducts a ticket or
 * energy.
 */
#include "features/worldmap/campaign/Window_UseLootTicketsScript.h"

#include "config/tables/ConfItem.h"
#include "config/tables/ConfLevelInfo.h"
#include "engine/Format.h"
#include "features/viewparts/ViewElements.h"
#include "features/summon/SummonModel.h"
#include "features/worldmap/WorldMapServices.h"
#include "features/worldmap/campaign/WorldMapModel.h"
#include "net/Net.h"
#include "protocol/schema/battle.pb.h"
#include "state/PlayerModel.h"
#include "ui/ScaleBackEffect.h"
#include "ui/UITwoManager.h"

namespace {
// Colour channels run from 0 to 1. The divisor has to be a float: 246 / 255 in whole numbers would
// be 0.
const engine::Color kShort{246 / 255.0f, 83 / 255.0f, 86 / 255.0f, 1.0f};
const engine::Color kWhite{1, 1, 1, 1};
}  // namespace

void Window_UseLootTicketsScript::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    OnClick(Bind<GameButton>("Rect_Top/GameButton_Close"), [] { UITwoManager::HideWindow(Id); });
    OnClick(Bind<GameButton>("Rect_Choose/GameButton_AddNum"), [this] { OnClickAdd(); });
    OnClick(Bind<GameButton>("Rect_Choose/GameButton_RemoveNum"), [this] { OnClickRemove(); });
    OnClick(Bind<GameButton>("GameButton_Use"), [this] { OnClickUse(); });
    if (const auto& ticket = ConfItem::Get(LootTicketItemId)) {
        hero_view::SetIcon(Bind("Image_Bg/Image_Icon"), IconType::Item, ticket->icon);
        hero_view::SetIcon(Bind("GameButton_Use/Image_LootTick"), IconType::Item, ticket->icon);
    }
    hero_view::SetIcon(Bind("GameButton_Use/Image_PveEnergy"), IconType::Token, "icon_token_pve");
    title_ = Text("UI_Window_TwiceNotarize_10");
    info_ = Text("UI_Window_TwiceNotarize_11");
}

// Sets what refresh draws from, so it has to run before OnOpen. A level without a row costs 0, and
// a holding with no value counts as 0. The held tickets are read only here, so that figure stays
// fixed until the window gets new data.
void Window_UseLootTicketsScript::OnData() {
    ReadParam(param_);
    pitchNum_ = 1;
    isenoughLoot_ = isenoughPveEnergy_ = false;
    haveLootNum_ = SummonModel::HeldItem(LootTicketItemId).value_or(0);
    const auto& level = ConfLevelInfo::Get(param_.MissonID);
    consumePveEnergy_ = level ? level->energy : 0;
}

void Window_UseLootTicketsScript::OnOpen() {
    DialogWindow::OnOpen();
    refresh();
}

// Asks whether one more run fits under the energy cap. With a cap of 60 and a cost of 10, a count
// of 5 may grow, as 10 * 6 = 60, while a count of 6 may not, as 70 is over. The product is taken
// in 64 bits so that a large cost cannot overflow.
bool Window_UseLootTicketsScript::canAdd() const {
    return static_cast<std::int64_t>(PlayerModel::Instance().Max_PveEnergy) >=
           static_cast<std::int64_t>(consumePveEnergy_) * (pitchNum_ + 1);
}

// Both flags are worked out again on every refresh: a count raised past what is held must not
// leave them true from an earlier, smaller count.
void Window_UseLootTicketsScript::refresh() {
    const std::int64_t energy = static_cast<std::int64_t>(consumePveEnergy_) * pitchNum_;
    SetText(Bind<engine::Text>("Rect_Choose/Image/Text_PitchOnNum"), std::to_string(pitchNum_));
    auto* tickets = Bind<engine::Text>("GameButton_Use/Text_LootTickNum");
    auto* energyText = Bind<engine::Text>("GameButton_Use/Text_PveEnergyNum");
    SetText(tickets, std::to_string(pitchNum_));
    SetText(energyText, std::to_string(energy));
    SetText(Bind<engine::Text>("Image_Bg/Text_Nums"), engine::Format("x{0}", haveLootNum_));
    const bool add = canAdd();
    // Each button has a twin for the disabled look, and the two are shown in opposition. At count
    // 1 the minus side shows its disabled twin.
    SetShown(Bind<GameButton>("Rect_Choose/GameButton_AddNum"), add);
    SetShown(Bind<GameButton>("Rect_Choose/GameButton_AddNumUnEnable"), !add);
    SetShown(Bind<engine::Text>("Image_Bg/Text_Max"), !add);
    SetShown(Bind<GameButton>("Rect_Choose/GameButton_RemoveNum"), pitchNum_ > 1);
    SetShown(Bind<GameButton>("Rect_Choose/GameButton_RemoveNumUnEnable"), pitchNum_ <= 1);
    isenoughLoot_ = haveLootNum_ >= pitchNum_;
    isenoughPveEnergy_ = PlayerModel::Instance().PveEnergy >= energy;
    if (tickets) tickets->set_color(isenoughLoot_ ? kWhite : kShort);
    if (energyText) energyText->set_color(isenoughPveEnergy_ ? kWhite : kShort);
}

void Window_UseLootTicketsScript::OnClickAdd() {
    // The handler is public and can be called while the button is hidden, so the bound is tested
    // again here.
    if (!canAdd()) return;
    ++pitchNum_;
    refresh();
}

void Window_UseLootTicketsScript::OnClickRemove() {
    if (pitchNum_ <= 1) return;
    --pitchNum_;
    refresh();
}

void Window_UseLootTicketsScript::OnClickUse() {
    if (!WorldMapModel::Instance().IsPassLevel(param_.MissonID)) return;
    // Energy is looked at before tickets: a player short of both is led to the energy window and
    // does not get the ticket notice from that click.
    if (!isenoughPveEnergy_) {
        // A true result ends the click, so the out-of-energy window opens only when this call
        // gives false.
        if (WorldMapServices::SetDediva(1200001, nullptr)) return;
        OutOfEnergy record{"PveEnergy", WorldMapServices::Window_EditTeam, param_.Obj};
        UITwoManager::ShowWindow(WorldMapServices::Window_OutOfPveEnergy, std::any(record), nullptr, -1, AlignType::None);
        return;
    }
    if (!isenoughLoot_) {
        UITwoManager::HideWindow(Id);
        WorldMapServices::OneButtonNotice(title_, info_);
        return;
    }
    msg::CSSweepStageLevel request;
    request.set_levelid(param_.MissonID);
    request.set_amount(pitchNum_);
    Functions::Net::Send(request, true);
}
