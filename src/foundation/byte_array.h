#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/bytes.h"

namespace Engine {
class Texture;
class WebRequest;
}  // namespace Engine

namespace Zentho::Utilities {

/// Bytes and their conversions. The bytes are shared with whoever gave them until they are compressed or inflated.
class ByteArray {
public:
    /// It may hold none; whatever needs the bytes then throws.
    explicit ByteArray(std::shared_ptr<const Engine::Bytes> bytes) : mBytes(std::move(bytes)) {}
    explicit ByteArray(Engine::Bytes bytes) : ByteArray(std::make_shared<const Engine::Bytes>(std::move(bytes))) {}

    static std::shared_ptr<ByteArray> CreateFromUtf8(std::string_view str);
    static std::shared_ptr<ByteArray> CreateFromBase64(std::string_view str);
    /// None unless the request is done and has succeeded.
    static std::shared_ptr<ByteArray> CreateFromWWW(const std::shared_ptr<Engine::WebRequest>& download);

    const Engine::Bytes& bytes() const;
    size_t Length() const { return bytes().size(); }

    void Compress();
    /// Does nothing when the bytes have been inflated and not compressed since.
    void UnCompress();

    std::string ToBase64String() const;
    std::string ToUTF8String() const;
    /// In the platform's encoding, which is UTF-8.
    std::string ToEncodingString() const { return ToUTF8String(); }
    /// None without bytes; a texture of size zero when they are no PNG or JPEG file.
    std::shared_ptr<Engine::Texture> ToTexture2D() const;

private:
    std::shared_ptr<const Engine::Bytes> mBytes;
    bool mInflated = false;
};

}  // namespace Zentho::Utilities
