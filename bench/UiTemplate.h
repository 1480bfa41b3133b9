#pragma once
// A view template of a given number of objects, as the UI's windows are made: rows of a label,
// images and a button under a full-screen root.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/SceneObject.h"
#include "engine/ViewTemplate.h"

namespace bench {

inline std::string TemplateText(int objects) {
    nlohmann::json root = {{"name", "Window_Bench"},
                           {"components", {{{"type", "RectTransform"}, {"sizeDelta", {1080, 1920}}}}},
                           {"children", nlohmann::json::array()}};
    int made = 1;
    for (int row = 0; made < objects; ++row) {
        nlohmann::json r = {{"name", "Row" + std::to_string(row)},
                            {"components",
                             {{{"type", "RectTransform"}, {"sizeDelta", {1000, 120}}, {"anchoredPosition", {0, -130 * row}}},
                              {{"type", "Image"}, {"color", {1, 1, 1, 0.5}}}}},
                            {"children", nlohmann::json::array()}};
        ++made;
        for (int c = 0; c < 4 && made < objects; ++c, ++made) {
            nlohmann::json child = {{"name", "Cell" + std::to_string(c)},
                                    {"components", {{{"type", "RectTransform"}, {"sizeDelta", {200, 100}}}}}};
            if (c == 0) child["components"].push_back({{"type", "Text"}, {"text", "Label"}, {"fontSize", 30}});
            else child["components"].push_back({{"type", "Image"}});
            if (c == 3) child["components"].push_back({{"type", "Button"}});
            r["children"].push_back(child);
        }
        root["children"].push_back(r);
    }
    return root.dump();
}

// Copies of the built prototype of such a template, one an iteration, each destroyed untimed. A
// frame loop must be running.
inline void CopyPrototype(benchmark::State& state, int objects) {
    using namespace engine;
    auto t = ViewTemplate::FromText(TemplateText(objects), "bench");
    SceneObject* parent = SceneObject::Create("Parent");
    Object::DestroyImmediate(t->Instantiate(parent));
    // Summed, not handed to DoNotOptimize: its read-write form corrupted the pointer in the sanitizer build.
    std::size_t sink = 0;
    for (auto _ : state) {
        SceneObject* copy = t->Instantiate(parent);
        sink += static_cast<std::size_t>(copy->childCount());
        state.PauseTiming();
        Object::DestroyImmediate(copy);
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(sink);
    state.counters["objects"] = static_cast<double>(t->objectCount());
    Object::DestroyImmediate(parent);
}

}  // namespace bench
