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

// The program's shared run-time state that has no owner of its own. Read and written on the UI
// thread only. Stored settings are not mirrored here: screens read them from the preferences
// through their typed objects (StudyPreferences, SyncPreferences, DeckSetPreferences).
namespace globals {

inline const QString kPluginChannelName = QStringLiteral("plugin_apple");

// The host channel "plugin_apple"; created when the application library starts.
inline std::unique_ptr<engine::MethodChannel> channel;
inline LxAudioHandler* audioHandler = nullptr;
inline QVariantList micSoftVoice;
// The study switches of this run. The shell and the settings sheet set backShowsFront and
// doubleTapFlipEnabled from their preferences, only ever to true; fullScreenStudyMode,
// practiceModeEnabled, randomCoverMode and splitDrawBoardMode are not stored.
inline bool backShowsFront = false;
inline bool doubleTapFlipEnabled = false;
inline bool fullScreenStudyMode = false;
// The sync button's start, while that button lives.
inline GuardedCallback syncButtonCallback;
inline bool wechatRegistered = false;
inline bool ttsEngineInited = false;
inline QString uiLanguageCode = QStringLiteral("zh");
inline bool appInBackground = false;
inline bool practiceModeEnabled = false;
// The shown read-aloud button's play action (key P), while that button lives.
inline GuardedCallback playShortcutCallback;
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
