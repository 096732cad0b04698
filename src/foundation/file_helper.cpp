#include "foundation/file_helper.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/content/loading_thread.h"
#include "engine/content/resources.h"
#include "engine/content/texture.h"
#include "engine/core/application.h"
#include "engine/core/files.h"
#include "engine/core/guard.h"
#include "engine/reflect/json_mapping.h"
#include "engine/web/web_request.h"
#include "foundation/file_system.h"
#include "foundation/zip_lib_utils.h"

using namespace Engine;
using Zentho::IO::FileSystem;

namespace Zentho::Utilities {
namespace {

constexpr size_t kReadBlockSize = 1 << 20;

template <class Reader>
auto NoneOnFailure(Reader read) -> std::optional<decltype(read())> {
    try {
        return read();
    } catch (const std::exception& failure) {
        Log::Error(failure.what());
        return std::nullopt;
    }
}

/// `callback`, after which `finished` is set however it ends.
template <class... Args>
std::function<void(Args...)> ThenSet(std::shared_ptr<std::atomic<bool>> finished,
                                     std::function<void(Args...)> callback) {
    return [=](Args... args) {
        if (callback) Guarded([&] { callback(args...); });
        *finished = true;
    };
}

}  // namespace

bool FileHelper::IsExist(const std::string& path) {
    return FileSystem::Exists(path);
}

void FileHelper::CreateDirectory(const std::string& path) {
    std::filesystem::create_directories(path);
}

void FileHelper::DeleteDirectory(const std::string& dir, bool recursive) {
    FileSystem::DeleteDirectory(dir, recursive, true);
}

void FileHelper::DeleteFile(const std::string& file) {
    if (IsExist(file)) FileSystem::DeleteFile(file);
}

std::string FileHelper::ClipBoard() {
    return Application::system->Clipboard();
}

void FileHelper::SetClipBoard(const std::string& text) {
    Application::system->SetClipboard(text);
}

std::optional<Engine::Bytes> FileHelper::ReadAllBytes(const std::string& path) {
    return NoneOnFailure([&] { return ReadWholeFile(path); });
}

std::optional<std::string> FileHelper::ReadAllText(const std::string& path) {
    return NoneOnFailure([&] { return FileSystem::ReadFileString(path); }).value_or(std::nullopt);
}

std::shared_ptr<ByteArray> FileHelper::LoadByteArrayFromFile(const std::string& filePath) {
    auto bytes = ReadAllBytes(filePath);
    return bytes ? std::make_shared<Utilities::ByteArray>(std::move(*bytes)) : nullptr;
}

std::shared_ptr<ByteArray> FileHelper::LoadByteArrayFromResources(std::string_view filePath) {
    const Held<TextAsset> resource = Resources::Load<TextAsset>(filePath);
    return resource ? std::make_shared<Utilities::ByteArray>(resource->bytes()) : nullptr;
}

void FileHelper::WriteAllBytes(const std::string& path, ByteView bytes) {
    WriteFileAtomically(path, bytes);
}

void FileHelper::WriteAllBytes(const std::string& path, const TextAsset& resource) {
    WriteAllBytes(path, ByteView(resource.bytes()));
}

void FileHelper::WriteAllBytes(const std::string& path, const WebRequest& download) {
    WriteAllBytes(path, ByteView(download.data()));
}

void FileHelper::WriteAllBytes(const std::string& path, const Utilities::ByteArray& bytes) {
    WriteAllBytes(path, ByteView(bytes.bytes()));
}

void FileHelper::WriteAllBytes(const std::string& path, const std::shared_ptr<Texture>& texture, ImageFormat format,
                               int quality) {
    if (path.empty() || !texture) return;
    WriteFileAtomically(path, format == ImageFormat::JPG ? texture->EncodeToJPG(quality) : texture->EncodeToPNG());
}

void FileHelper::WriteAllText(const std::string& path, std::string_view text) {
    WriteAllBytes(path, AsBytes(text));
}

Value FileHelper::ReadJson(ByteView bytes, bool isCompressed, const Shape& shape) {
    const auto read = [&] {
        const std::string text = isCompressed ? DecodeTextFile(ZipLibUtils::Uncompress(bytes)) : DecodeTextFile(bytes);
        JsonReader reader("JSON");
        reader.ignoreUnknownMembers = true;
        return reader.Read(ParseJson(text, "JSON"), shape);
    };
    return NoneOnFailure(read).value_or(Value());
}

std::string FileHelper::ToJson(const Value& value, const Shape& shape, bool prettyPrint) {
    return WriteJson(JsonWriter().Write(value, shape), prettyPrint ? 4 : -1);
}

void FileHelper::SaveJsonText(std::string_view json, const std::string& savePath, bool isCompress) {
    WriteFileAtomically(savePath, isCompress ? ZipLibUtils::Compress(AsBytes(json)) : ToBytes(json));
}

std::shared_ptr<FileHelper> FileHelper::ReadFileAsync(std::string path, OnLoadFinish finishCallback,
                                                      OnError errorCallback) {
    if (!IsExist(path)) {
        const std::string error = "Error: Could not find file " + path;
        if (errorCallback) {
            errorCallback(path, error);
        } else {
            Log::Error(error);
        }
        return nullptr;
    }
    std::shared_ptr<FileHelper> file(new FileHelper(std::move(path)));
    Start(file, &FileHelper::Read, std::move(finishCallback), std::move(errorCallback));
    return file;
}

Routine FileHelper::ReadFileAsyncByCoroutine(std::string path, OnLoadFinish finishCallback, OnError errorCallback) {
    const auto finished = std::make_shared<std::atomic<bool>>();
    ReadFileAsync(path, ThenSet(finished, finishCallback), ThenSet(finished, errorCallback));
    while (!*finished) co_yield NextFrame;
}

std::shared_ptr<FileHelper> FileHelper::WriteFileAsync(std::string path, std::shared_ptr<Utilities::ByteArray> bytes,
                                                       OnLoadFinish finishCallback, OnError errorCallback) {
    if (!bytes) return nullptr;
    std::shared_ptr<FileHelper> file(new FileHelper(std::move(path)));
    *file->mBuffer = bytes->bytes();
    Start(file, &FileHelper::Write, std::move(finishCallback), std::move(errorCallback));
    return file;
}

void FileHelper::Start(std::shared_ptr<FileHelper> file, void (FileHelper::*transfer)(), OnLoadFinish finishCallback,
                       OnError errorCallback) {
    // The content loader's one thread bounds the transfers, and is joined at shutdown; the callbacks run on it.
    const auto work = [=] {
        try {
            std::invoke(transfer, file);
            if (finishCallback) finishCallback(*file);
        } catch (const std::exception& failure) {
            Log::Error("Error: {0}", failure.what());
            if (errorCallback) Guarded([&] { errorCallback(file->mPath, failure.what()); });
        }
    };
    LoadingThread::Run(work, [] {});
}

void FileHelper::Read() {
    Engine::Bytes& buffer = *mBuffer;
    buffer.resize(std::filesystem::file_size(mPath));
    std::ifstream stream(mPath, std::ios::binary);
    for (size_t done = 0; stream && done < buffer.size();) {
        const auto wanted = static_cast<std::streamsize>(std::min(kReadBlockSize, buffer.size() - done));
        done += static_cast<size_t>(stream.read(reinterpret_cast<char*>(&buffer[done]), wanted).gcount());
        mProgress = static_cast<float>(done) / static_cast<float>(buffer.size());
    }
    if (!stream) throw Exception("Cannot read " + mPath);
}

}  // namespace Zentho::Utilities
