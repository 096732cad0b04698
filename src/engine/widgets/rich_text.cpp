/*
 * Turns text with simple markup into a flat list of characters that each carry their full style,
 * plus the ids of the links. One pass walks the text: a recognised tag changes the stacks of open
 * styles, and anything else becomes a character styled from the tops of those stacks. Each kind of
 * tag has its own stack, so tags of different kinds may overlap without being properly nested.
 */
#include "engine/widgets/rich_text.h"

#include <algorithm>

#include "engine/content/font.h"
#include "engine/core/text.h"

namespace Engine::UI {
namespace {

/// Bounds the search for a tag's end, so that a text of nothing but "<" is read in linear time.
constexpr size_t kMaxTagLength = 512;

class Parser {
public:
    explicit Parser(const CharacterStyle& base) : mBase(base) {}

    // Moves the result out at the end, so a parser serves for one text.
    RichText Read(std::string_view text, bool markup) {
        while (!text.empty()) {
            // For "<b>hi" `end` is 2, the tag is "b" and three bytes are dropped. If the tag is
            // refused, only the "<" is taken as a character and reading goes on right after it.
            const size_t end = markup && text.front() == '<' ? text.substr(0, kMaxTagLength).find('>') : text.npos;
            if (end != text.npos && ReadTag(text.substr(1, end - 1))) {
                text.remove_prefix(end + 1);
            } else if (const char32_t code = TakeCodePoint(text); code != '\r') {
                mResult.characters.push_back({code,
                                              {Innermost(mSizes, mBase.size), mBase.bold || !mBolds.empty(),
                                               Innermost(mColors, mBase.color), Innermost(mLinks, -1)}});
            }
        }
        return std::move(mResult);
    }

private:
    template <class T>
    static T Innermost(const std::vector<T>& open, const T& fallback) {
        return open.empty() ? fallback : open.back();
    }

    // `T` is deduced from the stack alone, so the value converts to the element type. The result
    // is true so that `ReadTag` can return it directly.
    template <class T>
    static bool Open(std::vector<T>& open, std::type_identity_t<T> value) {
        open.push_back(value);
        return true;
    }

    template <class T>
    static bool Close(std::vector<T>& open) {
        // Still true when nothing was open, which keeps the stray closing tag out of the visible
        // text.
        if (!open.empty()) open.pop_back();
        return true;
    }

    bool ReadTag(std::string_view tag) {
        const auto [name, quoted] = SplitOnce(tag, '=');
        const std::string_view value = Trim(quoted, " \"'");
        if (tag == "b") return Open(mBolds, true);
        if (tag == "/b") return Close(mBolds);
        if (tag == "/color") return Close(mColors);
        if (tag == "/size") return Close(mSizes);
        if (tag == "/a") return Close(mLinks);
        if (name == "color") {
            const auto color = Color::Parse(value);
            // A value that does not parse makes the tag plain text; nothing has been pushed by
            // then.
            return color && Open(mColors, color);
        }
        if (name == "size") {
            const auto size = ParseInteger<int>(value);
            return size && Open(mSizes, std::clamp(*size, 1, Font::kMaxSize));
        }
        if (name != "a href") return false;
        mResult.links.emplace_back(value);
        // The index is taken after the id was added, so the first link is 0.
        return Open(mLinks, static_cast<int>(mResult.links.size()) - 1);
    }

    const CharacterStyle mBase;
    RichText mResult;
    std::vector<bool> mBolds;
    std::vector<std::optional<Color>> mColors;
    std::vector<int> mSizes;
    std::vector<int> mLinks;
};

}  // namespace

RichText RichText::Parse(std::string_view text, const CharacterStyle& base, bool markup) {
    return Parser(base).Read(text, markup);
}

}  // namespace Engine::UI
