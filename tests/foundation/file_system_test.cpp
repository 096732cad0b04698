/*
 * Checks file and folder handling on a real temporary folder, with shell tools as the reference
 * for listings, encodings and hashes. Some faults throw, others are logged and answered with an
 * empty result, and the tests fix which is which. The later tests cover FileHelper, whose
 * background transfers report through callbacks while the test steps the world until they have
 * arrived.
 */
#include "foundation/file_system.h"

#include <mutex>
#include <set>
#include <thread>

#include "engine/content/texture.h"
#include "foundation/file_helper.h"
#include "foundation/md5.h"
#include "support/run_tool.h"
#include "support/test_world.h"

using namespace Engine;
using namespace Zentho::Utilities;
using namespace testing;
using Zentho::IO::FileSystem;

namespace {

struct Files : Test {
    // xargs joins the sorted paths into one line with single spaces. The shell's * passes over
    // names that start with a dot at the top level.
    std::string Tree(const std::string& below) { return RunTool(folder, "cd " + below + " && find * | sort | xargs"); }

    TestWorld world;
    const TempFolder folder;
};

TEST_F(Files, FoldersAreMadeUpToTheFileName) {
    // A last part with an extension is a file name and is not created. Without one it counts as a
    // folder, as y does below, unless the flag says that it is a file, as for manifest.
    FileSystem::CheckTargetPath(folder / "o\\a.b\\c.txt", false);
    FileSystem::CheckTargetPath(folder / "o//x/y", false);
    FileSystem::CheckTargetPath(folder / "o/m/manifest", true);
    EXPECT_EQ(Tree("o"), "a.b m x x/y\n");

    // The first flag allows deleting what is inside, and the second removes the folder itself.
    // Here the folder is not empty and the first flag is off, so it throws; the next call empties
    // x and keeps it.
    EXPECT_THROW(FileSystem::DeleteDirectory(folder / "o/x", false, true), std::system_error);
    FileSystem::DeleteDirectory(folder / "o/x", true, false);
    FileSystem::DeleteDirectory(folder / "o/m", true, true);
    FileSystem::DeleteDirectory(folder / "o/missing", true, false);
    EXPECT_EQ(Tree("o"), "a.b x\n");
}

TEST_F(Files, WritingReplacesAllAndReadingHeedsTheByteOrderMark) {
    // The flag drops the byte order mark. The new content is shorter than the old, so leftovers of
    // the old text would show.
    FileSystem::WriteFile(folder.Write("a", "a longer text"), AsBytes("\xEF\xBB\xBFZ"), true);
    EXPECT_EQ(folder.Read("a"), "Z");
    EXPECT_EQ(FileSystem::UTF8GetString(AsBytes("\xEF\xBB\xBFz\xFF"), false), "\uFEFFz\uFFFD");

    folder.Write("text", "\uFEFFa中😀");
    for (const std::string encoding : {"UTF-8", "UTF-16LE", "UTF-16BE", "UTF-32LE", "UTF-32BE"}) {
        // iconv adds no mark for these encodings; it converts the one in the text. The mark must
        // win over the Latin1 argument. That of UTF-32LE begins with the bytes of the UTF-16LE
        // mark, so the longer one has to be tried first.
        RunTool(folder, "iconv -f UTF-8 -t " + encoding + " text > marked");
        EXPECT_EQ(FileSystem::ReadFileString(folder / "marked", Zentho::TextEncoding::Latin1), "a中😀") << encoding;
    }
}

TEST_F(Files, AFaultAfterOpeningIsLoggedAndAnswersNone) {
    folder.Write("folder/inside", "x");
    // Linux lets a folder be opened for reading and fails at the first read, which reaches the
    // fault after opening. A missing file already fails at the opening and throws.
    const std::string openedButUnreadable = folder / "folder";
    EXPECT_EQ(FileSystem::ReadFileBytes(openedButUnreadable), std::nullopt);
    EXPECT_EQ(FileSystem::ReadAssetDataFile(openedButUnreadable), std::nullopt);
    EXPECT_EQ(FileSystem::ReadFileString(openedButUnreadable), std::nullopt);
    EXPECT_EQ(FileSystem::ReadAssetBundleFile(openedButUnreadable), nullptr);
    EXPECT_THAT(world.Errors(), AllOf(SizeIs(4), Each(HasSubstr(openedButUnreadable))));

    EXPECT_THROW(FileSystem::ReadFileBytes(folder / "missing"), std::system_error);
    EXPECT_THROW(FileSystem::ReadFileString(folder / "missing"), std::system_error);
    EXPECT_EQ(FileSystem::ReadFileBytes(folder.Write("empty", "")), Bytes{});
}

TEST_F(Files, Md5IsThatOfOtherTools) {
    RunTool(folder, "seq 50000 > long");
    // md5sum prints lower case and then the file name, so the letters are raised and the first 32
    // characters kept.
    EXPECT_EQ(FileSystem::GetMD5Hash(folder / "long"), RunTool(folder, "md5sum long | tr a-f A-F").substr(0, 32));
    EXPECT_EQ(FileSystem::GetMD5Hash(folder / "missing") + FileSystem::GetMD5Hash(folder.Path()), "");
    EXPECT_THAT(world.Warnings(), AllOf(SizeIs(2), Each(StartsWith("read md5 file error :/"))));

    Zentho::Md5 md5;
    EXPECT_EQ(md5.Hex(), "D41D8CD98F00B204E9800998ECF8427E");
    // Hex was already called on this object, and adding data afterwards still gives the hash of
    // "abc".
    EXPECT_EQ(md5.Add(AsBytes("a")).Add(AsBytes("bc")).Hex(), "900150983CD24FB0D6963F7D28E17F72");
}

TEST_F(Files, CopyingAndWalkingLeaveOutWhatTheyAreToldTo) {
    for (const char* name : {"s/a.txt", "s/b", "s/c.meta", "s/d.META", "s/in/[e].txt", "s/.svn/f", "s/left-out/g"}) {
        folder.Write(name, name);
    }
    // The suffix is compared with its case, so d.META is copied and c.meta is not.
    FileSystem::CopyDirectory(folder / "s", folder / "d", {".meta"}, {"left-out"});
    EXPECT_EQ(Tree("d"), "a.txt b d.META in in/[e].txt\n");
    EXPECT_THROW(FileSystem::CopyFile(folder / "s/b", folder / "d/a.txt", false), std::system_error);

    EXPECT_THAT(FileSystem::walk(folder / "d", "*.t?t", false),
                ElementsAre(folder / "d/a.txt", folder / "d/in/[e].txt"));
    // Brackets are plain characters in a pattern. As a set they would ask for a name that starts
    // with e, and there is none.
    EXPECT_THAT(FileSystem::walk(folder / "d", "[e]*", false), SizeIs(1));
    EXPECT_THAT(FileSystem::walk(folder / "d", "*", true), ElementsAre(folder / "d/in"));
    EXPECT_THAT(FileSystem::walk(folder / "missing", "*", true), IsEmpty());
}

TEST_F(Files, XorRepeatsItsKeyAndStaysInsideTheData) {
    Bytes data = {1, 2, 3, 4};
    FileSystem::packXor(data, 3, "AB");
    // The key letters are 0x41 and 0x42: 1^0x41 and 2^0x42 both give 0x40, 3^0x41 gives 0x42, and
    // the fourth byte lies beyond the length of 3.
    EXPECT_THAT(data, ElementsAre(0x40, 0x40, 0x42, 4));
    EXPECT_THROW(FileSystem::packXor(data, 5, "AB"), Exception);
    EXPECT_THROW(FileSystem::packXor(data, 1, ""), Exception);
}

struct Settings {
    static void Describe(TypeBuilder<Settings>& type) { type.Field("volume", &Settings::volume, Stored); }
    int volume = 0;
};

TEST_F(Files, JsonIsReadBackOrItsFaultIsLogged) {
    for (const bool compressed : {false, true}) {
        FileHelper::SaveJsonObj(Settings{7}, folder / "new/s.json", compressed, false);
        EXPECT_EQ(FileHelper::ReadJsonFile<Settings>(folder / "new/s.json", compressed)->volume, 7);
        // Reading with the wrong compression flag logs an error and gives null. That makes two
        // errors in this loop, and the two calls below add the others.
        EXPECT_EQ(FileHelper::ReadJsonFile<Settings>(folder / "new/s.json", !compressed), nullptr);
    }
    EXPECT_EQ(FileHelper::ReadJsonText<Settings>(R"({"volume": "loud"})", false), nullptr);
    EXPECT_EQ(FileHelper::ReadJsonFile<Settings>(folder / "missing", false), nullptr);
    EXPECT_THAT(world.Errors(), SizeIs(4));
}

TEST_F(Files, PicturesSurviveBothFormats) {
    for (const auto format : {ImageFormat::PNG, ImageFormat::JPG}) {
        FileHelper::WriteAllBytes(folder / "picture", std::make_shared<Texture>(3, 2), format, 90);
        EXPECT_EQ(folder.Read("picture").starts_with("\x89PNG"), format == ImageFormat::PNG);
        EXPECT_EQ(FileHelper::LoadByteArrayFromFile(folder / "picture")->ToTexture2D()->size(), Vector2(3, 2));
    }
}

TEST_F(Files, TransfersInTheBackgroundReportEitherWay) {
    const std::string content(3'000'000, 'x');
    std::atomic<int> written = 0, failed = 0;
    const auto fail = [&](const std::string&, const std::string&) { ++failed; };
    // The second path lies below a regular file, so its folder cannot be made and the write has to
    // fail.
    for (const std::string& path : {folder / "new/big", folder.Write("file", "") + "/below"}) {
        FileHelper::WriteFileAsync(
            path, ByteArray::CreateFromUtf8(content), [&](FileHelper&) { ++written; }, fail);
    }
    // The callbacks hold references to locals, so both must have arrived before the test goes on.
    ASSERT_TRUE(world.RunUntil([&] { return written == 1 && failed == 1; }));

    std::string read;
    const auto keep = [&](FileHelper& file) {
        read = file.GetAsyncProgress() == 1 ? file.ByteArray().ToUTF8String() : "";
    };
    const auto reading = world.Start(FileHelper::ReadFileAsyncByCoroutine(folder / "new/big", keep, fail));
    ASSERT_TRUE(world.RunUntil([&] { return reading->isDone(); }));
    EXPECT_TRUE(read == content);

    // A missing file is reported during Start itself, so the routine is done without another step.
    EXPECT_TRUE(world.Start(FileHelper::ReadFileAsyncByCoroutine(folder / "missing", keep, fail))->isDone());
    EXPECT_EQ(failed, 2);
}

TEST_F(Files, ManyTransfersShareOneWorker) {
    const std::string path = folder.Write("small", "abc");
    std::mutex lock;
    std::set<std::thread::id> threads;
    int done = 0;
    for (int i = 0; i < 40; ++i) {
        FileHelper::ReadFileAsync(
            path,
            [&](FileHelper&) {
                // The callbacks run on the worker, while the condition below reads done on the
                // test's thread, so both take the lock.
                const std::scoped_lock guard(lock);
                threads.insert(std::this_thread::get_id());
                ++done;
            },
            nullptr);
    }
    ASSERT_TRUE(world.RunUntil([&] {
        const std::scoped_lock guard(lock);
        return done == 40;
    }));
    // The set must hold exactly one thread, and not the one that runs the test.
    EXPECT_THAT(threads, ElementsAre(Ne(std::this_thread::get_id())));
}

}  // namespace
