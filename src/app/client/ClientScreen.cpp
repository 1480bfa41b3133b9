#include "ClientScreen.h"

#include "ClientClock.h"
#include "ClientRun.h"
#include "TouchSweep.h"
#include "WorldClock.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <filesystem>
#include <fstream>
#include <map>
#include <span>

#include "battle/presentation/Match3Manager.h"
#include "battle/presentation/ScreenBattle.h"
#include "battle/presentation/Window_BattleResultScript.h"
#include "engine/AudioMixer.h"
#include "engine/Application.h"
#include "engine/Canvas.h"
#include "engine/DateTime.h"
#include "engine/DrawnSurvey.h"
#include "engine/EngineRandom.h"
#include "engine/FrameLoop.h"
#include "engine/GameWindow.h"
#include "engine/Graphic.h"
#include "engine/Gui.h"
#include "engine/Input.h"
#include "engine/OutsideTime.h"
#include "engine/RenderTarget.h"
#include "engine/SceneObject.h"
#include "engine/SceneRenderer.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/TextLayout.h"
#include "engine/Time.h"
#include "features/ViewTour.h"
#include "foundation/RunTimer.h"
#include "features/viewparts/ScreenMoveCtl.h"
#include "net/Net.h"
#include "net/WaitManager.h"
#include "state/PlayerInfoModel.h"
#include "shell/UIControllers.h"
#include "ui/LanguageManager.h"
#include "ui/NotificationManager.h"
#include "ui/ShellConstants.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"

namespace {

constexpr const char* kResultView = "Window_BattleResult";
constexpr const char* kBattleView = "Screen_Battle";
// The frames a view first seen stands open before its picture: a sixth of a second at 60 a second.
constexpr int kFramesBeforePicture = 10;
// The battle's flee question, pictured under the name its stop would give it.
constexpr int kFleeWindow = WindowType::Window_TwiceNotarizeNoModal;
constexpr int kMostFramesForTheFleeQuestion = 600;
const std::string kFleePicture = std::to_string(kFleeWindow) + "_Window_TwiceNotarizeScript";
// The longest the end of the run waits for the result's reveal, in seconds of real time.
constexpr double kRevealWaitSeconds = 20.0;
// A frame of the tour's game time: the 60 a second a person's frames come at.
constexpr double kTourFrameSeconds = 1.0 / 60;
// The tour starts on a whole multiple of this many seconds of game time.
constexpr int kTourGridSeconds = 256;
constexpr std::uint64_t kTourSeed = 20261230;
// A tenth of a second of real time after a request: a reply and the pushes that follow it.
constexpr int kFramesPacedAfterRequest = 6;
constexpr std::uint64_t kTouchSeed = 20261231;
// A request the loopback server leaves unanswered holds the sweep's clock no longer than this.
constexpr int kMostFramesAwaited = 60;

// Whether a hit's figures (damage, heal, a colour with no hero) float over the battle now.
bool HitFiguresShow() {
    const ScreenBattle* battle = ScreenBattle::Current();
    const engine::SceneObject* figures = battle && battle->hurtTextGroup ? &battle->hurtTextGroup->gameObject() : nullptr;
    for (int i = 0; figures && i < figures->childCount(); ++i)
        if (figures->GetChild(i)->activeSelf()) return true;
    return false;
}

const Window_BattleResultScript* OpenResult() {
    if (!UITwoManager::Navigator || !UITwoManager::IsOpen(WindowType::Window_BattleResult)) return nullptr;
    return dynamic_cast<const Window_BattleResultScript*>(UITwoManager::GetWindow(WindowType::Window_BattleResult));
}

// The registry's id of a view by its template's name ("1124" for "Window_EditTeam").
std::string ViewId(const std::string& viewName) {
    static const std::map<std::string, std::string> ids = [] {
        std::map<std::string, std::string> byName;
        const auto add = [&](std::span<const ViewRegistration> views) {
            for (const ViewRegistration& v : views) {
                const std::string path = v.viewPath;
                byName.emplace(path.substr(path.rfind('/') + 1), std::to_string(v.id));
            }
        };
        add(UIOneController::Screens());
        add(UITwoController::Windows());
        return byName;
    }();
    const auto it = ids.find(viewName);
    return it == ids.end() ? std::string() : it->second;
}

// Whether the open view of that template draws a part of its own: an active picture or text
// that is not wholly see-through.
bool DrawsOwnParts(const std::string& viewName) {
    const std::function<const engine::SceneObject*(const engine::SceneObject&)> find =
        [&](const engine::SceneObject& o) -> const engine::SceneObject* {
        if (!o.activeSelf()) return nullptr;
        if (TourCheck::ViewName(o.name()) == viewName) return &o;
        for (int i = 0; i < o.childCount(); ++i)
            if (const engine::SceneObject* found = find(*o.GetChild(i))) return found;
        return nullptr;
    };
    for (engine::SceneObject* root : engine::SceneObject::GetRootObjects())
        if (const engine::SceneObject* view = find(*root))
            for (const engine::Graphic* g : view->GetComponentsInChildren<engine::Graphic>())
                if (const auto* text = dynamic_cast<const engine::Text*>(g); g->enabled() && g->color().a > 0.01f &&
                                                                             !(text && text->text().empty()))
                    return true;
    return false;
}

}  // namespace

bool ClientScreen::Start(const Options& options, const std::string& dataDir) {
    options_ = options;
    if (!options.any()) return true;
    if (!engine::FontLibrary::Open()) return false;
    const std::string art = dataDir + "/art";
    std::printf("placeholder art: %d sprites from %s\n", engine::SpriteRegistry::Instance().LoadIconSets(art), art.c_str());
    // One "set/name" a line, written by the art generator beside the sets; art without it lists none.
    // Read by name alone: the windows' sprites reach them through the archives' dictionaries as
    // well as through these sets, and only the name survives both roads.
    std::ifstream lettered(std::filesystem::path(art) / "letter_tiles.txt");
    for (std::string line; std::getline(lettered, line);)
        if (const auto slash = line.find('/'); slash != std::string::npos) letterTiles_.insert(line.substr(slash + 1));
    if (!options.screenshotDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options.screenshotDir, ec);
        if (ec) {
            std::fprintf(stderr, "client: --screenshot %s: cannot make the folder: %s\n", options.screenshotDir.c_str(),
                         ec.message().c_str());
            return false;
        }
    }
    if (options.window) {
        try {
            window_ = std::make_unique<engine::GameWindow>("Match client", engine::Screen::width(), engine::Screen::height(),
                                                           0.45f);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return false;
        }
        engine::Time::SetTargetFrameRate(60);
        // A person at the window hears the game; a machine without sound plays it silent.
        if (std::string error; !engine::AudioMixer::Instance().OpenDevice(&error))
            std::fprintf(stderr, "client: no audio device (%s): the game is silent\n", error.c_str());
        // The board finds the cell under the mouse through the main camera.
        Match3Manager::PointerCamera();
    }
    if (!options.screenshotDir.empty()) listenToTheBattle(true);
    if (options.tour) engine::ChildLookups::Record(&misses_);
    return true;
}

void ClientScreen::listenToTheBattle(bool on) {
    if (on == listening_) return;
    listening_ = on;
    auto& bus = NotificationManager::Instance();
    const MsgCallbackForVoid firstTurn(this, &ClientScreen::onFirstTurn);
    // The end's picture waits for the result the battle sends once its finish has played (the
    // last blow's flash, the fall, the banner): at the blow itself the enemy is still whole.
    if (on) {
        bus.Add("ApplicationCMD_PLAYER_OPERATE_TURN", firstTurn);
        Functions::Net::SendWait.Add({this, &ClientScreen::onBattleEnd});
    } else {
        bus.Remove("ApplicationCMD_PLAYER_OPERATE_TURN", firstTurn);
        Functions::Net::SendWait.Remove({this, &ClientScreen::onBattleEnd});
    }
}

// The battle may run on frames of its own, so the pictures are taken when the moment comes.
void ClientScreen::onFirstTurn() {
    if (!saved_.count("Screen_Battle_FirstTurn")) Capture("Screen_Battle_FirstTurn");
    // The flee question stands over a running battle only: the tour asks it here, by the battle's
    // own flee button, pictures it once it has grown in and answers "continue", which leaves the
    // battle and its record as they were. Auto play goes on under the question: the picture waits
    // for a moment between blows, when no hit's figures are in the air.
    ScreenBattle* battle = ScreenBattle::Current();
    if (!options_.tour || saved_.count(kFleePicture) || fleeFrames_ >= 0 || !battle || !RunTimer::Instance()) return;
    battle->OnClickFreeBtn();
    if (!UITwoManager::IsOpen(kFleeWindow)) return;
    fleeFrames_ = 0;
    RunTimer::Instance()->OnUpdate.Add({this, &ClientScreen::onFleeQuestionFrame});
}

void ClientScreen::onFleeQuestionFrame() {
    const bool open = UITwoManager::Navigator && UITwoManager::IsOpen(kFleeWindow);
    if (open && ++fleeFrames_ < kFramesBeforePicture) return;
    if (open && fleeFrames_ < kMostFramesForTheFleeQuestion && HitFiguresShow()) return;
    if (open) {
        Capture(kFleePicture);
        ViewTour::Tap(kFleeWindow, "Image_Bg/GameButton_Cancel");
    }
    if (RunTimer::Instance()) RunTimer::Instance()->OnUpdate.Remove({this, &ClientScreen::onFleeQuestionFrame});
}

void ClientScreen::onBattleEnd(Utils::msg_base& sent, bool) {
    if (sent.GetTypeName() == "msg.CSBattleResult" && !saved_.count("Screen_Battle_End") && !touring_)
        Capture("Screen_Battle_End");
}

void ClientScreen::Frame() {
    if (!options_.any()) return;
    if (window_) {
        window_->PumpEvents();
        if (const auto now = FramePacer::Clock::now(); pacer_.PictureDue(now)) {
            engine::Canvas::ForceUpdateCanvases();
            window_->Present();
            pacer_.PictureShown(now);
        }
    }
    if (options_.screenshotDir.empty() || touring_) return;
    std::set<std::string> now = TouchSweep::OpenViews();
    // A view is pictured once it has stood open a few frames, drawn as it opens to (a town
    // loaded, a window grown in), not on the frame it appeared; one that draws nothing of its own
    // (a cleared mask) shows the player only what lies under it and waits until it does. The
    // battle screen deals its wave first: its picture is the first turn's. The start-up's own
    // windows stand for as long as the machine takes to load, a frame or many: they are pictured
    // as they first show, so that every run has the same pictures.
    for (const std::string& id : now) {
        if (saved_.count(id) || id == kResultView || id == kBattleView) continue;
        const bool startUp = id == "StartWindow" || id == "LoginWindow";
        if ((++opening_[id] >= kFramesBeforePicture || startUp) && DrawsOwnParts(id)) Capture(id);
    }
    std::erase_if(opening_, [&now](const auto& seen) { return !now.count(seen.first); });
    shown_ = std::move(now);
    captureRevealedResult();
}

bool ClientScreen::resultPending() const {
    return !options_.screenshotDir.empty() && !saved_.count(kResultView) && ClientRun::ResultComing();
}

void ClientScreen::captureRevealedResult() {
    const Window_BattleResultScript* result = resultPending() ? OpenResult() : nullptr;
    if (result && result->Revealed() && shown_.count(kResultView)) Capture(kResultView);
}

void ClientScreen::Capture(const std::string& id) {
    if (options_.screenshotDir.empty()) return;
    saved_.insert(id);
    engine::Canvas::ForceUpdateCanvases();
    engine::RenderTexture picture(engine::Screen::width(), engine::Screen::height());
    engine::DrawnSurvey drawn;
    if (options_.tour) engine::DrawnSurvey::Record(&drawn);
    engine::SceneRenderer::RenderScreen(picture);
    engine::DrawnSurvey::Record(nullptr);
    const std::string path = (std::filesystem::path(options_.screenshotDir) / (id + ".png")).string();
    if (picture.SavePNG(path)) std::printf("screenshot %s\n", path.c_str());
    if (options_.tour) check(drawn, id);
}

// A finding is printed under the first picture that shows it; the HUD under every window would
// otherwise repeat its own in each picture, and a scene drawn from several cameras its own at each.
void ClientScreen::check(const engine::DrawnSurvey& drawn, const std::string& picture) {
    // A key without a row reads as itself.
    const auto hasRow = [](std::string_view key) { return LanguageManager::Instance().GetLanguageText(key) != key; };
    const auto letterTile = [this](std::string_view spriteName) { return letterTiles_.count(spriteName) != 0; };
    // The pan controller moves one root at a time: the map or the town now shown.
    const auto panned = [](const engine::SceneObject& part) {
        const engine::Transform* root = ScreenMoveCtl::Current ? ScreenMoveCtl::Current->TargetTf() : nullptr;
        for (const engine::Transform* at = &part.transform(); root && at; at = at->parent())
            if (at == root) return true;
        return false;
    };
    const TourCheck::Scene scene{drawn, misses_, hasRow, ViewId, letterTile, panned};
    std::vector<TourCheck::Finding> found = TourCheck::Check(scene);
    TourCheck::TouchResult touch = TourCheck::CheckTouch({TouchSweep::TapTargets(), ViewId});
    for (TourCheck::Finding& f : touch.findings) found.push_back(std::move(f));
    underComfort_.insert(touch.underComfort.begin(), touch.underComfort.end());
    // The overlays drawn over the picture are read as the renderer drew them: one more paint run.
    if (engine::Gui::Any())
        for (TourCheck::Finding& f : TourCheck::CheckGui(engine::Gui::Paint(), picture, static_cast<float>(engine::Screen::width()),
                                                                 static_cast<float>(engine::Screen::height()))) found.push_back(std::move(f));
    for (TourCheck::Finding& f : found) {
        const auto same = [&f](const TourCheck::Finding& g) { return g.kind == f.kind && g.view == f.view && g.path == f.path; };
        if (std::any_of(findings_.begin(), findings_.end(), same) || std::any_of(known_.begin(), known_.end(), same)) continue;
        const bool known = TourCheck::Known(f);
        std::printf("  %s, %s: %s\n", known ? "known finding" : "finding", TourCheck::KindName(f.kind), f.Line().c_str());
        (known ? known_ : findings_).push_back(std::move(f));
    }
    // Whole lines among the log's on standard error, for whoever reads the two together.
    std::fflush(stdout);
    misses_.clear();
}

void ClientScreen::Pace(bool freeRunning) {
    std::this_thread::sleep_for(pacer_.Wait(FramePacer::Clock::now(), freeRunning));
}

void ClientScreen::AtEnd() {
    AwaitResult();
    engine::FrameLoop* loop = engine::FrameLoop::Current();
    if (!window_) return;
    while (!window_->closeRequested() && !engine::Application::isQuitRequested()) {
        if (loop) loop->RunFrame();
        Frame();
        Pace(false);
    }
}

void ClientScreen::AwaitResult() {
    engine::FrameLoop* loop = engine::FrameLoop::Current();
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kRevealWaitSeconds);
    while (loop && resultPending() && std::chrono::steady_clock::now() < until) {
        loop->RunFrame();
        Frame();
        Pace(false);
    }
    if (resultPending()) std::fprintf(stderr, "the battle result did not finish its reveal for its picture\n");
    // A person at the window reads the result and leaves it when done.
    if (window_ && loop)
        ClientRun::AwaitLeavingResult(*loop, [this] { Frame(); Pace(false); }, [this] { return window_->closeRequested(); });
}

void ClientScreen::Tour(ClientClock* clock) {
    engine::FrameLoop* loop = engine::FrameLoop::Current();
    if (!options_.tour || options_.screenshotDir.empty() || !loop) return;
    touring_ = true;
    ClientRun::HoldLaterGiftPacks();
    // The tour's frames are game time only, a sixtieth of a second each, from a whole multiple of
    // the grid on: a fade or a tween stands at the same point in every picture of every run, where
    // the real clock of a busy machine would catch it at a different one. After a request the
    // game's clock stands while the machine's runs, until the loopback server's reply and the
    // pushes after it are in: they land at the same moment of game time however busy the machine
    // is, so that every run meets the same state. Those frames are not counted in `n`.
    if (clock) {
        clock->UseVirtual();
        RunFrameOnTheGrid(*loop, *clock, kTourGridSeconds);
        followTheGameClock(clock->NowNanoseconds());
    }
    // What the views draw at random (a shuffle, a spin, an estimate) is drawn alike in every run.
    engine::EngineRandom::Seed(kTourSeed);
    Functions::Net::SendWait.Add({this, &ClientScreen::onRequest});
    Functions::NewChatNet::SendWait.Add({this, &ClientScreen::onRequest});
    const auto frames = [&](int n) {
        for (int i = 0; i < n;) {
            const bool awaiting = clock && awaitedFrames_ < kMostFramesAwaited &&
                                  (WaitManager::Instance().IsWaiting() || ChatWaitManager::Instance().IsWaiting());
            const bool standing = awaiting || (clock && pacedAfterRequest_ > 0);
            if (clock && !standing) {
                clock->Advance(kTourFrameSeconds);
                WorldClock::Advance(clock->NowNanoseconds());
            }
            loop->RunFrame();
            Frame();
            if (!clock || standing) Pace(false);
            if (awaiting) ++awaitedFrames_;
            else if (standing) --pacedAfterRequest_;
            else ++i;
        }
    };
    const auto& stops = ViewTour::Stops();
    const int startScreen = UIOneManager::Navigator ? UIOneManager::CurrentScreen() : 0;
    std::printf("screenshot tour: %zu windows and screens\n", stops.size());
    for (const ViewTour::Stop& stop : stops) {
        const std::vector<int> before = ViewTour::OpenWindows();
        if (stop.open) stop.open();
        frames(stop.frames);
        // The picture is the view as a player meets it; the rows cloned to find a list that
        // outgrows its area are checked on a picture of their own, never taken for the view's.
        const std::string picture = std::to_string(stop.id) + "_" + stop.className;
        Capture(picture);
        std::vector<engine::SceneObject*> rows = TourCheck::Overfill(ViewId);
        if (!rows.empty()) Capture(picture + "_filled");
        TourCheck::Unfill(rows);
        ViewTour::Close(stop, before);
        ViewTour::Settle([&] { frames(1); }, before);
        frames(2);
    }
    if (options_.touch) {
        // The pictures end on the last stop's screen: the taps start where the pictures did, so
        // that the town's stops and its windows are tapped over the town, as a player meets them.
        TouchSweep::ReturnTo(startScreen, frames);
        touchSweep(stops, frames);
    }
    Functions::Net::SendWait.Remove({this, &ClientScreen::onRequest});
    Functions::NewChatNet::SendWait.Remove({this, &ClientScreen::onRequest});
    if (clock) {
        releaseTheWorldClock();
        clock->UseReal();
    }
    touring_ = false;
    std::printf("%zu controls with a tap area under 48 dp (126 px)\n", underComfort_.size());
    if (!known_.empty()) std::printf("%zu known findings, left to work under way\n", known_.size());
    // An entry the whole tour never matched is a fault fixed and its excuse left behind: it fails
    // the tour until it is removed, or the fault could come back unseen.
    for (const TourCheck::KnownFinding& k : TourCheck::Stale(TourCheck::KnownList(), known_)) {
        TourCheck::Finding f{k.kind, std::string(k.view), std::string(k.path), "listed as known, found nowhere in the tour"};
        std::printf("  stale known finding, %s: %s\n", TourCheck::KindName(f.kind), f.Line().c_str());
        findings_.push_back(std::move(f));
    }
    // The flee question has no stop of its own: a battle that never asked it leaves it unseen.
    if (!saved_.count(kFleePicture)) {
        std::printf("  finding, view not pictured: %s: the battle asked no flee question\n", kFleePicture.c_str());
        ++unpictured_;
    }
    std::printf("%zu findings\n", Findings());
}

// A pass of its own after the pictures: what the taps leave behind in a view (a panel turned, a
// page on) shows in no picture, and the pictures keep the pace of the real clock while the taps
// need only game time.
void ClientScreen::touchSweep(const std::vector<ViewTour::Stop>& stops, const std::function<void(int)>& frames) {
    const auto start = std::chrono::steady_clock::now();
    // What the views draw at random (a shuffle, an estimate) is drawn alike in every run.
    engine::EngineRandom::Seed(kTouchSeed);
    TouchSweep touch;
    std::vector<TouchSweep::Finding> known;
    for (const ViewTour::Stop& stop : stops) {
        const std::vector<int> before = ViewTour::OpenWindows();
        if (stop.open) stop.open();
        frames(stop.frames);
        std::vector<TouchSweep::Finding> found = touch.TourStop(stop, before, frames, ViewId);
        if (engine::Gui::Any())
            for (TouchSweep::Finding& f : touch.OverlayStop(stop, before, frames)) found.push_back(std::move(f));
        for (TouchSweep::Finding& f : found) {
            const bool isKnown = TouchSweep::Known(f);
            std::printf("  %s, %s: %s\n", isKnown ? "known finding" : "finding", TouchSweep::KindName(f.kind),
                        f.Line().c_str());
            (isKnown ? known : touchFindings_).push_back(std::move(f));
        }
        ViewTour::Close(stop, before);
        ViewTour::Settle([&] { frames(1); }, before);
        frames(2);
    }
    if (!known.empty()) std::printf("%zu known touch findings, left to work under way\n", known.size());
    for (const TouchSweep::KnownFinding& k : TouchSweep::Stale(known)) {
        TouchSweep::Finding f{k.kind, std::string(k.view), std::string(k.path), "listed as known, found nowhere in the sweep"};
        std::printf("  stale known finding, %s: %s\n", TouchSweep::KindName(f.kind), f.Line().c_str());
        touchFindings_.push_back(std::move(f));
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("touch sweep: %d controls tapped in %.1f s\n", touch.tapped(), took.count());
}

// The client counts the server's time down on the outside world's clock and the date on the wall
// clock: while the world follows the game clock, both read it, from where each stood.
void ClientScreen::followTheGameClock(std::int64_t gameNs) {
    WorldClock::Follow(gameNs);
    keptRealtime_ = PlayerInfoModel::RealtimeClock;
    const float outsideAtStart = keptRealtime_ ? keptRealtime_() : engine::OutsideTime::SinceStartup();
    const std::int64_t startMs = WorldClock::NowMs();
    PlayerInfoModel::RealtimeClock = [outsideAtStart, startMs] {
        return outsideAtStart + static_cast<float>(static_cast<double>(WorldClock::NowMs() - startMs) / 1000.0);
    };
    engine::DateTime::SetClock([] {
        return engine::DateTime::UnixEpochTicks + WorldClock::NowMs() * engine::TimeSpan::TicksPerMillisecond;
    });
}

void ClientScreen::releaseTheWorldClock() {
    WorldClock::Release();
    PlayerInfoModel::RealtimeClock = std::move(keptRealtime_);
    engine::DateTime::SetClock({});
}

void ClientScreen::onRequest(Utils::msg_base&, bool) {
    pacedAfterRequest_ = kFramesPacedAfterRequest;
    awaitedFrames_ = 0;
}

void ClientScreen::Stop() {
    listenToTheBattle(false);
    if (RunTimer::Instance()) RunTimer::Instance()->OnUpdate.Remove({this, &ClientScreen::onFleeQuestionFrame});
    engine::ChildLookups::Record(nullptr);
    if (window_) engine::AudioMixer::Instance().CloseDevice();
    window_.reset();
    if (options_.any()) engine::FontLibrary::Close();
    options_ = {};
}

ClientScreen::~ClientScreen() { Stop(); }
