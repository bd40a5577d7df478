#include "MainWindow.h"
#include "OpenFileForwarder.h"
#include "PluginRegistry.h"
#include "SecondStart.h"
#include "SingleInstance.h"
#include "common/Translations.h"
#include "service/files/LocalFiles.h"
#include "service/import/ImportRequests.h"
#include "service/import/PackageImporter.h"
#include "service/sync/MediaSync.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLockFile>
#include <QMessageBox>
#include <QOpenGLWidget>
#include <QProcess>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

TEST(MainWindow, NeverSmallerThan600By400AndKeepsItsFrame)
{
    {
        MainWindow window;
        EXPECT_EQ(window.minimumSize(), QSize(600, 400));
        window.resize(300, 200);
        EXPECT_GE(window.width(), 600);
        EXPECT_GE(window.height(), 400);
        window.resize(700, 500); // within the offscreen screen: a larger frame is fitted to it
        window.show();
        window.close();
    }
    MainWindow again;
    EXPECT_EQ(again.size(), QSize(700, 500));
    ASSERT_NE(again.engineView(), nullptr);
}

TEST(MainWindow, DrawsWithoutGlWherePlatformHasNone)
{
    if (QGuiApplication::platformName() != "offscreen")
        GTEST_SKIP() << "only the offscreen platform is known to lack GL";
    EXPECT_FALSE(MainWindow::platformDrawsWithGl());
    MainWindow window;
    EXPECT_EQ(window.findChild<QOpenGLWidget*>(), nullptr);
    // A texture widget here crashed at the first flush of the shown window.
    window.show();
    window.repaint();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.isVisible());
}

TEST(MainWindow, OpensAtASizeThatSuitsTheScreenAndKeepsAKeptFrameOnIt)
{
    const struct {
        QSize available;
        QSize size;
    } screens[] = {
        { { 800, 600 }, { 800, 600 } }, // a small screen is used whole
        { { 1280, 800 }, { 1024, 720 } }, { { 1920, 1080 }, { 1440, 918 } },
        { { 3840, 2160 }, { 1440, 960 } }, // not wider than reads well
        { { 560, 380 }, { 560, 380 } }, // never larger than the screen
    };
    for (const auto& screen : screens)
        EXPECT_EQ(MainWindow::initialSize(screen.available), screen.size) << screen.available.width();

    const QRect available(0, 0, 1280, 800);
    const struct {
        QRect kept;
        QRect shown;
    } frames[] = {
        { { 100, 50, 900, 650 }, { 100, 50, 900, 650 } }, // fits: kept as it was
        { { 1800, 900, 900, 650 }, { 380, 150, 900, 650 } }, // saved on a screen to the right
        { { -500, -300, 900, 650 }, { 0, 0, 900, 650 } },
        { { 0, 0, 1920, 1080 }, { 0, 0, 1280, 800 } }, // saved on a larger screen
    };
    for (const auto& frame : frames)
        EXPECT_EQ(MainWindow::fitted(frame.kept, available), frame.shown) << frame.kept.x();
}

TEST(PluginRegistry, RegistersEveryPluginOnTheMessenger)
{
    PluginRegistry registry;
    QStringList registered;
    registry.add("a", [&](engine::BinaryMessenger*) { registered << "a"; });
    registry.add("b", [&](engine::BinaryMessenger*) { registered << "b"; });
    engine::Messenger messenger;
    registry.registerAll(messenger.hostSide());
    EXPECT_EQ(registered, (QStringList { "a", "b" }));
    EXPECT_EQ(registry.names(), (QStringList { "a", "b" }));
}

namespace {
bool waitUntil(const std::function<bool()>& condition)
{
    QDeadlineTimer deadline(10000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}
}

TEST(OpenFileForwarder, TakesFileArgumentsAsAbsolutePaths)
{
    const QStringList files = OpenFileForwarder::filesFromArguments({ "mirelo", "deck.apkg", "--verbose",
        "file:///tmp/a%20b.colpkg", "https://example.com/x.apkg", "/abs/c.apkg" });
    EXPECT_EQ(files,
        (QStringList { QDir::current().absoluteFilePath("deck.apkg"), "/tmp/a b.colpkg", "/abs/c.apkg" }));
    EXPECT_TRUE(OpenFileForwarder::filesFromArguments({ "mirelo" }).isEmpty());
}

TEST(OpenFileForwarder, OffersEachFileUntilTheApplicationAnswersThenTheNextInOrder)
{
    engine::Messenger messenger;
    engine::MethodChannel hostChannel("plugin_apple", messenger.hostSide());
    engine::MethodChannel appChannel("plugin_apple", messenger.appSide());
    OpenFileForwarder forwarder(&hostChannel);
    forwarder.retryIntervalMs = 1;
    forwarder.forward({ "/x/a.apkg", "/x/b 2.apkg" });
    // No handler yet (the application is still starting): the first file is offered again.
    ASSERT_TRUE(waitUntil([&] { return forwarder.attempts() >= 3; }));
    EXPECT_EQ(forwarder.pendingCount(), 2);

    QList<engine::MethodCall> received;
    appChannel.setMethodCallHandler([&](const engine::MethodCall& call) {
        received.append(call);
        return engine::MethodResult::success();
    });
    ASSERT_TRUE(waitUntil([&] { return forwarder.pendingCount() == 0; }));
    ASSERT_EQ(received.size(), 2);
    EXPECT_EQ(received[0].method, "openUrl");
    EXPECT_EQ(received[0].arguments.toString(), "file:///x/a.apkg");
    EXPECT_EQ(received[1].arguments.toString(), "file:///x/b%202.apkg");
}

// Package names full of URL syntax: the address the host hands over is read back by the
// application as the same file, and never as another one beside it.
TEST(OpenFileForwarder, AnyFileNameReachesTheApplicationAsItself)
{
    QTemporaryDir folder;
    const QStringList names { "a#b.apkg", "x?y.apkg", "50%41.apkg", "50A.apkg", "two words.apkg",
        "中文 词库.colpkg", "-lead.apkg", "%2F..%2Fz.apkg", "semi;colon&amp=1+2.apkg" };
    for (const QString& name : names) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    }
    for (const QString& name : names) {
        const QString path = folder.filePath(name);
        const QString url = OpenFileForwarder::urlOf(path);
        EXPECT_TRUE(url.startsWith("file:///")) << url.toStdString();
        EXPECT_EQ(ImportRequests::packagePath(url), std::optional<QString>(path)) << url.toStdString();
    }
}

TEST(OpenFileForwarder, FileArgumentsMayLookLikeOptionsOrUrls)
{
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    for (const char* name : { "-lead.apkg", "50%41.apkg", "a#b.apkg" }) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QDir here(folder.path());
    struct Case {
        QStringList arguments;
        QStringList files;
    };
    const Case cases[] = {
        // An option that names no file is an option; one that names a file is that file.
        { { "mirelo", "-lead.apkg", "--verbose", "-missing.apkg" }, { here.absoluteFilePath("-lead.apkg") } },
        // After "--" nothing is an option.
        { { "mirelo", "--", "-missing.apkg", "--" },
            { here.absoluteFilePath("-missing.apkg"), here.absoluteFilePath("--") } },
        // A plain name is a name, even with "%", "#" or "?" in it; a "file:" URL is decoded.
        { { "mirelo", "50%41.apkg", "a#b.apkg", "file:///t/50%2541.apkg", "file:///t/c%23d.apkg" },
            { here.absoluteFilePath("50%41.apkg"), here.absoluteFilePath("a#b.apkg"), "/t/50%41.apkg",
                "/t/c#d.apkg" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(OpenFileForwarder::filesFromArguments(c.arguments), c.files)
            << c.arguments.join(' ').toStdString();
    QDir::setCurrent(previous);
}

namespace {

// Starts the later program's side on a thread of its own: it waits for the running one's answer,
// which comes from this thread's event loop.
class LaterStart : public QThread {
public:
    LaterStart(const QString& folder, const QStringList& files)
        : m_folder(folder)
        , m_files(files)
    {
    }
    std::atomic<int> role { -1 };

protected:
    void run() override
    {
        SingleInstance later(m_folder);
        role = int(later.start(m_files));
    }

private:
    QString m_folder;
    QStringList m_files;
};

}

TEST(SingleInstance, ALaterStartHandsItsFilesToTheRunningProgram)
{
    QTemporaryDir collection;
    SingleInstance running(collection.path());
    ASSERT_EQ(running.start({}), SingleInstance::Role::Primary);
    QList<QStringList> activations;
    QObject::connect(
        &running, &SingleInstance::activated, [&](const QStringList& files) { activations << files; });

    for (const QStringList& files : { QStringList { "/p/a #1.apkg", "/p/中文.apkg" }, QStringList {} }) {
        LaterStart later(collection.path(), files);
        later.start();
        ASSERT_TRUE(waitUntil([&] { return later.isFinished(); }));
        EXPECT_EQ(later.role, int(SingleInstance::Role::HandedOver));
        ASSERT_FALSE(activations.isEmpty());
        EXPECT_EQ(activations.takeFirst(), files);
    }
    // Another collection has a program of its own.
    QTemporaryDir other;
    SingleInstance elsewhere(other.path());
    EXPECT_EQ(elsewhere.start({ "/p/x.apkg" }), SingleInstance::Role::Primary);
}

TEST(SingleInstance, ASocketLeftByAKilledProgramDoesNotHoldUpTheNextStart)
{
    QTemporaryDir collection;
    const QString name = SingleInstance::serverName(collection.path());
    // What a killed program leaves: a socket file that nobody listens on.
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(name);
    ASSERT_LT(size_t(path.size()), sizeof(address.sun_path));
    qstrncpy(address.sun_path, path.constData(), sizeof(address.sun_path));
    ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(stale);
    ASSERT_TRUE(QFileInfo::exists(name));

    SingleInstance next(collection.path());
    EXPECT_EQ(next.start({ "/p/a.apkg" }), SingleInstance::Role::Primary);
    LaterStart later(collection.path(), {});
    later.start();
    ASSERT_TRUE(waitUntil([&] { return later.isFinished(); }));
    EXPECT_EQ(later.role, int(SingleInstance::Role::HandedOver));
}

namespace {

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

QStringList managerNames(const QString& folder)
{
    QStringList names;
    for (const LocalFiles::Entry& entry : LocalFiles::mediaFiles(folder))
        names << entry.fileName;
    return names;
}

// A lock file's record as QLockFile writes it: process id, program, host name, machine id, boot id.
QByteArray lockRecord(qint64 pid, const QByteArray& host, const QByteArray& machine, const QByteArray& boot)
{
    return QByteArray::number(pid) + "\nmirelo\n" + host + '\n' + machine + '\n' + boot + '\n';
}

// The id of a process that has ended.
qint64 endedProcessId()
{
    QProcess ended;
    ended.start("true", {});
    ended.waitForFinished(10000);
    return ended.processId() ? ended.processId() : 999999;
}

} // namespace

// The running program's lock and address are none of the media: the media sync's list and the
// media manager's show the user's files only, and files of those names that an earlier version
// left among the media (or a sync brought) are neither listed, deleted nor packaged.
TEST(SingleInstance, TheClaimIsNoneOfTheMedia)
{
    QTemporaryDir data;
    writeBytes(data.filePath("a.png"), "picture");
    SingleInstance running(data.path());
    ASSERT_EQ(running.start({}), SingleInstance::Role::Primary);
    ASSERT_TRUE(QFileInfo::exists(SingleInstance::lockPath(data.path())));
    ASSERT_TRUE(QFileInfo::exists(SingleInstance::addressPath(data.path())));
    EXPECT_EQ(MediaSync::mediaFileNames(data.path()), QStringList { "a.png" });
    EXPECT_EQ(managerNames(data.path()), QStringList { "a.png" });

    for (const QString& name : { QStringLiteral("running.lock"), QStringLiteral("running.address") })
        writeBytes(data.filePath(name), lockRecord(4242, "elsewhere", "other-machine", "other-boot"));
    EXPECT_EQ(MediaSync::mediaFileNames(data.path()), QStringList { "a.png" });
    EXPECT_EQ(managerNames(data.path()), QStringList { "a.png" });
    EXPECT_TRUE(LocalFiles::deleteFiles(data.path(), { "running.lock", "running.address" }).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(data.filePath("running.lock")));
    for (const char* name : { "running.lock", "running.address", "Running.Lock" })
        EXPECT_TRUE(PackageImporter::reservedUserFolderNames().contains(name, Qt::CaseInsensitive)) << name;
}

// A lock whose holder cannot be running here never refuses a start, where this version keeps
// it or where an earlier one did: written on another machine (another host name, machine id or
// boot), by a process that has ended, or never finished. A lock a running program keeps stays
// its own, whatever its record says.
TEST(SingleInstance, ALockNoProgramHereHoldsIsTakenOver)
{
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const QByteArray machine = QSysInfo::machineUniqueId();
    const QByteArray boot = QSysInfo::bootUniqueId();
    const qint64 alive = QCoreApplication::applicationPid();
    const struct {
        const char* name;
        QByteArray record;
    } records[] = {
        { "another machine", lockRecord(alive, "other-host", "0123456789abcdef0123456789abcdef", "boot") },
        { "another machine of the same host name",
            lockRecord(alive, host, "0123456789abcdef0123456789abcdef", boot) },
        { "another host name", lockRecord(alive, "other-host", machine, boot) },
        { "before this machine started",
            lockRecord(alive, host, machine, "00000000-0000-0000-0000-000000000000") },
        { "a process that has ended", lockRecord(endedProcessId(), host, machine, boot) },
        { "never finished", QByteArray() },
    };
    for (const auto& record : records) {
        for (const bool earlierPlace : { false, true }) {
            SCOPED_TRACE(std::string(record.name)
                + (earlierPlace ? ", in the user folder" : ", beside the collection"));
            QTemporaryDir data;
            const QString lock = earlierPlace ? SingleInstance::earlierLockPath(data.path())
                                              : SingleInstance::lockPath(data.path());
            const QString address = earlierPlace ? SingleInstance::earlierAddressPath(data.path())
                                                 : SingleInstance::addressPath(data.path());
            writeBytes(lock, record.record);
            writeBytes(address, QFile::encodeName(data.filePath("gone-socket")));
            SingleInstance next(data.path());
            next.answerTimeoutMs = 300;
            ASSERT_EQ(next.start({}), SingleInstance::Role::Primary);
            QLockFile held(SingleInstance::lockPath(data.path()));
            qint64 pid = 0;
            QString holderHost, program;
            EXPECT_TRUE(held.getLockInfo(&pid, &holderHost, &program));
            EXPECT_EQ(pid, alive);
            EXPECT_FALSE(QFileInfo::exists(SingleInstance::earlierLockPath(data.path())));
            EXPECT_FALSE(QFileInfo::exists(SingleInstance::earlierAddressPath(data.path())));
        }
    }

    // A program here keeps the lock (its record rewritten to say otherwise) and does not answer.
    QTemporaryDir data;
    QDir().mkpath(QFileInfo(SingleInstance::lockPath(data.path())).path());
    QLockFile kept(SingleInstance::lockPath(data.path()));
    ASSERT_TRUE(kept.tryLock(0));
    writeBytes(SingleInstance::lockPath(data.path()), records[0].record);
    SingleInstance later(data.path());
    later.answerTimeoutMs = 300;
    EXPECT_EQ(later.start({}), SingleInstance::Role::Failed);
    EXPECT_TRUE(QFileInfo::exists(SingleInstance::lockPath(data.path())));
}

// An earlier version that keeps its lock in the user folder writes the collection while it runs:
// held and silent (no address, or one nobody listens at), it ends the start, and no second
// lock is taken beside the collection.
TEST(SingleInstance, AnEarlierVersionsHeldLockThatDoesNotAnswerEndsTheStart)
{
    for (const bool withAddress : { false, true }) {
        SCOPED_TRACE(withAddress ? "an address nobody listens at" : "no address");
        QTemporaryDir data;
        QLockFile earlier(SingleInstance::earlierLockPath(data.path()));
        ASSERT_TRUE(earlier.tryLock(0));
        if (withAddress)
            writeBytes(SingleInstance::earlierAddressPath(data.path()),
                QFile::encodeName(data.filePath("gone-socket")));
        SingleInstance later(data.path());
        later.answerTimeoutMs = 300;
        EXPECT_EQ(later.start({ "/p/a.apkg" }), SingleInstance::Role::Failed);
        EXPECT_FALSE(QFileInfo::exists(SingleInstance::lockPath(data.path())));
        EXPECT_TRUE(QFileInfo::exists(SingleInstance::earlierLockPath(data.path())));
    }
}

namespace {

// A start on a thread of its own that would wait `waitMs` for a holder to answer.
class PatientStart : public QThread {
public:
    PatientStart(const QString& folder, int waitMs)
        : m_folder(folder)
        , m_waitMs(waitMs)
    {
    }
    std::atomic<int> role { -1 };

protected:
    void run() override
    {
        SingleInstance start(m_folder);
        start.answerTimeoutMs = m_waitMs;
        role = int(start.start({}));
    }

private:
    QString m_folder;
    int m_waitMs;
};

}

// A record nobody keeps locked beside the collection is taken over at once, readable or not:
// the start does not wait out the time it gives a holder to answer.
TEST(SingleInstance, AnUnheldRecordOfAnyKindIsTakenOverWithoutWaiting)
{
    const struct {
        const char* name;
        QByteArray record;
    } records[] = {
        { "garbage", "\x01\x02 not a lock record \xff\n\n" },
        { "empty", QByteArray() },
        { "only a process id", "12345" },
        { "a running process's id, unlocked",
            lockRecord(QCoreApplication::applicationPid(), QSysInfo::machineHostName().toUtf8(),
                QSysInfo::machineUniqueId(), QSysInfo::bootUniqueId()) },
    };
    for (const auto& record : records) {
        SCOPED_TRACE(record.name);
        QTemporaryDir data;
        writeBytes(SingleInstance::lockPath(data.path()), record.record);
        // An hour: only a start that does not wait for it ends within the wait below.
        PatientStart start(data.path(), 3600 * 1000);
        start.start();
        const bool ended = waitUntil([&] { return start.isFinished(); });
        if (!ended)
            QFile::remove(SingleInstance::lockPath(data.path())); // lets the start end
        start.wait();
        EXPECT_TRUE(ended);
        EXPECT_EQ(start.role, int(SingleInstance::Role::Primary));
    }
}

namespace {

// Where the collection's program listens: takes each connection, reads the request and closes
// without answering, as a program killed during the hand-over does.
class ClosingListener {
public:
    explicit ClosingListener(const QString& name)
    {
        QLocalServer::removeServer(name);
        m_socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, QFile::encodeName(name).constData(), sizeof(address.sun_path));
        m_listening = ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0
            && ::listen(m_socket, 8) == 0;
        m_thread = std::thread([this] {
            for (;;) {
                const int peer = ::accept(m_socket, nullptr, nullptr);
                if (peer < 0)
                    return;
                char byte = 0;
                while (::read(peer, &byte, 1) == 1 && byte != '\n') { }
                ::close(peer);
            }
        });
        m_name = name;
    }
    ~ClosingListener()
    {
        ::shutdown(m_socket, SHUT_RDWR);
        ::close(m_socket);
        m_thread.join();
        QFile::remove(m_name);
    }
    bool listening() const { return m_listening; }

private:
    int m_socket = -1;
    bool m_listening = false;
    QString m_name;
    std::thread m_thread;
};

// While it lives, the interface speaks Chinese and every message box a start puts up is read
// and closed; the language before comes back at its end.
struct ShownMessages {
    ShownMessages()
    {
        Translations::load("zh");
        closer.setInterval(20);
        QObject::connect(&closer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts << box->text();
                box->accept();
            }
        });
        closer.start();
    }
    ~ShownMessages()
    {
        closer.stop();
        Translations::load(before.isEmpty() ? QStringLiteral("en") : before);
    }
    const QString before = Translations::currentLanguage();
    QStringList texts;
    QTimer closer;
};

}

// The hand-over's connection closes without an answer: the program that took it is gone when
// nobody holds the collection's lock any more, and this start goes on as the program, saying
// nothing; while the lock stays held, the start says the holder does not answer.
TEST(SecondStart, AHandOverClosedWithoutAnAnswerLooksAtTheLockAgain)
{
    ShownMessages messages;
    QStringList& shown = messages.texts;

    for (const bool stillHeld : { false, true }) {
        SCOPED_TRACE(stillHeld ? "the lock still held" : "the holder gone");
        shown.clear();
        QTemporaryDir data;
        const QString name = SingleInstance::serverName(data.path());
        ClosingListener killed(name);
        ASSERT_TRUE(killed.listening());
        std::unique_ptr<QLockFile> held;
        if (stillHeld) {
            QDir().mkpath(QFileInfo(SingleInstance::lockPath(data.path())).path());
            held = std::make_unique<QLockFile>(SingleInstance::lockPath(data.path()));
            ASSERT_TRUE(held->tryLock(0));
        } else {
            writeBytes(SingleInstance::lockPath(data.path()),
                lockRecord(endedProcessId(), QSysInfo::machineHostName().toUtf8(),
                    QSysInfo::machineUniqueId(), QSysInfo::bootUniqueId()));
        }
        writeBytes(SingleInstance::addressPath(data.path()), QFile::encodeName(name));
        SingleInstance later(data.path());
        later.answerTimeoutMs = 300;
        const std::optional<int> ended = secondstart::settle(later, { "/p/a.apkg" });
        QCoreApplication::processEvents();
        if (stillHeld) {
            EXPECT_EQ(ended, std::optional<int>(1));
            EXPECT_EQ(shown, QStringList { "Brilo 已在运行，但没有响应。请稍等片刻，或关闭它后再打开。" });
        } else {
            EXPECT_EQ(ended, std::nullopt);
            EXPECT_TRUE(shown.isEmpty());
            QLockFile lock(SingleInstance::lockPath(data.path()));
            qint64 pid = 0;
            QString host, program;
            ASSERT_TRUE(lock.getLockInfo(&pid, &host, &program));
            EXPECT_EQ(pid, QCoreApplication::applicationPid());
        }
    }
}

// A later start that finds the collection's program taking the connection but never answering
// says so on screen, in the interface's language, and ends; with nobody there it goes on as the
// program, saying nothing.
TEST(SecondStart, ALaterStartThatGetsNoAnswerSaysSoOnScreen)
{
    ShownMessages messages;
    QStringList& shown = messages.texts;

    QTemporaryDir collection;
    // The fake running program: it listens where the program of this collection would, takes
    // the connection and never answers.
    const QString name = SingleInstance::serverName(collection.path());
    QLocalServer::removeServer(name);
    QLocalServer silent;
    ASSERT_TRUE(silent.listen(name));
    SingleInstance later(collection.path());
    later.answerTimeoutMs = 300;
    EXPECT_EQ(secondstart::settle(later, { "/p/a.apkg" }), std::optional<int>(1));
    EXPECT_EQ(shown, QStringList { "Brilo 已在运行，但没有响应。请稍等片刻，或关闭它后再打开。" });

    shown.clear();
    QTemporaryDir free;
    SingleInstance first(free.path());
    EXPECT_EQ(secondstart::settle(first, {}), std::nullopt);
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown.isEmpty());
}

// Something in the way of the collection's lock (a folder where the lock file goes, a file where
// the collection's folder goes) keeps the lock from being written: the start ends at once with a
// message naming the lock file and the system's reason, and leaves what is there alone.
TEST(SecondStart, ALockThatCannotBeWrittenEndsTheStartAndSaysWhy)
{
    ShownMessages messages;
    const struct {
        const char* name;
        const char* inTheWay; // made as a folder or a file, under the data folder
        bool folder;
        int reason;
    } cases[] = {
        { "a folder in the lock file's place", "databases/running.lock", true, EISDIR },
        { "a file in the collection folder's place", "databases", false, ENOTDIR },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.texts.clear();
        QTemporaryDir data;
        const QString inTheWay = data.filePath(c.inTheWay);
        if (c.folder)
            ASSERT_TRUE(QDir().mkpath(inTheWay));
        else
            writeBytes(inTheWay, "not a folder");
        SingleInstance start(data.path());
        start.answerTimeoutMs = 300;
        const std::optional<int> ended = secondstart::settle(start, { "/p/a.apkg" });
        QCoreApplication::processEvents();
        EXPECT_EQ(ended, std::optional<int>(1));
        EXPECT_EQ(messages.texts,
            QStringList {
                QStringLiteral("Brilo 无法写入记忆库的锁文件，不能确保只有它在使用这个记忆库，因此没有打开。"
                               "请腾出磁盘空间或检查文件夹的写入权限后再打开。\n锁文件：")
                + data.filePath("databases/running.lock") + QStringLiteral("\n原因：")
                + QString::fromLocal8Bit(std::strerror(c.reason)) });
        EXPECT_EQ(QFileInfo(inTheWay).isDir(), c.folder);
        EXPECT_EQ(QDir(QFileInfo(inTheWay).path())
                      .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
            QStringList { QFileInfo(inTheWay).fileName() });
    }
}

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    QDir().mkpath(home.filePath("run"));
    QFile::setPermissions(home.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", home.filePath("run").toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName("BriloTest");
    QCoreApplication::setApplicationName("BriloHostTest");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
