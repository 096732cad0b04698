/*
 * Checks the LZMA, zlib, zip and pack code against xz, Python and zip, which it runs in a
 * temporary folder. Each test gets a fresh fixture with a sample text, held in memory and as the
 * file plain, and a captured log. Damaged input is made by cutting or patching what a tool or
 * helper wrote. The tests then compare bytes, the files left in the folder, the log, and the
 * static error state that FileSystem keeps after an extraction.
 */
#include <fstream>

#include "engine/core/exception.h"
#include "foundation/byte_array.h"
#include "foundation/file_system.h"
#include "foundation/little_endian.h"
#include "foundation/lzma.h"
#include "foundation/zip_lib_utils.h"
#include "support/captured_log.h"
#include "support/run_tool.h"

using namespace Engine;
using namespace Zentho::IO;
using namespace Zentho::Utilities;
using namespace testing;
namespace fs = std::filesystem;

namespace {

struct Archives : Test {
    // tee writes the numbers to the file and passes them on as output, so the member and the file
    // hold the same text. The body runs after folder is constructed, although folder is declared
    // further down.
    Archives() { plain = RunTool(folder, "seq 20000 | tee plain"); }

    // The code reaches the shell inside single quotes, so it must contain none itself; its strings
    // take double quotes.
    std::string Python(const std::string& code) {
        return RunTool(folder, "/usr/bin/python3 -c 'import sys, zipfile, zlib\n" + code + "'");
    }
    // An .lzma header is one property byte, four bytes of dictionary size and eight bytes of
    // unpacked size, so the size starts at offset 5. Patching it claims another length for the
    // same compressed data.
    std::string PackedByXz(std::int64_t statedSize) {
        std::string packed = RunTool(folder, "xz --format=lzma -1 < plain");
        Zentho::WriteLittleEndian(&packed[5], statedSize);
        return packed;
    }
    void Extract(const std::string& pack, const FileSystem::DelCompareMD5& check = FileSystem::Exists) {
        FileSystem::DecompressBinaryDir(AsBytes(pack), folder / "out/", check,
                                        [&](float part) { progress.push_back(part); });
    }

    const CapturedLog log;
    const TempFolder folder;
    std::string plain;
    std::vector<float> progress;
};

// Builds an 8-byte head followed by the content. The length overwrites the four dots and "junk"
// stays behind it, so a reader has to ignore those four bytes. Field("x") is 9 bytes long, and a
// pack entry is two fields, the name and then the content.
std::string Field(const std::string& content) {
    std::string length = "....junk";
    Zentho::WriteLittleEndian(length.data(), static_cast<std::int32_t>(content.size()));
    return length + content;
}

TEST_F(Archives, LzmaAgreesWithXzBothWays) {
    EXPECT_EQ(Lzma::Decode(AsBytes(PackedByXz(std::ssize(plain)))), ToBytes(plain));
    // The stated size ends the decoding early: 4 bytes are the first two lines of the sample.
    EXPECT_EQ(Lzma::Decode(AsBytes(PackedByXz(4))), ToBytes("1\n2\n"));
    EXPECT_THAT(Lzma::Decode(AsBytes(PackedByXz(0))), IsEmpty());

    for (const std::string& text : {plain, std::string()}) {
        const Bytes packed = Lzma::Encode(AsBytes(text));
        EXPECT_EQ(Lzma::StatedSize(packed, SIZE_MAX), text.size());
        folder.Write("ours", AsText(packed));
        EXPECT_TRUE(RunTool(folder, "xz --format=lzma -d < ours") == text);
        EXPECT_TRUE(FileSystem::DecompressZipFile(folder / "ours", folder / "back"));
        EXPECT_TRUE(folder.Read("back") == text);
    }
}

TEST_F(Archives, BadLzmaIsLoggedAndAbsurdSizesAllocateNothing) {
    const std::string whole = PackedByXz(std::ssize(plain));
    std::optional<Bytes> out;
    // The sizes are negative, one byte above 256 MiB, and 2^32 + 4, which would pass for 4 if it
    // were narrowed to 32 bits. The last input has 12 of the 13 header bytes.
    for (const std::string& bad :
         {PackedByXz(-1), PackedByXz((256 << 20) + 1), PackedByXz((1LL << 32) + 4), whole.substr(0, 12)}) {
        FileSystem::DecompressZipFile(AsBytes(bad), out);
        EXPECT_FALSE(out);
    }
    const std::string cut = whole.substr(0, whole.size() / 2);
    FileSystem::DecompressZipFile(AsBytes(cut), out);
    // A stream that breaks off still gives a buffer of the stated size, with the decoded start in
    // front and zeros at the end. Its error is the fifth, after one for each input above.
    EXPECT_EQ(out.value().size(), plain.size());
    EXPECT_TRUE(AsText(*out).starts_with("1\n2\n") && out->back() == 0);
    EXPECT_THAT(log.Errors(), SizeIs(5));

    EXPECT_THROW(Lzma::Decode(AsBytes(PackedByXz(std::ssize(plain) + 1))), Exception);
    EXPECT_FALSE(FileSystem::DecompressZipFile(folder.Write("cut", cut), folder / "back"));
    EXPECT_THAT(log.Warnings(), ElementsAre(StartsWith("decompress file exception: ")));
}

TEST_F(Archives, ZlibAgreesWithPythonAndATruncatedStreamIsAnError) {
    const std::string packed = Python(R"(sys.stdout.buffer.write(zlib.compress(open("plain", "rb").read(), 9)))");
    ByteArray bytes(ToBytes(plain));
    bytes.Compress();
    EXPECT_EQ(bytes.bytes(), ToBytes(packed));
    bytes.UnCompress();
    // The data is plain again by now, so the second call must leave it as it is.
    bytes.UnCompress();
    EXPECT_EQ(bytes.bytes(), ToBytes(plain));

    // The missing byte belongs to the checksum that ends a zlib stream. The data itself is
    // complete, so a reader that skipped the checksum would accept it.
    const std::string cut = packed.substr(0, packed.size() - 1);
    EXPECT_THROW(ZipLibUtils::Uncompress(AsBytes(cut)), Exception);
    EXPECT_FALSE(ZipLibUtils::UnCompressFile(folder.Write("cut", cut), folder / "back"));
    EXPECT_FALSE(fs::exists(folder / "back"));
}

TEST_F(Archives, InflatingStopsAtItsBound) {
    // About a kilobyte that inflates to 1 MiB, as a hostile download could be a kilobyte that takes all memory.
    const std::string bomb = Python(R"(sys.stdout.buffer.write(zlib.compress(bytes(1 << 20), 9)))");
    ASSERT_LT(bomb.size(), 2000u);
    // The bound is inclusive: exactly 1 MiB passes, and a bound one byte lower throws.
    EXPECT_EQ(ZipLibUtils::Uncompress(AsBytes(bomb), 1 << 20).size(), size_t{1} << 20);
    EXPECT_THROW(ZipLibUtils::Uncompress(AsBytes(bomb), (1 << 20) - 1), Exception);
}

TEST_F(Archives, ReadsWhatZipWrote) {
    folder.Write("in/a/x.txt", "first");
    folder.Write("in/b/x.txt", "second");
    RunTool(
        folder,
        "cd in && mkdir empty && chmod 750 b/x.txt && zip -qr ../open.zip a b empty && zip -qrP pw ../locked.zip a b");

    std::ifstream stream(folder / "open.zip");
    FileSystem::DecompressDir(stream, folder / "out");
    EXPECT_TRUE(fs::is_directory(folder / "out/empty"));
    EXPECT_EQ(fs::status(folder / "out/b/x.txt").permissions(), fs::perms(0750));

    // The changed text shows who wrote last. It survives the call with false and the one with the
    // wrong password, and gives way to "first" once the password is right and overwriting is on.
    folder.Write("out/a/x.txt", "mine");
    ZipLibUtils::UnZip(folder / "locked.zip", folder / "out", "pw", false);
    EXPECT_THROW(ZipLibUtils::UnZip(folder / "locked.zip", folder / "out", "wrong", true), Exception);
    EXPECT_EQ(folder.Read("out/a/x.txt"), "mine");
    ZipLibUtils::UnZip(folder / "locked.zip", folder / "out", "pw", true);
    EXPECT_EQ(folder.Read("out/a/x.txt"), "first");

    // Folders are dropped from the names, so a/x.txt and b/x.txt both become p/x.txt, and the
    // first one stays.
    EXPECT_THAT(ZipLibUtils::UnZipFromByte(AsBytes(folder.Read("open.zip")), "p/", ""),
                ElementsAre(Pair("p/x.txt", ToBytes("first"))));
}

TEST_F(Archives, WritesWhatPythonReads) {
    folder.Write("in/中.txt", "text");
    // ZipFileDirectory takes the files directly in the folder, so this one must be absent from the
    // listing below.
    folder.Write("in/below/left-out", "");
    fs::create_directory(folder / "none");
    ZipLibUtils::ZipFileDirectory(folder / "in", folder / "a.zip");
    ZipLibUtils::ZipFileDirectory(folder / "none", folder / "b.zip");
    ZipLibUtils::ZipFile(folder / "plain", folder / "c.zip");
    EXPECT_EQ(
        Python(
            R"(for z in [zipfile.ZipFile(n + ".zip") for n in "abc"]: print([(ascii(n), len(z.read(n))) for n in z.namelist()]))"),
        Format(R"([("'\\u4e2d.txt'", 4)]{0}[]{0}[("'plain'", {1})]{0})", '\n', plain.size()));
}

TEST_F(Archives, NoEntryLeavesTheOutputFolder) {
    // Python reads the doubled backslash as an escape and stores one, while the pack entry gets
    // both.
    for (const std::string name : {"../evil", "a/../../evil", "..\\\\evil"}) {
        Python(Format(R"(with zipfile.ZipFile("bad.zip", "w") as z: z.writestr("{0}", "x"))", name));
        EXPECT_THROW(FileSystem::DecompressDir(folder / "bad.zip", folder / "out"), Exception);
        EXPECT_THROW(ZipLibUtils::UnZip(folder / "bad.zip", folder / "out", "", true), Exception);
        EXPECT_THROW(Extract(Field(name) + Field("x")), Exception);
    }
    // The folder out is absent too, so the names are refused before anything is created.
    EXPECT_EQ(RunTool(folder, "ls"), "bad.zip\nplain\n");
}

TEST_F(Archives, APackEntryIsJoinedToAFolderWithoutItsSeparatorAsItStands) {
    // The folder has no slash at its end, so "o2" and "a.txt" join to "o2a.txt" beside it.
    FileSystem::DecompressBinaryDir(AsBytes(Field("a.txt") + Field("x")), folder / "o2", FileSystem::Exists);
    EXPECT_EQ(folder.Read("o2a.txt"), "x");
    EXPECT_THROW(
        FileSystem::DecompressBinaryDir(AsBytes(Field("/../b.txt") + Field("x")), folder / "o2", FileSystem::Exists),
        Exception);
}

TEST_F(Archives, APackIsWrittenCheckedAndReported) {
    int checks = 0;
    // The check passes on its first call alone. Both files are written even so, and the message
    // left behind names the second.
    Extract(Field("sub\\a.bin") + Field("1") + Field("/cfg/read") + Field("2"), [&](auto&) { return ++checks == 1; });
    EXPECT_EQ(folder.Read("out/sub/a.bin") + folder.Read("out/cfg/read"), "12");
    EXPECT_EQ(checks, 4);
    // Both entries take 26 bytes, 17 for the name field and 9 for the content, so the first ends
    // at one half.
    EXPECT_THAT(progress, ElementsAre(0.5f, 1));
    EXPECT_EQ(FileSystem::decompressExMsg, "file md5 error or file not exist!: " + folder / "out/cfg/read");

    // The tails end inside the head, end one byte short of the content, and state a length of -1.
    for (const std::string& tail : {Field("data").substr(0, 7), Field("data").substr(0, 11), std::string(8, '\xFF')}) {
        EXPECT_THROW(Extract(Field("cut") + tail), Exception);
    }
    EXPECT_FALSE(fs::exists(folder / "out/cut"));
}

TEST_F(Archives, APackExtractionThatGivesUpSaysSo) {
    folder.Write("out/file", "");
    // Linux answers every write to /dev/full with "no space left", which makes the write fail
    // after a successful open. The name file/below fails earlier, because its parent is a regular
    // file.
    fs::create_symlink("/dev/full", folder / "out/full");
    for (const std::string name : {"file/below", "full"}) {
        Extract(Field(name) + Field("x") + Field("later") + Field("x"));
        EXPECT_THAT(FileSystem::decompressExMsg, Optional(AllOf(HasSubstr(name), HasSubstr("gave up"))));
        EXPECT_TRUE(FileSystem::decompressEx && !fs::exists(folder / "out/later"));
    }
}

}  // namespace
