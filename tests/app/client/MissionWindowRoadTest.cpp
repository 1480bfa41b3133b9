// The missions window at a window of SDL's dummy driver against the loopback server: what the rows
// read is what the server counted, and a restart reads the same.
#include <SDL2/SDL.h>

#include <string>

#include "AtHome.h"
#include "PlayerRoad.h"
#include "config/tables/ConfLevelInfo.h"
#include "config/tables/ConfTask.h"
#include "features/worldmap/campaign/WorldMapModel.h"

namespace {

using namespace window_person;

constexpr int kMissions = 1128;
constexpr const char* kPages = "Rect_Top/Toggle_Group_Top/Viewport/Content/";

// The progress text of the shown row whose description reads `desc`, or "none".
std::string ProgressOf(const std::string& desc, const char* descPath, const char* progressPath) {
    engine::SceneObject* content = AtPath(WindowRoot(kMissions), "Scroll_Task/Content");
    for (int i = 0; content && i < content->childCount(); ++i) {
        engine::SceneObject* row = content->GetChild(i);
        if (!row->activeInHierarchy()) continue;
        const auto* text = AtPath(row, descPath);
        if (!text || !text->GetComponent<engine::Text>() || text->GetComponent<engine::Text>()->text() != desc) continue;
        const auto* progress = AtPath(row, progressPath);
        return progress && progress->GetComponent<engine::Text>() ? progress->GetComponent<engine::Text>()->text() : "none";
    }
    return "none";
}

// The chapter-one mission reads the levels of chapter one the player has won against the chapter's
// last stage, and the training days' hero growth reads the best hero's level as the main page's does.
TEST_F(AssembledClient, AtTheWindowTheMissionsReadWhatTheServerCountedAndARestartReadsTheSame) {
    const auto read = [](Person& person) {
        Road road{person};
        ASSERT_TRUE(road.Tap(0, "GameButton_Missions", 60));
        ASSERT_TRUE(road.Opens(kMissions));
        ASSERT_TRUE(road.Tap(kMissions, std::string(kPages) + "Toggle_Main", 30));
        int won = 0;
        for (const auto& level : ConfLevelInfo::array)
            if (level->chapter == 1 && level->difficult == 1 && WorldMapModel::Instance().IsPassLevel(level->sn)) ++won;
        const auto& chapter = ConfTask::Get(1);
        ASSERT_TRUE(chapter);
        const std::string chapterDesc = Lang(chapter->taskDesc);
        EXPECT_TRUE(road.Until([&] { return ProgressOf(chapterDesc, "MainTask/Text_MainTaskDesc", "MainTask/Text_MainProgress") ==
                                           std::to_string(won) + "/5"; },
                               "chapter one's levels won, of 5"))
            << ProgressOf(chapterDesc, "MainTask/Text_MainTaskDesc", "MainTask/Text_MainProgress");

        ASSERT_TRUE(road.Tap(kMissions, std::string(kPages) + "Toggle_Guide", 30));
        const auto& growth = ConfTask::Get(332002);
        ASSERT_TRUE(growth);
        const std::string growthDesc = LanguageManager::Instance().GetLanguageText(growth->taskDesc, growth->targetNum);
        const std::string reached = std::to_string(growth->targetNum) + "/" + std::to_string(growth->targetNum);
        EXPECT_TRUE(road.Until([&] { return ProgressOf(growthDesc, "NomalTask/TaskDes", "NomalTask/SliderText") == reached; },
                               "the training copy of hero growth at the best hero's level"))
            << ProgressOf(growthDesc, "NomalTask/TaskDes", "NomalTask/SliderText");
        ASSERT_TRUE(road.Tap(kMissions, "Rect_Top/GameButton_Close", 60));
    };
    AtHome(*loop, *clock, read);
    AtHome(*loop, *clock, read);
}

}  // namespace
