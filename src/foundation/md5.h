#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/bytes.h"

struct evp_md_ctx_st;

namespace Zentho {

/// An MD5 that is fed a piece at a time. Any one thread may use it.
class Md5 {
public:
    Md5();
    explicit Md5(Engine::ByteView bytes) : Md5() { Add(bytes); }

    Md5& Add(Engine::ByteView bytes);
    /// Streams the file's content. Throws when it cannot be read.
    Md5& AddFile(const std::filesystem::path& path);

    /// Of all that was added so far; more may follow.
    std::array<std::uint8_t, 16> Digest() const;
    /// The digest as 32 upper-case digits.
    std::string Hex() const;

private:
    std::unique_ptr<evp_md_ctx_st, void (*)(evp_md_ctx_st*)> mContext;
};

}  // namespace Zentho
