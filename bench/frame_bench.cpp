/*
 * Sets the cost of an engine frame against a plain loop of virtual calls, then against itself with
 * 100,000 idle components added, and last counts a frame's allocations. The three parts share one
 * world that only gains objects, so their order decides what each figure contains.
 */
#include "support/measure.h"
#include "support/test_world.h"

/// Outside the unnamed namespace, or the compiler would see its only implementation and drop the virtual call.
class Ticker {
public:
    virtual ~Ticker() = default;
    virtual void Tick() = 0;
};

namespace {

constexpr int kCount = 10'000;

class Spinner final : public Engine::Behaviour, public Ticker {
public:
    void Tick() override { ++mTurns; }

private:
    // Does the same work as Tick, so the ratio tells the two ways of calling apart and nothing
    // else.
    void Update() override { ++mTurns; }

    int mTurns = 0;
};

class Inert final : public Engine::Behaviour {};

// Never finishes, so there is a coroutine to resume in every counted frame.
Engine::Routine Forever() {
    for (;;) co_yield Engine::NextFrame;
}

}  // namespace

int main() {
    TestWorld world;
    const auto frame = [&] { world.Step(); };

    std::vector<Ticker*> tickers;
    for (int index = 0; index < kCount; ++index) tickers.push_back(world.Add<Spinner>().get());
    const double plainLoop = SecondsPerCall([&] {
        for (Ticker* ticker : tickers) ticker->Tick();
    });
    const double updating = SecondsPerCall(frame);
    ReportRatio("frame of 10,000 updating components", updating, "loop of virtual calls", plainLoop, 3);

    for (int index = 0; index < 10 * kCount; ++index) world.Add<Inert>();
    ReportRatio("the same beside 100,000 without callbacks", SecondsPerCall(frame), "without them", updating, 1.1);

    world.Start(Forever());
    // The new coroutine's first frame is stepped here, outside the count.
    world.Step();
    ReportLimit("steady frame", static_cast<double>(CountAllocations(frame)), 0, "allocations");
}
