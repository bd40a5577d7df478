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
inline std::optional<QVariantMap> cachedColRow;
inline int todayIndex = 0;
inline QString todayDateKey;
inline QPointer<QObject> shellContext;
inline QString importCoverImage;
inline bool backShowsFront = false;
inline bool doubleTapFlipEnabled = false;
inline bool fullScreenStudyMode = false;
inline bool flipAnimationEnabled = true;
inline bool backCoverShowEnabled = true;
inline bool autoSyncEnabled = false;
// The sync button's start, while that button lives.
inline GuardedCallback syncButtonCallback;
inline int readAloudRepeatCount = 3;
inline std::optional<QStringList> selfCreatList = QStringList();
inline std::optional<QString> deckSetJson;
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
inline QString sessionToken;
inline QString sessionUserId;
inline QString clientAppVersion;
inline QString clientDeviceModel;
inline QString clientDeviceVersion;

inline const QString viewerVersionKey = QStringLiteral("currentUseViewerVersion");
inline const QString editorVersionKey = QStringLiteral("currentUseEditorVersion");
inline const QString imageEditorVersionKey = QStringLiteral("currentImageEditorVersion");

inline const QString kMRSyncDecksDicKey = QStringLiteral("kMRSyncDecksDicKey");
inline const QString kMRSyncDconfDicKey = QStringLiteral("kMRSyncDconfDicKey");
inline const QString kMRSyncModelsDicKey = QStringLiteral("kMRSyncModelsDicKey");
inline const QString kMRSyncCardsDicKey = QStringLiteral("kMRSyncCardsDicKey");
inline const QString kMRSyncNotesDicKey = QStringLiteral("kMRSyncNotesDicKey");
inline const QString kMRSyncRevlogDicKey = QStringLiteral("kMRSyncRevlogDicKey");
inline const QString kMRSyncRemarksDicKey = QStringLiteral("kMRSyncRemarksDicKey");
inline const QStringList syncCacheNames { kMRSyncDecksDicKey, kMRSyncDconfDicKey, kMRSyncModelsDicKey,
    kMRSyncCardsDicKey, kMRSyncNotesDicKey, kMRSyncRevlogDicKey, kMRSyncRemarksDicKey };

// Files of the card viewer and the card editor kept in the user folder: never card media.
inline const QStringList appMedialList { "_kt.ttf", "qv-extend.css", "qv-extend.js", "card_template.html",
    "changelog.html", "chess.css", "flashcard.css", "index.html", "inline_play_button.png", "jquery.min.js",
    "layout.css", "README.md", "viewer.html", "lx-editor.css", "lx-editor.js", "qv-math.js", "math.html", "lx-math.css", "lx-math.js", "katex.css",
    "katex.js", "katex-auto-render.js" };
inline const QStringList appCacheMedialList = appMedialList + QStringList { "libCachedImageData.db" };

// Puts every mutable global back to its value at program start (tests).
void resetForTesting();

} // namespace globals

// Fills the version and device strings sent as request headers; the server expects the
// fixed device texts "Mac OS" and "2.0.0".
bool getDevicePackageInfo();
