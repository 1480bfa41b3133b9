// The init pushes of a big collection, 500 heroes, 300 pieces of equipment and 1,000 item stacks,
// decoded and applied to the stores (records built from the sample rows, the stores loaded, the
// badges counted), against decoding the same frame bodies alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/CPathManager.h"
#include "config/ConfFact.h"
#include "engine/EngineLog.h"
#include "loginroad/LoginRoad.h"
#include "protocol/MsgCatalog.h"
#include "protocol/Wire.h"
#include "state/SCEquipHandler.h"
#include "state/SCHeroHandler.h"
#include "state/SCItemHandler.h"
#include "state/StateHooks.h"

namespace {

// Each frame is a message id with its encoded body, held in the order heroes, equipment, items.
struct Burst {
    std::vector<std::pair<std::int32_t, std::string>> frames;
};

// The static is built on the first call and shared afterwards. Both benchmarks call this before
// their timed loop, so loading the configuration and building the player stay out of the figures.
const Burst& LoginBurst() {
    static const Burst burst = [] {
        const auto none = std::filesystem::temp_directory_path() / "bench_login_burst_no_downloads";
        CPathManager::Instance().InitPath(none.string(), GAME_DATA_DIR);
        Game::ConfFact::ReloadConfig();
        // The hook gets an empty callback, so calls through it add next to nothing to the timing.
        StateHooks::SetDianShu.Install([](int, int, int) {});
        loginroad::PlayerSize size;
        size.heroes = 500;
        size.equipment = 300;
        size.items = 1000;
        loginroad::SamplePlayer player = loginroad::BuildSamplePlayer(1'700'000'000'000, size);
        Burst b;
        // The pointers refer to members of the local player, so encoding has to finish here; the
        // burst keeps only ids and bytes.
        for (google::protobuf::Message* m : std::vector<google::protobuf::Message*>{&player.heroes, &player.equipment, &player.items})
            b.frames.emplace_back(protocol::MsgCatalog::Id(*m), protocol::Wire::Encode(*m));
        return b;
    }();
    return burst;
}

// An iteration decodes all three frames, so the reported time is per burst, not per frame.
void BM_DecodeBurst(benchmark::State& state) {
    const Burst& burst = LoginBurst();
    for (auto _ : state)
        for (const auto& [id, body] : burst.frames) benchmark::DoNotOptimize(protocol::Wire::Decode(id, body));
}
BENCHMARK(BM_DecodeBurst)->Unit(benchmark::kMicrosecond);

void BM_DecodeAndApplyBurst(benchmark::State& state) {
    const Burst& burst = LoginBurst();
    // The handlers outlive the iterations: from the second one on, the same inits are applied to
    // handlers that have already taken them.
    SCHeroHandler heroes;
    SCEquipHandler equipment;
    SCItemHandler items;
    for (auto _ : state) {
        for (const auto& [id, body] : burst.frames) {
            auto message = protocol::Wire::Decode(id, body);
            // A cast that does not match gives null, so the heroes frame takes one cast, equipment
            // two and items three.
            if (auto* h = dynamic_cast<msg::SCHeroInit*>(message.get())) heroes.OnSCHeroInit(*h);
            else if (auto* e = dynamic_cast<msg::SCEquipInit*>(message.get())) equipment.OnSCEquipInit(*e);
            else if (auto* i = dynamic_cast<msg::SCItemInit*>(message.get())) items.OnSCItemInit(*i);
        }
    }
}
BENCHMARK(BM_DecodeAndApplyBurst)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    engine::EngineLog::SetStderrLevel("none");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
