/*
 * Registers the asset for reflection, with its bytes as the one stored field, and works out the
 * text from them at each call.
 */
#include "engine/content/text_asset.h"

#include "engine/core/text.h"
#include "engine/reflect/type_builder.h"

namespace Engine {

void TextAsset::Describe(TypeBuilder<TextAsset>& type) {
    type.Constructor<Bytes>()
        .Field("data", &TextAsset::mBytes, Stored | Hidden)
        .Property("bytes", &TextAsset::bytes)
        .Property("text", &TextAsset::text);
}

std::string TextAsset::text() const {
    return std::string(WithoutByteOrderMark(AsText(mBytes)));
}

}  // namespace Engine
