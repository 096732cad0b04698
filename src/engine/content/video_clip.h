#pragma once

#include <memory>

#include "engine/core/bytes.h"
#include "engine/core/object.h"

namespace Engine {

/// An Ogg Theora file, which is decoded as it plays.
class VideoClip final : public Asset {
public:
    explicit VideoClip(Bytes file) : mFile(std::make_shared<const Bytes>(std::move(file))) {}

    /// None once the clip is destroyed.
    const std::shared_ptr<const Bytes>& file() const { return mFile; }

private:
    void Dismantle() override {
        mFile.reset();
        MarkDestroyed();
    }

    std::shared_ptr<const Bytes> mFile;
};

}  // namespace Engine
