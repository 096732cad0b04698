#include "foundation/md5.h"

#include <fstream>

#include <openssl/evp.h>

#include "engine/core/exception.h"
#include "foundation/byte_text.h"

using namespace Engine;

namespace Zentho {

Md5::Md5() : mContext(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
    if (!mContext || !EVP_DigestInit_ex(mContext.get(), EVP_md5(), nullptr)) throw Exception("MD5 is not available");
}

Md5& Md5::Add(ByteView bytes) {
    EVP_DigestUpdate(mContext.get(), bytes.data(), bytes.size());
    return *this;
}

Md5& Md5::AddFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::array<char, 65'536> block;
    while (file.read(block.data(), block.size()).gcount() > 0) {
        Add(AsBytes({block.data(), static_cast<size_t>(file.gcount())}));
    }
    if (file.bad() || !file.eof()) {
        throw std::system_error(errno, std::generic_category(), "Cannot read " + path.string());
    }
    return *this;
}

std::array<std::uint8_t, 16> Md5::Digest() const {
    const Md5 copy;
    EVP_MD_CTX_copy_ex(copy.mContext.get(), mContext.get());
    std::array<std::uint8_t, 16> digest;
    EVP_DigestFinal_ex(copy.mContext.get(), digest.data(), nullptr);
    return digest;
}

std::string Md5::Hex() const {
    return ToHex(Digest());
}

}  // namespace Zentho
