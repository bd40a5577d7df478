#pragma once

#include "common/Result.h"

#include <QString>
#include <QVariantMap>
#include <optional>

class DbService;

// The card actions of every screen that shows cards one at a time (the study session, the
// selected-card study and the review pager) on the card shown: flag, remark, collect, delete,
// suspend or resume, reset. Each returns whether it worked and what it changed (the card row as
// stored now, or the note's marks), so that a screen only puts the row into its own list and
// redraws. A database failure is logged here and comes back as a failure with the text to
// show; nothing is thrown.
class StudyCardActions
{
public:
    // The card row after an action; `gone` when the action removed the card.
    struct CardChange
    {
        QVariantMap card;
        bool gone = false;
    };

    // What the toolbar shows of the card's note: the note row, its remark and the favourite mark.
    struct Marks
    {
        std::optional<QVariantMap> note;
        std::optional<QVariantMap> remark;
        bool collected = false;

        bool hasRemark() const { return remark && !remark->value("marks").toString().isEmpty(); }
    };

    // `logName` starts the log lines of failures ("study", "review pager", ...).
    StudyCardActions(QString logName, DbService& db);

    // Each action fails with kind NotFound, and no text, when the card is gone already.
    ResultOf<CardChange> setFlag(const QVariantMap& card, int flag);
    // Back to a new card; with `stampMod` its mod becomes now.
    ResultOf<CardChange> reset(const QVariantMap& card, bool stampMod = false);
    ResultOf<CardChange> suspend(const QVariantMap& card);
    // A suspended card (queue -1) back to the queue of its type, any other suspended.
    ResultOf<CardChange> toggleSuspended(const QVariantMap& card);
    ResultOf<CardChange> remove(const QVariantMap& card);

    ResultOf<Marks> marksOf(const QVariantMap& card);
    // Adds or removes the favourite mark on the note the marks hold (nothing without a note).
    ResultOf<Marks> setCollected(const QVariantMap& card, Marks marks, bool collected);
    // Saves the remark text against the remark the marks hold (nothing without a note).
    ResultOf<Marks> saveRemark(const QVariantMap& card, Marks marks, const QString& text);

    static bool isSuspended(const QVariantMap& card) { return card.value("queue").toInt() == -1; }

private:
    // The action in one operation, its failure logged as "<log name>: <action> of card <id>".
    template <typename T, typename F> ResultOf<T> run(const char* action, const QVariantMap& card, F&& fn);
    ResultOf<CardChange> stored(const QVariantMap& card, bool changed);

    QString m_logName;
    DbService* m_db;
};
