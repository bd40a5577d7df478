#pragma once

#include <QString>
#include <QVariantMap>

class Preferences;

// What the study pages read from the collection row (col): the queue order of new and review
// cards, the options group of the studied deck, the deck of a card and the deck whose voices
// read it aloud. Rows and members that are missing or not JSON give the fallbacks below.
class StudyDeckInfo {
public:
    // col.conf newSpread: 0 mixed, 1 review cards first, 2 new cards first; 0 when absent.
    static int newSpread(const QVariantMap& colRow);
    // The col.dconf entry named by the deck's conf, else the first entry, else an empty map.
    static QVariantMap deckConf(const QVariantMap& colRow, const QVariantMap& deckMap);
    // The col.decks entry with the id, else the first entry, else an empty map.
    static QVariantMap deckOrFirst(const QVariantMap& colRow, qint64 deckId);
    // The deck whose voices read a card of the deck: the top-level deck by name (the last
    // record of that name), or the deck itself when it is top-level or its top is gone.
    static qint64 voiceDeckId(const QVariantMap& colRow, qint64 deckId);
    // The voice of one side: "huoShanPerson_<deck>_front" / "_back" when stored and not
    // empty, else the default voice of the interface language.
    static QString sideVoice(
        const Preferences& sp, qint64 voiceDeckId, bool backShown, const QString& uiLanguage);
    static QString defaultVoice(const QString& uiLanguage);
};
