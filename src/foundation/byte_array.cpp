/*
 * Makes byte arrays from text, Base64 or a download, and converts them back to text or to a
 * texture. `Compress` and `UnCompress` put new bytes in place of the old, leaving a shared array
 * untouched.
 */
#include "foundation/byte_array.h"

#include "engine/content/texture.h"
#include "engine/core/exception.h"
#include "engine/web/web_request.h"
#include "foundation/byte_text.h"
#include "foundation/text_encoding.h"
#include "foundation/zip_lib_utils.h"

using namespace Engine;

namespace Zentho::Utilities {

std::shared_ptr<ByteArray> ByteArray::CreateFromUtf8(std::string_view str) {
    return std::make_shared<ByteArray>(ToBytes(str));
}

std::shared_ptr<ByteArray> ByteArray::CreateFromBase64(std::string_view str) {
    return std::make_shared<ByteArray>(FromBase64(str));
}

std::shared_ptr<ByteArray> ByteArray::CreateFromWWW(const std::shared_ptr<WebRequest>& download) {
    if (!download || !download->isDone() || download->failed()) return nullptr;
    return std::make_shared<ByteArray>(download->data());
}

const Bytes& ByteArray::bytes() const {
    if (!mBytes) throw NullReference("The byte array holds no bytes");
    return *mBytes;
}

// Holding no bytes counts as holding zero bytes. The new object starts with `mInflated` false,
// which lets `UnCompress` work again.
void ByteArray::Compress() {
    *this = ByteArray(ZipLibUtils::Compress(mBytes ? ByteView(*mBytes) : ByteView()));
}

void ByteArray::UnCompress() {
    if (!mInflated) *this = ByteArray(ZipLibUtils::Uncompress(mBytes ? ByteView(*mBytes) : ByteView()));
    // Set after the assignment, which would clear it; a second call then leaves the bytes alone.
    mInflated = true;
}

std::string ByteArray::ToBase64String() const {
    return ToBase64(bytes());
}

std::string ByteArray::ToUTF8String() const {
    return DecodeText(bytes());
}

std::shared_ptr<Texture> ByteArray::ToTexture2D() const {
    if (!mBytes) return nullptr;
    auto texture = std::make_shared<Texture>();
    texture->LoadImage(*mBytes);
    return texture;
}

}  // namespace Zentho::Utilities
