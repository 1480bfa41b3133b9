// Synthesizes the sample data's sounds as Ogg Vorbis files: a short effect for every sound clip
// the sample names and a few seconds of music for each music clip, each music ending where it
// began so that it loops without a seam.
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "soundgen/VorbisWriter.h"

namespace {

constexpr int kRate = 22050;
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

using Samples = std::vector<float>;

std::size_t framesOf(float seconds) { return static_cast<std::size_t>(std::lround(seconds * kRate)); }

// Noise from a fixed seed, so every build writes the same files.
struct Noise {
    std::uint32_t state = 0x2545F491u;
    float next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
};

float midiHz(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

// A tone gliding from `from` to `to` Hz, with a fast attack and an exponential fall; `buzz` adds the
// odd harmonics of a square wave, `grit` noise.
void tone(Samples& s, float start, float seconds, float from, float to, float level, float fall, float buzz = 0.0f,
          float grit = 0.0f) {
    Noise noise;
    const std::size_t first = framesOf(start), n = framesOf(seconds);
    if (s.size() < first + n) s.resize(first + n, 0.0f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        phase += kTau * (from + (to - from) * t) / kRate;
        const float attack = std::min(1.0f, static_cast<float>(i) / (0.004f * kRate));
        // Down to nothing at the end, so clips never click when they stop.
        const float envelope = attack * std::exp(-fall * t) * (1.0f - t);
        const float wave = std::sin(phase) + buzz * (std::sin(3 * phase) / 3 + std::sin(5 * phase) / 5);
        s[first + i] += level * envelope * (wave * (1.0f - grit) + grit * noise.next());
    }
}

Samples effect(const std::function<void(Samples&)>& make) {
    Samples s;
    make(s);
    return s;
}

// A tune of equal notes over a bass a note per bar; its length is a whole number of notes, and every
// note fades out, so the end meets the start.
Samples music(const std::vector<int>& melody, int root, float noteSeconds, float buzz) {
    Samples s(framesOf(noteSeconds * static_cast<float>(melody.size())), 0.0f);
    for (std::size_t i = 0; i < melody.size(); ++i) {
        const float at = noteSeconds * static_cast<float>(i);
        if (melody[i] >= 0) tone(s, at, noteSeconds, midiHz(melody[i]), midiHz(melody[i]), 0.25f, 2.5f, buzz);
        if (i % 4 == 0) tone(s, at, noteSeconds * 4, midiHz(root), midiHz(root), 0.2f, 1.0f);
    }
    s.resize(framesOf(noteSeconds * static_cast<float>(melody.size())));
    return s;
}

struct Clip {
    const char* folder;
    const char* name;
    Samples samples;
};

std::vector<Clip> clips() {
    const auto arpeggio = [](Samples& s, std::vector<int> notes, float step, float level) {
        for (std::size_t i = 0; i < notes.size(); ++i)
            tone(s, step * static_cast<float>(i), step * 2, midiHz(notes[i]), midiHz(notes[i]), level, 2.0f, 0.3f);
    };
    return {
        {"Sound", "sfx_button", effect([](Samples& s) { tone(s, 0, 0.12f, 1400, 1100, 0.5f, 4, 0.2f); })},
        {"Sound", "button_click", effect([](Samples& s) { tone(s, 0, 0.15f, 900, 700, 0.5f, 4, 0.6f); })},
        {"Sound", "sfx_jewel_swap", effect([](Samples& s) { tone(s, 0, 0.25f, 400, 800, 0.45f, 2); })},
        {"Sound", "sfx_target_select", effect([](Samples& s) { tone(s, 0, 0.2f, 660, 990, 0.45f, 2, 0.3f); })},
        {"Sound", "sfx_target_unselect", effect([](Samples& s) { tone(s, 0, 0.2f, 990, 660, 0.45f, 2, 0.3f); })},
        {"Sound", "sfx_jewel_blast", effect([](Samples& s) {
             tone(s, 0, 0.6f, 300, 80, 0.6f, 3, 0.0f, 0.6f);
             tone(s, 0.02f, 0.4f, 1200, 600, 0.2f, 3);
         })},
        {"Sound", "sfx_colour_clear", effect([](Samples& s) {
             tone(s, 0, 0.6f, 500, 1500, 0.4f, 2, 0.2f);
             tone(s, 0.1f, 0.5f, 1000, 2500, 0.2f, 2);
         })},
        {"Sound", "match_clear", effect([](Samples& s) {
             tone(s, 0, 0.5f, 880, 880, 0.4f, 3);
             tone(s, 0.06f, 0.44f, 1320, 1320, 0.3f, 3);
         })},
        {"Sound", "sfx_hit", effect([](Samples& s) { tone(s, 0, 0.3f, 160, 60, 0.7f, 4, 0.0f, 0.5f); })},
        {"Sound", "sfx_troop_miss", effect([](Samples& s) { tone(s, 0, 0.3f, 2000, 500, 0.3f, 1, 0.0f, 0.9f); })},
        {"Sound", "sfx_heal", effect([&](Samples& s) { arpeggio(s, {72, 76, 79, 84}, 0.15f, 0.35f); })},
        {"Sound", "sfx_battle_victory", effect([&](Samples& s) { arpeggio(s, {60, 64, 67, 72, 76, 79}, 0.2f, 0.4f); })},
        {"Sound", "sfx_battle_defeat", effect([&](Samples& s) { arpeggio(s, {67, 63, 60, 55, 51}, 0.25f, 0.4f); })},
        // Loops under the home music: a slow swell of wind, nothing at either end.
        {"Sound", "sfx_ambience", effect([](Samples& s) { tone(s, 0, 3.0f, 220, 220, 0.15f, 0, 0.0f, 0.85f); })},
        {"Music", "music_start", music({72, 76, 79, 76, 74, 77, 81, 77, 72, 76, 79, 84, 83, 79, 74, 71}, 48, 0.25f, 0.2f)},
        {"Music", "music_home", music({67, -1, 71, 74, 72, -1, 69, 67, 65, -1, 69, 72, 71, 67, 62, -1}, 43, 0.3f, 0.1f)},
        {"Music", "battle_theme", music({69, 69, 72, 69, 76, 74, 72, 71, 69, 69, 72, 76, 79, 77, 76, 74}, 45, 0.2f, 0.6f)},
        {"Music", "main_theme", music({60, 64, 67, 72, 71, 67, 64, 62, 60, 65, 69, 72, 71, 67, 62, 59}, 36, 0.3f, 0.3f)},
    };
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Synthesizes the sample sounds as Ogg Vorbis files"};
    std::string out;
    app.add_option("-o,--out", out, "the asset folder: the files go into TavoskAssets/Sound and TavoskAssets/Music")
        ->required();
    CLI11_PARSE(app, argc, argv);
    std::size_t bytes = 0;
    for (const Clip& clip : clips()) {
        const std::filesystem::path folder = std::filesystem::path(out) / "TavoskAssets" / clip.folder;
        std::filesystem::create_directories(folder);
        const std::vector<std::uint8_t> file = soundgen::EncodeVorbis(clip.samples, kRate, -0.1f);
        std::ofstream(folder / (std::string(clip.name) + ".ogg"), std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        bytes += file.size();
    }
    std::printf("sounds: %zu clips, %zu bytes\n", clips().size(), bytes);
    return 0;
}
