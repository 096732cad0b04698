#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Zentho::Asset {

/// What the asset layer asks of the update layer. Paths are those of the file list, such as "AssetBundles/ui/bag.vq".
class IResourceChecker {
public:
    virtual ~IResourceChecker() = default;

    /// Without a file list everything counts as present, and the list form below is not asked.
    virtual bool HasFileList() const = 0;
    /// Whether the file is listed and, with `localExist`, is on this device.
    virtual bool CheckResourceExist(const std::string& path, bool localExist) = 0;
    /// Whether all the files are on this device now. Unless `checkOnly`, those that are missing are fetched.
    /// `callback` is called once, on the main thread: at once, or with the outcome of the download.
    virtual bool CheckResourceExist(const std::vector<std::string>& pathList, std::function<void(bool)> callback,
                                    bool checkOnly) = 0;
};

}  // namespace Zentho::Asset
