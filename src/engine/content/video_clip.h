#pragma once

#include "engine/core/bytes.h"
#include "engine/core/object.h"

namespace Engine {

/// An Ogg Theora file, which is decoded as it plays.
class VideoClip final : public Asset {
public:
    explicit VideoClip(Bytes file) : mFile(std::move(file)) {}

    /// Empty once the clip is destroyed.
    ByteView file() const { return mFile; }

private:
    void Dismantle() override {
        mFile = Bytes();
        MarkDestroyed();
    }

    Bytes mFile;
};

}  // namespace Engine
