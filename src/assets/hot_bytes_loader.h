#pragma once

#include "assets/abstract_resource_loader.h"

namespace Zentho::Asset {

/// Reads a content file as it stands: the downloaded copy, or else the package's. In `Sync` mode it blocks.
class HotBytesLoader final : public AbstractResourceLoader {
public:
    using AbstractResourceLoader::Load;
    static std::shared_ptr<HotBytesLoader> Load(std::string_view path, LoaderMode loaderMode);

    /// None until it has finished, and after a failure.
    std::shared_ptr<const Engine::Bytes> Bytes() const { return ResultObject().AsBytes(); }

private:
    Engine::Routine Init(LoadArguments args) override;
};

}  // namespace Zentho::Asset
