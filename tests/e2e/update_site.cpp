/*
 * Sets up a throwaway server tree and app package for a test, serves the tree with nginx, and
 * rewrites its file list to match what the test publishes. The constructor keeps the unpacked list
 * and the server document as baselines, and Configure and Publish build on those, so a later call
 * replaces the effect of an earlier one. Update then starts the client on the result, and the
 * remaining methods read back what was requested and installed.
 */
#include "e2e/update_site.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <fmt/format.h>

#include "engine/core/bytes.h"
#include "engine/core/text.h"
#include "foundation/lzma.h"
#include "foundation/md5.h"

namespace fs = std::filesystem;

namespace {

/// The address that the packed documents name for the resource server.
constexpr std::string_view kPackedServer = "http://127.0.0.1:8460";

// Opens at the end so that tellg gives the size. A file that can't be opened reads as empty, so
// callers can poll for one that is yet to appear.
std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return {};
    std::string content(static_cast<size_t>(file.tellg()), '\0');
    file.seekg(0).read(content.data(), static_cast<std::streamsize>(content.size()));
    return content;
}

void WriteFile(const fs::path& path, std::string_view content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

void PointAt(const fs::path& document, const std::string& address) {
    WriteFile(document, Engine::ReplaceAll(ReadFile(document), kPackedServer, address));
}

}  // namespace

// Runs a 64-bit xorshift. The + 1 gives seed 0 a state of 1, since xorshift can't leave zero. One
// spare word covers the remainder: a size of 20 makes 3 words, 24 bytes, of which 20 are returned.
std::string Filler(size_t size, unsigned seed) {
    std::vector<std::uint64_t> words(size / 8 + 1);
    std::uint64_t state = seed * 0x9E3779B97F4A7C15ull + 1;
    for (std::uint64_t* word = words.data(); word != words.data() + words.size(); ++word) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        *word = state;
    }
    return {reinterpret_cast<const char*>(words.data()), size};
}

UpdateSite::UpdateSite() {
    fs::copy(BuildFolder() / "content/server", site.Path(), fs::copy_options::recursive);
    package = data / "package";
    fs::copy(BuildFolder() / "content/package", package, fs::copy_options::recursive);
    // The server has to exist before the documents are rewritten, because its address goes into
    // both.
    server = std::make_unique<NginxServer>(site.Path());
    PointAt(fs::path(package) / "config.info", server->Address());
    PointAt(site / "Servers/local.info", server->Address());
    const std::string packed = ReadFile(site / "update.info");
    mPackedList = std::string(Engine::AsText(Zentho::IO::Lzma::Decode(Engine::AsBytes(packed))));
    // Read after PointAt, so that whatever Configure writes from this baseline already names the
    // running server.
    mServerDocument = ReadFile(site / "Servers/local.info");
    data.Write("prefs.json", R"({"GamePolicy": 1})");
}

void UpdateSite::Configure(std::string_view elements) {
    std::string document = mServerDocument;
    document.insert(document.find("<server>") + std::string_view("<server>").size(), elements);
    WriteFile(site / "Servers/local.info", document);
}

void UpdateSite::Publish(const std::map<std::string, Extra>& extras) {
    // Takes back the previous call's files: a path that the build also has gets its packed content
    // again, another one is removed.
    for (const std::string& path : std::exchange(mPublished, {})) {
        if (fs::exists(BuildFolder() / "content/server" / path)) {
            fs::copy_file(BuildFolder() / "content/server" / path, site / path, fs::copy_options::overwrite_existing);
        } else {
            fs::remove(site / path);
        }
    }
    std::string list = mPackedList;
    for (const auto& [path, extra] : extras) {
        WriteFile(site / path, extra.content);
        mPublished.push_back(path);
        // Drops the entry already listed for this path, so that it stays listed once. The search
        // back for "<File>" can't stop at "<FileList>", because the bracket is part of it.
        if (const size_t listed = list.find("<path>" + path + "</path>"); listed != std::string::npos) {
            const size_t from = list.rfind("<File>", listed);
            list.erase(from, list.find("</File>", listed) + std::string_view("</File>").size() - from);
        }
        list.insert(list.rfind("</FileList>"),
                    fmt::format("<File><path>{}</path><md5>{}</md5><size>{}</size><type>{}</type></File>", path,
                                Engine::ToLower(Zentho::Md5(Engine::AsBytes(extra.content)).Hex()),
                                extra.content.size(), extra.type));
    }
    const Engine::Bytes packed = Zentho::IO::Lzma::Encode(Engine::AsBytes(list));
    // Written beside the old list and then renamed over it, so the server has either the old list
    // or the new one, not half of one.
    WriteFile(site / "update.info.new", Engine::AsText(packed));
    fs::rename(site / "update.info.new", site / "update.info");
}

// Returns with the client still running, so the caller waits for its output and ends it. Without
// `confirms` the script clicks nothing.
Process& UpdateSite::Update(bool confirms, std::vector<std::string> options) {
    data.Write("input.txt", confirms ? "wait ConfirmPanel\nframes 5\nclick SecondBtn\nlog GameMain.Start\n"
                                     : "log GameMain.Start\n");
    options.insert(options.end(), {"--fixed-dt", "0.033", "--input", data / "input.txt"});
    return Start(options);
}

size_t UpdateSite::ExtraRequests() const {
    size_t count = 0;
    // Counts over the server's whole life, so a test that runs the client several times sees a
    // running total.
    for (const auto& request : server->Requests()) count += request.path.starts_with("/Data/Extra/");
    return count;
}

std::string UpdateSite::Installed(const std::string& name) const {
    return ReadFile(data / ("files/" + name));
}

bool UpdateSite::IsInstalled(const std::string& name) const {
    return fs::exists(data / ("files/" + name));
}
