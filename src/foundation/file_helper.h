#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>

#include "engine/content/text_asset.h"
#include "engine/reflect/type_builder.h"
#include "foundation/byte_array.h"

namespace Zentho::Utilities {

enum class ImageFormat { JPG, PNG };

/// Whole files and JSON files. A reader logs its failure and answers none; a writer makes missing folders and throws.
/// An instance is one transfer in the background.
class FileHelper {
public:
    /// Both are called on the worker thread that the transfers share, one at a time, unless it cannot even start.
    /// Transfers still waiting at shutdown are dropped.
    using OnLoadFinish = std::function<void(FileHelper& file)>;
    using OnError = std::function<void(const std::string& path, const std::string& error)>;

    static bool IsExist(const std::string& path);
    static void CreateDirectory(const std::string& path);
    static void DeleteDirectory(const std::string& dir, bool recursive);
    static void DeleteFile(const std::string& file);
    static std::string GetLocalFileUrl(const std::string& filePath) { return "file://" + filePath; }
    /// No platform of ours backs the files up.
    static void ExcludeFromBackupUrl(const std::string&) {}

    static std::string ClipBoard();
    static void SetClipBoard(const std::string& text);

    static std::optional<Engine::Bytes> ReadAllBytes(const std::string& path);
    static std::optional<std::string> ReadAllText(const std::string& path);
    static std::shared_ptr<Utilities::ByteArray> LoadByteArrayFromFile(const std::string& filePath);
    /// None, and no message, when there is no such built-in text asset.
    static std::shared_ptr<Utilities::ByteArray> LoadByteArrayFromResources(std::string_view filePath);

    static void WriteAllBytes(const std::string& path, Engine::ByteView bytes);
    static void WriteAllBytes(const std::string& path, const Engine::TextAsset& resource);
    static void WriteAllBytes(const std::string& path, const Engine::WebRequest& download);
    static void WriteAllBytes(const std::string& path, const Utilities::ByteArray& bytes);
    /// Does nothing without a path or a texture.
    static void WriteAllBytes(const std::string& path, const std::shared_ptr<Engine::Texture>& texture,
                              ImageFormat format, int quality);
    static void WriteAllText(const std::string& path, std::string_view text);

    /// `T` is a described record, whose stored members are read and written. Compressed JSON is a zlib stream.
    template <class T>
    static std::shared_ptr<T> ReadJsonBytes(Engine::ByteView jsonBytes, bool isUncompress) {
        using Result = std::shared_ptr<T>;
        return Engine::FromValue<Result>(ReadJson(jsonBytes, isUncompress, *Engine::kShapeOf<Result>));
    }
    template <class T>
    static std::shared_ptr<T> ReadJsonText(std::string_view json, bool isUncompress) {
        return ReadJsonBytes<T>(Engine::AsBytes(json), isUncompress);
    }
    template <class T>
    static std::shared_ptr<T> ReadJsonFile(const std::string& path, bool isUncompress) {
        const auto bytes = ReadAllBytes(path);
        return bytes ? ReadJsonBytes<T>(*bytes, isUncompress) : nullptr;
    }
    template <class T>
    static void SaveJsonObj(const T& obj, const std::string& savePath, bool isCompress, bool prettyPrint) {
        SaveJsonText(ToJson(Engine::ToValue(obj), *Engine::kShapeOf<T>, prettyPrint), savePath, isCompress);
    }
    static void SaveJsonText(std::string_view json, const std::string& savePath, bool isCompress);

    /// None, once `errorCallback` or the log has been told, when there is no such file.
    static std::shared_ptr<FileHelper> ReadFileAsync(std::string path, OnLoadFinish finishCallback,
                                                     OnError errorCallback);
    /// Ends once one of the callbacks has returned.
    static Engine::Routine ReadFileAsyncByCoroutine(std::string path, OnLoadFinish finishCallback,
                                                    OnError errorCallback);
    /// None when there is nothing to write.
    static std::shared_ptr<FileHelper> WriteFileAsync(std::string path, std::shared_ptr<Utilities::ByteArray> bytes,
                                                      OnLoadFinish finishCallback, OnError errorCallback);

    const std::string& FilePath() const { return mPath; }
    /// A read's bytes may be looked at from its finish callback on.
    const Engine::Bytes& Bytes() const { return *mBuffer; }
    Utilities::ByteArray& ByteArray() { return mByteArray; }
    /// How much has been read, from 0 to 1. Any thread may ask.
    float GetAsyncProgress() const { return mProgress; }

private:
    explicit FileHelper(std::string path) : mPath(std::move(path)) {}

    static Engine::Value ReadJson(Engine::ByteView bytes, bool isCompressed, const Engine::Shape& shape);
    static std::string ToJson(const Engine::Value& value, const Engine::Shape& shape, bool prettyPrint);

    static void Start(std::shared_ptr<FileHelper> file, void (FileHelper::*transfer)(), OnLoadFinish finishCallback,
                      OnError errorCallback);
    void Read();
    void Write() { WriteAllBytes(mPath, *mBuffer); }

    const std::string mPath;
    const std::shared_ptr<Engine::Bytes> mBuffer = std::make_shared<Engine::Bytes>();
    Utilities::ByteArray mByteArray{mBuffer};
    std::atomic<float> mProgress = 0;
};

}  // namespace Zentho::Utilities
