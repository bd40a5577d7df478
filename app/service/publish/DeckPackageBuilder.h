#pragma once

#include <QString>
#include <functional>
#include <memory>

class QTemporaryDir;

// Writes one top-level deck of a collection as a deck package (.apkg) for publishing: a new
// collection database "collection.anki2" holding only the deck's own content (its notes and
// cards, the records of the deck and its sub-decks, the options groups they use and the note
// types their notes use), the media files those notes and note types name, stored under
// numbers, and the "media" map from the numbers to the names.
//
// Everything is built inside the caller's folder (a temporary folder of the caller's, never a
// path made from the deck's name), which must be empty. The collection is read on a connection
// of the builder's own, so it runs on a worker thread.
class DeckPackageBuilder {
public:
    struct Options {
        QString collectionPath;
        QString userFolder;
        qint64 deckId = 0;
        QString workFolder;
    };

    enum class Status { Success, DeckMissing, Failed };

    struct Summary {
        Status status = Status::Success;
        QString packagePath;
        QString deckName;
        int notes = 0;
        int cards = 0;
        int media = 0;
        // For the log: what went wrong.
        QString detail;
        bool ok() const { return status == Status::Success; }
    };

    // The share done so far, 10 to 100.
    using Progress = std::function<void(int percent)>;

    explicit DeckPackageBuilder(Options options);
    Summary run(const Progress& progress = {});

    // The package's file name: the deck's name with ".apkg", every character a file name may
    // not hold replaced by "_" ("deck.apkg" when nothing is left).
    static QString packageFileName(const QString& deckName);

    // A new empty work folder for one package, in the program's cache folder ("publish" there),
    // where the next start finds it when a kill leaves it behind. Invalid when it cannot be made.
    static std::unique_ptr<QTemporaryDir> newWorkFolder();
    // The folder the work folders live in.
    static QString workFolderRoot();
    // Removes what killed publishes left: every work folder (no publish runs at start).
    static void removeLeftovers();

private:
    Options m_options;
};
