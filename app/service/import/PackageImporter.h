#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Merges one deck package (.apkg, .colpkg and the program's own .1g and .bin) into a
// collection file: unpacks it into a working folder, merges decks, note types and options
// groups into `col`, copies notes and cards in one transaction, then copies the media named by
// the package's media map into the user folder. Screen-free and synchronous: it opens its own
// connections, so it runs on a worker thread while the window stays responsive.
class PackageImporter {
public:
    struct Options {
        QString filePath;
        QString collectionPath;
        QString userFolder;
        // Emptied at the start of every import and left afterwards.
        QString workFolder = defaultWorkFolder();
    };

    enum class Status {
        Success,
        FileMissing,
        NotAPackage, // the extension is not one of the accepted ones
        BadContent, // no usable database member, a newer format, unsafe members
        UnpackFailed,
        MergeFailed,
        NotesFailed,
        CardsFailed,
    };

    struct Result {
        Status status = Status::Success;
        // The notice for the user (a translation key); empty on success.
        QString message;
        // For the log: what exactly went wrong.
        QString detail;
        int notes = 0;
        int cards = 0;
        int mediaCopied = 0;
        // Media entries that were refused or could not be copied, and whether the media map
        // itself was unreadable.
        int mediaFailed = 0;
        bool mediaMapBroken = false;
        std::optional<qint64> coverDeckId;
        QList<qint64> deckIds;
        bool ok() const { return status == Status::Success; }
    };

    // Receives every progress line; called on the importer's thread.
    using Progress = std::function<void(const QString& text)>;

    explicit PackageImporter(Options options);

    Result run(const Progress& progress = {});

    static QString defaultWorkFolder();
    // The text after the last "." of the path is exactly "apkg", "1g", "colpkg" or "bin".
    static bool isAcceptedPackagePath(const QString& path);
    // Names of files the program itself keeps in the user folder; media never replace them.
    static const QStringList& reservedUserFolderNames();

private:
    Options m_options;
};
