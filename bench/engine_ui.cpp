// The UI's two hot paths against the straightforward way of doing them:
//  - instantiating a 200-object view template: copying the built prototype,
//    against parsing the JSON and building the tree again each time;
//  - a hit test against 2,000 live rectangles: one walk of the tree in draw
//    order carrying placements down, against asking every graphic on its own
//    (each walks up to its canvas, its groups and the root for its placement).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Canvas.h"
#include "engine/Clock.h"
#include "engine/EventSystem.h"
#include "engine/FrameLoop.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Selectable.h"
#include "engine/ViewTemplate.h"
#include "UiTemplate.h"

using namespace engine;

namespace {

struct World {
    VirtualClock clock;
    FrameLoop loop{clock};
};

void BM_Instantiate200_PrototypeCopy(benchmark::State& state) {
    World w;
    bench::CopyPrototype(state, 200);
}

void BM_Instantiate200_NaiveParseAndBuild(benchmark::State& state) {
    World w;
    std::string text = bench::TemplateText(200);
    SceneObject* parent = SceneObject::Create("Parent");
    // Summed, not handed to DoNotOptimize: its read-write form corrupted the pointer in the sanitizer build.
    std::size_t sink = 0;
    for (auto _ : state) {
        SceneObject* copy = ViewTemplate::FromText(text, "bench")->Build(parent);
        sink += static_cast<std::size_t>(copy->childCount());
        state.PauseTiming();
        Object::DestroyImmediate(copy);
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(sink);
}

// The parsed data built again each time: what the prototype saves beyond the parse.
void BM_Instantiate200_BuildFromParsedData(benchmark::State& state) {
    World w;
    auto t = ViewTemplate::FromText(bench::TemplateText(200), "bench");
    SceneObject* parent = SceneObject::Create("Parent");
    // Summed, not handed to DoNotOptimize: its read-write form corrupted the pointer in the sanitizer build.
    std::size_t sink = 0;
    for (auto _ : state) {
        SceneObject* copy = t->Build(parent);
        sink += static_cast<std::size_t>(copy->childCount());
        state.PauseTiming();
        Object::DestroyImmediate(copy);
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(sink);
}

// 2,000 buttons spread over a 1080 x 1920 screen, nested as windows nest them:
// canvas / 4 layers / 10 windows each / content / 50 items; every tenth window
// lets rays through.
struct HitWorld : World {
    std::vector<Vector2> points;
    HitWorld() {
        Screen::SetOverride(1080, 1920);
        SceneObject* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<GraphicRaycaster>();
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> x(-540, 540), y(-960, 960);
        auto stretched = [](const char* name, SceneObject* parent) {
            SceneObject* o = SceneObject::Create(name);
            auto* rt = o->AddComponent<RectTransform>();
            o->SetParent(parent, false);
            rt->SetAnchorMin({0, 0});
            rt->SetAnchorMax({1, 1});
            rt->SetSizeDelta({0, 0});
            return o;
        };
        std::vector<SceneObject*> layers;
        for (int l = 0; l < 4; ++l) layers.push_back(stretched("Layer", canvas));
        for (int p = 0; p < 40; ++p) {
            SceneObject* window = stretched("Window", layers[static_cast<std::size_t>(p / 10)]);
            if (p % 10 == 9) window->AddComponent<CanvasGroup>()->blocksRaycasts = false;
            SceneObject* panel = stretched("Content", window);
            for (int i = 0; i < 50; ++i) {
                SceneObject* item = SceneObject::Create("Item");
                auto* rt = item->AddComponent<RectTransform>();
                item->SetParent(panel, false);
                rt->SetSizeDelta({120, 80});
                rt->SetAnchoredPosition({x(rng), y(rng)});
                item->AddComponent<Image>();
                item->AddComponent<Button>();
            }
        }
        canvas->GetComponent<Canvas>()->FitToScreen();
        std::uniform_real_distribution<float> sx(0, 1080), sy(0, 1920);
        for (int i = 0; i < 64; ++i) points.push_back({sx(rng), sy(rng)});
    }
    ~HitWorld() { Screen::ResetOverrides(); }
};

// Every graphic asked on its own, then sorted: what a raycaster without the walk does.
std::vector<RaycastResult> NaiveRaycast(Vector2 point) {
    std::vector<RaycastResult> hits;
    auto graphics = SceneObject::FindObjectsOfType<Graphic>();
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        Graphic* g = graphics[i];
        if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
        Canvas* canvas = g->GetComponentInParent<Canvas>();
        if (!canvas || !canvas->rootCanvas().GetComponent<GraphicRaycaster>()) continue;
        if (!CanvasGroup::AllowsRaycast(g->gameObject())) continue;
        if (!g->Raycast(point)) continue;
        hits.push_back({&g->gameObject(), g, canvas->sortingLayerID(), canvas->sortingOrder(), static_cast<int>(i), point});
    }
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    });
    return hits;
}

void BM_HitTest2000_TreeWalk(benchmark::State& state) {
    HitWorld w;
    EventSystem& es = EventSystem::current();
    std::vector<RaycastResult> hits;
    std::size_t i = 0, found = 0;
    for (auto _ : state) {
        es.RaycastAll(w.points[i++ % w.points.size()], hits);
        found += hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits/test"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

void BM_HitTest2000_NaivePerGraphic(benchmark::State& state) {
    HitWorld w;
    std::size_t i = 0, found = 0;
    // Both ways must agree before either is timed.
    for (Vector2 p : w.points) {
        auto a = EventSystem::current().RaycastAll(p);
        auto b = NaiveRaycast(p);
        if (a.size() != b.size() || (!a.empty() && a[0].gameObject != b[0].gameObject)) {
            state.SkipWithError("the naive hit test disagrees with the tree walk");
            return;
        }
    }
    for (auto _ : state) {
        auto hits = NaiveRaycast(w.points[i++ % w.points.size()]);
        found += hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits/test"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_Instantiate200_PrototypeCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Instantiate200_NaiveParseAndBuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Instantiate200_BuildFromParsedData)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HitTest2000_TreeWalk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HitTest2000_NaivePerGraphic)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
