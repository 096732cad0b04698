#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// The checkout and the build folder that this test was built from.
std::filesystem::path SourceFolder();
std::filesystem::path BuildFolder();

/// An empty folder that is removed with everything in it.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    ~TempFolder();

    const std::filesystem::path& Path() const { return mPath; }
    std::string operator/(std::string_view name) const { return mPath / name; }

    /// Makes missing folders, and answers the file's full path.
    std::string Write(std::string_view name, std::string_view content) const;
    std::string Read(std::string_view name) const;

private:
    std::filesystem::path mPath;
};
