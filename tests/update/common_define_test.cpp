/*
 * Feeds XML texts built in memory to the readers of CommonDefine and to ManifestInfo, and compares
 * the records that come back. A refusal shows in two places, a null pointer or false as the result
 * and lines in the log, so most refusal tests hold a CapturedLog from before the read and count
 * its lines. The writers are checked the other way round: they write into a temporary folder and
 * the file is read back.
 */
#include "update/common_define.h"

#include <gmock/gmock.h>

#include "engine/core/files.h"
#include "engine/core/text.h"
#include "support/captured_log.h"
#include "support/folders.h"

using namespace Zentho::Asset::Update;
using testing::ElementsAre, testing::IsEmpty, testing::SizeIs;
using CD = CommonDefine;

namespace {

// The defaults make a document that is accepted, so a test can spoil one part at a time. buildNo
// is a whole element and not a value: passing "" leaves the element out, while an empty serverId
// keeps an empty ResServerId. The text begins with a UTF-8 byte order mark, which the reader must
// accept.
std::string BuildConfigText(
    std::string_view serverId, std::string_view buildNo = "<BuildNo>7</BuildNo>",
    std::string_view servers = R"(<Server><Id>a</Id><Name>A</Name><ResRootUrl>http://a</ResRootUrl></Server>
                               <Server><Id>b</Id><Name>B</Name><ResRootUrl>http://b</ResRootUrl></Server>)") {
    return fmt::format(
        "\xEF\xBB\xBF<BuildConfig><Config><Version>1.0.0</Version><ResVersion>1.0.0</ResVersion>"
        "<ResServerId>{}</ResServerId>{}<UserAgreement>http://x/a</UserAgreement>"
        "<PrivacyPolicy>http://x/p</PrivacyPolicy></Config><ServerInfo>{}</ServerInfo></BuildConfig>",
        serverId, buildNo, servers);
}

TEST(BuildConfig, KeepsTheServersInDocumentOrder) {
    CapturedLog log;
    const auto config = CD::ReadBuildConfig(BuildConfigText("b"));
    ASSERT_TRUE(config);
    EXPECT_EQ(config->build_no, "7");
    EXPECT_EQ(config->res_server_id, "b");
    std::vector<std::string> order;
    for (const auto& [id, server] : config->res_servers) order.push_back(id + "=" + server->res_root);
    EXPECT_THAT(order, ElementsAre("a=http://a", "b=http://b"));
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST(BuildConfig, RefusesWhatIsIncompleteOrContradictory) {
    struct Case {
        std::string text;
        size_t errorLines;
    };
    // An empty server id is accepted without a match, but "c" is refused because neither server
    // has it. The missing BuildNo and the repeated id a log two lines each, the cut-off text one.
    const Case cases[] = {
        {BuildConfigText(""), 0},
        {BuildConfigText("c"), 1},
        {BuildConfigText("a", ""), 2},
        {BuildConfigText("a", "<BuildNo>7</BuildNo>",
                         "<Server><Id>a</Id><Name>A</Name><ResRootUrl>r</ResRootUrl></Server>"
                         "<Server><Id>a</Id><Name>B</Name><ResRootUrl>s</ResRootUrl></Server>"),
         2},
        {"<BuildConfig><Config>", 1},
    };
    for (const Case& each : cases) {
        CapturedLog log;
        const auto config = CD::ReadBuildConfig(each.text);
        EXPECT_EQ(config != nullptr, each.errorLines == 0) << each.text;
        EXPECT_THAT(log.Errors(), SizeIs(each.errorLines)) << each.text;
    }
}

constexpr std::string_view kServerDocument = R"(<zentho>
  <server>
    <regist_url>http://reg</regist_url><login_url>http://login</login_url>
    <http_service_url>http://svc</http_service_url><bbs>http://bbs</bbs>
    <android><res_url>http://res</res_url><qimai_url>http://q</qimai_url><min_pkg_version>1.3.0</min_pkg_version>
      <abi_filters>arm64.*:pkg64,default:pkg32</abi_filters></android>
    <download><back_speed_limit>0</back_speed_limit><thread_num>4</thread_num></download>
  </server>
  <tishen><Android><versions>1.0.1;1.0.2</versions><regist_url>http://treg</regist_url></Android></tishen>
  <Huawei><server><login_url>http://hw-login</login_url></server></Huawei>
</zentho>)";

TEST(ServerConfig, LaysTheChannelBlockOverTheRootBlock) {
    const auto root = CD::ReadServerInfo(Engine::AsBytes(kServerDocument), "");
    // The Huawei block holds just a login_url, so that value wins while the other addresses come
    // through from the root block. qimai_url is the exception: it stays empty for a channel that
    // gives none.
    const auto channel = CD::ReadServerInfo(Engine::AsBytes(kServerDocument), "Huawei");
    ASSERT_TRUE(root && channel);
    EXPECT_EQ(root->login_url, "http://login");
    EXPECT_EQ(root->qimai_url, "http://q");
    // A written 0 is kept and not taken for a missing value. back_download_thread_num is not in
    // the document and falls back to 1.
    EXPECT_EQ(root->back_download_speed_limit, 0);
    EXPECT_EQ(root->download_thread_num, 4);
    EXPECT_EQ(root->back_download_thread_num, 1);
    EXPECT_EQ(channel->login_url, "http://hw-login");
    EXPECT_EQ(channel->qimai_url, "");
    EXPECT_EQ(channel->regist_url, "http://reg");
    EXPECT_EQ(channel->res_url, "http://res");
    EXPECT_EQ(channel->http_service_url, "http://svc");
}

TEST(ServerConfig, PicksVariantsAndReviewRecords) {
    const auto info = CD::ReadServerInfo(Engine::AsBytes(kServerDocument), "");
    ASSERT_TRUE(info);
    // The filter text splits at commas, then at colons. arm64-v8a matches the pattern arm64.* and
    // gets pkg64; armeabi-v7a does not and gets the default entry.
    EXPECT_EQ(info->FilterABI("arm64-v8a"), "pkg64");
    EXPECT_EQ(info->FilterABI("armeabi-v7a"), "pkg32");
    CD::ServerConfigInfo only;
    only.abi_filters = {{"x86", "pkgx"}};
    EXPECT_EQ(only.FilterABI("arm64-v8a"), "");
    // A pattern that is no valid regular expression is passed over without an exception, and the
    // search goes on to the default.
    only.abi_filters = {{"([", "broken"}, {"default", "safe"}};
    EXPECT_EQ(only.FilterABI("arm64-v8a"), "safe");

    // 1.0.2 is the second item of the list "1.0.1;1.0.2". The Android block gives no
    // http_service_url, so the record takes that of the server block.
    const auto review = info->GetTiShenInfo("Android", "1.0.2");
    ASSERT_TRUE(review);
    EXPECT_EQ(review->tishenRegistUrl, "http://treg");
    EXPECT_EQ(review->tishenHttpServiceUrl, "http://svc");
    EXPECT_FALSE(info->GetTiShenInfo("Android", "1.0.3"));
    EXPECT_FALSE(info->GetTiShenInfo("iOS", "1.0.2"));
}

TEST(ServerConfig, LeavesNoRecordForABadNumberOrDocument) {
    for (std::string_view bad : {"<zentho><server><download><thread_num>many</thread_num></download></server></zentho>",
                                 "<zentho><server>", ""}) {
        CapturedLog log;
        // One unreadable number is enough to lose the whole record. The log gets a warning here,
        // where ReadBuildConfig logs errors.
        EXPECT_FALSE(CD::ReadServerInfo(Engine::AsBytes(bad), "")) << bad;
        EXPECT_THAT(log.Warnings(), SizeIs(1)) << bad;
    }
}

TEST(VersionInfo, ParsesAndOrdersVersions) {
    struct Case {
        std::string_view text;
        bool valid;
        std::string_view shown;
    };
    // Empty parts do not count, so "1..2.3" still has three numbers. Anything but three numbers
    // gives 0.0.0 with no partial result: "1.x.3" does not keep its 1.
    for (const Case& each : std::initializer_list<Case>{{"1.2.3", true, "1.2.3"},
                                                        {"1..2.3", true, "1.2.3"},
                                                        {"1.2", false, "0.0.0"},
                                                        {"1.2.3.4", false, "0.0.0"},
                                                        {"1.x.3", false, "0.0.0"},
                                                        {"", false, "0.0.0"}}) {
        const CD::VersionInfo version(each.text);
        EXPECT_EQ(version.Valid, each.valid) << each.text;
        EXPECT_EQ(version.ToString(), each.shown) << each.text;
    }
    // Parts compare as numbers: 10 beats 9 in the second place, where a comparison of text would
    // put 1.10.0 before 1.9.99. A null version counts as older.
    const auto older = std::make_shared<CD::VersionInfo>("1.9.99");
    EXPECT_EQ(CD::VersionInfo("1.10.0").CompareTo(older), 1);
    EXPECT_EQ(older->CompareTo(std::make_shared<CD::VersionInfo>("1.10.0")), -1);
    EXPECT_EQ(older->CompareTo(nullptr), 1);
    // Being newer is not enough: 1.99.0 is above 1.9.99 but has the same first number, so it calls
    // for no update.
    EXPECT_TRUE(older->CheckNeedUpdate(std::make_shared<CD::VersionInfo>("2.0.0")));
    EXPECT_FALSE(older->CheckNeedUpdate(std::make_shared<CD::VersionInfo>("1.99.0")));
}

TEST(VersionInfo, WritesWhatItReads) {
    TempFolder folder;
    const CD::VersionInfo written(3, 4, 5, "Android", "ignored");
    ASSERT_TRUE(CD::WriteVersionInfoToVersionFile(written, folder / "VersionData/ResVersion.info"));
    const auto read = CD::ReadVersionInfo(Engine::ReadWholeFile(folder / "VersionData/ResVersion.info"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ToString(), "3.4.5");
    EXPECT_EQ(read->platform, "Android");
    // Reading a document does not set Valid, so on a record from a file it says nothing about
    // success; a null result does.
    EXPECT_FALSE(read->Valid);
}

TEST(VersionInfo, ReadsANumberThatDoesNotParseAsZeroAndRefusesAMissingElement) {
    const auto document = [](std::string_view big) {
        return fmt::format(
            "<VersionInfo><Version><Big>{}</Big><Small>2</Small><Tiny>3</Tiny>"
            "<Platform>Android</Platform></Version></VersionInfo>",
            big);
    };
    // Spaces around a number are allowed, but "1.5" and "1x" give 0 and not 1. Nothing is logged
    // as an error, so a 0 may stand for an element that did not parse.
    for (const auto& [big, shown] : std::vector<std::pair<std::string, std::string>>{
             {" 1 ", "1.2.3"}, {"one", "0.2.3"}, {"", "0.2.3"}, {"1.5", "0.2.3"}, {"1x", "0.2.3"}}) {
        CapturedLog log;
        const auto read = CD::ReadVersionInfo(Engine::AsBytes(document(big)));
        ASSERT_TRUE(read) << big;
        EXPECT_EQ(read->ToString(), shown) << big;
        EXPECT_THAT(log.Errors(), IsEmpty()) << big;
    }

    for (const std::string& text : {std::string("<VersionInfo><Version><Big>1</Big></Version></VersionInfo>"),
                                    std::string("<VersionInfo><Version>")}) {
        CapturedLog log;
        EXPECT_FALSE(CD::ReadVersionInfo(Engine::AsBytes(text))) << text;
        EXPECT_THAT(log.Errors(), SizeIs(1)) << text;
    }
}

std::string FileList(std::string_view entries) {
    return fmt::format("<FileList>{}</FileList>", entries);
}

TEST(FileList, ReadsEntriesWithTheirDefaults) {
    CD::FileInfoMap files;
    // Entries count whatever their element is called, and the unknown child x is ignored. The
    // third entry has no path and is skipped without failing the read, which leaves two.
    ASSERT_TRUE(CD::ReadFileInfoDic(FileList("<File><path>Data/a.bytes</path><md5>ab</md5><size>12</size></File>"
                                             "<Any><path>b</path><size>huge</size><type>2</type><x/></Any>"
                                             "<File><md5>no path</md5></File>"),
                                    files));
    ASSERT_THAT(files, SizeIs(2));
    EXPECT_EQ(files.at("Data/a.bytes")->size, 12);
    EXPECT_EQ(files.at("Data/a.bytes")->type, CD::FileInfo::ResType::Require);
    EXPECT_EQ(files.at("b")->size, 0);
    EXPECT_EQ(files.at("b")->type, CD::FileInfo::ResType::Dynamic);
    EXPECT_EQ(files.at("b")->status, CD::FileInfo::ResStatus::Exists);
}

TEST(FileList, FailsOnBadEntriesKeepingThoseBefore) {
    struct Case {
        std::string text;
        size_t kept;
        size_t errorLines;
    };
    const std::string first = "<f><path>a</path></f>";
    // Entries go into the map as they are read, so the first stays when the second is refused. A
    // type must be a number, although a bad size passes as 0. Data/../../x goes down one level and
    // up two, out of the folder. An empty path fails where an absent one is skipped.
    const Case cases[] = {
        {"<Other><f><path>a</path></f></Other>", 0, 0},
        {FileList(first + "<f><path>a</path></f>"), 1, 1},
        {FileList(first + "<f><path>b</path><type>two</type></f>"), 1, 1},
        {FileList(first + "<f><path>../outside</path></f>"), 1, 1},
        {FileList(first + "<f><path>/etc/passwd</path></f>"), 1, 1},
        {FileList(first + "<f><path>Data\\evil</path></f>"), 1, 1},
        {FileList(first + "<f><path>Data/../../x</path></f>"), 1, 1},
        {FileList(first + "<f><path></path></f>"), 1, 1},
        {"<FileList><f>", 0, 1},
    };
    for (const Case& each : cases) {
        CapturedLog log;
        CD::FileInfoMap files;
        EXPECT_FALSE(CD::ReadFileInfoDic(each.text, files)) << each.text;
        EXPECT_THAT(files, SizeIs(each.kept)) << each.text;
        EXPECT_THAT(log.Errors(), SizeIs(each.errorLines)) << each.text;
    }
}

TEST(ManifestInfo, WritesThePlainDocumentWithoutItsMark) {
    TempFolder folder;
    ManifestInfo manifest;
    const std::string document = FileList("<f><path>a</path><md5>00</md5></f>");
    // The mark is dropped and the rest kept as it came, so the written file equals the document
    // byte for byte. Look-ups respect case.
    ASSERT_TRUE(manifest.AddFileInfo(Engine::ToBytes("\xEF\xBB\xBF" + document)));
    EXPECT_TRUE(manifest.GetFileInfo("a"));
    EXPECT_FALSE(manifest.GetFileInfo("A"));
    manifest.WriteToFile(folder / "deep/update.info");
    EXPECT_EQ(folder.Read("deep/update.info"), document);
}

}  // namespace
