#include "support/TestEnvironment.h"

#include "service/collection/AppCore.h"
#include "common/Global.h"
#include "common/Preferences.h"
#include "common/ServiceConfig.h"
#include "common/TimeUtil.h"
#include "common/UserInfoSingleton.h"
#include "common/net/OfflineMark.h"
#include "common/LoginSession.h"
#include "service/collection/BackupService.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <optional>

namespace testenv {

namespace {
QTemporaryDir*& root()
{
    static QTemporaryDir* dir = nullptr;
    return dir;
}
}

void prepareProcess()
{
    root() = new QTemporaryDir(QDir::tempPath() + "/brilo-test-XXXXXX");
    const QString base = root()->path();
    for (const char* name : { "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "HOME" }) {
        const QString path = base + "/" + name;
        QDir().mkpath(path);
        qputenv(name, path.toUtf8());
    }
    // A private temporary folder too: fixed names in it (the package import's working folder)
    // are not shared between test processes.
    QDir().mkpath(base + "/tmp");
    qputenv("TMPDIR", (base + "/tmp").toUtf8());
    // Fixed time zone and language, whatever the machine says; a test may change TZ itself.
    qputenv("TZ", "Asia/Shanghai");
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setOrganizationName("BriloTest");
    QCoreApplication::setApplicationName("BriloTest");
    QCoreApplication::setApplicationVersion("1.0.0-test");
}

void resetAppState()
{
    // A start-up backup still copying would write into the folders removed below.
    BackupService::stopRunning();
    AppCore::instance().resetForTesting();
    globals::resetForTesting();
    LoginSession::setCurrent({});
    UserInfoSingleton::getInstance().resetForTesting();
    TimeUtil::setClock({});
    OfflineMark::instance()->noteReached();
    for (const char* name : { "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME" }) {
        QDir dir(qEnvironmentVariable(name));
        dir.removeRecursively();
        QDir().mkpath(dir.path());
    }
    keepServicesLocal();
}

void keepServicesLocal()
{
    // Port 9 on the loopback refuses connections: a test that forgets its fake server fails
    // there instead of reaching out of the machine.
    const QString nowhere = QStringLiteral("http://127.0.0.1:9/");
    // Through the open store when there is one, else straight into the file it will read.
    std::optional<Preferences> file;
    if (!AppCore::instance().isInitialized())
        file.emplace(AppCore::preferencesPath());
    Preferences& sp = file ? *file : AppCore::instance().sp();
    for (const QString& key : { ServiceConfig::kServerBaseUrlKey, ServiceConfig::kAiHostKey,
             ServiceConfig::kAzureTokenUrlKey, ServiceConfig::kAzureTtsHostKey,
             ServiceConfig::kVolcanoTtsHostKey, ServiceConfig::kFileHostKey, ServiceConfig::kOcrHostKey })
        sp.setString(key, nowhere);
}

QString rootPath() { return root()->path(); }

} // namespace testenv
