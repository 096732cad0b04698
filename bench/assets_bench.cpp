/*
 * Measures two costs of loading assets: the busiest frame while a bundle of 32 noise pictures
 * loads, and how far a repeated load slows down as more loaders are cached. The content must be
 * written and started before the first load. Both cached-load figures work on one cache that is
 * filled further and further, so the count of 100 has to be measured before that of 100,000.
 */
#include <random>
#include <thread>

#include "assets/asset_file_loader.h"
#include "assets/packed_content.h"
#include "support/measure.h"

using namespace Engine;
using namespace Zentho::Asset;

namespace {

constexpr int kPictures = 32;

/// Noise does not compress, so each picture's file is a mebibyte.
void WriteNoise(const PackedContent& content) {
    // The fixed seed gives the same pixels in every run.
    std::mt19937 random(1);
    Picture picture(512, 512);
    for (int index = 0; index < kPictures; ++index) {
        // One draw fills a whole pixel of 4 bytes, and 512 × 512 × 4 bytes are 1,048,576.
        for (Color32& pixel : picture.pixels) pixel = std::bit_cast<Color32>(static_cast<std::uint32_t>(random()));
        content.Write(Format("Res/Noise/{0}.png", index), AsText(EncodePng(picture)));
    }
}

/// Paths that name no asset of a bundle still get a loader each.
double SecondsPerCachedLoad(size_t loaders) {
    const auto& cache = AbstractResourceLoader::GetTypeDict(TypeOf<AssetFileLoader>());
    const std::string path = "Notes/Read.txt";
    AssetManager::LoadAsset(path, true);
    while (cache.size() < loaders) AssetManager::LoadAsset(Format("Notes/{0}.txt", cache.size()), true);
    return SecondsPerCall([&] { AssetManager::LoadAsset(path, true); });
}

// Processor time of the calling thread, so sleep and the work of other threads are left out.
double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

/// From the request to the frame in which all its sprites are there.
double WorstFrameOfPictureLoad(TestWorld& world) {
    size_t sprites = 0;
    // Taken before the request, so the first frame's figure includes what the request itself
    // costs.
    double start = ThreadMilliseconds();
    AssetManager::LoadAssetBundle("Noise/all", [&](const std::string&, const Held<Object>& bundle) {
        sprites = bundle.As<AssetBundle>()->LoadAllAssets(TypeOf<Sprite>()).size();
    });

    double worst = 0;
    while (sprites < kPictures) {
        world.Step();
        worst = std::max(worst, ThreadMilliseconds() - start);
        std::this_thread::sleep_for(2ms);
        // Restarted after the sleep, so that each later figure begins with its own frame.
        start = ThreadMilliseconds();
    }
    return worst;
}

}  // namespace

int main() {
    TestWorld world;
    Log::SetSink({});
    const PackedContent content(world);
    content.Write("Res/pathconfig.asset",
                  R"({"$type": "Zentho.Asset.PathConfig", "AssetBundleGroupFolders": "Notes&All,Noise&All"})");
    content.Write("Res/Notes/Read.txt", "");
    WriteNoise(content);
    content.Start();

    ReportLimit("Worst frame while 32 MiB of pictures load", WorstFrameOfPictureLoad(world), 4, "ms");
    const double few = SecondsPerCachedLoad(100);
    ReportRatio("A cached load among 100,000 loaders", SecondsPerCachedLoad(100'000), "among 100", few, 1.5);
}
