/*
 * Runs the banner feed against a local recording server and checks both the requests sent and the
 * files left in the program folder. A run fetches the list, then each listed picture that the
 * folder lacks, and writes bancfg.dat last, so a list on disk means its pictures were dealt with.
 * A failure on the way keeps the pictures already stored and the previous list. Most tests call
 * Execute() directly through run(); the last two use start(), which works on a thread of its own.
 */
#include "banner/banner_feed.h"
#include "tests/banner/recording_http_server.h"
#include "toolkit/file_io.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <thread>

#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using Names = std::vector<std::string>;

const std::string listPath = "/sbanners/getbanners.asp?src=zvmap";

class BannerFeedTest : public testing::Test {
protected:
    BannerFeedTest() { emptyFolder(); }

    // The limits are the time allowed for a silent server and the largest body in bytes; they are
    // small so that failing cases end quickly.
    thbanner feed(const HttpLimits& limits = {1s, 1000}) const
    {
        return thbanner{folder(), bannerSourceTag, server.base(), limits};
    }
    void run(const HttpLimits& limits = {1s, 1000}) const { feed(limits).Execute(); }

    // Ends in a slash because file names are appended directly.
    std::string folder() const { return dir.path().toStdString() + "/program/"; }
    // Brings the folder back to a known state, which a test with several cases needs between runs:
    // a picture left from one case would not be fetched in the next.
    void emptyFolder() const
    {
        QDir(QString::fromStdString(folder())).removeRecursively();
        ASSERT_TRUE(QDir(dir.path()).mkdir("program"));
    }
    std::string url(const std::string& path) const { return server.base() + path; }
    void serveList(const std::string& list) { server.on(listPath, {RecordingHttpServer::response("200 OK", list)}); }
    void servePicture(const std::string& name, const std::string& body)
    {
        server.on("/pics/" + name, {RecordingHttpServer::response("200 OK", body)});
    }
    void write(const std::string& name, const std::string& bytes) const { replaceFile(folder() + name, bytes); }
    std::string read(const std::string& name) const { return readWholeFile(folder() + name); }
    bool exists(const std::string& name) const { return QFileInfo::exists(QString::fromStdString(folder() + name)); }

    // Everything in the program's folder, hidden entries included.
    Names files() const
    {
        Names names;
        for (const QString& name : QDir(QString::fromStdString(folder()))
                                       .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
            names.push_back(name.toStdString());
        return names;
    }

    QTemporaryDir dir;
    RecordingHttpServer server;
};

TEST_F(BannerFeedTest, SendsTheListAndPictureRequestsByteForByte)
{
    const std::string list = "ban1.gif;" + url("/pics/ban1.gif") + ";http://dest.example/?a=1\r\n";
    serveList(list);
    // The s suffix keeps the NUL and the byte after it; a plain literal would end at the NUL, and
    // the test could not show that pictures are stored as raw bytes.
    servePicture("ban1.gif", "GIF89a\0\xFF"s);

    run();

    const std::string headers = "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n"
                                "User-Agent: Mozilla/3.0 (compatible)\r\n"
                                "Host: 127.0.0.1:" + std::to_string(server.port()) + "\r\n\r\n";
    EXPECT_EQ(server.requests(), Names({"GET /sbanners/getbanners.asp?src=zvmap HTTP/1.0\r\n" + headers,
                                        "GET /pics/ban1.gif HTTP/1.0\r\n" + headers}));
    EXPECT_EQ(read("ban1.gif"), "GIF89a\0\xFF"s);
    EXPECT_EQ(read("bancfg.dat"), list);
    EXPECT_EQ(files(), Names({"ban1.gif", "bancfg.dat"}));
}

TEST_F(BannerFeedTest, FetchesEachMissingPictureOnceInListOrder)
{
    write("a.gif", "old a");
    const std::string list = "c.gif;" + url("/pics/c.gif") + ";d1\r\n"
        + "a.gif;" + url("/pics/a.gif") + ";d2\r\n"
        + "b.gif;" + url("/pics/b.gif") + ";d3\r\n"
        + "c.gif;" + url("/pics/c.gif") + ";d4\r\n";
    serveList(list);
    for (const std::string name : {"a.gif", "b.gif", "c.gif"})
        servePicture(name, "new " + name);

    run();

    // a.gif is already in the folder and is skipped. The second c.gif line finds the file stored
    // by the first, so it causes no further request.
    EXPECT_EQ(server.targets(), Names({listPath, "/pics/c.gif", "/pics/b.gif"}));
    EXPECT_EQ(read("a.gif"), "old a");
    EXPECT_EQ(read("b.gif"), "new b.gif");
    EXPECT_EQ(read("c.gif"), "new c.gif");
    EXPECT_EQ(read("bancfg.dat"), list);
}

// A link planted in the folder under a banner's name, or the list's, points the feed's writes
// elsewhere: the feed replaces the link itself and never writes through it.
TEST_F(BannerFeedTest, ALinkInTheFolderIsReplacedAndNeverWrittenThrough)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("elsewhere"));
    const std::string elsewhere = dir.path().toStdString() + "/elsewhere/";
    // Both links point to files that do not exist, so a write through either would create one in
    // the other folder.
    ASSERT_EQ(::symlink("../elsewhere/s.gif", (folder() + "s.gif").c_str()), 0);
    ASSERT_EQ(::symlink("../elsewhere/list.dat", (folder() + "bancfg.dat").c_str()), 0);
    const std::string list = "s.gif;" + url("/pics/s.gif") + ";d\r\n";
    serveList(list);
    servePicture("s.gif", "GIF89a s");

    run();

    EXPECT_EQ(QDir(QString::fromStdString(elsewhere)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    EXPECT_FALSE(QFileInfo(QString::fromStdString(folder() + "s.gif")).isSymLink());
    EXPECT_EQ(read("s.gif"), "GIF89a s");
    EXPECT_FALSE(QFileInfo(QString::fromStdString(folder() + "bancfg.dat")).isSymLink());
    EXPECT_EQ(read("bancfg.dat"), list);
}

TEST_F(BannerFeedTest, UnusableLinesAreKeptInTheListButNeverFetched)
{
    const std::string picture = url("/pics/x.gif");
    // After the line without a separator come names that hold a backslash, a slash or a colon, the
    // two dot names, and an empty name. The picture they point to is served, so a name wrongly
    // accepted would show up as a request and a file.
    const Names lines = {"no separator at all", "a\\b.gif;" + picture + ";d", "sub/b.gif;" + picture + ";d",
                         "../up.gif;" + picture + ";d", "c:d.gif;" + picture + ";d", "..;" + picture + ";d",
                         ".;" + picture + ";d", ";" + picture + ";d", ""};
    std::string list;
    for (const std::string& line : lines)
        list += line + "\r\n";
    serveList(list);
    servePicture("x.gif", "picture");

    run();

    EXPECT_EQ(server.targets(), Names({listPath}));
    EXPECT_EQ(read("bancfg.dat"), list);
    EXPECT_EQ(files(), Names({"bancfg.dat"}));
    // The parent folder is checked too, since that is where ../up.gif would land.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList({"program"}));
}

TEST_F(BannerFeedTest, TheListIsWrittenWithCrLfAfterEveryLineUpToANul)
{
    const struct {
        std::string served;
        std::string written;
    } cases[] = {
        {"", ""},
        {"one\rtwo\r", "one\r\ntwo\r\n"},
        {"one\ntwo", "one\r\ntwo\r\n"},
        {"one\r\n\r\ntwo\n\rthree", "one\r\n\r\ntwo\r\n\r\nthree\r\n"},
        {"one\r\n\0b.gif;http://127.0.0.1:1/b.gif;d\r\n"s, "one\r\n"},
        {"\0one\r\n"s, ""},
    };
    for (const auto& c : cases) {
        // The old list is put back each time, so an expected empty result proves that the file was
        // rewritten and not left alone.
        write("bancfg.dat", "previous list\r\n");
        serveList(c.served);
        run();
        EXPECT_EQ(read("bancfg.dat"), c.written) << testing::PrintToString(c.served);
    }
    EXPECT_EQ(server.targets(), Names(std::size(cases), listPath));
    EXPECT_EQ(files(), Names({"bancfg.dat"}));
}

TEST_F(BannerFeedTest, AMissingPictureWithoutDownloadUrlEndsTheRun)
{
    write("bancfg.dat", "previous list\r\n");
    serveList("a.gif;" + url("/pics/a.gif") + ";d\r\n"
              + "x.gif;http://dest.example/\r\n"
              + "b.gif;" + url("/pics/b.gif") + ";d\r\n");
    servePicture("a.gif", "picture a");
    servePicture("b.gif", "picture b");

    run();

    // The x.gif line has a name but no download address, and this ends the run instead of skipping
    // the line: b.gif is not requested, a.gif stays, and the old list is kept. A line without any
    // separator is merely passed over.
    EXPECT_EQ(server.targets(), Names({listPath, "/pics/a.gif"}));
    EXPECT_EQ(read("a.gif"), "picture a");
    EXPECT_EQ(read("bancfg.dat"), "previous list\r\n");
    EXPECT_EQ(files(), Names({"a.gif", "bancfg.dat"}));
}

TEST_F(BannerFeedTest, AFailedListRequestChangesNothing)
{
    write("bancfg.dat", "previous list\r\n");
    write("a.gif", "old a");
    // An error status whose body looks like a list, a redirect back to itself, and a reply that
    // stops while the connection stays open. The last gives no length, so only the 150 ms limit
    // ends it.
    const RecordingHttpServer::Reply replies[] = {
        {"HTTP/1.0 404 Not Found\r\n\r\na.gif;x;y\r\n"},
        {"HTTP/1.0 302 Found\r\nLocation: " + listPath + "\r\n\r\n"},
        {"HTTP/1.0 200 OK\r\n\r\na.gif;x;y\r\n", true},
    };
    for (const auto& reply : replies) {
        server.on(listPath, reply);
        run({150ms, 1000});
        EXPECT_EQ(read("bancfg.dat"), "previous list\r\n") << reply.bytes;
        EXPECT_EQ(read("a.gif"), "old a");
        EXPECT_EQ(files(), Names({"a.gif", "bancfg.dat"}));
    }
}

TEST_F(BannerFeedTest, AFailedPictureKeepsEarlierPicturesAndLeavesTheListUnwritten)
{
    // The over-size body is one byte above the limit of 1000, and the cut-short one announces 10
    // bytes but sends 6. Each failure hits the second of three pictures, so the effect on the one
    // before and the one after can be seen.
    const struct {
        const char* failure;
        RecordingHttpServer::Reply reply;
    } cases[] = {
        {"404", {"HTTP/1.0 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found"}},
        {"silent server", {"HTTP/1.0 200 OK\r\n\r\nGIF89a", true}},
        {"over-size body", {"HTTP/1.0 200 OK\r\n\r\n" + std::string(1001, 'x')}},
        {"cut-short body", {"HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\nGIF89a"}},
        {"redirect loop", {"HTTP/1.0 302 Found\r\nLocation: /pics/b.gif\r\n\r\n"}},
    };
    serveList("a.gif;" + url("/pics/a.gif") + ";d\r\n"
              + "b.gif;" + url("/pics/b.gif") + ";d\r\n"
              + "c.gif;" + url("/pics/c.gif") + ";d\r\n");
    servePicture("a.gif", "picture a");
    servePicture("c.gif", "picture c");
    for (const auto& c : cases) {
        emptyFolder();
        server.on("/pics/b.gif", c.reply);

        const auto started = std::chrono::steady_clock::now();
        run({150ms, 1000});

        // Generous: the tests run under sanitizers on busy machines; a run that waited for
        // the 30 s default would still fail it.
        EXPECT_LT(std::chrono::steady_clock::now() - started, 10s) << c.failure;
        // Only a.gif is left: no part of b.gif, no c.gif and no list.
        EXPECT_EQ(files(), Names({"a.gif"})) << c.failure;
        EXPECT_EQ(read("a.gif"), "picture a") << c.failure;
        // b.gif being the last target shows that the run stopped there; c.gif is served and would
        // have been fetched.
        EXPECT_EQ(server.targets().back(), "/pics/b.gif") << c.failure;
    }
}

TEST_F(BannerFeedTest, AFollowedRedirectStoresThePictureUnderTheBannersName)
{
    serveList("a.gif;" + url("/pics/a.gif") + ";d\r\n");
    server.on("/pics/a.gif", {"HTTP/1.0 302 Found\r\nLocation: /real/pic.gif\r\n\r\n"});
    server.on("/real/pic.gif", {RecordingHttpServer::response("200 OK", "real picture")});

    run();

    // The name comes from the list line and not from the address that finally answered.
    EXPECT_EQ(read("a.gif"), "real picture");
    EXPECT_EQ(files(), Names({"a.gif", "bancfg.dat"}));
}

TEST_F(BannerFeedTest, ABodyThatIsNoGifIsStoredAndNotFetchedAgain)
{
    const std::string list = "a.gif;" + url("/pics/a.gif") + ";d\r\n";
    serveList(list);
    servePicture("a.gif", "<html>Server error</html>");

    run();
    run();

    // The second run asks for the list alone. A stored file counts as the picture whatever its
    // bytes are, so an error page sent with status 200 stays until the file is removed.
    EXPECT_EQ(server.targets(), Names({listPath, "/pics/a.gif", listPath}));
    EXPECT_EQ(read("a.gif"), "<html>Server error</html>");
    EXPECT_EQ(read("bancfg.dat"), list);
}

TEST_F(BannerFeedTest, AFolderNamedLikeABannerIsNotAPicture)
{
    ASSERT_TRUE(QDir(QString::fromStdString(folder())).mkdir("a.gif"));
    serveList("a.gif;" + url("/pics/a.gif") + ";d\r\n");
    servePicture("a.gif", "picture a");

    run();

    // The folder does not count as a stored picture, so the request is made. The result cannot
    // replace the folder, which ends the run before the list is written.
    EXPECT_EQ(server.targets(), Names({listPath, "/pics/a.gif"}));
    EXPECT_TRUE(QFileInfo(QString::fromStdString(folder() + "a.gif")).isDir());
    EXPECT_EQ(files(), Names({"a.gif"}));
}

TEST_F(BannerFeedTest, StartRunsTheFeedOnAThreadOfItsOwn)
{
    const std::string list = "a.gif;" + url("/pics/a.gif") + ";d\r\n";
    // The list comes a byte every 10 ms: a feed run by start() itself would write it before
    // start() returned.
    server.on(listPath, {RecordingHttpServer::response("200 OK", list), false, 10});
    servePicture("a.gif", "picture a");

    const std::shared_ptr<BannerFeedRun> started = thbanner::start(feed());
    ASSERT_TRUE(started);
    EXPECT_FALSE(exists("bancfg.dat"));

    // The deadline turns a feed that never writes its list into a failed check instead of an
    // endless wait.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!exists("bancfg.dat") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    EXPECT_EQ(read("bancfg.dat"), list);
    // No second wait is needed, as the list is written after the pictures.
    EXPECT_EQ(read("a.gif"), "picture a");
    EXPECT_TRUE(started->stopAndWait(5s));
}

// The program ends at any moment: a stopped feed ends soon, however slow its server, and
// leaves nothing in the program's folder.
TEST_F(BannerFeedTest, AStoppedRunEndsSoonAndWritesNothing)
{
    const std::string list = "a.gif;" + url("/pics/a.gif") + ";d\r\n";
    serveList(list);
    // 500 bytes at 5 ms each take at least 2.5 s, longer than the 2 s allowed below, so a stop
    // that let the transfer finish would fail the test.
    server.on("/pics/a.gif", {RecordingHttpServer::response("200 OK", std::string(500, 'x')), false, 5});

    const std::shared_ptr<BannerFeedRun> started = thbanner::start(feed());
    ASSERT_TRUE(started);
    // The second request is the picture's, so the stop comes after the list has arrived and while
    // the picture is being fetched.
    while (server.targets().size() < 2)
        std::this_thread::sleep_for(5ms);
    const auto stopping = std::chrono::steady_clock::now();
    EXPECT_TRUE(started->stopAndWait(5s));
    EXPECT_LT(std::chrono::steady_clock::now() - stopping, 2s);
    // Neither a part of the picture nor the list already received may be left behind.
    EXPECT_EQ(files(), Names({}));
}

} // namespace
