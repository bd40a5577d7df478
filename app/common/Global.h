#pragma once

#include "common/GuardedCallback.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

#include "engine/MethodChannel.h"

class LxAudioHandler;

// The program's shared run-time state. A global that mirrors a preference is loaded from it at
// start; the preference is the persistent copy. Read and written on the UI thread only.
namespace globals {

inline const QString kPluginChannelName = QStringLiteral("plugin_apple");

// The host channel "plugin_apple"; created when the application library starts.
inline std::unique_ptr<engine::MethodChannel> channel;
inline LxAudioHandler* audioHandler = nullptr;
inline QVariantList micSoftVoice;
inline bool backShowsFront = false;
inline bool doubleTapFlipEnabled = false;
inline bool fullScreenStudyMode = false;
inline bool flipAnimationEnabled = true;
inline bool backCoverShowEnabled = true;
inline bool autoSyncEnabled = false;
// The sync button's start, while that button lives.
inline GuardedCallback syncButtonCallback;
inline int readAloudRepeatCount = 3;
inline bool wechatRegistered = false;
inline bool ttsEngineInited = false;
inline QString uiLanguageCode = QStringLiteral("zh");
inline bool showMediaPlayControlEnabled = false;
inline bool readAloudRepeatEnabled = false;
inline bool appInBackground = false;
inline bool practiceModeEnabled = false;
// The shown read-aloud button's play action (key P), while that button lives.
inline GuardedCallback playShortcutCallback;
inline int studyStreakDays = 0;
inline int selectedDeckColorIndex = 0;
inline int selectShowDataPeriod = 0;
inline QVariantMap selectShowDataDeckMap;
inline QString userFilePath;
inline bool randomCoverMode = false;
inline bool splitDrawBoardMode = false;
inline bool agreementAccepted = false;
inline QString clientAppVersion;
inline QString clientDeviceModel;
inline QString clientDeviceVersion;

// Puts every mutable global back to its value at program start (tests).
void resetForTesting();

} // namespace globals

// Fills the version and device strings sent as request headers; the server expects the
// fixed device texts "Mac OS" and "2.0.0".
bool getDevicePackageInfo();
