// Frames received over loopback with 1 KiB bodies: the client's whole path (receive, reassembly,
// decode into the message class, hand-over, dispatch through the table) against a plain asio read
// loop that only reassembles the same bytes. The server's copies of the burst are made outside the
// timed region. The client is measured twice: paced as it runs, one pump a frame (frames of 1 ms,
// so that the last frame's wait is a small part of a burst), and spinning on the pump. Then the
// delay from a frame's arrival to its dispatch when the main thread pumps at 60 frames per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <asio.hpp>

#include "BenchMain.h"
#include "engine/EngineLog.h"
#include "loopserver/LoopServer.h"
#include "net/FrameCodec.h"
#include "net/MsgHandler.h"
#include "net/TcpClient.h"
#include "protocol/Wire.h"
#include "protocol/schema/system.pb.h"

namespace {

constexpr int kFramesPerBurst = 16000;
constexpr auto kFastFrame = std::chrono::microseconds(1000);

// kFramesPerBurst frames of SCInform, each with a 1 KiB body.
std::string Burst() {
    msg::SCInform inform;
    inform.set_channel(1);
    inform.set_date(1);
    inform.set_content(std::string(1024 - 9, 'x'));
    std::string body = protocol::Wire::Encode(inform);
    std::string burst;
    for (int i = 0; i < kFramesPerBurst; ++i) burst += net::FrameCodec::Frame(msg::MsgDef::SCInform, i + 2, body);
    return burst;
}

// Connects and pumps until the connection is reported open.
void ConnectTo(loopserver::LoopServer& server, TcpClient& client) {
    bool connected = false;
    client.OnConnect = [&] { connected = true; };
    client.Connect("127.0.0.1", server.Port());
    while (!connected) client.DealMessage();
    client.OnConnect = nullptr;
    server.WaitUntil([&] { return server.Accepted() == 1; });
}

// Hands the burst to the server with the timer stopped: the copies the server makes of it are no
// part of either side.
void SendBurst(benchmark::State& state, loopserver::LoopServer& server, const std::string& burst) {
    state.PauseTiming();
    std::vector<loopserver::Action> steps;
    steps.push_back(loopserver::Action::Raw(burst));
    server.Run(std::move(steps));
    state.ResumeTiming();
}

void ClientReceiveDecodeDispatch(benchmark::State& state, bool paced) {
    engine::EngineLog::SetEnabled(false);
    loopserver::LoopServer server;
    TcpClient client;
    ConnectTo(server, client);
    int dispatched = 0;
    Utils::MsgHandler::Reg(msg::MsgDef::SCInform, [&](const Utils::MsgObject&) { ++dispatched; });
    const std::string burst = Burst();
    long allocations = 0;
    for (auto _ : state) {
        dispatched = 0;
        SendBurst(state, server, burst);
        const long before = bench::Allocations();
        auto next = std::chrono::steady_clock::now();
        while (dispatched < kFramesPerBurst) {
            if (paced) std::this_thread::sleep_until(next += kFastFrame);
            client.DealMessage();
        }
        allocations += bench::Allocations() - before;
    }
    // Every thread of the process counts: the client's two and the server's while it writes.
    state.counters["allocs_per_burst"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kFramesPerBurst);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(burst.size()));
    Utils::MsgHandler::ResetRun();
    engine::EngineLog::SetEnabled(true);
}
void BM_ClientPacedOneDispatchAFrame(benchmark::State& state) { ClientReceiveDecodeDispatch(state, true); }
BENCHMARK(BM_ClientPacedOneDispatchAFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_ClientSpinningDispatch(benchmark::State& state) { ClientReceiveDecodeDispatch(state, false); }
BENCHMARK(BM_ClientSpinningDispatch)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference: one blocking read loop into the same receive size, cutting frames and nothing else.
void BM_PlainAsioReassembleOnly(benchmark::State& state) {
    loopserver::LoopServer server;
    asio::io_context io;
    asio::ip::tcp::socket socket(io);
    socket.connect({asio::ip::make_address("127.0.0.1"), server.Port()});
    server.WaitUntil([&] { return server.Accepted() == 1; });
    std::vector<std::uint8_t> buffer(TcpClient::RECV_BUFFER_SIZE);
    net::FrameAssembler assembler;
    const std::string burst = Burst();
    for (auto _ : state) {
        int frames = 0;
        SendBurst(state, server, burst);
        while (frames < kFramesPerBurst) {
            std::size_t n = socket.read_some(asio::buffer(buffer));
            assembler.Feed(buffer.data(), n, [&](std::span<const std::uint8_t>) { ++frames; });
        }
    }
    state.SetItemsProcessed(state.iterations() * kFramesPerBurst);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(burst.size()));
}
BENCHMARK(BM_PlainAsioReassembleOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

std::int64_t NowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Pings stamped with their send time arrive every 3 ms while the main thread pumps once every
// 1/60 s; the counters give the mean and the largest delay from send to dispatch, in ms, beside
// the frame time they must stay within.
void BM_DelayToDispatchAt60Fps(benchmark::State& state) {
    engine::EngineLog::SetEnabled(false);
    loopserver::LoopServer server;
    TcpClient client;
    ConnectTo(server, client);
    std::vector<double> delays;
    Utils::MsgHandler::Reg(msg::MsgDef::SCPing, [&](const Utils::MsgObject& m) {
        delays.push_back((NowMicros() - Utils::MsgHandler::Cast<msg::SCPing>(m).date()) / 1000.0);
    });
    std::atomic<bool> sending{true};
    std::thread sender([&] {
        while (sending) {
            msg::SCPing ping;
            ping.set_date(NowMicros());
            server.Push(ping);
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
    });
    const auto frame = std::chrono::microseconds(16667);
    auto next = std::chrono::steady_clock::now();
    double lateMost = 0;
    for (auto _ : state) {
        next += frame;
        std::this_thread::sleep_until(next);
        // How late the machine woke the pump: the part of a delay that is not the client's.
        lateMost = std::max(lateMost, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - next).count());
        client.DealMessage();
    }
    sending = false;
    sender.join();
    double sum = 0, most = 0;
    for (double d : delays) {
        sum += d;
        most = std::max(most, d);
    }
    state.counters["delay_mean_ms"] = delays.empty() ? 0 : sum / static_cast<double>(delays.size());
    state.counters["delay_max_ms"] = most;
    state.counters["frame_ms"] = 1000.0 / 60.0;
    state.counters["pump_late_max_ms"] = lateMost;
    state.counters["messages"] = static_cast<double>(delays.size());
    Utils::MsgHandler::ResetRun();
    engine::EngineLog::SetEnabled(true);
}
BENCHMARK(BM_DelayToDispatchAt60Fps)->Iterations(180)->Repetitions(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // Frame rates: the reference's time over the client's.
    bench::RatioReporter reporter(
        {{"BM_ClientPacedOneDispatchAFrame/real_time", "client, one dispatch a frame", "BM_PlainAsioReassembleOnly/real_time",
          "plain asio", true},
         {"BM_ClientSpinningDispatch/real_time", "client, spinning", "BM_PlainAsioReassembleOnly/real_time", "plain asio",
          true}});
    return bench::RunWithRatio(argc, argv, reporter);
}
