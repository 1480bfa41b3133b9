#include "features/worldmap/monthrace/MonthRaceRows.h"

#include "config/tables/ConfDrops.h"
#include "engine/Format.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "features/heroes/HeroViewParts.h"
#include "features/worldmap/monthrace/MonthRaceText.h"
#include "features/worldmap/questmap/QuestMapModel.h"
#include "state/PlayerModel.h"
#include "ui/DialogWindow.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"

namespace month_race_rows {

namespace {
std::string Lang(std::string_view key) { return LanguageManager::Instance().GetLanguageText(key); }
engine::Text* TextOf(engine::SceneObject& row, std::string_view path) { return hero_view::Find<engine::Text>(&row, path); }
}  // namespace

float AwardHeight(int cells) {
    const int lines = (cells + 6) / 7;
    return lines <= 1 ? 224.0f : 224.0f + 136.0f * static_cast<float>(lines - 1);
}

std::string BandTitle(const MonthRewardInfo& band) {
    if (band.RewardType == 2) return Lang("event_quest_tier_reward_tips_title_001");
    if (band.RankMin == 0)
        return engine::Format("{0}\n{1} {2}", Lang("event_quest_rank_002"), band.RankMax, Lang("event_quest_ranks_002"));
    if (band.RankMin == band.RankMax) return engine::Format("{0}\n{1}", Lang("event_quest_rank_002"), band.RankMax);
    return engine::Format("{0}\n{1}-{2}", Lang("event_quest_ranks_001"), band.RankMax, band.RankMin);
}

const char* RankBadge(int rank) {
    switch (rank) {
        case 1: return "Ui_rank_frame_003";
        case 2: return "Ui_rank_frame_004";
        case 3: return "Ui_rank_frame_005";
        default: return "Ui_rank_frame_002";
    }
}

std::string CostText(int cost, bool locked, std::int64_t energyHeld) {
    const char* colour = locked ? "F1F1F1" : energyHeld < cost ? "F65356" : "ADFF31";
    return engine::Format("<color=#{0}>{1}</color>", colour, cost);
}

void FillLevel(engine::SceneObject& row, const QuestInfo& race, const QuestLevelInfo& level, std::function<void()> onClick) {
    const QuestLevelState state = level.GetLevelState(race);
    hero_view::SetText(TextOf(row, "Text_Index"), std::to_string(level.Index()));
    hero_view::SetText(TextOf(row, "Text_Name"), level.Name());
    hero_view::SetText(TextOf(row, "Rect_Score/Text_Score"), month_race_text::N0(race.GetMonthLevelTopScore(level.Id())));
    hero_view::SetText(TextOf(row, "Rect_Consume/Text_ConsumeItemNum"),
                       CostText(level.Energy(), state == QuestLevelState::Lock, PlayerModel::Instance().PveEnergy));
    hero_view::Show(hero_view::Find(&row, "Rect_Lock"), state == QuestLevelState::Lock);
    auto* button = hero_view::Find<GameButton>(&row, "GameButton_Bg");
    if (button && state != QuestLevelState::Lock) DialogWindow::OnClick(button, std::move(onClick));
}

// Other players' names are shown as they stand: markup in a name is not read as markup.
void FillRank(engine::SceneObject& row, const msg::DHumanMonthRankingInfo& entry, std::int64_t playerId) {
    const int rank = entry.ranking();
    hero_view::SetText(TextOf(row, "Text_Rank"), std::to_string(rank));
    hero_view::SetIcon(hero_view::Find(&row, "Image_Rank"), IconType::Public, RankBadge(rank));
    hero_view::SetIcon(hero_view::Find(&row, "ImageBg"), IconType::Public,
                       entry.id() == playerId ? "Ui_rank_frame_001" : "Ui_raids_frame_019");
    hero_view::SetText(TextOf(row, "Text_Level"), std::to_string(entry.level()));
    if (auto* name = TextOf(row, "Text_Name")) {
        name->supportRichText = false;
        name->set_text(entry.name());
    }
    hero_view::SetText(TextOf(row, "Text_Score"), month_race_text::N0(entry.score()));
}

void FillAward(engine::SceneObject& row, const MonthRewardInfo& band, int playerRank) {
    const bool mine = band.RewardType == 2 || (band.RewardType == 1 && band.HoldsRank(playerRank));
    hero_view::SetText(TextOf(row, "Text_Title"), BandTitle(band));
    hero_view::Show(hero_view::Find(&row, "GameButton_Help"), mine);
    const char* frame = band.RewardType == 2 ? "Ui_Monthly-contest_frame_014"
                        : mine               ? "Ui_Monthly-contest_frame_013"
                                             : "Ui_Monthly-contest_frame_006";
    hero_view::SetIcon(hero_view::Find(&row, "Image_Bg"), IconType::Monthly, frame);
    const auto& drop = ConfDrops::Get(band.DropId);
    const int cells = drop ? static_cast<int>(drop->FixedEntries().size()) : 0;
    if (auto* rect = row.GetComponent<engine::RectTransform>()) rect->SetSizeDelta({rect->sizeDelta().x, AwardHeight(cells)});
    hero_view::SetText(TextOf(row, "Text_Cells"), cells > 0 ? engine::Format("x{0}", cells) : std::string());
}

}  // namespace month_race_rows
