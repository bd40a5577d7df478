#pragma once

#include "service/files/MediaFolder.h"

#include <QByteArray>
#include <QString>
#include <optional>

class Preferences;

// Installs the Word viewer page ("assets/word_html.zip") into the folder "word_html" of the
// user folder. It is unpacked again only when the shipped version ("assets/wd_version.txt")
// differs from the one stored under "currentUseWordVersion".
class WordViewerBundle
{
public:
    static inline const QString kVersionKey = QStringLiteral("currentUseWordVersion");
    static inline const QString kFolderName = MediaFolder::kWordViewerFolder;

    // The bundle's folder, or nothing when the shipped bundle cannot be read or unpacked. The
    // version is kept in the given store.
    static std::optional<QString> initWordWebBase(Preferences& preferences);

    // initWordWebBase's work on given inputs. A bundle whose archive cannot be read changes
    // nothing; the version is stored only after every file was written.
    static std::optional<QString> install(
        Preferences& preferences, const QString& userFolder, const QByteArray& zip, const QString& version);
};
