// A scroll list of 10,000 items flung end to end and back: one frame of the recycling list
// against the same fling where the visible rows are made anew every frame. Also counts heap
// allocations in warm frames of the recycling list, which must be zero.

#include <benchmark/benchmark.h>

#include <any>
#include <cmath>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "BenchMain.h"
#include "engine/Canvas.h"
#include "engine/FrameLoop.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "ui/CoolScrollRect.h"
#include "ui/ScrollList.h"

namespace {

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
        engine::SceneObject* root = engine::SceneObject::Create("Canvas");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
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

// Frames of the fling, counting what they allocate.
void Fling(benchmark::State& state, FlingScene& scene) {
    long before = bench::Allocations();
    for (auto _ : state) scene.Frame();
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
}

void BM_ScrollListFling(benchmark::State& state) {
    FlingScene scene(true);
    Fling(state, scene);
    state.counters["renderers"] = static_cast<double>(scene.list->CacheItems().size());
    state.counters["ends_reached"] = static_cast<double>(scene.turns);
}

void BM_RebuildVisibleRows(benchmark::State& state) {
    FlingScene scene(false);
    Fling(state, scene);
}

BENCHMARK(BM_ScrollListFling)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RebuildVisibleRows)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    bench::RatioReporter reporter("BM_ScrollListFling", "recycling list", "BM_RebuildVisibleRows",
                                  "rebuilding the visible rows", true);
    return bench::RunWithRatio(argc, argv, reporter);
}
