/*
 * Resets the shared globals for tests, and fills the client version and device strings.
 */
#include "common/Global.h"

#include "common/Log.h"
#include "engine/MethodChannel.h"

#include <QCoreApplication>

namespace globals {

void resetForTesting()
{
    // channel and audioHandler are left as they are; the two callbacks are emptied through
    // GuardedCallback's null constructor.
    micSoftVoice.clear();
    backShowsFront = false;
    doubleTapFlipEnabled = false;
    fullScreenStudyMode = false;
    syncButtonCallback = nullptr;
    wechatRegistered = false;
    ttsEngineInited = false;
    uiLanguageCode = QStringLiteral("zh");
    appInBackground = false;
    practiceModeEnabled = false;
    playShortcutCallback = nullptr;
    userFilePath.clear();
    randomCoverMode = false;
    splitDrawBoardMode = false;
    agreementAccepted = false;
    clientAppVersion.clear();
    clientDeviceModel.clear();
    clientDeviceVersion.clear();
}

} // namespace globals

bool getDevicePackageInfo()
{
    // The version is the one set on QCoreApplication. The function always reports success.
    globals::clientAppVersion = QCoreApplication::applicationVersion();
    globals::clientDeviceModel = QStringLiteral("Mac OS");
    globals::clientDeviceVersion = QStringLiteral("2.0.0");
    applog::i(QStringLiteral("package info: version %1, device %2 %3")
                              .arg(globals::clientAppVersion, globals::clientDeviceModel,
                                  globals::clientDeviceVersion));
    return true;
}
