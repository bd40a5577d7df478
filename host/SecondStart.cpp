/*
 * Turns the role that SingleInstance::start reports into an exit. A start whose files were handed
 * over ends with 0. A start that finds the running program silent, or cannot write the lock, ends
 * with 1 after giving its reason on the standard error and, if asked, on screen. A start that is
 * the primary one gets nothing.
 */
#include "SecondStart.h"

#include "SingleInstance.h"
#include "common/Translations.h"

#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <cstdio>

namespace secondstart {

QString notAnsweringText()
{
    return changeLangeString(QStringLiteral("Brilo 已在运行，但没有响应。请稍等片刻，或关闭它后再打开。"));
}

QString cannotLockText(const QString& lockFile, const QString& reason)
{
    return changeLangeString(
        QStringLiteral("Brilo 无法写入记忆库的锁文件，不能确保只有它在使用这个记忆库，因此没有打开。"
                       "请腾出磁盘空间或检查文件夹的写入权限后再打开。\n锁文件：%1\n原因：%2"))
        .arg(lockFile, reason);
}

bool platformShowsWindows()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

namespace {

// This start has loaded nothing yet: the system's language, as the program would use.
void loadLanguage()
{
    // Only the failure paths load a language, since only their messages need one; a language that
    // is already loaded is kept.
    if (Translations::currentLanguage().isEmpty())
        Translations::load(
            Translations::resolveLanguage(QLocale::languageToCode(QLocale::system().language())));
}

int endWith(const QString& text, const QString& boxName, bool onScreen)
{
    std::fputs(text.toUtf8().append('\n').constData(), stderr);
    std::fflush(stderr);
    if (onScreen) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Brilo"), text, QMessageBox::Ok);
        box.setObjectName(boxName);
        box.exec();
    }
    // Every ending reported here is a failure, so the exit code is always 1.
    return 1;
}

}

std::optional<int> settle(SingleInstance& instance, const QStringList& files, bool onScreen)
{
    switch (instance.start(files)) {
    case SingleInstance::Role::HandedOver:
        return 0;
    case SingleInstance::Role::Failed:
        loadLanguage();
        return endWith(notAnsweringText(), QStringLiteral("notAnswering"), onScreen);
    case SingleInstance::Role::CannotLock:
        loadLanguage();
        // The message names the lock file's path in the data folder and the system's reason for
        // the failure.
        return endWith(
            cannotLockText(SingleInstance::lockPath(instance.dataFolder()), instance.lockFailure()),
            QStringLiteral("cannotLock"), onScreen);
    case SingleInstance::Role::Primary:
        break;
    }
    return std::nullopt;
}

}
