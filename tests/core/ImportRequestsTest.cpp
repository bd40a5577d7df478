/*
 * Tests ImportRequests, which turns opened URLs into paths of existing package files and queues
 * them, dropping an immediate repeat and reporting any other URL through its refused signal. Each
 * test clears the shared instance before and after it runs, and take() empties the queue one path
 * at a time.
 */
#include "common/EventBusUtils.h"
#include "service/import/ImportRequests.h"
#include "support/QtWait.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

class ImportRequestsTest : public testing::Test {
protected:
    void SetUp() override
    {
        testenv::resetAppState();
        ImportRequests::instance().clear();
        // The folder name has a space, so file URLs must be percent-decoded to match.
        folder = testenv::rootPath() + "/incoming files";
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
    }
    void TearDown() override { ImportRequests::instance().clear(); }

    QString touch(const QString& name)
    {
        QFile file(folder + "/" + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return QFileInfo(file).absoluteFilePath();
    }
    // Drains the queue in order until take() returns nothing.
    QStringList taken()
    {
        QStringList paths;
        while (auto path = ImportRequests::instance().take())
            paths.append(*path);
        return paths;
    }

    QString folder;
};

TEST_F(ImportRequestsTest, FileUrlsAreDecodedAndOnlyExistingPackagesAreTaken)
{
    // A space, '#' and non-ASCII characters in this name show that a fully encoded URL decodes
    // back to the path.
    const QString spaced = touch("英语 词汇#1.apkg");
    // An upper-case extension is still accepted.
    const QString colpkg = touch("all.COLPKG");
    touch("notes.txt");
    const struct {
        QString url;
        std::optional<QString> path;
    } cases[] = {
        { QUrl::fromLocalFile(spaced).toString(QUrl::FullyEncoded), spaced },
        { QUrl::fromLocalFile(colpkg).toString(), colpkg },
        { spaced, spaced },
        { QUrl::fromLocalFile(folder + "/notes.txt").toString(), std::nullopt },
        { QUrl::fromLocalFile(folder + "/missing.apkg").toString(), std::nullopt },
        { QUrl::fromLocalFile(folder).toString(), std::nullopt },
        { "https://example.com/deck.apkg", std::nullopt },
        { "deck.apkg", std::nullopt },
    };
    // A bare local path is accepted too; a text file, a missing package, a folder, a web URL and a
    // relative name each give no path.
    for (const auto& c : cases)
        EXPECT_EQ(ImportRequests::packagePath(c.url), c.path) << c.url.toStdString();
}

TEST_F(ImportRequestsTest, TheSameUrlTwiceInARowOpensOneImport)
{
    const QString a = touch("a.apkg");
    const QString b = touch("b.apkg");
    ImportRequests::instance().listenToEventBus();
    QSignalSpy refused(&ImportRequests::instance(), &ImportRequests::refused);
    auto open = [](const QString& path) {
        EventBusUtils::getInstance()->fire(
            EventFn(Events::openUrl, { { "urlString", QUrl::fromLocalFile(path).toString() } }));
    };
    // The repeated a is dropped, but a after b is queued again, so the expected queue is a, b, a;
    // the text file is the one refusal.
    open(a);
    open(a);
    open(b);
    open(a);
    open(folder + "/x.txt");
    // Waits for the refusal of the last URL before reading the queue.
    ASSERT_TRUE(testsupport::waitUntil([&] { return refused.count() == 1; }));
    EXPECT_EQ(taken(), QStringList({ a, b, a }));
}

} // namespace
