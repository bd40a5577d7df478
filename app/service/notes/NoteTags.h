#pragma once

#include "common/Result.h"
#include "service/collection/SqlStatement.h"
#include "service/collection/SqlText.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

class DbService;

// The tags of a note as stored in notes.tags: entries joined with "::". A text without "::" that
// holds blanks comes from elsewhere (Anki separates tags with blanks) and is read as blank-separated
// entries; the next change of the note's tags writes it in the "::" form. The card view shows
// them as chips, adds a tag in front and lists the cards that carry a tag. A note is a
// favourite when one whole entry is "marked"; "bookmarked" or "marked-later" are other tags.
class NoteTags {
public:
    static inline const QString kSeparator = QStringLiteral("::");
    static inline const QString kFavouriteTag = QStringLiteral("marked");
    // At most this many cards are listed for one tag.
    static constexpr int kMaxTagCards = 10000;

    // The tags in their stored order; empty entries ("a::::b", a trailing "::") are no tags.
    static QStringList split(const QString& tags);
    // No "::" but blanks: the blank-separated form.
    static bool isBlankSeparated(const QString& tags);
    // The tags text in the "::" form: a blank-separated text is rewritten, any other is kept as is.
    static QString normalized(const QString& tags);
    // The entries as the favourite test reads them: notes imported from elsewhere may separate
    // their tags with blanks, so blanks separate too.
    static QStringList entries(const QString& tags);
    static bool isFavourite(const QString& tags);
    // The same test in SQL, over a column named `tags` of `notes` ("notes.tags"): true for the
    // rows whose tags hold the whole entry "marked". Case-sensitive like isFavourite.
    static SqlText favouriteSqlCondition();

    // The tags text with the tag put first, or nothing when the note already has that tag.
    static std::optional<QString> withTagAdded(const QString& tags, const QString& tag);

    // Rows of the cards whose notes carry the tag as a whole entry (ASCII letters in any case,
    // as SQLite's LIKE compares them), by card id, at most kMaxTagCards. Throws DbError.
    static QList<QVariantMap> cardsWithTag(DbService& db, const QString& tag);
    // The same as an outcome for a screen to show: a failure is logged and kept as Storage.
    static ResultOf<QList<QVariantMap>> readCardsWithTag(DbService& db, const QString& tag);

    enum class AddOutcome { Added, AlreadyPresent };
    struct Added {
        AddOutcome outcome = AddOutcome::Added;
        QVariantMap note; // the note row as stored afterwards
    };
    // Puts the tag in front of the note's tags and stamps mod (epoch seconds); a tag the note
    // has already changes nothing. Fails when the note is gone, the tag is empty or the
    // database refuses.
    static ResultOf<Added> addTag(DbService& db, qint64 noteId, const QString& tag);

    // The pattern for LIKE ... ESCAPE '\' that finds the tag as a whole entry of
    // "::" + tags + "::".
    static QString wholeTagPattern(const QString& tag);
    // An SQL condition over notes.tags, true where the tag is a whole entry in either form, and
    // the values it binds.
    static SqlText wholeTagSqlCondition();
    static QVariantList wholeTagSqlArgs(const QString& tag);
};
