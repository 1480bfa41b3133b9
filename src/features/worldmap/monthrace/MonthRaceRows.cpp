/*
 * Fills the level, ranking and award rows of the month race window, and styles the race title. The
 * fillers keep no record of what a row showed before: rows are reused, so texts, marks, frames and
 * clicks are written anew on each fill, and click handlers go through Rebind. The small helpers
 * that choose a title, badge, colour, height or material work from their arguments and the tables
 * alone. The one state kept between calls is the cache of rank font materials.
 */
#include "features/worldmap/monthrace/MonthRaceRows.h"

#include <map>
#include <vector>

#include "assets/loading/ResourcesManager.h"
#include "config/tables/ConfDrops.h"
#include "config/tables/ConfMonthShow.h"
#include "engine/TextGradient.h"
#include "ui/CommonUtil.h"
#include "engine/Material.h"
#include "features/viewparts/AwardItemScript1.h"
#include "ui/ShaderManager.h"
#include "ui/TipManager.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "features/viewparts/ViewElements.h"
#include "features/worldmap/WorldMapServices.h"
#include "features/worldmap/monthrace/MonthRaceText.h"
#include "features/worldmap/questmap/QuestMapModel.h"
#include "state/PlayerModel.h"
#include "ui/DialogWindow.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"

namespace month_race_rows {

namespace {
using Framework::Manager::ShaderManager;
using Framework::Manager::ShaderType;
std::string Lang(std::string_view key) { return LanguageManager::Instance().GetLanguageText(key); }
engine::Text* TextOf(engine::SceneObject& row, std::string_view path) { return hero_view::Find<engine::Text>(&row, path); }
}  // namespace

// Adding 6 before dividing by 7 rounds the line count up: 7 cells give 13 / 7 = 1 line and a
// height of 224, 8 cells give 14 / 7 = 2 lines and 360, 15 cells give 3 lines and 496. No cells
// give 0 lines, which still takes the one-line height.
float AwardHeight(int cells) {
    const int lines = (cells + 6) / 7;
    return lines <= 1 ? 224.0f : 224.0f + 136.0f * static_cast<float>(lines - 1);
}

// A reward type other than 1 or 2 gets an empty title. For type 1 the checks run from the special
// bounds to the plain range, so a range is written only when both bounds are real ranks: RankMax 4
// and RankMin 10 end in "4-10".
std::string BandTitle(const MonthRewardInfo& band) {
    if (band.RewardType == 2) return Lang("event_quest_tier_reward_tips_title_001");
    if (band.RewardType != 1) return {};
    // A bound below zero names no rank: the heading stands without a figure.
    if (band.RankMin < 0 || band.RankMax < 0) return Lang("event_quest_rank_002");
    // A band open at its worst end has no second figure, so RankMax 101 with RankMin 0 is written
    // as 101 followed by the localised words. Tested after the open case, a range would read
    // "101-0".
    if (band.RankMin == 0)
        return engine::Format("{0}\n{1} {2}", Lang("event_quest_rank_002"), band.RankMax, Lang("event_quest_ranks_002"));
    if (band.RankMin == band.RankMax) return engine::Format("{0}\n{1}", Lang("event_quest_rank_002"), band.RankMax);
    return engine::Format("{0}\n{1}-{2}", Lang("event_quest_ranks_001"), band.RankMax, band.RankMin);
}

// Ranks outside 1 to 3, 0 and below included, share the common frame.
const char* RankBadge(int rank) {
    switch (rank) {
        case 1: return "Ui_rank_frame_003";
        case 2: return "Ui_rank_frame_004";
        case 3: return "Ui_rank_frame_005";
        default: return "Ui_rank_frame_002";
    }
}

// Locked is tested first, so a locked level stays grey however little energy is held. Holding
// exactly the cost is enough: a cost of 10 with 10 held is green, with 9 held red.
std::string CostText(int cost, bool locked, std::int64_t energyHeld) {
    const char* colour = locked ? "F1F1F1" : energyHeld < cost ? "F65356" : "ADFF31";
    return engine::Format("<color=#{0}>{1}</color>", colour, cost);
}

// An empty onClick leaves the button without a handler, which is how a reused row loses the click
// of the entry it showed before. A null button is passed over, so callers may hand in the result
// of a lookup directly.
void Rebind(GameButton* button, std::function<void()> onClick) {
    if (!button) return;
    button->onEnableClick().RemoveAllListeners();
    if (onClick) DialogWindow::OnClick(button, std::move(onClick));
}

// The level row's marks by state: a locked level shows its lock and a grey cost; an open one its
// best score, or the play-now badge while it has none; a passed one its score.
void FillLevel(engine::SceneObject& row, const QuestInfo& race, const QuestLevelInfo& level, std::function<void()> onClick) {
    const QuestLevelState state = level.GetLevelState(race);
    const int topScore = race.GetMonthLevelTopScore(level.Id());
    // The same limit decides the flip in the window: a best score of 1 or more counts as a score,
    // 0 does not.
    const bool playNow = topScore < 1;
    hero_view::SetText(TextOf(row, "Text_Index"), std::to_string(level.Index()));
    hero_view::SetText(TextOf(row, "Text_Name"), level.Name());
    hero_view::SetIcon(hero_view::Find(&row, "Rect_Label/Image_Label"), IconType::BattleUIMatch,
                       engine::Format("{0}_1", level.ConfActiveInfo().counterElement));
    // Written even while Rect_Score starts hidden: the window's flip later switches the marks on
    // and off but writes no text.
    hero_view::SetText(TextOf(row, "Rect_Score/Text_Score"), month_race_text::N0(topScore));
    hero_view::SetText(TextOf(row, "Rect_Consume/Text_ConsumeItemNum"),
                       CostText(level.Energy(), state == QuestLevelState::Lock, PlayerModel::Instance().PveEnergy));
    // Sets the full list of marks on or off, since a reused row still carries those of its last
    // level. The cost is shown in each of the three states.
    const auto marks = [&row](bool working, bool pass, bool lock, bool label, bool score, bool now) {
        const std::pair<const char*, bool> shown[] = {{"Rect_Working", working}, {"Rect_Pass", pass}, {"Rect_Lock", lock},
                                                      {"Rect_Label", label},     {"Rect_Score", score}, {"Rect_PlayNow", now},
                                                      {"Rect_Consume", true}};
        for (const auto& [path, on] : shown) hero_view::Show(hero_view::Find(&row, path), on);
    };
    switch (state) {
        case QuestLevelState::Lock: marks(false, false, true, false, false, false); break;
        case QuestLevelState::Unlock: marks(true, false, false, true, !playNow, playNow); break;
        case QuestLevelState::Pass: marks(false, true, false, true, true, false); break;
        default: break;
    }
    // The grey effect stays on an object until it is taken off, so the cost of a row that was
    // locked before has to be reset. Rect_Lock needs no reset, because an open or passed level
    // hides it.
    if (state == QuestLevelState::Lock) {
        if (engine::SceneObject* lock = hero_view::Find(&row, "Rect_Lock")) ShaderManager::SetEffect(&lock->transform(), ShaderType::ImageGray);
        if (engine::SceneObject* cost = hero_view::Find(&row, "Rect_Consume")) ShaderManager::SetEffect(&cost->transform(), ShaderType::ImageGray);
    } else {
        if (engine::SceneObject* cost = hero_view::Find(&row, "Rect_Consume")) ShaderManager::SetEffect(&cost->transform(), ShaderType::None);
    }
    auto* button = hero_view::Find<GameButton>(&row, "GameButton_Bg");
    // A locked level hands Rebind an empty function, so a click left from an earlier open level
    // cannot start this one.
    const bool playable = state == QuestLevelState::Unlock || state == QuestLevelState::Pass;
    Rebind(button, playable ? std::move(onClick) : std::function<void()>{});
    // Bound on locked rows too, though their label mark is hidden. The handler keeps its own
    // button, so the tip is placed from where that button stands when tapped.
    if (auto* label = hero_view::Find<GameButton>(&row, "Rect_Label/GameButton_Label"))
        Rebind(label, [label] {
            WorldMapServices::TipAt(&label->gameObject(), 0.2f, -0.8f, "elemental_barrier_title_txt", "elemental_barrier_desc_txt");
        });
    if (auto* cost = hero_view::Find<GameButton>(&row, "Rect_Consume/GameButton_ConsumeItem"))
        Rebind(cost, [cost] {
            WorldMapServices::TipAt(&cost->gameObject(), 0.2f, 0.6f, "ui_tips_title_WorldEnergy", "ui_tips_content_WorldEnergy");
        });
}

// The plate and the title are handled apart, so either may be null. The gradient and outline need
// both the month race type and a look row; without them the title keeps its name alone.
void SetRaceTitle(engine::Text* title, engine::Image* plate, const QuestInfo& race) {
    if (plate) plate->set_color(race.TitleBackColor());
    if (!title) return;
    title->set_text(race.Name());
    const auto& look = race.MainType == QuestMainType::MonthRace ? ConfMonthShow::Get(race.MonthShowSn) : nullptr;
    if (!look) return;
    engine::SceneObject& label = title->gameObject();
    engine::TextGradient::Vertical(label, CommonUtil::GetColorFromHtml(look->nameColor1), CommonUtil::GetColorFromHtml(look->nameColor2));
    auto* outline = label.GetComponent<engine::Outline>();
    // An outline already on the label is used again, so opening the window repeatedly does not
    // stack outlines.
    if (!outline) outline = label.AddComponent<engine::Outline>();
    outline->effectColor = CommonUtil::GetColorFromHtml(look->nameColor3);
}

const char* RankFontPath(int rank) {
    switch (rank) {
        case 1: return "Fonts & Materials/Lalezar_Regular SDF_Rank1";
        case 2: return "Fonts & Materials/Lalezar_Regular SDF_Rank2";
        case 3: return "Fonts & Materials/Lalezar_Regular SDF_Rank3";
        default: return "Fonts & Materials/Lalezar_Regular SDF_HeroListInfoLevel2";
    }
}

// One material per rank look, made on its first use and shared by every row that shows it. A look
// the archives lack is drawn with a placeholder tint of its medal.
engine::MaterialPtr RankFontMaterial(int rank) {
    // Keyed by path and not by rank, so ranks 4, 50 and 0 share one material and the map never
    // grows past the four paths. It has no lock, so calls must come from one thread.
    static std::map<std::string, engine::MaterialPtr> looks;
    const std::string path = RankFontPath(rank);
    // The lookup makes an empty slot on first use, and the reference writes straight into it.
    // References into a std::map stay valid when other entries are added.
    engine::MaterialPtr& material = looks[path];
    if (material) return material;
    // The loaded material is copied, so changes to this look do not reach the asset itself. Any
    // failure on the way, from the manager not being ready to an asset of another kind, leaves the
    // slot empty for the placeholder below.
    if (ResourcesManager::instance().IsInit())
        if (const engine::AssetPtr asset = ResourcesManager::instance().LoadMaterial(path))
            if (const auto loaded = asset->As<engine::Material>()) material = std::make_shared<engine::Material>(*loaded);
    if (!material) {
        material = std::make_shared<engine::Material>(*engine::Graphic::defaultMaterial());
        material->set_name(path);
        // Slot 0 is the untinted white for ranks outside 1 to 3; ranks 1 to 3 take their own slot.
        // The tint goes on a copy, so the default material keeps its colour.
        const engine::Color tints[] = {{1, 1, 1, 1}, {1.0f, 0.84f, 0.3f, 1}, {0.82f, 0.86f, 0.95f, 1}, {0.9f, 0.58f, 0.32f, 1}};
        material->set_color(tints[rank >= 1 && rank <= 3 ? rank : 0]);
    }
    return material;
}

// Other players' names are shown as they stand: markup in a name is not read as markup.
void FillRank(engine::SceneObject& row, const msg::DHumanMonthRankingInfo& entry, std::int64_t playerId) {
    const int rank = entry.ranking();
    if (auto* number = TextOf(row, "Text_Rank")) {
        number->set_text(std::to_string(rank));
        // The material is set on each fill, since a row that showed rank 1 may come back for rank
        // 12.
        number->set_material(RankFontMaterial(rank));
    }
    hero_view::SetIcon(hero_view::Find(&row, "Image_Rank"), IconType::Public, RankBadge(rank));
    // The player's own entry is told from the others by id, not by name or rank, and gets a frame
    // of its own.
    hero_view::SetIcon(hero_view::Find(&row, "ImageBg"), IconType::Public,
                       entry.id() == playerId ? "Ui_rank_frame_001" : "Ui_raids_frame_019");
    CommonUtil::SetPlayerBg(hero_view::Find<engine::Image>(&row, "ImageIconBg"), entry.avatarinfo());
    if (auto* head = hero_view::Find<engine::Image>(&row, "ImageIcon"))
        head->set_sprite(CommonUtil::GetPlayerIcon(entry.icon()));
    CommonUtil::SetPlayerPin(hero_view::Find<engine::Image>(&row, "ImageIcon/ImagePin"), entry.avatarinfo());
    CommonUtil::SetPlayerMedalImg(hero_view::Find<engine::Image>(&row, "ImageTrophiesLv"),
                                  CommonUtil::CalculateMedalLv(entry.medal()));
    hero_view::SetText(TextOf(row, "Text_Level"), std::to_string(entry.level()));
    if (auto* name = TextOf(row, "Text_Name")) {
        name->supportRichText = false;
        name->set_text(entry.name());
    }
    hero_view::SetText(TextOf(row, "Text_Score"), month_race_text::N0(entry.score()));
}

// A drop id without a table row gives an empty list, and the award row then stands one line high
// with no cells.
std::vector<ConfDrops::Bonus> AwardCells(int dropId) {
    const auto& drop = ConfDrops::Get(dropId);
    return drop ? drop->MonthRaceEntries() : std::vector<ConfDrops::Bonus>{};
}

// The cells are kept by slot under the content and reused when the row shows another band; those
// beyond the band's count stay hidden.
void FillAward(engine::SceneObject& row, const MonthRewardInfo& band, int playerRank) {
    // The tier reward counts as the player's own whatever the rank. A rank of 0 falls in no band
    // whose RankMax is 1 or more.
    const bool mine = band.RewardType == 2 || (band.RewardType == 1 && band.HoldsRank(playerRank));
    hero_view::SetText(TextOf(row, "Text_Title"), BandTitle(band));
    auto* help = hero_view::Find<GameButton>(&row, "GameButton_Help");
    hero_view::Show(help ? &help->gameObject() : nullptr, mine);
    // Only the player's band and the tier row explain themselves; the button shows for no other.
    const char* helpText = band.RewardType == 2 ? "event_quest_tier_reward_tips_desc_001"
                           : mine               ? "event_quest_challenge_result_desc_002"
                                                : nullptr;
    // helpText points at a string literal, so the handler can keep the pointer after this call
    // ends. With a null button Rebind returns before anything could run the handler.
    Rebind(help, helpText ? std::function<void()>([help, helpText] {
        engine::EngineLog::Log("QuestMonthRaceAwardItemScript OnHelpClick");
        WorldMapServices::TipAt(&help->gameObject(), -0.5f, -0.8f, "event_quest_tier_reward_tips_title_001", helpText);
    })
                          : std::function<void()>{});
    // A type without a frame clears the picture, or a reused row would keep the frame of its last
    // band.
    const char* frame = band.RewardType == 2 ? "Ui_Monthly-contest_frame_014"
                        : band.RewardType != 1 ? nullptr
                        : mine                 ? "Ui_Monthly-contest_frame_013"
                                               : "Ui_Monthly-contest_frame_006";
    if (frame) hero_view::SetIcon(hero_view::Find(&row, "Image_Bg"), IconType::Monthly, frame);
    else if (auto* bg = hero_view::Find<engine::Image>(&row, "Image_Bg")) bg->set_sprite({});
    const std::vector<ConfDrops::Bonus> rewards = AwardCells(band.DropId);
    engine::SceneObject* content = hero_view::Find(&row, "Rect_AwardContent");
    if (content) {
        content->SetActive(true);
        // Children without the cell script are left out, so a slot counts cells and not children.
        std::vector<AwardItemScript1*> cells;
        for (int i = 0; i < content->transform().childCount(); ++i)
            if (auto* cell = content->transform().GetChild(i)->gameObject().GetComponent<AwardItemScript1>()) cells.push_back(cell);
        // All cells are hidden first and the needed ones filled after. A row that had 5 cells and
        // now needs 2 keeps 3 hidden; one that had 3 and needs 5 makes 2 more.
        for (AwardItemScript1* cell : cells) cell->Hide();
        for (std::size_t slot = 0; slot < rewards.size(); ++slot) {
            if (slot >= cells.size()) {
                AwardItemScript1* made = AwardItemScript1::Create(content);
                // The loop has to stop here, because cells[slot] would lie past the end without
                // the new cell.
                if (!made) break;
                cells.push_back(made);
            }
            const ConfDrops::Bonus& reward = rewards[slot];
            cells[slot]->SetItemData(reward.type, reward.amountType, reward.amount, 0.6f, 1, false);
        }
    }
    // Row and background take the same height, so the frame covers all lines of cells; the widths
    // stay as they were. 9 rewards make both 360 high.
    if (auto* rect = row.GetComponent<engine::RectTransform>())
        rect->SetSizeDelta({rect->sizeDelta().x, AwardHeight(static_cast<int>(rewards.size()))});
    if (auto* bg = hero_view::Find<engine::RectTransform>(&row, "Image_Bg"))
        bg->SetSizeDelta({bg->sizeDelta().x, AwardHeight(static_cast<int>(rewards.size()))});
}

}  // namespace month_race_rows
