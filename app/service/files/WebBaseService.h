#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class Preferences;

// Installs the web bundles the program shows its pages with into the user folder.
class WebBaseService
{
public:
    // Installs the card viewer bundle shipped with the program when its version differs from
    // the one installed for the current user. Yields the user folder, or nothing when the
    // bundle could not be read or unpacked (then no version is stored and the next call tries
    // again). The installed version is kept in the given store.
    static std::optional<QString> initViewer(Preferences& preferences);

    // initViewer's work on given inputs: the bundle's bytes and version, the user folder.
    static bool installViewer(
        Preferences& preferences, const QString& userFolder, const QByteArray& zip, const QString& version);

    // The preference that holds the installed viewer version: the user id in decimal ("null"
    // when signed out), ":" and "currentUseViewerVersion".
    static QString viewerVersionPreferenceKey(const Preferences& preferences);

    static QString shippedViewerVersion();

    // The card editor's bundle ("assets/editor.zip", version "assets/ve_version.txt"), installed
    // the same way under the key "<user id>:currentUseEditorVersion". Yields the user folder.
    static std::optional<QString> initEditor(Preferences& preferences);
    static bool installEditor(
        Preferences& preferences, const QString& userFolder, const QByteArray& zip, const QString& version);
    static QString editorVersionPreferenceKey(const Preferences& preferences);
    static QString shippedEditorVersion();
};
