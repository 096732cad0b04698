/*
 * Plays a written list of steps against the running program, such as clicks, drags, typing, waits
 * and pictures. Parse turns each line into a coroutine up front, and Advance resumes the current
 * one until it waits or ends. Gestures feed InputFeed over several frames, while Hear collects
 * messages for the log step. A step that outlasts the patience ends the script and quits with 1.
 */
#include "device/input_script.h"

#include "engine/core/application.h"
#include "engine/core/text.h"
#include "engine/input/input.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/event_system.h"
#include "engine/widgets/gui.h"
#include "engine/widgets/rect_transform_utility.h"

namespace Device {

using namespace Engine;

namespace {

constexpr int kDragFrames = 10;

/// The screen point in the middle of an object: on its canvas, or else as the main camera sees it.
std::optional<Vector2> PointOn(const std::string& name) {
    const Ref<GameObject> object = GameObject::Find(name);
    if (!object) return GUI::FindButton(name);

    const Ref<RectTransform> rect = object->GetComponent<RectTransform>();
    const Ref<Canvas> canvas = object->GetComponentInParent<Canvas>();
    if (!rect || !canvas)
        return RectTransformUtility::WorldToScreenPoint(Camera::main(), object->transform()->position());

    const Vector2 point = RectTransformUtility::WorldToScreenPoint(canvas->eventCamera(),
                                                                   rect->TransformPoint({rect->rect().center(), 0}));
    const auto hits = UI::EventSystem::RaycastAll(point);
    // The front hit must belong to the object. While something else covers it there is no point,
    // and Gesture goes on waiting instead of clicking the cover.
    const bool isReachable = !hits.empty() && hits.front()->transform()->IsChildOf(rect);
    return isReachable ? std::optional(point) : std::nullopt;
}

/// Presses where `locate` says, as soon as it says anything, moves by `by`, releases, and types.
Routine Gesture(std::function<std::optional<Vector2>()> locate, Vector2 by = {}, std::string typed = {}) {
    std::optional<Vector2> start;
    while (!(start = locate())) co_yield NextFrame;
    InputFeed::MouseMove(*start);
    InputFeed::Key(KeyCode::Mouse0, true);
    // Press, moves, release and text fall in separate frames, so that the engine can see each of
    // them.
    co_yield NextFrame;
    for (int frame = 1; by != Vector2() && frame <= kDragFrames; ++frame) {
        // A drag by 200 moves 20 a frame, and frame 10 ends at the full distance.
        InputFeed::MouseMove(*start + by * (static_cast<float>(frame) / kDragFrames));
        co_yield NextFrame;
    }
    InputFeed::Key(KeyCode::Mouse0, false);
    co_yield NextFrame;
    if (typed.empty()) co_return;
    InputFeed::Text(std::move(typed));
    co_yield NextFrame;
}

Routine WaitForObject(std::string name) {
    while (!GameObject::Find(name) && !GUI::FindButton(name)) co_yield NextFrame;
}

Routine WaitFrames(int count) {
    for (; count > 0; --count) co_yield NextFrame;
}

Routine Quit() {
    Application::Quit();
    co_return;
}

float Number(std::string_view text) {
    const auto number = ParseReal<float>(text);
    if (!number || !std::isfinite(*number)) throw Exception(Format("\"{0}\" is not a number", text));
    return *number;
}

Vector2 Pair(std::string_view text) {
    const auto [x, y] = SplitOnce(Trim(text), ' ');
    return {Number(x), Number(y)};
}

}  // namespace

InputScript::InputScript(std::string_view text, std::string source, Host& host) : mHost(host) {
    int number = 0;
    for (const std::string_view untrimmed : Split(text, '\n')) {
        const std::string_view line = Trim(untrimmed);
        // Blank lines and comments are counted too, so the number matches the text: the third line
        // of menu.txt could give "menu.txt:3: click Bag".
        const std::string place = Format("{0}:{1}: {2}", source, ++number, line);
        if (line.empty() || line.starts_with('#')) continue;
        try {
            mSteps.push_back({place, Parse(line)});
        } catch (const Exception& failure) {
            throw Exception(Format("{0}: {1}", place, failure.what()));
        }
    }
    // This comes last because a constructor that throws gets no destructor call, so a bad line
    // would leave the subscription behind.
    Log::messageReceived().Add(this, &InputScript::Hear);
}

InputScript::~InputScript() {
    Log::messageReceived().Remove(this, &InputScript::Hear);
}

Routine InputScript::Parse(std::string_view line) {
    const auto [verb, untrimmed] = SplitOnce(line, ' ');
    const std::string rest(Trim(untrimmed));
    // Steps such as click and log use all of rest, so their argument may hold spaces; drag and
    // type take the first word as the name. In "type Name hello world" the text is "hello world".
    // Both views point into rest, which ends with this call, so the steps get copies.
    const auto [name, tail] = SplitOnce(rest, ' ');
    const auto on = [](std::string_view object) { return std::bind_front(PointOn, std::string(object)); };

    if (verb == "quit") return Quit();
    if (rest.empty()) throw Exception("this is not a step");
    if (verb == "wait") return WaitForObject(rest);
    if (verb == "click") return Gesture(on(rest));
    if (verb == "drag") return Gesture(on(name), Pair(tail));
    if (verb == "tap") return Gesture([point = Pair(rest)] { return point; });
    if (verb == "type") return Gesture(on(name), {}, std::string(tail));
    if (verb == "frames") return WaitFrames(ToInt(Number(rest)));
    if (verb == "log") return WaitForLog(rest);
    if (verb == "shot") return Shoot(rest);
    throw Exception("this is not a step");
}

void InputScript::Hear(const std::string& message, const std::string&, LogType) {
    // Once the script is over nothing reads the queue, so it stops growing.
    if (!IsFinished()) mUnreadLines.push_back(message);
}

// Messages heard during earlier steps count as well. Each one is dropped once read, so two log
// steps for the same text need two messages.
Routine InputScript::WaitForLog(std::string text) {
    for (;; co_yield NextFrame) {
        while (!mUnreadLines.empty()) {
            const bool found = Contains(mUnreadLines.front(), text);
            mUnreadLines.pop_front();
            if (found) co_return;
        }
    }
}

Routine InputScript::Shoot(std::string file) {
    for (const auto saving = mHost.SavePicture(file); !saving->isDone();) co_yield NextFrame;
}

void InputScript::Advance() {
    const auto now = std::chrono::steady_clock::now();
    // A step that ends lets the next one start within the same call, and the patience for that one
    // counts from here.
    for (; !IsFinished() && !mSteps[mNext].routine.Step(); ++mNext) mStepStart = now;
    if (IsFinished() || now - mStepStart < patience) return;

    Log::Error("The input step could not be done within {0} s: {1}", patience.count(), mSteps[mNext].place);
    // Moving past the last step finishes the script, so the error is not logged again.
    mNext = mSteps.size();
    Application::Quit(1);
}

}  // namespace Device
