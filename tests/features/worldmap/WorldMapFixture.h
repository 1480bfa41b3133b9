#pragma once
// The world map's windows and models on the packed sample tables: the campaign's two chapters of
// map 1 (levels 10101-10105 and 10201-10205, boxes after 10105 and 10205) and chapter 3 of map 2,
// locked for good; the sample quests (an activity quest and a month race). An opening date is the
// test's own: DatedChapter copies chapter 3 onto a row that opens on a date.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "config/NamedRows.h"
#include "config/SampleGame.h"
#include "config/tables/ConfChapterList.h"
#include "engine/Canvas.h"
#include "engine/RectTransform.h"
#include "engine/RenderTarget.h"
#include "engine/SceneRenderer.h"
#include "features/worldmap/campaign/WorldMapModel.h"
#include "features/worldmap/questmap/QuestMapModel.h"
#include "foundation/GlobalConstants.h"
#include "loginroad/WorldMapRoad.h"
#include "net/Net.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "ui/DialogFixture.h"
#include "ui/MessageQueueManager.h"

class WorldMapTest : public DialogTest {
protected:
    static constexpr std::int64_t kNowMs = 1'800'000'000'000;  // 2027-01-15
    // DatedChapter's opening date, in seconds since 1970.
    static constexpr std::int64_t kOpensAt = 1'801'440'000;
    static void SetUpTestSuite() { ASSERT_TRUE(sample_game::Loaded()); }

    WorldMapTest() {
        WorldMapModel::Instance().Reset();
        QuestMapModel::Instance().Reset();
        MessageQueueManager::Instance().Clear();
        PlayerInfoModel::RealtimeClock = [] { return 0.0f; };
        SetClock(kNowMs);
        Functions::Net::SendWait.Add(onSend);
    }
    ~WorldMapTest() override {
        Functions::Net::SendWait.Remove(onSend);
        WorldMapModel::Instance().Reset();
        QuestMapModel::Instance().Reset();
        MessageQueueManager::Instance().Clear();
        PlayerInfoModel::RealtimeClock = nullptr;
    }
    static void SetClock(std::int64_t ms) { PlayerInfoModel::Instance().LoadServerTime(ms); }
    static void Pass(std::initializer_list<int> levels) {
        msg::SCStageLevelInfoInit push;
        for (int id : levels) push.add_stagelevels()->set_levelid(id);
        WorldMapModel::Instance().SCStageLevelInfoInit(&push);
    }
    // Map 2's first chapter, opened by 10205 and on 2027-02-01 00:00:00 UTC. The sample never
    // dates a chapter (a run on the real clock would open it empty), so the row is packed here
    // and the sample's rows are loaded back at once; the model keeps the sample's chapter.
    static ChapterInfo DatedChapter() {
        table_fixture::LoadNamed<ConfChapterList>(
            {{{"sn", "3"}, {"isFormal", "2"}, {"unlock", "10205"}, {"chapterOpen", "2027-02-01 00:00:00"}}});
        ChapterInfo chapter = *WorldMapModel::Instance().GetChapterInfo(3);
        chapter.SetChapterInfo(ConfChapterList::Get(3));
        table_fixture::LoadSample<ConfChapterList>();
        return chapter;
    }
    static void OfferSampleQuests() {
        const auto quests = loginroad::SampleQuests(kNowMs);
        QuestMapModel::Instance().SCActivityBarrierInit(&quests);
    }
    // The colour drawn at a child's centre, offset in its own units.
    engine::Color32 PixelAt(engine::SceneObject* o, engine::Vector3 offset = {}) {
        engine::Canvas::ForceUpdateCanvases();
        engine::RenderTexture picture(engine::Screen::width(), engine::Screen::height());
        engine::SceneRenderer::RenderScreen(picture);
        const engine::Vector3 world = o->transform().TransformPoint(offset);
        const engine::Vector2 p = engine::RectTransformUtility::WorldToScreenPoint(GlobalConstants::UICamera(), world);
        return picture.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    static bool Near(engine::Color32 a, float r, float g, float b) {
        return std::abs(a.r - r * 255) < 20 && std::abs(a.g - g * 255) < 20 && std::abs(a.b - b * 255) < 20;
    }

    std::vector<std::string> sent;
    std::vector<std::string> sentBodies;
    engine::Delegate<void(Utils::msg_base&, bool)> onSend{this, 1, [this](Utils::msg_base& m, bool) {
        sent.push_back(m.GetTypeName());
        sentBodies.push_back(m.ShortDebugString());
    }};
};
