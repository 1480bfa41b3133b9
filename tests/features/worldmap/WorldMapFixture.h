#pragma once
// The world map's windows and models on the packed sample tables: the campaign's two chapters of
// map 1 (levels 10101-10105 and 10201-10205, boxes after 10105 and 10205) and chapter 3 of map 2,
// which opens on 2027-02-01 UTC; the sample quests (an activity quest and a month race).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "config/SampleGame.h"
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
    static constexpr std::int64_t kNowMs = 1'800'000'000'000;  // 2027-01-15, before chapter 3 opens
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
