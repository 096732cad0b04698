#pragma once

#include "engine/tween/tween.h"

namespace Engine::Tweening {

/// Plays tweens and calls functions at set times of its own, as one tween: its easing (linear at first) bends its
/// clock, and it loops as a whole. It takes its entries until it starts; a tween joins it before it starts too, and is
/// then moved only by this chain. When the chain goes back, its tweens go back to their starts, the later ones first;
/// its functions are called only as it goes forward.
class TweenChain final : public Tween {
public:
    static void Describe(TypeBuilder<TweenChain>& type);

    TweenChain();

    /// At the end of what it holds so far.
    void Append(const std::shared_ptr<Tween>& tween);
    /// Together with the one added last: at the time at which that one starts.
    void Join(const std::shared_ptr<Tween>& tween);
    /// At `seconds` from its start.
    void Insert(float seconds, const std::shared_ptr<Tween>& tween);
    /// Lengthens it by a pause.
    void AppendInterval(float seconds);
    void AppendCallback(std::function<void()> callback);
    void InsertCallback(float seconds, std::function<void()> callback);

private:
    struct Entry {
        double at;
        std::shared_ptr<Tween> tween;
        std::function<void()> callback;
    };

    void Add(Entry entry);
    void Render(float fraction) override;
    void OnRestart() override;
    void Release() override;

    /// In the order of their times.
    std::vector<Entry> mEntries;
    double mLastAt = 0;
    /// Where it was last shown; before its start at first, and again with each restart.
    double mShownAt = -1;
};

}  // namespace Engine::Tweening
