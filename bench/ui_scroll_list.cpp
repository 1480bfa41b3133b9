// A scroll list of 10,000 items flung end to end and back: one frame of the recycling list
// against the same fling where the visible rows are made anew every frame. Also counts heap
// allocations in warm frames of the recycling list, which must be zero.

#include <benchmark/benchmark.h>

#include <any>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <numeric>
#include <string>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "ui/CoolScrollRect.h"
#include "ui/ScrollList.h"

namespace {

std::atomic<long> g_allocations{0};

using Framework::Components::List::CoolScrollRect;
using Framework::Components::List::ScrollList;
using Framework::Components::List::ScrollListItem;

constexpr int kItems = 10000;
constexpr float kItemHeight = 50;
constexpr float kViewHeight = 300;
constexpr float kSpeed = 6000;  // units a second: two rows a frame at 60 frames a second

// A row as feature lists have them: a background, an icon and a label filled from the item.
class Row : public ScrollListItem {
public:
    int shown = -1;

protected:
    void OnData() override { shown = std::any_cast<int>(Data()); }
};

engine::RectTransform* MakeRect(const char* name, engine::SceneObject* parent, engine::Vector2 size) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    auto* rt = o->AddComponent<engine::RectTransform>();
    if (parent) o->SetParent(parent, false);
    rt->SetSizeDelta(size);
    return rt;
}

// The rows the view shows, made anew each frame from the template at their cells.
class RebuildRows : public engine::Component {
public:
    engine::RectTransform* content = nullptr;
    engine::RectTransform* rowTemplate = nullptr;
    const std::vector<std::any>* data = nullptr;

protected:
    void Update() override {
        for (auto& row : rows) engine::Object::DestroyImmediate(row->ViewRoot());
        rows.clear();
        float contentTop = content->localPosition().y + content->rect().height / 2;
        int first = std::max(0, static_cast<int>(std::floor((contentTop - kViewHeight / 2) / kItemHeight)));
        int lines = static_cast<int>(std::ceil(kViewHeight / kItemHeight)) + 1;
        for (int i = first; i < std::min(first + lines, kItems); ++i) {
            auto row = std::make_unique<Row>();
            row->SetViewRoot(engine::SceneObject::Instantiate(rowTemplate->gameObject(), &content->gameObject()));
            row->Show(content);
            row->set_index(i);
            row->SetData((*data)[static_cast<std::size_t>(i)]);
            float y = content->rect().height / 2 - kItemHeight * static_cast<float>(i) - kItemHeight / 2;
            row->ViewRoot()->transform().SetLocalPosition({0, y, 0});
            rows.push_back(std::move(row));
        }
    }

private:
    std::vector<std::unique_ptr<Row>> rows;
};

struct FlingScene {
    engine::VirtualClock clock;
    engine::FrameLoop loop{clock};
    ScrollList* list = nullptr;
    CoolScrollRect* scroll = nullptr;
    engine::RectTransform* rowTemplate = nullptr;
    float velocity = kSpeed;
    int turns = 0;  // ends reached

    explicit FlingScene(bool recycle) {
        // No canvas: a root canvas fits itself to the screen every frame, which is its own cost.
        engine::SceneObject* root = engine::SceneObject::Create("Root");
        root->AddComponent<engine::RectTransform>()->SetSizeDelta({1000, 1000});
        rowTemplate = MakeRect("Row", nullptr, {200, kItemHeight});
        rowTemplate->gameObject().AddComponent<engine::Image>();
        MakeRect("Icon", &rowTemplate->gameObject(), {40, 40})->gameObject().AddComponent<engine::Image>();
        MakeRect("Name", &rowTemplate->gameObject(), {120, 40})->gameObject().AddComponent<engine::Text>()->set_text("Row");
        rowTemplate->gameObject().SetActive(false);

        engine::RectTransform* view = MakeRect("List", root, {200, kViewHeight});
        view->gameObject().SetActive(false);
        scroll = view->gameObject().AddComponent<CoolScrollRect>();
        scroll->movementType = engine::ScrollRect::MovementType::Clamped;
        scroll->decelerationRate = 1.0f;
        list = view->gameObject().AddComponent<ScrollList>();
        list->SetItemRenderer(rowTemplate);
        view->gameObject().SetActive(true);
        std::vector<int> values(kItems);
        std::iota(values.begin(), values.end(), 0);
        list->SetDataProvider<int, Row>(values);
        if (!recycle) {
            // The list only sizes and places the content; its renderers stop and hide, and the rows
            // come from the rebuild.
            list->SetEnabled(false);
            for (const auto& item : list->CacheItems()) item->ViewRoot()->SetActive(false);
            auto* rebuild = view->gameObject().AddComponent<RebuildRows>();
            rebuild->content = list->Content();
            rebuild->rowTemplate = rowTemplate;
            rebuild->data = list->DataProvider();
        }
        for (int i = 0; i < 5; ++i) Frame();
    }

    // One frame of the fling; at either end it turns round.
    void Frame() {
        engine::RectTransform* content = list->Content();
        float top = content->localPosition().y + content->rect().height / 2;
        if (velocity > 0 && top >= content->rect().height - kViewHeight / 2 - 1) {
            velocity = -kSpeed;
            ++turns;
        }
        if (velocity < 0 && top <= kViewHeight / 2 + 1) {
            velocity = kSpeed;
            ++turns;
        }
        scroll->set_velocity({0, velocity});
        loop.Step(1.0 / 60.0);
    }
};

void BM_ScrollListFling(benchmark::State& state) {
    FlingScene scene(true);
    long before = g_allocations.load();
    for (auto _ : state) scene.Frame();
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["renderers"] = static_cast<double>(scene.list->CacheItems().size());
    state.counters["ends_reached"] = static_cast<double>(scene.turns);
}

void BM_RebuildVisibleRows(benchmark::State& state) {
    FlingScene scene(false);
    long before = g_allocations.load();
    for (auto _ : state) scene.Frame();
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}

BENCHMARK(BM_ScrollListFling)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RebuildVisibleRows)->Unit(benchmark::kMicrosecond);

// Prints the two per-frame times side by side with their ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration && !r.error_occurred) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto list = times_.find("BM_ScrollListFling");
        auto rebuild = times_.find("BM_RebuildVisibleRows");
        if (list == times_.end() || rebuild == times_.end() || list->second <= 0.0) return;
        std::printf("\nper frame: recycling list %.2f us, rebuilding the visible rows %.2f us, rebuild / list %.1f\n",
                    list->second, rebuild->second, rebuild->second / list->second);
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

// Counting replacements of the global allocator. GCC cannot see that these
// malloc/free pairs match and warns at inlined call sites.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
