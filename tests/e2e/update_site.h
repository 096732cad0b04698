#pragma once

#include <map>
#include <memory>
#include <string>

#include "e2e/installed_client.h"
#include "e2e/nginx_server.h"

/// The packed content on a real nginx, with files that a test adds, changes or takes back, and the app package
/// pointed at it. The player has agreed to the policy already.
class UpdateSite : public InstalledClient {
public:
    struct Extra {
        std::string content;
        /// 0 is required, 2 dynamic.
        int type = 0;
    };

protected:
    UpdateSite();

    /// Serves `extras` beside the packed files, or in their place, by their paths in the tree. What an earlier call
    /// published is forgotten.
    void Publish(const std::map<std::string, Extra>& extras);
    /// Adds elements to the server's configuration, inside "zentho/server".
    void Configure(std::string_view elements);
    /// Runs the client through the update into the game's start. `confirms` says whether it asks to download.
    Process& Update(bool confirms, std::vector<std::string> options = {});
    /// How many requests asked for a file below "Data/Extra/".
    size_t ExtraRequests() const;
    /// By the path in the tree.
    std::string Installed(const std::string& name) const;
    bool IsInstalled(const std::string& name) const;

    TempFolder site;
    std::unique_ptr<NginxServer> server;

private:
    std::string mPackedList;
    std::string mServerDocument;
    std::vector<std::string> mPublished;
};

/// Deterministic bytes that differ from one name to the next.
std::string Filler(size_t size, unsigned seed);
