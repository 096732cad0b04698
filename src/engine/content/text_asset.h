#pragma once

#include <string>
#include <utility>

#include "engine/core/bytes.h"
#include "engine/core/object.h"

namespace Engine {

/// A file as it stands: a script, a table, or any other bytes.
class TextAsset final : public Asset {
public:
    static void Describe(TypeBuilder<TextAsset>& type);

    TextAsset() = default;
    explicit TextAsset(Bytes bytes) : mBytes(std::move(bytes)) {}

    const Bytes& bytes() const { return mBytes; }
    /// The bytes without a leading byte-order mark.
    std::string text() const;

private:
    Bytes mBytes;
};

}  // namespace Engine
