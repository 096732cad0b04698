#include "engine/content/text_asset.h"

#include "engine/reflect/type_builder.h"

namespace Engine {

void TextAsset::Describe(TypeBuilder<TextAsset>& type) {
    type.Constructor<Bytes>()
        .Field("data", &TextAsset::mBytes, Stored | Hidden)
        .Property("bytes", &TextAsset::bytes)
        .Property("text", &TextAsset::text);
}

std::string TextAsset::text() const {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    const std::string_view text = AsText(mBytes);
    return std::string(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text);
}

}  // namespace Engine
