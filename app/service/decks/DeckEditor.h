#pragma once

#include "common/OrderedJson.h"
#include "common/Result.h"

#include <QString>
#include <QVariantMap>
#include <functional>

class DbService;

// What an edit of the deck records sees and may change.
struct ColDecksEdit
{
    QVariantMap col; // "mod" (and "decks", "dconf") as read
    OJson decks;
    OJson dconf; // read only when asked for
    bool dconfChanged = false;
    QVariantMap alsoWrite; // further columns of the row ("ls", "scm")
};

// Creating, renaming and deleting decks, and the one read–decode–edit–write of `col.decks` that
// every writer of the deck records uses.
class DeckEditor
{
public:
    enum class Read { Decks, DecksAndOptionGroups };

    // Inside the caller's transaction: reads the row, decodes the deck records (and the options
    // groups), runs the change and, when it returns true, writes the records (the groups when
    // changed), "mod" = now and alsoWrite. Throws DbError when the row is missing or a member
    // is not a JSON object: a damaged text is never written over.
    static bool editColDecks(
        DbService& tx, const std::function<bool(ColDecksEdit& edit)>& change, Read read = Read::Decks);

    static ResultOf<QVariantMap> createDecks(DbService& db, const QString& name, const QString& parentName);
    static ResultOf<bool> renamedecks(DbService& db, const QString& fullName, const QString& newName);
    struct Progress
    {
        std::function<void(double value, const QString& status)> show;
        std::function<void()> dismiss;
        // The language of the statuses `show` gets: "zh" (or empty) or another.
        QString languageCode;
    };
    static ResultOf<bool> deletedecks(DbService& db, const QString& fullName, const Progress& progress = {});
};
