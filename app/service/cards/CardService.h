#pragma once

#include "common/Result.h"
#include "service/cards/CardRenderer.h"

#include <QVariantList>
#include <QVariantMap>

class DbService;

// The card template engine as the card view uses it: reads a card, its note and its note
// type and renders both sides. Holds nothing between calls; every call reads afresh. The
// rendering itself is CardRenderer's; this class only gathers its inputs.
class CardService {
public:
    // Reads from the given collection; `display` is how the shown card is laid out (sides
    // swapped, random cover), as the study screen's switches stand when it renders.
    explicit CardService(DbService& db, CardRenderOptions display = {});

    // The view card: "note", "qfmt", "afmt", "frontMediaList", "backMediaList", "atCardsList",
    // "bAtCardsList", "css" and "class"; or an error: "卡片不存在", "找不到笔记", "找不到模版"
    // (also when the collection row is missing), "找不到记忆库", or a database failure's text.
    ResultOf<QVariantMap> getViewCard(qint64 cardId) const;

    // The failure of a card whose note type is gone, and what a screen tells the user then
    // ("丢失模版", or "Not found model" for a language other than Chinese, "zh").
    static ResultOf<QVariantMap> missingNoteType();
    static bool isMissingNoteType(const ResultOf<QVariantMap>& result);
    static QString missingNoteTypeNotice(const QString& languageCode);

    // One template rendered against the field dictionary: {"qfmt": html, "mediaList": names}.
    static QVariantMap changeQfmt(
        const QString& qfmt, const FieldDictionary& fields, const QVariantMap& card);

    // Rows of the cards whose notes link to the card (its own note included), at most 10000,
    // by note and card id. Throws DbError when the database cannot be read.
    QVariantList backLinkCards(qint64 cardId) const { return backLinkCards(cardId, false); }

private:
    DbService& db() const;
    ResultOf<QVariantMap> readViewCard(qint64 cardId) const;
    // `rowsJustRead`: as for CardLinkIndex::notesLinkingTo.
    QVariantList backLinkCards(qint64 cardId, bool rowsJustRead) const;

    DbService* m_db;
    CardRenderOptions m_display;
};
