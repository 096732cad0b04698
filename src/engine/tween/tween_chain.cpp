/*
 * Plays a list of tweens and functions as one tween. The adding methods hand `Add` an entry with
 * its time, and `Add` keeps the list sorted and the duration long enough for it. Once it plays,
 * the base class drives `Render` with an eased fraction, which becomes a time in the chain, and
 * each tween is moved to that time less its own entry time. `mShownAt` remembers the last time
 * shown, which decides the direction and which functions are due.
 */
#include "engine/tween/tween_chain.h"

#include <algorithm>
#include <ranges>

#include "engine/core/guard.h"

namespace Engine::Tweening {
void TweenChain::Describe(TypeBuilder<TweenChain>& type) {
    type.Base<Tween>()
        .Method("Append", &TweenChain::Append)
        .Method("Join", &TweenChain::Join)
        .Method("Insert", &TweenChain::Insert)
        .Method("AppendInterval", &TweenChain::AppendInterval)
        .Method("AppendCallback", &TweenChain::AppendCallback)
        .Method("InsertCallback", &TweenChain::InsertCallback);
}

// The length starts at 0 and grows with the entries, so an empty chain ends with its first step.
TweenChain::TweenChain() : Tween(0) {
    ease = Easing::Linear;
}

void TweenChain::Append(const std::shared_ptr<Tween>& tween) {
    Add({mDuration, tween, nullptr});
}

// Only tweens set `mLastAt`: after a tween at 0 and an interval, the joined one still starts at 0.
void TweenChain::Join(const std::shared_ptr<Tween>& tween) {
    Add({mLastAt, tween, nullptr});
}

void TweenChain::Insert(float seconds, const std::shared_ptr<Tween>& tween) {
    Add({Seconds(seconds), tween, nullptr});
}

void TweenChain::AppendInterval(float seconds) {
    Add({mDuration + Seconds(seconds), nullptr, nullptr});
}

void TweenChain::AppendCallback(std::function<void()> callback) {
    Add({mDuration, nullptr, std::move(callback)});
}

void TweenChain::InsertCallback(float seconds, std::function<void()> callback) {
    Add({Seconds(seconds), nullptr, std::move(callback)});
}

// The checks come before any change, so a refused entry leaves the chain as it was. A null tween
// or an empty function only lengthens it up to the entry's time.
void TweenChain::Add(Entry entry) {
    if (mStarted || !isActive() || mInChain) throw Exception("A chain takes its entries until it starts");
    if (Tween* const tween = entry.tween.get()) {
        if (tween == this || tween->mInChain) throw Exception("A tween can be in one chain, not its own");
        if (tween->mStarted || tween->mElapsed > 0 || !tween->isActive()) {
            throw Exception("A tween joins a chain before it starts");
        }
        tween->mInChain = true;
        // The span is read once, here, so delay and loops must be set before joining. At 2, a
        // delay of 0.5 and 2 loops of 1 second lengthen the chain to at least 4.5.
        Lengthen(entry.at + tween->span());
        mLastAt = entry.at;
    } else {
        Lengthen(entry.at);
    }
    if (entry.tween || entry.callback) {
        // Entries of equal times keep the order in which they were added.
        const auto later = std::ranges::upper_bound(mEntries, entry.at, {}, &Entry::at);
        mEntries.insert(later, std::move(entry));
    }
}

// Easings that overshoot are held within the chain's length. Going from 1 to 2 calls a function at
// 2 but not one at 1, which was called on arriving there; the first -1 lets those at 0 be called.
void TweenChain::Render(float fraction) {
    const double at = std::clamp<double>(fraction, 0, 1) * mDuration;
    const bool forward = at >= mShownAt;
    const double from = std::exchange(mShownAt, at);
    // What it calls may end it, which empties the list.
    const std::vector<Entry> entries = mEntries;
    const auto show = [&](const Entry& entry) {
        if (mEnded) return;
        if (entry.callback) {
            if (forward && from < entry.at && entry.at <= at) Guarded(entry.callback);
        } else if (entry.tween->isActive() && (at >= entry.at || entry.tween->mStarted)) {
            entry.tween->MoveTo(at - entry.at, true);
        }
    };
    if (forward) {
        std::ranges::for_each(entries, show);
    } else {
        // Backwards, the earliest tween writes last, so its start is what remains where several
        // change one value.
        std::ranges::for_each(entries | std::views::reverse, show);
    }
}

// -1 lies before any delay, so each started tween shows its start.
void TweenChain::OnRestart() {
    for (const Entry& entry : std::vector(mEntries) | std::views::reverse) {
        if (entry.tween && entry.tween->isActive() && entry.tween->mStarted) entry.tween->MoveTo(-1, true);
    }
    mShownAt = -1;
}

void TweenChain::Release() {
    // The list is emptied first, so a handler that comes back to the chain finds no entries.
    for (const Entry& entry : std::exchange(mEntries, {})) {
        if (!entry.tween) continue;
        // Its last event came when it reached its end.
        if (entry.tween->mAtEnd) entry.tween->onComplete.Clear();
        entry.tween->End(entry.tween->mAtEnd ? TweenState::Completed : TweenState::Killed);
    }
}

}  // namespace Engine::Tweening
