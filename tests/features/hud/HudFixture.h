#pragma once
// The UI framework on the virtual clock with the packaged view templates (the dialog fixture of
// the UI tests), the server clock stopped at a known time, a sample player and the HUD made on the
// face layer as the face manager makes it.
#include <memory>

#include "features/gifts/GiftModel.h"
#include "features/hud/HudFeature.h"
#include "features/hud/HudSources.h"
#include "features/hud/Windows_MainUIScript.h"
#include "features/missions/MissionModel.h"
#include "features/ViewTour.h"
#include "foundation/RunTimer.h"
#include "state/HeroModel.h"
#include "state/ItemData.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "ui/UIFaceManager.h"
#include "ui/DialogFixture.h"
#include "ui/HongDianManager.h"
#include "ui/LayerManager.h"

class HudTest : public DialogTest {
protected:
    static constexpr std::int64_t kNowMs = 1'000'000'000'000;

    HudTest() {
        HudSources::Reset();
        MissionModel::Instance().Clear();
        GiftModel::Instance().Clear();
        HongDianManager::Instance().Clear();
        // The login fills the hero and item stores before any face shows; the HUD reads both.
        HeroModel::Instance().JiaZai({}, {});
        ItemModel::Instance().JiaZai({}, {});
        PlayerInfoModel::RealtimeClock = [] { return 0.0f; };
        PlayerInfoModel::Instance().LoadServerTime(kNowMs);
        RunTimer::ResetRun();
        RunTimer::Instance();
        HudFeature::Start();
        ViewTour::Clear();
        PlayerModel& p = PlayerModel::Instance();
        p.ID = 42;
        p.Name = "Captain";
        p.Level = 5;
        p.Gem = 300;
        p.Food = 5000;
        p.Mineral = 2000;
        p.PveEnergy = 30;
        p.Max_PveEnergy = 30;
        p.MaxHeroBagNum = 0;
    }
    ~HudTest() override {
        hud.reset();
        loop.DestroyAll();
        // The HUD's start installs the face's maker: left in place, the next screen that shows the
        // face (the maze screen's opening) would build a HUD over stores this fixture cleared.
        UIFaceManager::CreateMainUI.Install(nullptr);
        UIFaceManager::ResetRun();
        PlayerInfoModel::RealtimeClock = nullptr;
        HudSources::Reset();
        HeroModel::Instance().Qingchu();
        ItemModel::Instance().Qingchu();
    }

    Windows_MainUIScript& Make() {
        hud = std::make_shared<Windows_MainUIScript>();
        hud->Show(LayerManager::Instance().GetLayerContainer(LayerType::FaceLayer));
        return *hud;
    }
    void Frames(int n, double seconds = 0.05) {
        for (int i = 0; i < n; ++i) {
            Frame(seconds);
            NotificationManager::Instance().Update();
        }
    }

    std::shared_ptr<Windows_MainUIScript> hud;
};
