// Starts the real program as a process on a fresh home, the way a user, a desktop file or a
// headless check starts it, and watches it from outside: it must reach its first real page,
// stay up, and end cleanly on SIGTERM.
#include "common/OrderedJson.h"
#include "support/PackageMaker.h"
#include "TestPrograms.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>
#include <sys/resource.h>

namespace program_run_test {

namespace {

// Bounds the waits for a machine under heavy load; a healthy start takes a few seconds.
constexpr int kStartBoundMs = 120000;
// How long the program must keep running once its page is up.
constexpr int kStaysUpMs = 10000;

const QString kSignInPage = QStringLiteral("start: sign-in page shown");
const QString kTabShell = QStringLiteral("start: tab shell shown");

enum class Screen { Offscreen, Xvfb, XvfbWithoutGlx };

// A helper process (X server, message bus) that ends with the test.
class Helper {
public:
    ~Helper()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }
    // Starts the program and returns the first line it prints (a display number, an address).
    QString start(const QString& program, const QStringList& arguments)
    {
        m_process.setProgram(program);
        m_process.setArguments(arguments);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        if (!m_process.waitForStarted(kStartBoundMs))
            return {};
        QDeadlineTimer deadline(kStartBoundMs);
        while (!m_process.canReadLine() && !deadline.hasExpired() && m_process.state() == QProcess::Running)
            m_process.waitForReadyRead(100);
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }

private:
    QProcess m_process;
};

// A private home folder with its XDG folders, and the environment the program gets there.
class Home {
public:
    Home()
    {
        for (const char* folder : { "config", "data", "cache", "run" })
            QDir().mkpath(path(folder));
        QFile::setPermissions(path("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert("PATH", qEnvironmentVariable("PATH"));
        env.insert("HOME", m_root.path());
        env.insert("XDG_CONFIG_HOME", path("config"));
        env.insert("XDG_DATA_HOME", path("data"));
        env.insert("XDG_CACHE_HOME", path("cache"));
        env.insert("XDG_RUNTIME_DIR", path("run"));
        env.insert("LANG", "zh_CN.UTF-8");
        env.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
        env.insert("QT_LOGGING_RULES", "qt.webenginecontext.info=false");
        // No session bus: an address where nobody listens (an unset one may start a bus).
        env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + path("no-bus"));
    }

    QString path(const QString& name) const { return m_root.filePath(name); }
    QString collection() const { return path("data/Brilo/Brilo/databases/collection.anki2"); }

    // A signed-in user whose server is a closed local port.
    void storeSession() const
    {
        QDir().mkpath(path("config/Brilo/Brilo"));
        QFile file(path("config/Brilo/Brilo/preferences.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"authToken":{"type":"string","value":"t"},"userId":{"type":"int","value":"1"},)"
                   R"("service.serverBaseUrl":{"type":"string","value":"http://127.0.0.1:9/"}})");
    }

    QProcessEnvironment env;

private:
    QTemporaryDir m_root;
};

// The program, started on a home.
class Program {
public:
    // `inChild` runs in the program's process before it starts (limits, signal dispositions).
    Program(const Home& home, const QStringList& arguments = {}, const std::function<void()>& inChild = {})
    {
        if (inChild)
            m_process.setChildProcessModifier(inChild);
        m_process.setProgram(QStringLiteral(MIRELO_PATH));
        m_process.setArguments(arguments);
        m_process.setProcessEnvironment(home.env);
        m_process.setWorkingDirectory(home.path("."));
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start();
    }
    ~Program()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

    // Reads the log until it holds `text` or the program ended.
    bool waitForLog(const QString& text)
    {
        QDeadlineTimer deadline(kStartBoundMs);
        while (!log().contains(text)) {
            if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
                return log().contains(text);
            m_process.waitForReadyRead(100);
        }
        return true;
    }
    // Reads the log (so the program never blocks on a full pipe) until the condition holds.
    bool waitUntil(const std::function<bool()>& condition)
    {
        QDeadlineTimer deadline(kStartBoundMs);
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            m_process.waitForReadyRead(100);
            log();
        }
        return true;
    }
    // True when the program is still running after `ms` (it is watched, not slept on).
    bool staysUpFor(int ms)
    {
        const bool ended = m_process.waitForFinished(ms);
        log();
        return !ended;
    }
    void signal(int number) { ::kill(pid_t(m_process.processId()), number); }
    bool waitForEnd()
    {
        const bool ended = m_process.waitForFinished(kStartBoundMs);
        log();
        return ended;
    }
    QProcess::ExitStatus exitStatus() const { return m_process.exitStatus(); }
    qint64 processId() const { return m_process.processId(); }
    int exitCode() const { return m_process.exitCode(); }
    const QString& log()
    {
        m_log += QString::fromUtf8(m_process.readAll());
        return m_log;
    }

private:
    QProcess m_process;
    QString m_log;
};

// Ends the program with SIGTERM and checks it closed everything: exit 0 and the collection
// one file at rest (checkpointed, no write-ahead log left).
void quitsCleanly(Program& program, const Home& home)
{
    program.signal(SIGTERM);
    ASSERT_TRUE(program.waitForEnd()) << program.log().toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << program.log().toStdString();
    EXPECT_EQ(program.exitCode(), 0) << program.log().toStdString();
    EXPECT_TRUE(QFileInfo::exists(home.collection()));
    EXPECT_FALSE(QFileInfo::exists(home.collection() + "-wal")) << program.log().toStdString();
}

void noFaultsLogged(Program& program)
{
    for (const char* fault : { "terminate called", "QOpenGLWidget is not supported", "Segmentation fault",
             "the collection database is not open", "second application object" })
        EXPECT_FALSE(program.log().contains(fault)) << fault << "\n" << program.log().toStdString();
}

// The first field of every note of a collection file (read while the program may run).
QStringList noteFields(const QString& collection)
{
    QStringList fields;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(collection.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 5000);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT flds FROM notes ORDER BY id", -1, &statement, nullptr)
            == SQLITE_OK)
            while (sqlite3_step(statement) == SQLITE_ROW)
                fields.append(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)))
                        .section(QChar(0x1f), 0, 0));
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(db);
    return fields;
}

// A one-note package whose note reads `word`.
void writePackage(const QString& path, const QString& word)
{
    testpackage::Collection c;
    c.decks = OJson { { "71", testpackage::deck(71, "进程导入", 5) } };
    c.models = OJson { { "61", testpackage::model(61, "Vocab") } };
    c.dconf = OJson { { "5", testpackage::group(5, "pkg") } };
    c.notes.append(testpackage::note(1000, 61, word));
    c.cards.append(testpackage::card(500000, 1000, 71));
    testpackage::writeZip(path, { { "collection.anki2", testpackage::database(c) }, { "media", "{}" } });
}

struct RunCase {
    const char* name;
    Screen screen;
    bool sessionBus;
    bool storedSession;
};

void PrintTo(const RunCase& run, std::ostream* out)
{
    *out << run.name;
}

class ProgramRunTest : public testing::TestWithParam<RunCase> { };

// Gives the home a screen and a bus as the case asks; the helpers live as long as the test.
void prepare(const RunCase& run, Home& home, Helper& xServer, Helper& bus)
{
    if (run.screen == Screen::Offscreen) {
        home.env.insert("QT_QPA_PLATFORM", "offscreen");
    } else {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty())
            GTEST_SKIP() << "Xvfb is missing";
        QStringList arguments { "-displayfd", "1", "-screen", "0", "1280x860x24", "-nolisten", "tcp" };
        if (run.screen == Screen::XvfbWithoutGlx)
            arguments << "-extension"
                      << "GLX";
        const QString display = xServer.start("Xvfb", arguments);
        ASSERT_TRUE(QRegularExpression("^\\d+$").match(display).hasMatch()) << display.toStdString();
        home.env.insert("QT_QPA_PLATFORM", "xcb");
        home.env.insert("DISPLAY", ":" + display);
    }
    if (run.sessionBus) {
        if (QStandardPaths::findExecutable("dbus-daemon").isEmpty())
            GTEST_SKIP() << "dbus-daemon is missing";
        const QString address = bus.start("dbus-daemon", { "--session", "--nofork", "--print-address=1" });
        ASSERT_TRUE(address.startsWith("unix:")) << address.toStdString();
        home.env.insert("DBUS_SESSION_BUS_ADDRESS", address);
    }
    if (run.storedSession)
        home.storeSession();
}

} // namespace

TEST_P(ProgramRunTest, ShowsItsFirstPageStaysUpAndQuitsCleanly)
{
    const RunCase& run = GetParam();
    Home home;
    Helper xServer;
    Helper bus;
    prepare(run, home, xServer, bus);
    if (IsSkipped() || HasFatalFailure())
        return;

    Program program(home);
    ASSERT_TRUE(program.waitForLog(run.storedSession ? kTabShell : kSignInPage))
        << program.log().toStdString();
    ASSERT_TRUE(program.staysUpFor(kStaysUpMs)) << program.log().toStdString();
    noFaultsLogged(program);
    quitsCleanly(program, home);
}

INSTANTIATE_TEST_SUITE_P(Screens, ProgramRunTest,
    testing::Values(RunCase { "OffscreenWithBus", Screen::Offscreen, true, false },
        RunCase { "OffscreenWithBusSignedIn", Screen::Offscreen, true, true },
        RunCase { "OffscreenNoBus", Screen::Offscreen, false, false },
        RunCase { "OffscreenNoBusSignedIn", Screen::Offscreen, false, true },
        RunCase { "XvfbNoBus", Screen::Xvfb, false, false },
        RunCase { "XvfbNoBusSignedIn", Screen::Xvfb, false, true },
        RunCase { "XvfbWithoutGlx", Screen::XvfbWithoutGlx, false, false },
        RunCase { "XvfbWithoutGlxSignedIn", Screen::XvfbWithoutGlx, false, true }),
    [](const testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

// SIGTERM while a worker reads the collection in a statement that would never end by itself (the
// home figures' first read of the review log, made endless by a preloaded library): the program
// ends anyway, cleanly, within the bound that only a stuck program passes.
TEST(ProgramRun, QuitsWhileAReadWouldRunOnWithoutEnd)
{
    Home home;
    home.storeSession();
    home.env.insert("QT_QPA_PLATFORM", "offscreen");
    home.env.insert("LD_PRELOAD", STALLED_READ_SHIM);
    home.env.insert("BRILO_TEST_STALLED_SQL", "SELECT min(id) FROM revlog WHERE id < 100000000000");
    Program program(home);
    ASSERT_TRUE(program.waitForLog(kTabShell)) << program.log().toStdString();
    ASSERT_TRUE(program.waitForLog("stalled read started")) << program.log().toStdString();
    quitsCleanly(program, home);
    EXPECT_TRUE(program.log().contains("stalled read ended")) << program.log().toStdString();
    noFaultsLogged(program);
}

// A package whose name is full of URL syntax is imported, and no other file: "50%41" must not
// be read as the escaped "50A", which lies beside it.
TEST(ProgramRun, ImportsThePackageItWasStartedWith)
{
    Home home;
    home.env.insert("QT_QPA_PLATFORM", "offscreen");
    home.storeSession();
    const QString name = QStringLiteral("-50%41 #?词 包.apkg");
    writePackage(home.path(name), "参数里的包");
    writePackage(home.path("50A.apkg"), "不该导入");

    Program program(home, { name });
    ASSERT_TRUE(program.waitForLog(kTabShell)) << program.log().toStdString();
    ASSERT_TRUE(program.waitUntil([&] { return noteFields(home.collection()).contains("参数里的包"); }))
        << program.log().toStdString();
    ASSERT_TRUE(program.staysUpFor(kStaysUpMs)) << program.log().toStdString();
    noFaultsLogged(program);
    quitsCleanly(program, home);
    EXPECT_FALSE(noteFields(home.collection()).contains("不该导入"));
}

// A second start on the same collection hands its package to the running program and ends;
// the running one imports it.
TEST(ProgramRun, ASecondStartHandsItsPackageToTheRunningProgram)
{
    Home home;
    home.env.insert("QT_QPA_PLATFORM", "offscreen");
    home.storeSession();
    writePackage(home.path("第二次.apkg"), "交给第一个");

    Program first(home);
    ASSERT_TRUE(first.waitForLog(kTabShell)) << first.log().toStdString();
    Program second(home, { home.path("第二次.apkg") });
    ASSERT_TRUE(second.waitForEnd()) << second.log().toStdString();
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.log().toStdString();
    EXPECT_FALSE(second.log().contains("start: ")) << second.log().toStdString();

    ASSERT_TRUE(first.waitUntil([&] { return noteFields(home.collection()).contains("交给第一个"); }))
        << first.log().toStdString();
    quitsCleanly(first, home);
}

// A start with another runtime folder (another session, a changed XDG_RUNTIME_DIR) does not
// find the running program's socket there: the collection's folder still says the collection
// is open, so the start hands its package over and ends instead of opening the collection too.
TEST(ProgramRun, ASecondStartWithAnotherRuntimeFolderHandsItsPackageOver)
{
    Home home;
    home.env.insert("QT_QPA_PLATFORM", "offscreen");
    home.storeSession();
    writePackage(home.path("另一个会话.apkg"), "另一个会话交来的");

    Program first(home);
    ASSERT_TRUE(first.waitForLog(kTabShell)) << first.log().toStdString();
    QDir().mkpath(home.path("run-other"));
    QFile::setPermissions(home.path("run-other"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    home.env.insert("XDG_RUNTIME_DIR", home.path("run-other"));
    Program second(home, { home.path("另一个会话.apkg") });
    ASSERT_TRUE(second.waitForEnd()) << second.log().toStdString();
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.log().toStdString();
    EXPECT_FALSE(second.log().contains("start: ")) << second.log().toStdString();

    ASSERT_TRUE(first.waitUntil([&] { return noteFields(home.collection()).contains("另一个会话交来的"); }))
        << first.log().toStdString();
    quitsCleanly(first, home);
}

// A program killed outright leaves its socket behind; the next start is not held up by it.
TEST(ProgramRun, AStartAfterTheProgramWasKilledStartsNormally)
{
    Home home;
    home.env.insert("QT_QPA_PLATFORM", "offscreen");
    {
        Program killed(home);
        ASSERT_TRUE(killed.waitForLog(kSignInPage)) << killed.log().toStdString();
        killed.signal(SIGKILL);
        ASSERT_TRUE(killed.waitForEnd());
    }
    ASSERT_FALSE(QDir(home.path("run")).entryList({ "brilo-*" }, QDir::System | QDir::Files).isEmpty())
        << "the killed program left no socket: the case shows nothing";

    Program next(home);
    ASSERT_TRUE(next.waitForLog(kSignInPage)) << next.log().toStdString();
    noFaultsLogged(next);
    quitsCleanly(next, home);
}

// A sync or a copied home brings another computer's lock: in the user folder, where earlier
// versions kept it, and beside the collection. It was not written here, so the start takes it
// over instead of saying the program runs; the user folder keeps none of the lock's files.
TEST(ProgramRun, AStartWithAnotherComputersLockInPlaceStartsNormally)
{
    Home home;
    home.env.insert("QT_QPA_PLATFORM", "offscreen");
    const QString userFolder = home.path("data/Brilo/Brilo");
    const QByteArray foreign = "4242\nmirelo\nanother-computer\n0123456789abcdef0123456789abcdef\n"
                               "6a1e0f2c-0000-4000-8000-000000000000\n";
    const QByteArray address = "/run/user/1000/brilo-0123456789abcdef01234567";
    for (const QString& folder : { userFolder, userFolder + "/databases" }) {
        QDir().mkpath(folder);
        for (const auto& [name, bytes] :
            { std::pair { "running.lock", foreign }, std::pair { "running.address", address } }) {
            QFile file(folder + "/" + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
    }

    Program program(home);
    ASSERT_TRUE(program.waitForLog(kSignInPage)) << program.log().toStdString();
    EXPECT_FALSE(QFileInfo::exists(userFolder + "/running.lock"));
    EXPECT_FALSE(QFileInfo::exists(userFolder + "/running.address"));
    QFile lock(userFolder + "/databases/running.lock");
    ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
    EXPECT_TRUE(lock.readAll().startsWith(QByteArray::number(program.processId()) + '\n'));
    noFaultsLogged(program);
    quitsCleanly(program, home);
}

// The system's words for an error in a locale (those of the C locale when it is missing), as a
// program started in that locale reads them.
QString systemReason(int error, const char* localeName)
{
    locale_t locale = ::newlocale(LC_ALL_MASK, localeName, locale_t(0));
    if (!locale)
        locale = ::newlocale(LC_ALL_MASK, "C", locale_t(0));
    const QString reason = QString::fromUtf8(::strerror_l(error, locale));
    ::freelocale(locale);
    return reason;
}

// Every write of a file fails past its first byte, as on a full disk; the signal such a write
// raises is ignored, so the write returns its error as it does there.
void fillTheDisk()
{
    const rlimit none { 0, 0 };
    ::setrlimit(RLIMIT_FSIZE, &none);
    ::signal(SIGXFSZ, SIG_IGN);
}

// A start that cannot write the collection's lock cannot make sure it is the collection's only
// program: it ends before it opens anything, saying why on the standard error (nobody sees a
// window offscreen).
TEST(ProgramRun, AStartThatCannotWriteTheCollectionsLockEndsAndSaysWhy)
{
    const struct {
        const char* name;
        std::function<void(const Home&)> prepare;
        std::function<void()> inChild;
        int reason;
    } cases[] = {
        { "a full disk", [](const Home&) {}, fillTheDisk, EFBIG },
        { "a folder in the lock file's place",
            [](const Home& home) { QDir().mkpath(home.path("data/Brilo/Brilo/databases/running.lock")); }, {},
            EISDIR },
        { "a file in the collection folder's place",
            [](const Home& home) {
                QDir().mkpath(home.path("data/Brilo/Brilo"));
                QFile file(home.path("data/Brilo/Brilo/databases"));
                if (file.open(QIODevice::WriteOnly))
                    file.write("not a folder");
            },
            {}, ENOTDIR },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Home home;
        home.env.insert("QT_QPA_PLATFORM", "offscreen");
        c.prepare(home);
        const QString expected
            = QStringLiteral("Brilo 无法写入记忆库的锁文件，不能确保只有它在使用这个记忆库，因此没有打开。"
                             "请腾出磁盘空间或检查文件夹的写入权限后再打开。\n锁文件：")
            + home.path("data/Brilo/Brilo/databases/running.lock") + QStringLiteral("\n原因：")
            + systemReason(c.reason, "zh_CN.UTF-8") + '\n';

        Program program(home, {}, c.inChild);
        ASSERT_TRUE(program.waitForEnd()) << program.log().toStdString();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << program.log().toStdString();
        EXPECT_EQ(program.exitCode(), 1) << program.log().toStdString();
        EXPECT_TRUE(program.log().contains(expected)) << program.log().toStdString();
        EXPECT_FALSE(program.log().contains("start: ")) << program.log().toStdString();
        EXPECT_FALSE(QFileInfo::exists(home.collection()));
    }
}

// The sample tool writes only into a new folder: run where a collection is, it changes nothing.
TEST(SampleCollectionTool, NeverTouchesAnExistingCollectionAndAnswersHelp)
{
    Home home;
    auto run = [&](const QStringList& arguments, QString* output = nullptr) {
        QProcess tool;
        tool.setProcessEnvironment(home.env);
        tool.setProcessChannelMode(QProcess::MergedChannels);
        tool.start(QStringLiteral(SAMPLE_TOOL_PATH), arguments);
        tool.waitForFinished(kStartBoundMs);
        if (output)
            *output = QString::fromUtf8(tool.readAll());
        return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    };
    QString help;
    EXPECT_EQ(run({ "--help" }, &help), 0);
    EXPECT_TRUE(help.contains("--into")) << help.toStdString();
    EXPECT_FALSE(QFileInfo::exists(home.collection()));

    ASSERT_EQ(run({}), 0);
    const QStringList sample = noteFields(home.collection());
    ASSERT_FALSE(sample.isEmpty());
    QFile preferences(home.path("config/Brilo/Brilo/preferences.json"));
    ASSERT_TRUE(preferences.open(QIODevice::ReadOnly));
    const QByteArray preferencesBefore = preferences.readAll();
    preferences.close();

    QString refusal;
    EXPECT_EQ(run({}, &refusal), 1);
    EXPECT_TRUE(refusal.contains("refused")) << refusal.toStdString();
    EXPECT_EQ(noteFields(home.collection()), sample);
    ASSERT_TRUE(preferences.open(QIODevice::ReadOnly));
    EXPECT_EQ(preferences.readAll(), preferencesBefore);

    // A folder of its own: only an empty one.
    EXPECT_EQ(run({ "--into", home.path("sample") }), 0);
    EXPECT_EQ(noteFields(home.path("sample/data/Brilo/Brilo/databases/collection.anki2")), sample);
    EXPECT_EQ(run({ "--into", home.path("sample") }), 1);
}

// One number a query of the collection file gives (-1 when it cannot be read).
qint64 numberOf(const QString& collection, const char* query)
{
    qint64 value = -1;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(collection.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, query, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
            value = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(db);
    return value;
}

// A sample with studied days is a collection a user could have: every card made before its
// first review, reviews on most of the days asked for (today too), days light and heavy enough
// for every heat colour, and cards mastered after them.
TEST(SampleCollectionTool, AHistoryIsMadeOfStudiedDaysAfterTheCardsWereMade)
{
    Home home;
    QProcess tool;
    tool.setProcessEnvironment(home.env);
    tool.start(QStringLiteral(SAMPLE_TOOL_PATH), { "--history", "60" });
    ASSERT_TRUE(tool.waitForFinished(kStartBoundMs));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    const QString file = home.collection();
    // Local days of the review ids (milliseconds).
    const char* const days = "SELECT date(id / 1000, 'unixepoch', 'localtime') AS day, count(*) AS n FROM revlog GROUP BY day";
    const struct {
        const char* what;
        QByteArray query;
        qint64 low;
        qint64 high;
    } checks[] = {
        { "reviews of a card before it was made", "SELECT count(*) FROM revlog r JOIN cards c ON c.id = r.cid WHERE r.id < c.id", 0, 0 },
        { "days studied", QByteArray("SELECT count(*) FROM (") + days + ")", 30, 60 },
        { "today studied", QByteArray("SELECT count(*) FROM (") + days + ") WHERE day = date('now', 'localtime')", 1, 1 },
        { "light days (grey)", QByteArray("SELECT count(*) FROM (") + days + ") WHERE n <= 20", 1, 60 },
        { "heavy days (dark green)", QByteArray("SELECT count(*) FROM (") + days + ") WHERE n > 60", 1, 60 },
        { "days before the history", "SELECT count(*) FROM revlog WHERE id < (strftime('%s', 'now') - 61 * 86400) * 1000", 0, 0 },
        { "mastered cards", "SELECT count(*) FROM cards WHERE type = 2 AND ivl >= 10", 1, 40 },
        { "new cards left to study", "SELECT count(*) FROM cards WHERE type = 0", 1, 1000 },
    };
    for (const auto& check : checks) {
        const qint64 value = numberOf(file, check.query.constData());
        EXPECT_GE(value, check.low) << check.what;
        EXPECT_LE(value, check.high) << check.what;
    }
}

} // namespace program_run_test
