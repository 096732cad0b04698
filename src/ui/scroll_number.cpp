/*
 * Rolls a displayed integer to a new value in timed steps. Change works out the step and starts
 * the Count coroutine, which adds the step, hands the value to SetNumber and waits one roll before
 * going on. SetNumber splits the value into characters and lets TweenDigit slide the changed ones.
 * _curNumber, _toNumber and _speed carry the count between these calls, and _tweener keeps the ids
 * of the slides so that the next step or the destruction can end them.
 */
#include "ui/scroll_number.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/random.h"
#include "engine/tween/tween.h"

using namespace Engine;
using Engine::Tweening::Tweens;

void UIScrollNumber::Describe(TypeBuilder<UIScrollNumber>& type) {
    using T = UIScrollNumber;
    type.Field("_numbers", &T::_numbers, Stored)
        .Field("_unactiveNumbers", &T::_unactiveNumbers, Stored)
        .Field("_duration", &T::_duration, Stored)
        .Field("_rollingDuration", &T::_rollingDuration, Stored)
        .Field("_delay", &T::_delay, Stored)
        .Field("OnScrollComplete", &T::OnScrollComplete)
        .Property("duration", &T::duration, &T::SetDuration)
        .Property("different", &T::different)
        .Property("number", &T::number, Overload<int>(&T::SetNumber))
        .Method("Change", &T::Change)
        .Method("SetNumber", Overload<std::int64_t, bool>(&T::SetNumber))
        .Method("TweenDigit", &T::TweenDigit)
        .Method("TestChange", &T::TestChange);
}

void UIScrollNumber::Awake() {
    if (!_numbers.empty() && !_unactiveNumbers.empty() && _numbers.front())
        _numberSize = _numbers.front()->rectTransform()->rect().size();
}

void UIScrollNumber::OnDestroy() {
    for (const int id : _tweener) Tweens::KillById(id);
    _tweener.clear();
}

void UIScrollNumber::Change(int from, int to) {
    if (_isJumping && from == _fromNumber && to == _toNumber) return;
    const std::int64_t distance = std::int64_t{to} - from;
    // With 0 to 100 running and 40 shown, Change(100, 200) extends the count: the start stays 0,
    // _different becomes 200 and the digits go on from 40. Change(100, 50) turns round, so it
    // starts afresh at 100.
    const bool continuing =
        from == _toNumber && ((distance >= 1 && _different > 0) || (distance < 0 && _different < 0));
    std::int64_t start = from;
    if (_isJumping && continuing) {
        start = _fromNumber;
    } else {
        _curNumber = _fromNumber = from;
    }
    _toNumber = to;
    _different = static_cast<double>(std::int64_t{to} - start);
    // The default timings make 20 steps. From 0 to 50 gives 2.5, rounded up to 3; from 50 to 0
    // gives -2.5, rounded up to -2, so that count takes 25 steps instead of 17.
    _speed = ToInt<std::int64_t>(std::ceil(_different / (_duration / _rollingDuration)));
    // Counting down by 10 gives -0.5, which rounds to 0 and would never reach the target; it
    // becomes -1 here.
    if (_speed == 0) _speed = _different > 0 ? 1 : -1;
    // No step is longer than the whole range of a count, so a step never overflows.
    constexpr std::int64_t kLongestStep = std::int64_t{1} << 32;
    _speed = std::clamp(_speed, -kLongestStep, kLongestStep);
    SetNumber(_curNumber, false);
    _isJumping = true;
    StopCoroutine(mCounting);
    mCounting = gameObject()->activeInHierarchy() ? StartCoroutine(Count()) : nullptr;
}

Routine UIScrollNumber::Count() {
    for (;;) {
        // The sign of the step says which way the count goes: a count to the value it shows is done at once.
        _curNumber = _speed > 0 ? std::min(_curNumber + _speed, _toNumber) : std::max(_curNumber + _speed, _toNumber);
        SetNumber(_curNumber, true);
        if (_curNumber == _toNumber) {
            // Cleared before the event, so that a listener may start the next count; clearing it
            // afterwards would mark that new count as finished.
            _isJumping = false;
            OnScrollComplete();
            co_return;
        }
        co_yield WaitSeconds(_rollingDuration);
    }
}

void UIScrollNumber::SetNumber(std::int64_t value, bool isTween) {
    // Unsigned, so that the most negative value has a magnitude too.
    const auto magnitude = static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(value < 0 ? 0 - magnitude : magnitude);
    // -42 becomes "24-": the units at index 0 and the sign above the highest digit. Positions past
    // the end get an empty text.
    std::reverse(digits.begin(), digits.end());
    if (value < 0) digits += '-';
    const auto digit = [&](size_t i) { return i < digits.size() ? std::string(1, digits[i]) : std::string(); };
    if (!isTween) {
        for (size_t i = 0; i < _numbers.size(); ++i) {
            if (_numbers[i]) _numbers[i]->SetText(digit(i));
        }
        return;
    }
    for (const int id : std::set(_tweener)) Tweens::KillById(id, true);
    _tweener.clear();
    // For a height of 30 while counting up, the spare moves from -30 to 0 and the shown text from
    // 0 to 30. Counting down reverses the signs.
    const float below = _numberSize.y * (_speed <= 0 ? 1.0f : -1.0f);
    for (size_t i = std::min(_numbers.size(), _unactiveNumbers.size()); i-- > 0;) {
        const Ref<Engine::UI::Text> spare = _unactiveNumbers[i], shown = _numbers[i];
        if (!spare || !shown) continue;
        spare->SetText(digit(i));
        const Ref<RectTransform> spareRect = spare->rectTransform(), shownRect = shown->rectTransform();
        spareRect->SetAnchoredPosition({spareRect->anchoredPosition().x, below});
        shownRect->SetAnchoredPosition({spareRect->anchoredPosition().x, 0});
        if (spare->text() == shown->text()) continue;
        const float delay = static_cast<float>(i) * _delay;
        TweenDigit(shown, -below, delay);
        TweenDigit(spare, 0, delay);
        // The text that rolls in is now the shown one. Without the swap the next step would write
        // its digit into the visible text.
        std::swap(_numbers[i], _unactiveNumbers[i]);
    }
}

void UIScrollNumber::TweenDigit(Ref<Engine::UI::Text> text, float endValue, float delay) {
    if (!text) return;
    const Ref<RectTransform> rect = text->rectTransform();
    const Vector2 end(rect->anchoredPosition().x, endValue);
    // The higher digits start later; from the eighth on they would have no time left at all.
    const auto tween = Tweens::To<Vector2>([rect] { return rect ? rect->anchoredPosition() : Vector2(); },
                                           [rect](Vector2 at) {
                                               if (rect) rect->SetAnchoredPosition(at);
                                           },
                                           end, std::max(0.0f, _rollingDuration - delay));
    // By default the tens digit waits 0.008 s and rolls for 0.042 s, so it ends together with the
    // units digit at 0.05 s.
    tween->delay = delay;
    tween->target = rect;
    tween->id = text->GetInstanceID();
    _tweener.insert(tween->id);
}

void UIScrollNumber::TestChange() {
    Change(1, Random::Range(1, 100000));
}
