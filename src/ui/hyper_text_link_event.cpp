#include "ui/hyper_text_link_event.h"

#include "engine/core/text.h"

namespace Zentho::UI {

using namespace Engine;

void HyperTextLinkEvent::Describe(TypeBuilder<HyperTextLinkEvent>& type) {
    // Scripts read and replace the lists whole, under the lock that other threads add and remove under.
    type.StaticProperty(
            "OnHyperlinkClicked", [] { return Locked(OnHyperlinkClicked); },
            [](const Clicked& listeners) { Replace(OnHyperlinkClicked, listeners); })
        .StaticProperty(
            "OnHyperLinkDestroy", [] { return Locked(OnHyperLinkDestroy); },
            [](const Destroyed& listeners) { Replace(OnHyperLinkDestroy, listeners); })
        .Field("Key", &HyperTextLinkEvent::Key, Stored)
        .Property("data", &HyperTextLinkEvent::data)
        .Property("hyperText", &HyperTextLinkEvent::hyperText)
        .Method("SetData", &HyperTextLinkEvent::SetData);
}

void HyperTextLinkEvent::Start() {
    mHyperText = GetComponent<Engine::UI::HyperText>();
    if (mHyperText) mHyperText->onClick.Add(this, &HyperTextLinkEvent::OnClick);
}

void HyperTextLinkEvent::OnClick(const std::string& link) {
    Locked(OnHyperlinkClicked)(Key, link, mData);
}

void HyperlinkSystem::Describe(TypeBuilder<HyperlinkSystem>& type) {
    type.Static("Publish", Publish);
}

void HyperlinkSystem::Publish(const std::string& url) {
    // The text before the first ":" names a kind of link that nothing handles yet.
    (void)ParseInteger<int>(SplitOnce(url, ':').first);
}

}  // namespace Zentho::UI
