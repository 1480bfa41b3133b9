// The wire layer against plain protobuf on the same objects: a battle result with a long
// battle log, and the login reply with the whole account record. Each figure is paired with
// plain protobuf's repetition that ran beside it (interleaved repetitions), as the other
// benchmarks are.
#include "BenchMain.h"

#include <algorithm>
#include <memory>
#include <vector>
#include <string>

#include "protocol/Wire.h"
#include "protocol/schema/account.pb.h"
#include "protocol/schema/battle.pb.h"

namespace {

// Builds two fixed messages and times turning each into bytes and back in three ways: the plain
// protobuf call, its partial variant and the wire layer. The messages, and the bytes to decode,
// are made before the timed loops, so only the conversion and the objects it fills are measured.
// Main then pairs the wire and partial timings with the plain ones by benchmark name, so those
// names tie the functions, their registration and the ratio table together.
msg::CSBattleResult BattleResult() {
    msg::CSBattleResult message;
    msg::DBattleResult& result = *message.mutable_result();
    result.set_battletype(1);
    result.set_token("7f3c9a2e-battle-token");
    result.set_iscomplete(true);
    result.set_iswin(true);
    result.set_usetime(184230);
    result.set_seed(918273);
    result.set_levelid(10204);
    for (int w = 1; w <= 3; ++w) {
        auto& wave = *result.add_waves();
        wave.set_wave(w);
        wave.set_arraysn(3000 + w);
        wave.set_usetime(60000 + w);
    }
    for (int h = 1; h <= 5; ++h) {
        auto& hero = *result.add_heros();
        hero.set_id(100 + h);
        hero.set_sn(2000 + h);
        hero.set_skilllevel(3);
        hero.set_rank(4);
        hero.set_soldiersn(5000 + h);
        hero.set_level(42);
        hero.set_position(h);
        hero.set_soldierlevel(1);
    }
    // These 5,000 entries make up nearly all of the message. The values vary but are the same on
    // each run: entry 1234 gets log type 10 and the params 1234, 658 (45658 % 1000) and -4. The
    // largest product, 4999 * 37 = 184963, is far within an int.
    for (int i = 0; i < 5000; ++i) {
        auto& log = *result.add_battlelog();
        log.set_logtype(i % 12);
        log.add_params(i);
        log.add_params(i * 37 % 1000);
        log.add_params(-(i % 5));
    }
    return message;
}

msg::SCCharacterLoginResult LoginReply() {
    msg::SCCharacterLoginResult message;
    message.set_resultcode(1);
    msg::DHuman& h = *message.mutable_human();
    h.set_id(81234567890);
    h.set_name("Captain Ana");
    h.set_imageid(201);
    h.set_country("PT");
    h.set_level(37);
    h.set_diamond(15230);
    h.set_food(4820331);
    h.set_iron(2209113);
    h.set_recruit(88120);
    h.set_medal(1432);
    h.set_defendteamid(2);
    h.set_pveenergy(58);
    h.set_raidenergy(4);
    h.set_bossenergy(3);
    h.set_exp(22810);
    h.set_isnewuser(false);
    h.set_locale("pt_PT");
    h.set_token("session-token-0123456789abcdef");
    h.set_lastlogindate(1766740000000);
    h.set_lastlogoutdate(1766700000000);
    h.set_clientset(R"({"guide":[1,2,3,4,5,6,7,8,9,10,11,12],"step":4012})");
    auto& settings = *h.mutable_settings();
    settings.set_lang("pt");
    settings.set_music(true);
    settings.set_sound(true);
    settings.set_push(true);
    settings.set_accessibility(R"({"HeroAlbumList":[2001,2002,2003,2005,2008,2013,2021,2034]})");
    h.set_addpveenergytime(1766740120000);
    h.set_addraidenergytime(1766740600000);
    h.set_addbossenergytime(1766741200000);
    h.set_buyherobagamount(3);
    h.set_freecntimes(1);
    h.set_timecreate(1750000000000);
    h.set_shrotid("A7K2P9");
    h.set_vipexpiretime(1767000000000);
    h.set_lastviprewardtime(1766650000000);
    h.set_vipsn(201);
    // Two numbers packed into one 64-bit value: 105 from bit 32 and 301 from bit 48, with the low
    // 32 bits zero. The casts are needed because shifting a 32-bit int that far is undefined. 105
    // stays below 65536, so it does not run into the upper number.
    h.set_avatarinfo((std::int64_t{105} << 32) + (std::int64_t{301} << 48));
    return message;
}

template <class T>
void EncodePlain(benchmark::State& state, T message) {
    for (auto _ : state) {
        // A new string each time, so every iteration pays for its own buffer; one kept outside the
        // loop would hold its capacity and make later rounds cheaper.
        std::string body;
        message.SerializeToString(&body);
        benchmark::DoNotOptimize(body);
    }
}

// The same protobuf call the wire layer makes, without what the layer adds around it.
template <class T>
void EncodePartial(benchmark::State& state, T message) {
    for (auto _ : state) {
        std::string body;
        // The partial call does not ask that required fields be set; otherwise it writes the same
        // bytes as the plain one.
        message.SerializePartialToString(&body);
        benchmark::DoNotOptimize(body);
    }
}

template <class T>
void EncodeWire(benchmark::State& state, T message) {
    // Encode returns the body, so the result's creation and release are timed here too, as the
    // local string is in the other two.
    for (auto _ : state) benchmark::DoNotOptimize(protocol::Wire::Encode(message));
}

void BM_BattleResultEncode_Plain(benchmark::State& state) { EncodePlain(state, BattleResult()); }
void BM_BattleResultEncode_Partial(benchmark::State& state) { EncodePartial(state, BattleResult()); }
void BM_BattleResultEncode_Wire(benchmark::State& state) { EncodeWire(state, BattleResult()); }
void BM_LoginReplyEncode_Plain(benchmark::State& state) { EncodePlain(state, LoginReply()); }
void BM_LoginReplyEncode_Partial(benchmark::State& state) { EncodePartial(state, LoginReply()); }
void BM_LoginReplyEncode_Wire(benchmark::State& state) { EncodeWire(state, LoginReply()); }

void BM_BattleResultDecode_Plain(benchmark::State& state) {
    // All three decode benchmarks of this message read bytes made by plain protobuf, so they
    // differ only in the call that parses them.
    const std::string body = BattleResult().SerializeAsString();
    for (auto _ : state) {
        // Declared inside the loop so that each parse starts from an empty object. A reused one
        // could keep the storage of its 5,000 log entries, and the time would no longer include
        // allocating them.
        msg::CSBattleResult message;
        benchmark::DoNotOptimize(message.ParseFromString(body));
    }
}

void BM_BattleResultDecode_Partial(benchmark::State& state) {
    const std::string body = BattleResult().SerializeAsString();
    for (auto _ : state) {
        msg::CSBattleResult message;
        // This call takes the length as an int, hence the cast; the body must stay below 2 GiB.
        benchmark::DoNotOptimize(message.ParsePartialFromArray(body.data(), static_cast<int>(body.size())));
    }
}

void BM_BattleResultDecode_Wire(benchmark::State& state) {
    const std::string body = BattleResult().SerializeAsString();
    for (auto _ : state) {
        msg::CSBattleResult message;
        benchmark::DoNotOptimize(protocol::Wire::DecodeInto(message, body));
    }
}

// A received frame becomes a new heap object in both: the connection queue holds it by pointer.
void BM_LoginReplyDecode_Plain(benchmark::State& state) {
    const std::string body = LoginReply().SerializeAsString();
    for (auto _ : state) {
        auto message = std::make_unique<msg::SCCharacterLoginResult>();
        benchmark::DoNotOptimize(message->ParseFromString(body));
    }
}

void BM_LoginReplyDecode_Partial(benchmark::State& state) {
    const std::string body = LoginReply().SerializeAsString();
    for (auto _ : state) {
        auto message = std::make_unique<msg::SCCharacterLoginResult>();
        benchmark::DoNotOptimize(message->ParsePartialFromArray(body.data(), static_cast<int>(body.size())));
    }
}

void BM_LoginReplyDecode_Wire(benchmark::State& state) {
    const std::string body = LoginReply().SerializeAsString();
    // The wire layer is given a message id instead of a C++ type. The result is a temporary that
    // ends with the statement, so releasing it falls inside the timing, as with the unique_ptr of
    // the other two.
    for (auto _ : state) benchmark::DoNotOptimize(protocol::Wire::Decode(msg::MsgDef::SCCharacterLoginResult, body));
}

}  // namespace

// Each benchmark is registered under its function's name, and main builds the same names from
// strings. A rename here alone still compiles but leaves a ratio without its timing.
BENCHMARK(BM_BattleResultEncode_Plain);
BENCHMARK(BM_BattleResultEncode_Partial);
BENCHMARK(BM_BattleResultEncode_Wire);
BENCHMARK(BM_BattleResultDecode_Plain);
BENCHMARK(BM_BattleResultDecode_Partial);
BENCHMARK(BM_BattleResultDecode_Wire);
BENCHMARK(BM_LoginReplyEncode_Plain);
BENCHMARK(BM_LoginReplyEncode_Partial);
BENCHMARK(BM_LoginReplyEncode_Wire);
BENCHMARK(BM_LoginReplyDecode_Plain);
BENCHMARK(BM_LoginReplyDecode_Partial);
BENCHMARK(BM_LoginReplyDecode_Wire);

int main(int argc, char** argv) {
    std::vector<bench::Ratio> ratios;
    for (const char* message : {"BattleResult", "LoginReply"})
        for (const char* way : {"Encode", "Decode"}) {
            // For "BattleResult" and "Encode" this gives BM_BattleResultEncode, to which _Wire,
            // _Partial and _Plain are added below. Two messages, two directions and two variants
            // make eight ratios.
            const std::string name = std::string("BM_") + message + way;
            // The first letter is enough to tell the two directions apart; a third one would be
            // labelled "decode" unless this test is extended.
            const std::string label = std::string(message) + " " + (way[0] == 'E' ? "encode" : "decode");
            ratios.push_back({name + "_Wire", label + " (wire)", name + "_Plain", "plain protobuf", false});
            ratios.push_back({name + "_Partial", label + " (partial)", name + "_Plain", "plain protobuf", false});
        }
    bench::RatioReporter reporter(ratios);
    return bench::RunWithRatio(argc, argv, reporter);
}
