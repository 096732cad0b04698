/*
 * Feeds one input to one of four readers of update documents. Nothing here catches exceptions, so
 * a reader has to answer bad input by its result; one that throws ends the run.
 */
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "update/common_define.h"

/// The first byte picks the reader; the rest is the document.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    using Zentho::Asset::Update::CommonDefine;
    Engine::Log::SetSink(nullptr);
    if (size == 0) return 0;
    const Engine::ByteView document(data + 1, size - 1);
    // The remainder keeps each byte valid: 6 picks the version reader, 7 the file list.
    switch (data[0] % 4) {
        case 0: CommonDefine::ReadBuildConfig(std::string(Engine::AsText(document))); break;
        case 1:
            if (const auto info = CommonDefine::ReadServerInfo(document, "Huawei")) {
                (void)info->FilterABI("arm64-v8a");
                (void)info->GetTiShenInfo("Android", "1.0.0");
            }
            break;
        case 2: CommonDefine::ReadVersionInfo(document); break;
        default: {
            CommonDefine::FileInfoMap files;
            CommonDefine::ReadFileInfoDic(std::optional(document), files);
            for (const auto& [path, info] : files) {
                // Trapping stops the process, so the fuzzer reports a list whose accepted path
                // leaves its folder.
                if (!Engine::IsContainedPath(path)) __builtin_trap();
            }
        }
    }
    return 0;
}
