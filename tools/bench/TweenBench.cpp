// Cost of one frame of the tween manager with 2,000 running tweens.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/tween/TweenManager.h"

namespace {

// Times a tween manager under three loads: uniform endless tweens, a mix of kinds, and short
// tweens created anew in each iteration. Each benchmark owns its manager and the vectors its
// tweens read and write through raw pointers, so those vectors are sized up front and must not be
// resized while tweens run. The first two build their tweens and run one Update before the timed
// loop, which keeps setup and first-frame work out of the result; the third times creation too.
constexpr int kTweens = 2000;
constexpr float kFrame = 1.0f / 60.0f;

// Endless yoyo float tweens: the common move, scale and fade shape.
void BM_TweenUpdate_Floats(benchmark::State& state) {
    engine::TweenManager tweens;
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[i];
        // Durations run from 0.5 s to about 2.5 s, so the tweens turn round on different frames
        // instead of all at once.
        tweens.To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f + 0.001f * i)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    tweens.Update(kFrame, kFrame);
    for (auto _ : state) {
        tweens.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    // Turns the result into tweens per second: 1,000 iterations count as 2,000,000 items.
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenUpdate_Floats);

// A mix as the screens make them: Vector3 moves, counters, shakes and small sequences.
void BM_TweenUpdate_Mixed(benchmark::State& state) {
    engine::TweenManager tweens;
    std::vector<engine::Vector3> vectors(kTweens);
    std::vector<int> counters(kTweens);
    int made = 0;
    // Counts tweens made, not passes. Four passes make six tweens, so 1,332 passes give 1,998 and
    // two more end on exactly 2,000; i stays below the vectors' size.
    for (int i = 0; made < kTweens; ++i) {
        engine::Vector3* v = &vectors[i];
        switch (i % 4) {
            case 0:
                tweens
                    .To<engine::Vector3>([v] { return *v; }, [v](engine::Vector3 x) { *v = x; }, {1, 2, 0},
                                         1.0f)
                    .SetLoops(-1, engine::LoopType::Yoyo);
                ++made;
                break;
            case 1:
                tweens.Counter(0, 1000, 2.0f, [c = &counters[i]](int x) { *c = x; }).SetLoops(-1);
                ++made;
                break;
            case 2:
                tweens.Shake([v] { return *v; }, [v](engine::Vector3 x) { *v = x; }, 0.7f, {20, 20, 20})
                    .SetLoops(-1);
                ++made;
                break;
            default: {
                // A sequence of three tweens counts as three.
                auto s = tweens.Sequence();
                auto get = [v] { return *v; };
                auto set = [v](engine::Vector3 x) { *v = x; };
                s.Append(tweens.To<engine::Vector3>(get, set, {1.2f, 1.2f, 1}, 0.4f))
                    .Append(tweens.To<engine::Vector3>(get, set, {0, 0, 0}, 1.2f))
                    .Join(tweens.Float(0, 1, 0.5f, [](float) {}))
                    .AppendCallback([] {})
                    .SetLoops(-1);
                made += 3;
                break;
            }
        }
    }
    tweens.Update(kFrame, kFrame);
    for (auto _ : state) {
        tweens.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(vectors.data());
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenUpdate_Mixed);

// Making 2,000 tweens that finish and get swept: the churn of a busy screen.
void BM_TweenCreateAndFinish(benchmark::State& state) {
    engine::TweenManager tweens;
    std::vector<float> values(kTweens, 0.0f);
    for (auto _ : state) {
        for (int i = 0; i < kTweens; ++i) {
            float* v = &values[i];
            // At 0.01 s the tween is shorter than one frame of about 0.0167 s, so a single full
            // step spans it.
            tweens.To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.01f);
        }
        tweens.Update(kFrame, kFrame);
        tweens.Update(kFrame, kFrame);
    }
    // Counts each tween once per iteration although Update runs twice.
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenCreateAndFinish);

}  // namespace
