#pragma once

#include "service/import/MediaPlacement.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class DbService;

// Merges one deck package (.apkg, .colpkg and the program's own .1g and .bin) into a
// collection file, in named steps: unpack (every member's size checked against a limit and the
// free space; the media members stay in the archive), plan the media names, merge decks, note
// types and options groups into `col`, copy notes and cards in one transaction and place the
// media files, each inflated straight into the user folder, before that transaction commits
// (see clearLeftovers for a run killed in between). A package note is the user's note when its
// guid and note type match, and then only a later edit ("mod") replaces the user's text; a
// package row whose id the collection uses for something else gets a new id. Screen-free and
// synchronous: it opens its own connections, so it runs on a worker thread (PackageImportJob).
class PackageImporter {
public:
    struct Options {
        QString filePath;
        QString collectionPath;
        QString userFolder;
        // Holds the unpacked package while it is imported: emptied at the start of every import
        // and removed at its end, whatever the outcome; what a killed one left goes at the next
        // start (clearLeftovers).
        QString workFolder = defaultWorkFolder();
        // Refused above this many unpacked bytes (all members together).
        qint64 maxUnpackedBytes = kDefaultMaxUnpackedBytes;
        // Called for each media file between writing it and giving it its name.
        MediaPlacement::BeforeRename beforeMediaRename;
    };

    static constexpr qint64 kDefaultMaxUnpackedBytes = qint64(8) << 30;

    enum class Status {
        Success,
        FileMissing,
        NotAPackage, // the extension is not one of the accepted ones
        BadContent, // no usable database member, a newer format, unsafe members
        UnpackFailed,
        TooLarge, // unpacked it would exceed the limit or the free space, or a member lied
        MergeFailed,
        NotesFailed,
        CardsFailed,
    };

    struct Summary {
        Status status = Status::Success;
        // The notice for the user (a translation key); empty on success.
        QString message;
        // For the log: what exactly went wrong.
        QString detail;
        // Notes and cards read from the package.
        int notes = 0;
        int cards = 0;
        // What became of the notes: new in the collection, replacing an older copy of the same
        // note, or left alone because the collection's copy is as new or newer.
        int notesAdded = 0;
        int notesUpdated = 0;
        int notesSkipped = 0;
        // Media files written into the user folder (under their own or a new name).
        int mediaCopied = 0;
        // Of those, written under a new name because another file had theirs.
        int mediaRenamed = 0;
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

    Summary run(const Progress& progress = {});

    static QString defaultWorkFolder();
    // What a killed import left, dealt with before anything else uses the collection: the media
    // files its journal names (those it was placing while its notes were not yet committed)
    // are taken out of the user folder unless a note refers to them, then the working folder
    // is removed. An import that was killed after its commit left the collection row's `mod`
    // the journal names: its files all stay. Kept for the next start when the collection
    // cannot be read.
    static void clearLeftovers(DbService& db, const QString& userFolder, const QString& workFolder = defaultWorkFolder());
    // The text after the last "." of the path is exactly "apkg", "1g", "colpkg" or "bin".
    static bool isAcceptedPackagePath(const QString& path);
    // Names of files the program itself keeps in the user folder; media never replace them.
    static const QStringList& reservedUserFolderNames();

private:
    class Run;
    Options m_options;
};
