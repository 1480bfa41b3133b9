// Every server message a handler is bound to, handed to that handler as the connection hands it:
// the first two bytes pick one of the bound ids (its own number, or any other by its place) and
// the rest is its body, decoded as the dispatcher decodes it. The client has started up and logged
// in the sample player on the sample tables against its loopback servers once, so each handler
// meets the state a real session gives it; a frame then runs the work the handler left for it.
// Whatever the body says, nothing crashes, overflows or is undefined.
#include <algorithm>
#include <cstdlib>
#include <thread>
#include <vector>

#include "FuzzTarget.h"
#include "persistent_files.h"
#include "app/client/ClientClock.h"
#include "app/client/ClientRun.h"
#include "app/client/ClientStartup.h"
#include "engine/FrameLoop.h"
#include "foundation/EventHelper.h"
#include "net/MessageManger.h"
#include "net/MsgHandler.h"
#include "protocol/MsgCatalog.h"

namespace {

engine::FrameLoop* loop = nullptr;

const std::vector<std::int32_t>& BoundIds() {
    static const std::vector<std::int32_t> ids = [] {
        std::vector<std::int32_t> out;
        for (const protocol::MsgInfo& m : protocol::MsgCatalog::All())
            if (m.fromServer && Utils::MsgHandler::IsRegistered(m.id)) out.push_back(m.id);
        return out;
    }();
    return ids;
}

void SetUp() {
    fuzz::QuietLog();
    static bool started = false;
    if (started) return;
    started = true;
    static ClientClock clock;
    loop = new engine::FrameLoop(clock);
    // The player's folder of this process only, gone with it.
    static const fuzz::ProcessFolder player("fuzz-message-handlers");
    ClientStartup::Start(GAME_FUZZ_DATA_DIR, player.path.string());
    ClientRun::Options options;
    options.contentDir = GAME_FUZZ_CONTENT_DIR;
    options.timeoutSeconds = 120.0;
    if (!ClientRun::Run(*loop, options, [] { std::this_thread::yield(); })) std::abort();
    fuzz::QuietLog();
    // The run lets go of the handlers as it ends; a login binds them again.
    MessageManger::Init();
    // The client stops, and its frame loop goes, before the layers' own objects are destroyed.
    std::atexit([] {
        MessageManger::Dispose();
        ClientStartup::Stop();
        delete loop;
        loop = nullptr;
    });
}

bool Run(fuzz::Input input) {
    const std::vector<std::int32_t>& ids = BoundIds();
    if (ids.empty()) return false;
    // A bound id as it stands (so a kept input names its message), any other number by its place.
    const std::uint32_t picked = fuzz::TakeNumber(input, 2);
    const bool bound = std::find(ids.begin(), ids.end(), static_cast<std::int32_t>(picked)) != ids.end();
    const std::int32_t id = bound ? static_cast<std::int32_t>(picked) : ids[picked % ids.size()];
    Utils::MsgObject message;
    try {
        message = Utils::MsgParser::Parse(id, fuzz::AsText(input));
    } catch (const std::exception&) {
        return true;  // the connection drops a body that does not decode before any handler sees it
    }
    if (!message) return true;
    EventHelper::Instance.Do([&] { Utils::MsgHandler::Call(id, message); });
    loop->RunFrame();
    return true;
}

const fuzz::Registration registration{"message_handlers", &SetUp, &Run};

}  // namespace
