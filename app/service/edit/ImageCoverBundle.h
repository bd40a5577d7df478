#pragma once

#include "service/files/MediaFolder.h"

#include <QByteArray>
#include <QString>
#include <optional>

class Preferences;

// The picture cover editor's page, unpacked into the folder "ImageCoverEditor" of the user
// folder, where the pictures it edits are put beside it.
class ImageCoverBundle
{
public:
    static QString folderName() { return MediaFolder::kImageCoverFolder; }

    // Creates the folder and unpacks the shipped bundle when its version differs from the one
    // installed for the current user. Yields the bundle folder, or nothing when the folder
    // cannot be made; a bundle that cannot be unpacked leaves the version unstored, so the next
    // opening tries again. The version is kept in the given store.
    static std::optional<QString> install(Preferences& preferences);

    // install's work on given inputs.
    static std::optional<QString> install(
        Preferences& preferences, const QString& userFolder, const QByteArray& zip, const QString& version);

    // "<user id>:currentImageEditorVersion" ("null" for the user id when signed out).
    static QString versionPreferenceKey(const Preferences& preferences);
    static QString shippedVersion();
};
