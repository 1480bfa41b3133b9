/*
 * Compares a piece as it is with the same piece one rank higher, and starts the rank-up. OnOpen
 * stores the parameters and calls initUI, which fills the left side, then initNew for the right
 * side and initCosts for the price and the button. initNew must come before initCosts, because it
 * finds the cost row that initCosts and heroUpgradeRank read. A tap on the button sends the
 * request or, when iron is short, offers an exchange. The static members keep the shown costs and
 * the piece available after the tap.
 */
#include "features/equipment/Window_EquipAscended.h"

#include <any>
#include <limits>
#include <string>

#include "config/rules/RuleMath.h"
#include "config/tables/ConfEquip.h"
#include "config/tables/ConfEquipUpgrade.h"
#include "features/equipment/EquipPreview.h"
#include "features/equipment/EquipViews.h"
#include "features/viewparts/ViewElements.h"
#include "features/heroes/RankUpCosts.h"
#include "foundation/OrbexUtil.h"
#include "net/Net.h"
#include "protocol/schema/equipment.pb.h"
#include "state/EquipData.h"
#include "state/HeroModel.h"
#include "state/PlayerModel.h"
#include "ui/LanguageManager.h"
#include "ui/UITwoManager.h"

// Refilled by initCosts whenever the costs are shown and emptied at each opening, so costs of an
// earlier piece do not linger.
std::vector<QingQiuJiChuShuJu> Window_EquipAscended::ReqBaseDatas;
std::shared_ptr<EquipData> Window_EquipAscended::oldEquipData;

namespace {
using hero_view::kHeroInfo;
using hero_view::kHeroList;
using hero_view::kIron;

// Each stat's row element and its texts on both sides, in the order of the stat table.
struct AscendedStatTexts {
    // The stat's own element under Image_Bg; the four names after it are texts inside that
    // element.
    const char* row;
    const char* base;
    const char* affix;
    const char* gain;
    const char* affixGain;
};
// The order must match equip_preview::Stats() and the six-value arrays, as all of them are read
// with one index.
constexpr AscendedStatTexts kAscendedTexts[6] = {
    {"Image_Attack", "Text_Attack", "Text_AffixAttack", "Text_AddAtt", "Text_AffixAddAtt"},
    {"Image_Defence", "Text_Defence", "Text_AffixDefence", "Text_AddDef", "Text_AffixAddDef"},
    {"Image_Crit", "Text_Crit", "Text_AffixCrit", "Text_AddCrit", "Text_AffixAddCrit"},
    {"Image_Hp", "Text_Hp", "Text_AffixHp", "Text_AddHp", "Text_AffixAddHp"},
    {"Image_Accuracy", "Text_Accuracy", "Text_AffixAccuracy", "Text_AddAccuracy", "Text_AffixAddAccuracy"},
    {"Image_Mana", "Text_Mana", "Text_AffixMana", "Text_AddMana", "Text_AffixAddMana"},
};

// Joins the side, the row and the text into a path: the right side, the first entry and its gain
// give "Rect_NewEquipInfo/Image_Bg/Image_Attack/Text_AddAtt".
std::string StatPath(const char* side, const AscendedStatTexts& t, const char* text) {
    return std::string(side) + "/Image_Bg/" + t.row + "/" + text;
}

using hero_view::Lang;
}  // namespace

void Window_EquipAscended::OnInit() {
    DialogWindow::OnInit();
    hero_view::BelowNotch(Bind("Rect_Top"));
    if (auto* tok = Bind<GameButton>("Rect_Top/Rect_Tok")) tok->IsPlayAnim = false;
}

void Window_EquipAscended::OnOpen() {
    DialogWindow::OnOpen();
    ReqBaseDatas.clear();
    OnClick(Bind<GameButton>("Rect_Top/gameButton_Close"), [this] { closeUI(); });
    OnClick(Bind<GameButton>("GameButton_Ascend"), [this] { heroUpgradeRank(); });
    param_ = Param{};
    ReadParam(param_);
    // This shares ownership of the opener's record and makes no copy of it.
    oldEquipData = param_.EquipData;
    initUI();
    // The hero info is hidden only after this window has been filled.
    UITwoManager::HideWindow(kHeroInfo);
}

void Window_EquipAscended::OnClose() {
    DialogWindow::OnClose();
    // OnOpen wires both buttons at each opening, so both are unwired at each close.
    if (auto* b = Bind<GameButton>("Rect_Top/gameButton_Close")) b->onEnableClick().RemoveAllListeners();
    if (auto* b = Bind<GameButton>("GameButton_Ascend")) b->onEnableClick().RemoveAllListeners();
    if (auto* icon = Bind("Rect_NewEquipInfo/Image_NewEquipIcon")) OrbexUtil::ClearChildrenImmediate(&icon->transform());
    if (auto* icon = Bind("Rect_OldEquipInfo/Image_OldEquipIcon")) OrbexUtil::ClearChildrenImmediate(&icon->transform());
}

// Fills one side of the comparison. The caller must have checked param_.EquipData and its
// ConfEquipData, which are dereferenced here without a test; initUI does so. Icon, name, stars and
// the highest rank come from the piece, while level, values and rank are passed in, so the same
// code can draw a state the piece has not reached yet.
void Window_EquipAscended::initSide(const char* side, const char* icon, int level, const std::array<std::int32_t, 6>& base,
                                    const std::array<std::int32_t, 6>& affix, int rank) {
    const EquipData& piece = *param_.EquipData;
    const ConfEquip& conf = *piece.ConfEquipData;
    const std::string at = side;
    hero_view::SetIcon(Bind(at + "/" + icon), IconType::Equip, std::string(conf.icon));
    SetText(Bind<engine::Text>(at + "/Rect_EquipInfo/Text_EquipLevel"), Lang("UI_Window_HeroAscension_02", level));
    SetText(Bind<engine::Text>(at + "/Rect_EquipInfo/Text_EquipName"), Text(conf.name));
    hero_view::ShowFirst(Bind(at + "/Rect_EquipInfo/Rect_Stars"), conf.star);
    hero_view::ShowRankMarks(Bind(at + "/Rect_EquipInfo/Rect_Rank/Image_RankBg"), conf.maxTitle, rank);
    for (std::size_t i = 0; i < 6; ++i) {
        const bool percent = equip_preview::Stats()[i].percent;
        SetText(Bind<engine::Text>(StatPath(side, kAscendedTexts[i], kAscendedTexts[i].base)), equip_preview::Number(base[i], percent));
        SetText(Bind<engine::Text>(StatPath(side, kAscendedTexts[i], kAscendedTexts[i].affix)), equip_preview::Number(affix[i], percent));
    }
}

void Window_EquipAscended::initUI() {
    PlayerModel& player = PlayerModel::Instance();
    // The iron held is read once per initUI; heroUpgradeRank later compares the price with this
    // stored amount.
    haveTok_ = player.Mineral;
    SetText(Bind<engine::Text>("Rect_Top/Rect_Tok/Image_TokBg/Text_TokNum"), player.GetTokText("Mineral"));
    hero_view::SetIcon(Bind("Rect_Top/Rect_Tok/Image_Tok"), IconType::Token, "icon_resource_iron");
    const std::int64_t maxIron = player.Max_Mineral();
    // The bar takes a share from 0 to 1: 500 iron of 2000 gives 0.25. A maximum of 0 shows a full
    // bar and avoids the division.
    if (auto* bar = Bind<engine::Slider>("Rect_Top/Rect_Tok/Image_TokBg/Slider_SliderFood"))
        bar->set_value(maxIron > 0 ? static_cast<float>(haveTok_) / static_cast<float>(maxIron) : 1.0f);
    // Cleared before the early return, so a window opened without a usable piece keeps no cost row
    // or permission of an earlier one and heroUpgradeRank does nothing.
    confEquipDataUpgrade_ = nullptr;
    isItemEnough_ = isCanUpgradeRank_ = false;
    const auto& piece = param_.EquipData;
    if (!piece || !piece->ConfEquipData) return;
    const int rank = piece->Deuip.rank();
    // The cap is optional: a rank without one leaves the info text empty.
    const auto cap = piece->ConfEquipData->RankCap(rank);
    SetText(Bind<engine::Text>("Text_Info"), cap ? Lang("UI_Window_HeroAscension_05", *cap) : std::string());
    const equip_preview::Values now = equip_preview::Present(*piece);
    initSide("Rect_OldEquipInfo", "Image_OldEquipIcon", piece->Level, now.base, now.affix, rank);
    initNew();
    initCosts();
}

void Window_EquipAscended::initNew() {
    const EquipData& piece = *param_.EquipData;
    for (const AscendedStatTexts& t : kAscendedTexts) {
        // The gain texts are hidden in all six rows first, because the class stat, and so the
        // visible row, can differ between openings.
        SetShown(Bind<engine::Text>(StatPath("Rect_NewEquipInfo", t, t.gain)), false);
        SetShown(Bind<engine::Text>(StatPath("Rect_NewEquipInfo", t, t.affixGain)), false);
    }
    // A null row is allowed here: initCosts then passes an iron price of 0, and heroUpgradeRank
    // refuses to send.
    confEquipDataUpgrade_ = equip_preview::RankUpRow(piece);
    engine::SceneObject* icon = Bind("Rect_NewEquipInfo/Image_NewEquipIcon");
    if (icon) OrbexUtil::ClearChildrenImmediate(&icon->transform());
    // A rank at the int32 end has no higher one to read: it stays where it is.
    const int next = Clamp32(std::int64_t{piece.Deuip.rank()} + 1);
    const equip_preview::Values now = equip_preview::Present(piece);
    // The right side is read at level 1 of the next rank. A piece at rank 2, level 30 is therefore
    // compared with rank 3, level 1, not with rank 3, level 30.
    equip_preview::Values then = equip_preview::ValuesAt(piece, next, 1);
    // Without an affix the right side reads zero for every affix value.
    if (!piece.ConfAffix) then.affix = {};
    initSide("Rect_NewEquipInfo", "Image_NewEquipIcon", 1, then.base, then.affix, next);
    // The gains are taken from both sets of values after the affix values were cleared, so they
    // agree with the numbers initSide has just written.
    for (std::size_t i = 0; i < 6; ++i) {
        const bool percent = equip_preview::Stats()[i].percent;
        SetText(Bind<engine::Text>(StatPath("Rect_NewEquipInfo", kAscendedTexts[i], kAscendedTexts[i].gain)),
                Lang("UI_Window_HeroLevelUp_12", equip_preview::Change(then.base[i], now.base[i], percent)));
        SetText(Bind<engine::Text>(StatPath("Rect_NewEquipInfo", kAscendedTexts[i], kAscendedTexts[i].affixGain)),
                Lang("UI_Window_HeroLevelUp_12", equip_preview::Change(then.affix[i], now.affix[i], percent)));
    }
    // The glow shines from behind the new piece: one for the window's life, in the icon's place.
    if (icon && !glow_.get()) {
        glow_ = equip_views::PlaceGlow(Bind("Rect_NewEquipInfo"), icon->transform().localPosition(), 150);
        // Taking the icon's place among the siblings pushes the icon one further on, so it is
        // drawn over the glow. Left as the last child, the glow would cover it.
        if (engine::SceneObject* glow = glow_.get()) glow->transform().SetSiblingIndex(icon->transform().GetSiblingIndex());
    }
    // Not every piece need have a class stat; without one, all gains stay hidden.
    if (const auto i = equip_preview::ClassStat(piece)) {
        SetShown(Bind<engine::Text>(StatPath("Rect_NewEquipInfo", kAscendedTexts[*i], kAscendedTexts[*i].gain)), true);
        if (piece.ConfAffix) SetShown(Bind<engine::Text>(StatPath("Rect_NewEquipInfo", kAscendedTexts[*i], kAscendedTexts[*i].affixGain)), true);
    }
}

// Draws the price and decides whether the button may act. param_.EquipData must be set, as its
// level is compared with what the rank asks for. The gate's answer is kept in members, so the tap
// handler uses the same result the player sees.
void Window_EquipAscended::initCosts() {
    const rank_up::Gate gate = rank_up::ShowGate(Bind("Image_Bottom/Rect_ItemBox"), Bind<engine::Text>("Text_Info"),
                                                 Bind<GameButton>("GameButton_Ascend"), confEquipDataUpgrade_, kIron,
                                                 confEquipDataUpgrade_ ? confEquipDataUpgrade_->upgradeIron : 0, param_.EquipData->Level);
    ReqBaseDatas = gate.costs.entries;
    isItemEnough_ = gate.costs.itemsHeld;
    isCanUpgradeRank_ = gate.canRankUp;
}

void Window_EquipAscended::heroUpgradeRank() {
    // Stored before any check: the result window reads these two after the reply to choose between
    // the wearer and the hero list.
    HeroListClassValues::isFromWhere = param_.isFromWhere;
    HeroListClassValues::heroData = param_.heroData;
    if (!isCanUpgradeRank_ || !confEquipDataUpgrade_ || !param_.EquipData) return;
    const std::int64_t need = confEquipDataUpgrade_->upgradeIron;
    // Items and level were settled by the gate, so only iron remains to be compared. With a price
    // of 500, holding 500 sends the request, while holding 300 leads to the offer below.
    if (haveTok_ >= need) {
        msg::CSEquipUpgradeRank request;
        request.set_targetid(param_.EquipData->ID);
        Functions::Net::Send(request, true);
        return;
    }
    // The offer gets two callbacks: one exchanges gems, the other opens this window again. The
    // second holds its own copy of the parameters, so a later reset of param_ does not change what
    // it opens.
    rank_up::OfferShortfall(kIron, need, haveTok_, PlayerModel::Instance().TableIron, [this] { cSExchangeFunc(); },
                            [param = param_] { UITwoManager::ShowWindow(Id, std::any(param)); });
}

void Window_EquipAscended::cSExchangeFunc() {
    // The piece is tested again because this runs later, from the offer, when param_ may have
    // changed.
    if (param_.EquipData) PlayerModel::CSExchangeFunc(ExchangeFuncType, {param_.EquipData->ID});
}

void Window_EquipAscended::closeUI() {
    UITwoManager::HideWindow(Id);
    // The wearer is tried first for a piece opened from a hero; if that fails, the equipment list
    // below is the fallback.
    if (param_.isFromWhere == IsFromWhere::HeroEquip && equip_views::ReturnToWearer(param_.heroData, IsFromWhere::None)) return;
    WindowParams::HeroList list;
    list.clickHeroType = OnClickHeroType::ShowEquipList;
    list.isEquipList = true;
    UITwoManager::ShowWindow(kHeroList, std::any(list), nullptr, 1);
}
