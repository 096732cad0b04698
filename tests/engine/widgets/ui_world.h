#pragma once

#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/scene/instantiate.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/widgets_types.h"
#include "support/matchers.h"
#include "support/test_world.h"

/// A player's hands on a `TestWorld`. Everything goes through the input queue and real hit testing.
class Hands {
public:
    explicit Hands(TestWorld& world) : mWorld(world) {}

    void MoveTo(Engine::Vector2 point) {
        Engine::InputFeed::MouseMove(point);
        mWorld.Step();
    }
    void Press(Engine::Vector2 point) {
        MoveTo(point);
        SetButton(true);
    }
    void Release() { SetButton(false); }
    void Click(Engine::Vector2 point) {
        Press(point);
        Release();
    }
    /// Presses and moves, a step a frame; the button stays down.
    void Drag(Engine::Vector2 from, Engine::Vector2 by, int steps = 5) {
        Press(from);
        for (int step = 1; step <= steps; ++step)
            MoveTo(from + by * (static_cast<float>(step) / static_cast<float>(steps)));
    }
    void Type(Engine::KeyCode key) {
        Engine::InputFeed::Key(key, true);
        Engine::InputFeed::Key(key, false);
        mWorld.Step(2);
    }
    void Type(std::string text) {
        Engine::InputFeed::Text(std::move(text));
        mWorld.Step();
    }

private:
    void SetButton(bool down) {
        Engine::InputFeed::Key(Engine::KeyCode::Mouse0, down);
        mWorld.Step();
    }

    TestWorld& mWorld;
};

/// A world with one overlay canvas, whose units are screen pixels.
class UiWorld : public TestWorld {
public:
    UiWorld() { Engine::RegisterWidgetsTypes(); }

    Hands hands{*this};
    const Engine::Ref<Engine::Canvas> canvas = Add<Engine::Canvas>();

    /// A `T` on a new object that covers `area`, counted from the bottom left of its parent.
    template <class T>
    Engine::Ref<T> Widget(Engine::Rect area, Engine::Ref<Engine::Component> parent = nullptr) {
        const auto object =
            NewObject(std::string(Engine::TypeOf<T>().ShortName()), (parent ? parent : canvas)->gameObject());
        const auto rect = object->template AddComponent<Engine::RectTransform>();
        rect->SetAnchorMin({});
        rect->SetAnchorMax({});
        rect->SetOffsetMin(area.min());
        rect->SetOffsetMax(area.max());
        return object->template AddComponent<T>();
    }

    /// A clone of the template that `json` describes, on the canvas and laid out.
    Engine::Ref<Engine::GameObject> Show(std::string_view json) {
        const Engine::Ref<Engine::GameObject> shown = Engine::Instantiate(ReadTemplate(json), {canvas->transform()});
        Step();
        return shown;
    }
};
