/*
 * Measures the updater against an nginx server in two runs: a download of 32 large files, compared
 * with curl, md5sum and sync, and an update that finds all of its 20,000 files unchanged.
 * RunFrames drives both, stepping the engine until a callback has stored the outcome, and notes
 * the busiest frame on the way. A run that fails throws, so its time is never reported. The types,
 * the singletons and the package's embedded list have to be in place before either run.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <time.h>

#include "e2e/nginx_server.h"
#include "engine/core/log.h"
#include "engine/scene/frame_loop.h"
#include "foundation/file_system.h"
#include "foundation/lzma.h"
#include "foundation/md5.h"
#include "foundation/singleton_initializer.h"
#include "support/measure.h"
#include "support/test_world.h"
#include "update/update_manager.h"
#include "update/update_types.h"

using namespace Zentho;
using namespace Zentho::Asset::Update;
namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;

namespace {

constexpr int kFiles = 32;
// 16,777,216 bytes, so the 32 files come to 512 MiB.
constexpr size_t kFileSize = size_t{16} << 20;
constexpr int kListedFiles = 20000;

void WriteFile(const fs::path& path, std::string_view content) {
    // ofstream makes no folders, so the parents have to exist first.
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the content can be read as soon
    // as this returns.
    std::ofstream(path, std::ios::binary) << content;
}

std::string Noise(size_t size, std::uint32_t seed) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; i += 4) {
        // Unsigned arithmetic wraps at 32 bits, which is well defined, so a seed gives the same
        // bytes every time.
        seed = seed * 1664525u + 1013904223u;
        // The last piece may be shorter than 4 bytes: a size of 6 is filled with 4 and then 2.
        std::memcpy(&bytes[i], &seed, std::min<size_t>(4, size - i));
    }
    return bytes;
}

double Seconds(Steady::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

// Processor time of this thread. Sleep between frames and work handed to other threads do not
// count, unlike in the Steady times.
double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

/// Kilobytes of /proc/self/status's line, such as "VmHWM".
double StatusKilobytes(std::string_view line) {
    std::ifstream status("/proc/self/status");
    for (std::string each; std::getline(status, each);) {
        // Skips the name and its colon; std::stod passes over the blanks and stops before "kB".
        // "VmHWM:  2048 kB" gives 2048.
        if (each.starts_with(line)) return std::stod(each.substr(line.size() + 1));
    }
    return 0;
}

// The files to download, with paths and md5s in the same order: entry i of both belongs to file i.
struct Site {
    TempFolder folder;
    std::vector<std::string> paths;
    std::vector<std::string> md5s;

    Site() {
        for (int i = 0; i < kFiles; ++i) {
            const std::string path = "Data/Big/file" + std::to_string(i) + ".bytes";
            // Each file has a seed of its own, so no two share their content by design, and just
            // one is held in memory at a time.
            const std::string content = Noise(kFileSize, static_cast<std::uint32_t>(i + 1));
            WriteFile(folder.Path() / path, content);
            paths.push_back(path);
            md5s.push_back(Md5(Engine::AsBytes(content)).Hex());
        }
    }
};

/// `curl --parallel` into a folder, then `md5sum` over what came and `sync`.
double BaselineSeconds(const Site& site, const NginxServer& server) {
    const TempFolder into;
    std::string command = "curl --silent --no-progress-meter --fail --parallel --parallel-max 10";
    for (const std::string& path : site.paths)
        command += " -o " + (into / path) + " --create-dirs " + server.Address() + "/" + path;
    // Joined by `&&`, so a step that fails gives the whole command a status other than 0, which
    // throws below. The sync puts the writing to disk into the measured time.
    command += " && md5sum " + (into / "Data/Big") + "/* > /dev/null && sync";
    const auto start = Steady::now();
    if (std::system(command.c_str()) != 0) throw std::runtime_error("the baseline failed");
    return Seconds(Steady::now() - start);
}

struct Outcome {
    double seconds = 0;
    double worstFrameMs = 0;
    double extraMiB = 0;
};

/// Steps frames in real time until `done`, and tells how long that took and the longest frame's work.
template <class Done>
Outcome RunFrames(TestWorld& world, Done done) {
    Outcome outcome;
    const auto start = Steady::now();
    // The condition is tested before each frame, so a result stored during one step ends the loop
    // before the next.
    for (auto last = start; !done();) {
        // Keeps the loop from spinning while there is nothing to do but wait for data.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Stores the present time in `last` and returns the one before. If the sleep takes 1 ms
        // and the frame 4 ms, the world's clock moves on by about 5 ms.
        const auto before = std::exchange(last, Steady::now());
        world.clock->Advance(Seconds(last - before));
        // Read after the sleep and the clock's advance, so the figure holds the frame's step
        // alone.
        const double work = ThreadMilliseconds();
        Engine::FrameLoop::Step();
        outcome.worstFrameMs = std::max(outcome.worstFrameMs, ThreadMilliseconds() - work);
    }
    outcome.seconds = Seconds(Steady::now() - start);
    return outcome;
}

Outcome DownloadAll(TestWorld& world, const Site& site, const NginxServer& server) {
    std::vector<DownloadManager::DownloadFileInfo> files;
    for (int i = 0; i < kFiles; ++i) {
        files.push_back({server.Address() + "/" + site.paths[i], site.paths[i], site.md5s[i],
                         static_cast<std::int64_t>(kFileSize)});
    }
    // Empty until the group's callback runs, which is what RunFrames waits for. The callback holds
    // a reference to it, so this function must not return earlier.
    std::optional<DownloadManager::DownloadFileState> ended;
    const auto group = std::make_shared<DownloadManager::DownloadFileGroup>(
        DownloadManager::DownloadType::Update, files, nullptr,
        [&](const DownloadManager::Group& done) { ended = done->downloadingStatus(); });
    // Writing 5 resets the kernel's peak of resident memory, VmHWM, to the present size. Otherwise
    // the peak could date from earlier work, such as making the files. It has to come before the
    // group is added.
    std::ofstream("/proc/self/clear_refs") << "5";
    const double before = StatusKilobytes("VmRSS");
    DownloadManager::Instance()->AddDownloadGroup(group);
    Outcome outcome = RunFrames(world, [&] { return ended.has_value(); });
    // The peak less the size at the start, in kilobytes: 65,536 of them are 64 MiB.
    outcome.extraMiB = (StatusKilobytes("VmHWM") - before) / 1024;
    if (ended != DownloadManager::DownloadFileState::Finish) throw std::runtime_error("the download failed");
    return outcome;
}

/// An update whose 20,000 files are all installed and listed locally: it only compares.
Outcome UnchangedUpdate(TestWorld& world) {
    const TempFolder site;
    std::string list = "<FileList>";
    const std::string content = "unchanged";
    const std::string md5 = Md5(Engine::AsBytes(content)).Hex();
    for (int i = 0; i < kListedFiles; ++i) {
        // Spreads the files over 100 folders of 200 each: number 12,345 becomes
        // Data/Small/45/12345.bytes.
        const std::string path = "Data/Small/" + std::to_string(i % 100) + "/" + std::to_string(i) + ".bytes";
        // The size is the length of "unchanged", 9 bytes, and has to change along with that text.
        list += "<File><path>" + path + "</path><md5>" + md5 + "</md5><size>9</size></File>";
        WriteFile(world.folder / ("files/" + path), content);
    }
    list += "</FileList>";
    // The same list lies plain in the local folder and compressed on the site, so the comparison
    // finds no difference.
    WriteFile(world.folder / "files/update.info", list);
    WriteFile(site.Path() / "update.info", Engine::AsText(IO::Lzma::Encode(Engine::AsBytes(list))));
    WriteFile(site.Path() / "VersionData/ResVersion.info",
              "<VersionInfo><Version><Big>1</Big><Small>0</Small><Tiny>0</Tiny><Platform>Android</Platform>"
              "</Version></VersionInfo>");
    const NginxServer server(site.Path());
    // Written once the server exists, because the file holds its address.
    WriteFile(site.Path() / "Servers/local.info",
              "<zentho><server><android><res_url>" + server.Address() + "</res_url></android></server></zentho>");

    const auto manager = UpdateManager::Instance();
    std::optional<UpdateManager::UpdateResult> result;
    manager->UpdateResultCallback = [&](UpdateManager::UpdateResult given) {
        // Storing the result ends RunFrames after the step that made this call.
        result = given;
        manager->StopUpdate();
    };
    auto entry = std::make_shared<CommonDefine::BuildConfig::ServerInfo>();
    // The same name as that of Servers/local.info on the site.
    entry->id = "local";
    entry->res_root = server.Address();
    manager->StartUpdate(entry);
    const Outcome outcome = RunFrames(world, [&] { return result.has_value(); });
    if (result != UpdateManager::UpdateResult::UpdateSuccess) throw std::runtime_error("the update did not succeed");
    return outcome;
}

}  // namespace

int main() {
    TestWorld world;
    Engine::Log::SetSink({});
    RegisterUpdateTypes();
    // DownloadAll and UnchangedUpdate reach their managers through Instance(), so these are set up
    // first.
    Utilities::SingletonInitializer::Initialize<DownloadManager>();
    Utilities::SingletonInitializer::Initialize<UpdateManager>();
    Utilities::SingletonInitializer::Initialize<DownloadLauncher>();
    // An embedded list without entries, compressed like the site's list.
    world.folder.Write("package/embed.info", Engine::AsText(IO::Lzma::Encode(Engine::AsBytes("<FileList/>"))));

    {
        // Declared before the server, so it is destroyed after it: the folder outlives the server
        // that reads from it. The block ends both before the second run.
        const Site site;
        const NginxServer server(site.folder.Path());
        // Fetches the same files from the same server as the updater does next.
        const double baseline = BaselineSeconds(site, server);
        const Outcome ours = DownloadAll(world, site, server);
        ReportRatio("Updating 32 files of 16 MiB from nginx", ours.seconds, "curl --parallel, md5sum and sync",
                    baseline, 1.5);
        ReportLimit("Extra memory while updating them", ours.extraMiB, 64, "MiB");
        ReportLimit("Worst frame's work while updating them", ours.worstFrameMs, 33, "ms");
    }
    const Outcome unchanged = UnchangedUpdate(world);
    ReportLimit("Comparing a list of 20,000 unchanged files", unchanged.seconds, 0.5, "s");
    ReportLimit("Worst frame's work while comparing them", unchanged.worstFrameMs, 33, "ms");
}
