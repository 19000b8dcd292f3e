// One frame of a busy scene: 2,000 components, each with a routine that waits a frame at a time and
// an endless tween moving its transform.
#include <benchmark/benchmark.h>

#include "engine/app/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Task.h"
#include "engine/tween/TweenManager.h"

namespace {

struct Busy : engine::Component {
    int ticks = 0;
    void Update() override { ++ticks; }
};

engine::Routine Loop(Busy* self) {
    for (;;) {
        self->ticks++;
        co_await engine::NextFrame();
    }
}

void BM_FrameWith2000Components(benchmark::State& state) {
    engine::Application app;
    for (int i = 0; i < 2000; ++i) {
        engine::GameObject* g = engine::GameObject::Create("busy");
        Busy* b = g->AddComponent<Busy>();
        b->StartCoroutine(Loop(b));
        engine::Transform* t = g->transform();
        engine::TweenManager::Main()
            .To<engine::Vector3>([t] { return t->localPosition(); },
                                 [t](engine::Vector3 v) { t->SetLocalPosition(v); }, engine::Vector3{1, 2, 0},
                                 1.0f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    app.Step(1.0f / 60);
    for (auto _ : state) app.Step(1.0f / 60);
}
BENCHMARK(BM_FrameWith2000Components)->Unit(benchmark::kMicrosecond);

}  // namespace
