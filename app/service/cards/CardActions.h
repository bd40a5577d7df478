#pragma once

#include "common/Result.h"
#include "service/decks/DecksModel.h"

#include <QString>
#include <QVariantMap>
#include <optional>

class DbService;

// What the study pages do to the shown card without rating it: reset, suspend, delete, flag,
// collect and the remark. Every value is bound; changes that span several rows run in one
// transaction. Database failures reach the caller as DbError.
class CardActions
{
public:
    explicit CardActions(DbService& db);

    // Back to a new card (queue, type, due, ivl and odue 0). Returns the card row as stored
    // afterwards, or nothing when the card is gone. With `stampMod` the card's mod becomes now.
    std::optional<QVariantMap> resetCard(qint64 cardId, bool stampMod = false);
    // queue -1 and mod now; false when the card is gone.
    bool suspendCard(qint64 cardId);
    // A suspended card back to the queue of its type, mod now; false when the card is gone.
    bool resumeCard(qint64 cardId);
    // The card and its review log; the note (with its remarks) only when no other card of it
    // remains. Nothing at all when the card is already gone; false then.
    bool deleteCard(qint64 cardId);
    void setFlag(qint64 cardId, int flag);
    // Adds or removes the whole tag "marked" (a favourite) and stamps the card's mod. Returns the
    // note's new tags (unchanged when there was nothing to do), or nothing without a note.
    std::optional<QString> setCollected(qint64 cardId, qint64 noteId, bool collected);

    // The remark of the note after saving the text: inserted, updated, deleted (nothing) or
    // left alone, as the remark editor's rules say. `current` is the remark row the page holds.
    std::optional<QVariantMap> saveRemark(
        qint64 cardId, qint64 noteId, const std::optional<QVariantMap>& current, const QString& text);
    std::optional<QVariantMap> remarkOfNote(qint64 noteId);
    // The cards row, or nothing when the card is gone.
    std::optional<QVariantMap> card(qint64 cardId);
    // The notes row, or nothing when the note is gone.
    std::optional<QVariantMap> note(qint64 noteId);
    // The same reads for a screen: a database failure is logged and returned.
    ResultOf<std::optional<QVariantMap>> readCard(qint64 cardId);
    ResultOf<std::optional<QVariantMap>> readNote(qint64 noteId);
    // The note for a caller that only shows the outcome: NotFound when the note is gone, a
    // logged Storage failure when the database could not be read.
    ResultOf<QVariantMap> readExistingNote(qint64 noteId);

    // Tags are joined with "::" (spaces are read as separators too).
    static bool hasMarkedTag(const QString& tags);
    static QString withMarkedTag(const QString& tags);
    static QString withoutMarkedTag(const QString& tags);

    // Removes the card from all of today's lists (a day-learning card, for one, may sit in any).
    static void removeFromTodayLists(DecksModel& model, qint64 cardId);
    // Removes the card from today's review and learning lists (after a reset it is new).
    static void removeFromReviewAndLearning(DecksModel& model, qint64 cardId);

private:
    DbService& db() const;
    DbService* m_db;
};
