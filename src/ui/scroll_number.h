#pragma once

#include <set>

#include "engine/widgets/text.h"

/// Counts a shown integer from one value to another in steps, each changed digit rolling up or down out of sight.
/// Digit texts come in pairs: the visible one and a spare that rolls in. Index 0 is the units digit.
class UIScrollNumber final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<UIScrollNumber>& type);

    std::vector<Engine::Ref<Engine::UI::Text>> _numbers;
    std::vector<Engine::Ref<Engine::UI::Text>> _unactiveNumbers;
    /// Seconds for a whole count.
    float _duration = 1;
    /// Seconds for a step, and for a digit's roll.
    float _rollingDuration = 0.05f;
    /// Added on each step; negative when counting down.
    std::int64_t _speed = 0;
    /// Each digit position starts its roll this much later than the one below it.
    float _delay = 0.008f;
    Engine::Vector2 _numberSize;
    std::int64_t _curNumber = 0, _fromNumber = 0, _toNumber = 0;
    std::set<int> _tweener;
    bool _isJumping = false;
    Engine::Event<> OnScrollComplete;
    /// The target less the start of the count.
    double _different = 0;

    float duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    double different() const { return _different; }
    int number() const { return static_cast<int>(_toNumber); }
    /// Counts from the value shown to a new one.
    void SetNumber(int value) {
        if (value != _toNumber) Change(static_cast<int>(_curNumber), value);
    }

    /// A new count in the same direction that starts where the running one is headed extends it.
    void Change(int from, int to);
    void SetNumber(std::int64_t value, bool isTween);
    void TweenDigit(Engine::Ref<Engine::UI::Text> text, float endValue, float delay);
    void TestChange();

private:
    void Awake() override;
    void OnDestroy() override;
    Engine::Routine Count();

    std::shared_ptr<Engine::Coroutine> mCounting;
};
