// The paged list over 500 entries, headless: building it, turning a page, and frames while it
// scrolls. Rows are the partner row layout with a number and a bound button. The allocation
// counter shows what a page turn costs once the rows are built, and `rows_built` that a page
// builds only the rows it shows.

#include "bench/bagRuns/BagRuns.h"
#include "client/units/bag/Bag.h"
#include "client/utils/Setters.h"
#include "platform/engine/Director.h"

#include <benchmark/benchmark.h>

namespace {

constexpr engine::Size kView{620, 800};

class NumberBag : public clsBagOf<int> {
public:
    explicit NumberBag(int entries) : entries_(entries) {}
    int taps = 0;

protected:
    void refreshContent() override {
        if (content.size() != static_cast<std::size_t>(entries_)) {
            content.resize(static_cast<std::size_t>(entries_));
            for (int i = 0; i < entries_; ++i) {
                content[static_cast<std::size_t>(i)] = i;
            }
        }
    }
    void updateItem(BagRow& row) override {
        if (const int* number = info(row)) {
            setNumberValue(row.content(), "lba_lev", *number);
        }
        row.bindButton("btn_xiulian1", [this](ui::Widget&) { ++taps; });
    }

private:
    int entries_;
};

std::shared_ptr<NumberBag> makeBag(engine::Scene& scene, int entries) {
    auto bag = std::make_shared<NumberBag>(entries);
    bag->initBase(kView);
    bag->initWithFile("res/UI/ui_list_card.json");
    scene.addChild(bag);
    bag->setPage(1);
    return bag;
}

// A list of 500 made, filled and shown with its first page.
void BM_BagBuild500(benchmark::State& state) {
    engine::Scene& scene = startListScene();
    for (auto _ : state) {
        auto bag = makeBag(scene, 500);
        benchmark::DoNotOptimize(bag.get());
        scene.removeChild(*bag);
    }
    engine::director().reset();
}
BENCHMARK(BM_BagBuild500)->Unit(benchmark::kMillisecond);

// One page turn of a warm list (every row built) and the frame that draws it; the list runs
// through its pages and starts again.
void BM_BagPageTurn(benchmark::State& state) {
    auto bag = makeBag(startListScene(), static_cast<int>(state.range(0)));
    runPageTurns(state, *bag);
    engine::director().reset();
}
BENCHMARK(BM_BagPageTurn)->Arg(20)->Arg(500)->Unit(benchmark::kMicrosecond);

// A frame while a full page scrolls under the slider and its rows run their entry.
void BM_BagScrollFrame(benchmark::State& state) {
    auto bag = makeBag(startListScene(), 500);
    runScrollFrames(state, *bag);
    engine::director().reset();
}
BENCHMARK(BM_BagScrollFrame)->Unit(benchmark::kMicrosecond);

} // namespace
