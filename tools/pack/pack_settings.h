#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "pack/file_trees.h"

namespace Zentho::Pack {

using Variables = std::map<std::string, std::string>;

/// Source files and folders that are singled out.
struct Marks {
    std::vector<std::string> places;

    /// Whether any of the file's sources is marked.
    bool Covers(const ContentFile& file) const;
    /// Throws for a mark that covers none of them, which is likely misspelled.
    void CheckAllUsed(const std::vector<ContentFile>& files) const;
};

struct ResourceServer {
    std::string id;
    std::string name;
    std::string root;
    /// What its configuration document holds, with a member for each element.
    std::shared_ptr<const Engine::Json> document;
};

/// The file "pack.json".
struct PackSettings {
    static constexpr std::string_view kFileName = "pack.json";

    /// The defaults when there is no such file. `variables` go before those that the file defines.
    static PackSettings Read(const std::filesystem::path& sources, Variables variables);

    std::string version = "1.0.0";
    std::string resVersion = "1.0.0";
    std::string buildNo = "1";
    std::string userAgreement = "about:blank";
    std::string privacyPolicy = "about:blank";
    /// Empty to let the user pick.
    std::string resServerId;
    std::vector<ResourceServer> servers;

    /// Left out of the package.
    Marks serverOnly;
    /// Not fetched by the update, but in the background or when it is needed.
    Marks dynamic;
};

}  // namespace Zentho::Pack
