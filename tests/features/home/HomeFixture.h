/*
 * Gives tests builders for wire records and a base class that feeds them to the home models with
 * no server. A message goes through Deliver to the registered handler, which updates the singleton
 * models at once; the notifications it raises wait until DeliverNotifications runs. Models, hooks
 * and clocks are global state, so the constructor sets them up for each test and the destructor
 * takes out the hooks, the clock, the handler and the host. Results are read from the models, from
 * the heard and sent lists, from the host's calls or from the tip on show.
 */
#pragma once
// The home base's models on the packed sample game: a server clock the test moves, recording
// windows for every id the models open, the packaged tips, the requests sent, the notifications
// raised and the handler bound to the dispatch table.
#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "config/SampleGame.h"
#include "engine/Canvas.h"
#include "engine/HostBridge.h"
#include "engine/RenderTarget.h"
#include "engine/SceneRenderer.h"
#include "engine/Screen.h"
#include "engine/ScriptedHost.h"
#include "features/home/HomeFeature.h"
#include "features/home/SCBuildingHandler.h"
#include "features/home/models/HomeModel.h"
#include "foundation/GlobalConstants.h"
#include "net/MsgHandler.h"
#include "net/Net.h"
#include "protocol/MsgCatalog.h"
#include "protocol/schema/building.pb.h"
#include "state/AccountSwitch.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "state/StateHooks.h"
#include "ui/UiTestFixture.h"
#include "ui/ViewTemplateLoader.h"
#include "ui/TipManager.h"
#include "ui/Window_DriftMessageScript.h"
#include "ui/Window_TwiceNotarizeScript.h"

// The building id the tests give the forge.
constexpr int kForge = 7;

// The record's own id field carries the grid, and the building's id goes into buildingid. Swapped
// arguments still compile, but file the building under the wrong grid.
inline msg::DCommonBuilding Building(int grid, int id, int conf, int status = 0) {
    msg::DCommonBuilding b;
    b.set_id(grid);
    b.set_buildingid(id);
    b.set_confid(conf);
    b.set_typeid_(0);
    b.set_status(status);
    return b;
}

// leftMs and leftLifeMs are in milliseconds, unlike the fixture's clock, which counts seconds.
inline msg::DBuildingWorker Worker(int id, int status, int buildingId, std::int64_t leftMs, std::int64_t lifeTime = 0,
                                   std::int64_t leftLifeMs = 0) {
    msg::DBuildingWorker w;
    w.set_id(id);
    w.set_status(status);
    w.set_buildingid(buildingId);
    w.set_lefttime(leftMs);
    w.set_lifetime(lifeTime);
    w.set_leftlifetime(leftLifeMs);
    return w;
}

class HomeTest : public UiTest {
protected:
    static constexpr std::int64_t kNow = 1'700'000'000;  // server seconds at the test's start

    static void SetUpTestSuite() { ASSERT_TRUE(sample_game::Loaded()); }

    HomeTest() {
        for (int id : {1114, 1117, 1118, 1202, 1501, 1502, 1503, 1514, 1601, 1603, 1605, 1606, 1701, 1703, 1705, 2301})
            Window(id, 1);
        // The test's own window templates, then the packaged ones (the tips).
        ViewTemplateLoader::TemplateSource = [this](const std::string& path) -> ViewTemplateLoader::Template {
            auto it = templates.find(path);
            if (it != templates.end()) return engine::ViewTemplate::FromText(it->second, path);
            return ViewTemplateLoader::LoadFromEngine(path);
        };
        TipManager::ResetRun();
        // The click time is static and outlives a test, so it is put back to the same past value
        // here.
        Window_DriftMessageScript::clickTime = -100.0f;
        auto scripted = std::make_unique<engine::ScriptedHost>();
        // The raw pointer is taken before ownership moves to the bridge; it is usable only while
        // this host stays installed.
        host = scripted.get();
        engine::HostBridge::Install(std::move(scripted));
        // The clock goes in before the server time is loaded, so server time counts from the
        // test's own realtime of zero.
        PlayerInfoModel::RealtimeClock = [this] { return realtime; };
        PlayerInfoModel::Instance().LoadServerTime(kNow * 1000);
        AccountSwitch::Reset();
        HomeFeature::ClearAccount();
        // Fixed answers, zero storage and no guide, keep the results from hanging on other
        // features' state.
        StateHooks::StorageOfBuildings.Install([](std::int32_t) { return std::int64_t{0}; });
        StateHooks::IsGuide.Install([] { return false; });
        PlayerModel& player = PlayerModel::Instance();
        player.Food = 1000;
        player.Mineral = 1000;
        player.Gem = 1000;
        handler.Register();
        Functions::Net::SendWait.Add(recordSend);
    }
    ~HomeTest() override {
        // The delegate and the clock capture this, so they must be gone before the fixture's
        // members are destroyed.
        Functions::Net::SendWait.Remove(recordSend);
        handler.UnRigester();
        HomeFeature::ClearAccount();
        StateHooks::StorageOfBuildings.Install(nullptr);
        StateHooks::IsGuide.Install(nullptr);
        PlayerInfoModel::RealtimeClock = nullptr;
        engine::HostBridge::Install(nullptr);
        TipManager::ResetRun();
    }

    // The message as the dispatch table hands it over.
    template <class M>
    void Deliver(const M& message) {
        // Dispatch goes by the message's catalog id. The handler gets a copy, so a test can change
        // its message and deliver it again.
        Utils::MsgHandler::RealCall(protocol::MsgCatalog::Id(message), std::make_shared<M>(message));
    }
    void Push(const msg::DCommonBuilding& building) {
        msg::SCCommonBuilding m;
        *m.mutable_building() = building;
        Deliver(m);
    }
    void Pass(float seconds) { realtime += seconds; }
    static std::int32_t Now() { return PlayerInfoModel::Instance().CurrentTimestamp(); }

    // Records the notifications of these names as "<name>" followed by any int parameters.
    void Listen(const std::vector<std::string>& names) {
        for (const auto& name : names)
            NotificationManager::Instance().Add(name, MsgCallback([this, name](const std::any& v) {
                // any_cast matches the exact type, so a parameter that is not an int leaves no
                // trace. A list of 750, 9 and 7 is written as the name followed by "750 9 7".
                std::string text = name;
                if (const int* i = std::any_cast<int>(&v)) text += " " + std::to_string(*i);
                if (const auto* list = std::any_cast<MsgValues>(&v))
                    for (const auto& e : *list)
                        if (const int* i = std::any_cast<int>(&e)) text += " " + std::to_string(*i);
                heard.push_back(text);
            }));
    }
    void DeliverNotifications() { NotificationManager::Instance().Update(); }

    // The text of the last error tip, empty when none showed.
    static std::string LastErrorTip() {
        // A tip that exists but is hidden counts as none, since it can still hold the text it
        // showed before.
        engine::SceneObject* tip = TipManager::GetElement(TipElement::DriftMessage);
        auto* script = tip ? tip->GetComponent<Window_DriftMessageScript>() : nullptr;
        return script && tip->activeSelf() ? script->Context : std::string();
    }
    // Analytics events sent to the host, by name.
    std::vector<std::string> Events() const {
        // Other host calls are passed over. The event's name must be the call's first argument and
        // a string, or the read throws.
        std::vector<std::string> names;
        for (const auto& call : host->calls())
            if (call.method == "SDKAllLogEvent" || call.method == "SDKQORVALogEvent")
                names.push_back(std::get<std::string>(call.args.at(0)));
        return names;
    }
    template <class P>
    static const P* Opened(int id) {
        // Loads are finished first, so that a window just requested counts as open. Null means the
        // window is closed or its data is not a P; otherwise the pointer looks into the window's
        // own data and lasts no longer than it.
        CompleteLoads();
        if (!UITwoManager::IsOpen(id)) return nullptr;
        return std::any_cast<P>(&Get(id)->Data());
    }

    // A picture of the screen, read at a point local to an object.
    struct Picture {
        engine::RenderTexture texture{engine::Screen::width(), engine::Screen::height()};
        engine::Color32 At(engine::SceneObject& o, engine::Vector2 local = {}) const {
            // The point goes from local to world to screen, and fractions of a pixel are dropped.
            const engine::Vector3 world = o.transform().TransformPoint({local.x, local.y, 0});
            const engine::Vector2 p = engine::RectTransformUtility::WorldToScreenPoint(GlobalConstants::UICamera(), world);
            return texture.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
        }
    };
    static std::unique_ptr<Picture> Draw() {
        // Layouts are brought up to date first, or the picture could show objects where they stood
        // before the test's last change.
        engine::Canvas::ForceUpdateCanvases();
        auto picture = std::make_unique<Picture>();
        engine::SceneRenderer::RenderScreen(picture->texture);
        return picture;
    }
    // Channels are compared one by one with the limit included: at tolerance 12 a red of 88
    // matches 100 and 87 does not. Alpha is ignored.
    static bool Near(engine::Color32 c, int r, int g, int b, int tolerance = 12) {
        return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
    }

    HomeModel& home = HomeModel::Instance();
    SCBuildingHandler handler;
    engine::ScriptedHost* host = nullptr;
    float realtime = 0.0f;
    std::vector<std::string> heard;
    std::vector<std::string> sent;
    // Writes a request as its type name, the word wait if the sender waits for an answer, then its
    // fields.
    engine::Delegate<void(Utils::msg_base&, bool)> recordSend{this, 1, [this](Utils::msg_base& m, bool wait) {
        sent.push_back(m.GetTypeName() + (wait ? " wait " : " ") + m.ShortDebugString());
    }};
};
