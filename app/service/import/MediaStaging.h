#pragma once

#include "common/Result.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class DbService;
class QLockFile;

// Media that an import makes before its cards exist (chosen pictures, an unpacked archive,
// rendered PDF pages) waits in a run folder of the cache, never in the user folder. The files go
// into the user folder only in the step that writes the cards that show them: their names are
// written to the run's journal first, then the files are placed, then the cards are written in
// one transaction. A run that fails or is given up removes what it placed; a killed run leaves
// its folder and journal, which the next start finds (clearLeftovers): it removes the files the
// journal names that no note shows, and the folder.
class MediaStaging
{
public:
    // A new run folder "<kind>-XXXXXX" under the root (rootFolder() when empty), held by a lock
    // while this object lives. The folder and everything in it are removed with the object.
    explicit MediaStaging(const QString& kind, const QString& root = {});
    ~MediaStaging();
    MediaStaging(const MediaStaging&) = delete;
    MediaStaging& operator=(const MediaStaging&) = delete;

    bool isValid() const;
    // Where the run writes its files.
    QString folder() const;

    // Writes the cards: given the names the files have in the user folder, in the order of the
    // staged names. All or nothing; a failure carries the text to show.
    using WriteCards = std::function<ResultOf<int>(const QStringList& placedNames)>;

    // Places the staged files (names inside folder()) into the user folder and writes their cards
    // as one step. A file of the same name and bytes there already is used as it is; one with
    // other bytes gives the new file a name of its own (MediaPlacement::alternativeName). With
    // keepStaged the staged files are copied (they may be placed again), else moved. Returns
    // what write returned; when it or a placement fails, every file this call placed is removed.
    ResultOf<int> commit(
        const QStringList& stagedNames, const QString& userFolder, bool keepStaged, const WriteCards& write);

    // The folder all runs live in: "staged-media" in the program's cache folder.
    static QString rootFolder();

    // What a killed run left, removed before anything else uses the collection: run folders no
    // living run holds, after the files their journals name that no note of the collection shows
    // are taken out of the user folder; temporary files of a cut-short placement in the user
    // folder; the unpack folders of older versions ("image-import-*" in the cache).
    static void clearLeftovers(DbService& db, const QString& userFolder, const QString& root = {});

    // Called at every step that writes a file or the journal (tests stop a helper process there).
    using StepObserver = std::function<void()>;
    static void setStepObserver(StepObserver observer);
    static void step();

private:
    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
};
