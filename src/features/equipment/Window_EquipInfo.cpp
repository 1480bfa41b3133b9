/*
 * Shows the details of one equipment piece and leads on to its level-up and rank-up. OnData reads
 * the parameters and calls SetInfo, which fills the head of the window, calls setProperty for the
 * stat rows and decides which buttons are offered. OnOpen wires the hint taps of the rows, whose
 * texts HintOf builds from the piece held at the moment of the tap. Rows are counted from 1 to 6
 * in element names and from 0 to 5 in arrays, so each array access subtracts one.
 */
#include "features/equipment/Window_EquipInfo.h"

#include <any>
#include <string>

#include "config/tables/ConfClassName.h"
#include "config/tables/ConfEquip.h"
#include "config/tables/ConfEquipAffix.h"
#include "config/tables/ConfQualityRatio.h"
#include "engine/LayoutGroup.h"
#include "engine/LayoutRebuilder.h"
#include "features/equipment/EquipPreview.h"
#include "features/equipment/Window_EquipAscended.h"
#include "features/equipment/Window_EquipLevelUp.h"
#include "features/viewparts/ViewElements.h"
#include "state/EquipData.h"
#include "state/StateHooks.h"
#include "ui/LanguageManager.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"

namespace {
// The row number is appended directly to this prefix.
const char* const kRow = "Rect_TroopProperty/Rect_Buff";
// The attribute names the quality grading reads, and each row's text key.
constexpr const char* kGradeNames[6] = {"Atk", "Def", "Crit", "Hp", "Accur", "Mana"};
// One key per stat in row order: the first two rows share one text form, the last four another.
constexpr const char* kValueKeys[6] = {"raid_battle_report_desc_002", "raid_battle_report_desc_002",
                                       "UI_Window_EditTeamScript_16", "UI_Window_EditTeamScript_16",
                                       "UI_Window_EditTeamScript_16", "UI_Window_EditTeamScript_16"};

// Row 3 with "Text" gives "Rect_TroopProperty/Rect_Buff3/Text"; without a second part the path is
// the row itself.
std::string RowPath(int row, const char* below = nullptr) {
    std::string path = kRow + std::to_string(row);
    if (below) path += std::string("/") + below;
    return path;
}

// The text of a ConfClassName row's class name; empty when the table lacks the row.
std::string ClassName(int sn) {
    const auto& row = ConfClassName::Get(sn);
    return row ? DialogWindow::Text(row->classAName) : std::string();
}

// "(quality)" of a grade; nothing for a grade the quality table lacks (a roll between the bands).
std::string Quality(int grade) {
    const auto& row = ConfQualityRatio::Get(grade);
    return row ? "(" + DialogWindow::Text(row->qualityName) + ")" : std::string();
}
}  // namespace

// These three buttons are wired once here, as their handlers read param_ at the tap and need no
// rewiring for another piece.
void Window_EquipInfo::OnInit() {
    DialogWindow::OnInit();
    OnClick(Bind<GameButton>("GameButton_Close"), [this] { closeUI(); });
    OnClick(Bind<GameButton>("GameButton_LevelUp"), [this] { levelUp(); });
    OnClick(Bind<GameButton>("GameButton_Ascend"), [this] { equipAscende(); });
}

void Window_EquipInfo::OnData() {
    DialogWindow::OnData();
    // Starts from an empty Param, so no piece or hero of an earlier opening can remain.
    param_ = Param{};
    ReadParam(param_);
    SetInfo();
}

void Window_EquipInfo::OnOpen() {
    DialogWindow::OnOpen();
    for (int row = 1; row <= 6; ++row) {
        if (auto* base = Bind<GameButton>(RowPath(row))) {
            // OnOpen runs at every opening, so the old listeners go first; otherwise one tap would
            // show the hint several times.
            base->onEnableClick().RemoveAllListeners();
            // The row is captured by value, since the loop variable is gone by the time of the
            // tap.
            base->onEnableClick().AddListener([this, row] { OnClickBuff(row, false); });
        }
        if (auto* affix = Bind<GameButton>(RowPath(row, "AffixText"))) {
            affix->onEnableClick().RemoveAllListeners();
            affix->onEnableClick().AddListener([this, row] { OnClickBuff(row, true); });
        }
    }
}

void Window_EquipInfo::SetInfo() {
    const auto& piece = param_.EquipData;
    // Also guards setProperty, which dereferences the piece without a test of its own.
    if (!piece || !piece->ConfEquipData) return;
    const ConfEquip& conf = *piece->ConfEquipData;
    hero_view::SetIcon(Bind("Image_EquipsIcon"), IconType::Equip, std::string(conf.icon));
    SetText(Bind<engine::Text>("Text_Name"), Text(conf.name));
    SetText(Bind<engine::Text>("Text_Level"), LanguageManager::Instance().GetLanguageText("UI_Window_EditTeamScript_15", piece->Level));
    hero_view::ShowFirst(Bind("Rect_Stars"), piece->Star);
    setProperty();
    const bool fromList = param_.OpenEquipInfoType == OpenEquipItemType::FromEquipsList;
    const int rank = piece->Deuip.rank();
    // A rank below 1 is read as rank 1 when looking up the level cap.
    const auto cap = conf.RankCap(rank < 1 ? 1 : rank);
    if (auto* up = Bind<GameButton>("GameButton_LevelUp")) {
        SetShown(up, fromList);
        // Enabled below the cap only: with a cap of 20, level 19 can go on and level 20 cannot. A
        // rank without a cap disables the button as well.
        up->SetButtonEnable(cap && piece->Level < *cap);
    }
    if (auto* ascend = Bind<GameButton>("GameButton_Ascend")) {
        SetShown(ascend, fromList);
        ascend->SetButtonEnable(rank < conf.maxTitle);
    }
    const std::string star = std::to_string(piece->Star);
    // The star count is part of the picture's name: 3 stars load "Ui_common_frame_03_01" here and
    // "Ui_common_frame_03_02" below.
    hero_view::SetIcon(Bind("Image_Bgdown"), IconType::Public, "Ui_common_frame_0" + star + "_01");
    hero_view::SetIcon(Bind("Image_Bgdown/Image"), IconType::Public, "Ui_common_frame_0" + star + "_02");
}

// Writes all six rows from one set of present values. The base text is coloured by the grade of
// that stat's own roll, while the affix texts share one colour, because the affix has a single
// rarity.
void Window_EquipInfo::setProperty() {
    const EquipData& piece = *param_.EquipData;
    const bool hasAffix = piece.ConfAffix != nullptr;
    const equip_preview::Values v = equip_preview::Present(piece);
    LanguageManager& lang = LanguageManager::Instance();
    // White stays for a piece without an affix, for a rarity outside 1 to 5 and for a rarity the
    // table lacks.
    engine::Color affixColour{1, 1, 1, 1};
    if (hasAffix && piece.ConfAffix->rarity >= 1 && piece.ConfAffix->rarity <= 5)
        if (const auto& q = ConfQualityRatio::Get(piece.ConfAffix->rarity)) affixColour = hero_view::Html(std::string(q->color));
    for (int row = 1; row <= 6; ++row) {
        const std::size_t i = static_cast<std::size_t>(row - 1);
        // A row is hidden when the piece gives nothing in that stat: base 0 with affix 0 hides it,
        // base 0 with affix 4 keeps it.
        SetShown(Bind<engine::Transform>(RowPath(row)), v.base[i] >= 1 || v.affix[i] > 0);
        if (auto* value = Bind<engine::Text>(RowPath(row, "Text"))) {
            value->set_text(lang.GetLanguageText(kValueKeys[i], v.base[i]));
            value->set_color(EquipModel::SetEquipColor(piece, kGradeNames[i]));
        }
        SetShown(Bind<engine::Transform>(RowPath(row, "AffixText")), hasAffix);
        if (auto* affix = Bind<engine::Text>(RowPath(row, "AffixText"))) {
            affix->set_text(lang.GetLanguageText(kValueKeys[i], v.affix[i]));
            affix->set_color(affixColour);
        }
    }
    if (auto* grid = Bind<engine::GridLayoutGroup>("Rect_TroopProperty")) {
        // Without the affix column the rows are narrower, so a left padding of 225 moves them in;
        // with it they start at the edge.
        grid->padding.left = hasAffix ? 0 : 225;
        // The padding is a plain field, so the layout is rebuilt at once to make the rows take
        // their new places.
        if (auto* rect = grid->GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
}

std::string Window_EquipInfo::classText() const {
    const auto& piece = param_.EquipData;
    return piece && piece->ConfEquipData ? ClassName(ConfClassName::StatNameKey(piece->ConfEquipData->classA)) : std::string();
}

std::pair<std::string, std::string> Window_EquipInfo::HintOf(int row, bool affix) const {
    const auto& piece = param_.EquipData;
    // Checked here because the row indexes kGradeNames: row 6 reads entry 5, and row 0 or 7 would
    // read outside the array. The result is then two empty texts.
    if (!piece || !piece->ConfEquipData || row < 1 || row > 6) return {};
    if (affix) {
        // The affix title takes its quality from the affix's rarity, the same for each row;
        // without an affix only the class name remains.
        const std::string title = piece->ConfAffix ? classText() + Quality(piece->ConfAffix->rarity) : classText();
        return {title, Text("equip_ui_desc_20")};
    }
    // The base title grades the single stat, so two rows of one piece can name different
    // qualities. SetInfo's colours read the same grade names.
    const int grade = EquipModel::SetEquipInt(*piece, kGradeNames[row - 1]);
    return {classText() + Quality(grade), ClassName(ConfClassName::StatHintKey(piece->ConfEquipData->classA))};
}

// Places the hint a little above the tapped value, 0.7 up from its position. If the element is not
// found, the position starts at the origin and the hint still shows.
void Window_EquipInfo::OnClickBuff(int row, bool affix) {
    const auto [title, text] = HintOf(row, affix);
    engine::SceneObject* anchor = Bind(affix ? RowPath(row, "AffixText") : RowPath(row));
    engine::Vector3 at = anchor ? anchor->transform().position() : engine::Vector3{};
    TipManager::Instance().ShowCommonTip(title, text, {at.x, at.y + 0.7f}, 0.5f);
}

void Window_EquipInfo::closeUI() { UITwoManager::HideWindow(Id); }

// Hands the shared piece and hero on together with the origin, which the next window needs to find
// its way back when it closes.
void Window_EquipInfo::levelUp() {
    Window_EquipLevelUp::Param next;
    next.EquipData = param_.EquipData;
    next.heroData = param_.heroData;
    next.OpenEquipType = OpenEquipItemType::FromEquipLevelUp;
    next.isFromWhere = param_.isFromWhere;
    UITwoManager::ShowWindow(Window_EquipLevelUp::Id, std::any(std::move(next)));
    if (StateHooks::IsGuide()) StateHooks::GuideNext();
}

// Passes the same piece, hero and origin as levelUp, but the rank-up has its own parameter type
// without an opening kind.
void Window_EquipInfo::equipAscende() {
    Window_EquipAscended::Param next;
    next.EquipData = param_.EquipData;
    next.heroData = param_.heroData;
    next.isFromWhere = param_.isFromWhere;
    UITwoManager::ShowWindow(Window_EquipAscended::Id, std::any(std::move(next)));
    if (StateHooks::IsGuide()) StateHooks::GuideNext();
}
