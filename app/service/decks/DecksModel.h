#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

// What one deck and its sub-decks offer today: the counts beside a deck and today's three
// lists. The lists hold copies of full `cards` rows that the study screen may change and
// remove as cards are answered.
struct DecksModel {
    QVariantMap deckMap;
    QString subIdsStr;
    qint64 todayNwCount = 0;
    qint64 todayRevCout = 0;
    qint64 todayStudyedCount = 0;
    qint64 totalLearned = 0;
    qint64 totalCount = 0;
    qint64 totalNwCount = 0;
    qint64 totalLearning = 0;
    qint64 totalGrasp = 0;
    QList<QVariantMap> todayNwCardList;
    QList<QVariantMap> todayRevCardList;
    QList<QVariantMap> todayLearningList;
    // Cards in learning due by today's cut-off: the size of today's learning list.
    qint64 todayLearningCount = 0;
    // False after the deck-list load, which counts today's cards without reading them; the
    // study session reads the lists when it starts.
    bool listsLoaded = true;

    // What is due today in each list: the list's size once read, else the count.
    qint64 dueNew() const { return listsLoaded ? todayNwCardList.size() : todayNwCount; }
    qint64 dueLearning() const { return listsLoaded ? todayLearningList.size() : todayLearningCount; }
    qint64 dueReview() const { return listsLoaded ? todayRevCardList.size() : todayRevCout; }
    bool nothingDue() const { return dueNew() == 0 && dueLearning() == 0 && dueReview() == 0; }

    // Each member from the key of its name; a missing count gives 0, a missing list an empty list.
    static DecksModel fromMap(const QVariantMap& map);
    QVariantMap toMap() const;
};
