#pragma once

#include <mutex>
#include <string>

#include "engine/reflect/value.h"
#include "engine/widgets/text.h"

namespace Zentho::UI {

/// Turns the link clicks of the rich text on its object into one process-wide event, so that one listener serves
/// every hyperlink text without knowing the screens. Clicks arrive on the main thread.
class HyperTextLinkEvent final : public Engine::Behaviour {
public:
    /// With the text's key, the link's id and the text's data.
    using Clicked = Engine::Event<const std::string&, const std::string&, const Engine::Value&>;
    using Destroyed = Engine::Event<const std::string&>;

    static void Describe(Engine::TypeBuilder<HyperTextLinkEvent>& type);

    /// Raised for every link click of any such text.
    static inline Clicked OnHyperlinkClicked;
    /// For scripts; nothing here raises it.
    static inline Destroyed OnHyperLinkDestroy;

    /// Any thread may add or remove a listener of either event.
    template <class... Listener>
    static void AddClickListener(Listener&&... listener) {
        const std::scoped_lock lock(sListenersLock);
        OnHyperlinkClicked.Add(std::forward<Listener>(listener)...);
    }
    template <class... Listener>
    static void RemoveClickListener(Listener&&... listener) {
        const std::scoped_lock lock(sListenersLock);
        OnHyperlinkClicked.Remove(std::forward<Listener>(listener)...);
    }
    template <class... Listener>
    static void AddDestroyListener(Listener&&... listener) {
        const std::scoped_lock lock(sListenersLock);
        OnHyperLinkDestroy.Add(std::forward<Listener>(listener)...);
    }
    template <class... Listener>
    static void RemoveDestroyListener(Listener&&... listener) {
        const std::scoped_lock lock(sListenersLock);
        OnHyperLinkDestroy.Remove(std::forward<Listener>(listener)...);
    }

    /// The name of the text, passed to listeners.
    std::string Key;

    void SetData(Engine::Value data) { mData = std::move(data); }
    const Engine::Value& data() const { return mData; }
    Engine::Ref<Engine::UI::HyperText> hyperText() const { return mHyperText; }

    void OnClick(const std::string& link);

private:
    void Start() override;

    template <class Listeners>
    static Listeners Locked(const Listeners& listeners) {
        const std::scoped_lock lock(sListenersLock);
        return listeners;
    }
    template <class Listeners>
    static void Replace(Listeners& listeners, const Listeners& replacement) {
        const std::scoped_lock lock(sListenersLock);
        listeners = replacement;
    }

    static inline std::mutex sListenersLock;  // guards both events' lists while they are changed or copied

    Engine::Value mData;
    Engine::Ref<Engine::UI::HyperText> mHyperText;
};

/// Publishing an address has no effect.
class HyperlinkSystem {
public:
    static void Describe(Engine::TypeBuilder<HyperlinkSystem>& type);
    static void Publish(const std::string& url);
};

}  // namespace Zentho::UI
