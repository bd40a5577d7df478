#pragma once

#include "common/Result.h"
#include "service/decks/DecksModel.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>

class DbService;

// The deck service: the deck tree kept in the `decks` member of the collection row and the
// study day that starts at 04:00. The work is done by DeckNameOrder (the name order),
// TodayQueues (today's counts and lists), DeckEditor (creating, renaming and deleting decks)
// and DefaultModels (the built-in note types); the methods here keep their names for the
// screens. Holds no state; the deck-list load keeps the row it read with CollectionChanges and
// the day index in the connection's studyDay(). Database failures reach the caller as DbError,
// except in the three editing operations, which return a ResultOf.
class DecksService {
public:
    // What the user must keep seeing (a collection without its row was replaced).
    using NoticeSink = std::function<void(const QString& text)>;

    // The service works on the database given; its notices go to the sink given (the program
    // passes its own notice), else only to the log.
    explicit DecksService(DbService& db, NoticeSink notice = {});

    // The deck-list load: reads `col`, rolls the study day over, repairs the deck records and
    // writes them back; returns the top-level decks in the member order of `decks`.
    QVariantList getAllTopDecks();
    // All deck records in member order, from a fresh read of `col`.
    QVariantList getAllDecks();
    std::optional<QVariantMap> reDeckMap(qint64 deckId) const;
    // The deck and its sub-decks in deck-name order. Throws std::invalid_argument for an
    // unknown deck.
    QList<qint64> getChildrenId(qint64 deckId);
    // The same ids in the member order of `decks`, joined with ",".
    QString getChildrenIdsString(qint64 deckId);

    // Today's counts and lists of a deck and its sub-decks. Resets the deck record's counters
    // of an earlier day in `deckMap` (in memory only).
    DecksModel todayDeckInfoMap(QVariantMap& deckMap);

    // The reads above for a screen: a failure is logged and returned with "数据出错".
    ResultOf<QVariantList> readAllTopDecks();
    ResultOf<QVariantList> readAllDecks();
    ResultOf<std::optional<QVariantMap>> readDeckMap(qint64 deckId) const;
    // Fails for an unknown deck too.
    ResultOf<QList<qint64>> readChildrenId(qint64 deckId);
    ResultOf<DecksModel> readTodayDeckInfo(QVariantMap& deckMap);

    // The home screen's deck-list load: restores the built-in note types when needed, then
    // loads the decks and builds each top-level deck's model with today's counts; the lists
    // are left unread (listsLoaded false) until a study session starts.
    QList<DecksModel> loadDeckList();
    // The same, with what the user must be told about the deck records (damaged text: only the
    // readable decks are listed); an empty notice when all is well.
    struct DeckList {
        QList<DecksModel> decks;
        QString notice;
    };
    DeckList loadDeckListWithNotice();
    static QString damagedDecksNotice();
    // Adds missing or outdated built-in note types to `models` of the collection row; true
    // when it wrote them.
    bool ensureDefaultModels();

    ResultOf<QVariantMap> createDecks(const QString& name, const QString& parentName);
    ResultOf<bool> renamedecks(const QString& fullName, const QString& newName);

    // Progress of a deck deletion; `dismiss` runs once whatever the outcome.
    struct Progress {
        std::function<void(double value, const QString& status)> show;
        std::function<void()> dismiss;
        // The language of the statuses `show` gets: "zh" (or empty) or another.
        QString languageCode;
    };
    ResultOf<bool> deletedecks(const QString& fullName, const Progress& progress = {});

    // Negative, zero or positive: deck names level by level in natural order (digit runs by
    // value, Chinese numerals as numbers), a parent before its sub-decks.
    static int compareDecks(const QString& a, const QString& b);
    static int compareNatural(const QString& a, const QString& b);
    // compareDecks in two steps, for sorting many names: the levels with numerals rewritten.
    static QStringList deckSortKey(const QString& name);
    static int compareDeckSortKeys(const QStringList& a, const QStringList& b);
    static QString chineseNumberToArabic(const QString& text);
    static qint64 parseChineseNumber(const QString& text);
    // Calendar days between the study day (starting 04:00 local time) of the collection's
    // creation and that of `nowMilliseconds`.
    static int computeTodayIndex(qint64 crtSeconds, qint64 nowMilliseconds);

private:
    DbService& db() const;
    void tellUser(const QString& text) const;
    QVariantList topDecks(bool& damaged);

    DbService* m_db;
    NoticeSink m_notice;
};
