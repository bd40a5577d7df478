/*
 * Gathers a card's inputs and hands them to CardRenderer: one joined statement reads the card and
 * its note, the collection snapshot supplies the note types and deck names, and the rendered view
 * card gets the rows of the cards linking to it added. getViewCard turns database errors, and the
 * case where no database is open, into error results, while the public backLinkCards lets DbError
 * through.
 */
#include "service/cards/CardService.h"

#include "common/Log.h"
#include "service/cards/CardLinkIndex.h"
#include "service/collection/ColSnapshot.h"
#include "service/collection/DbService.h"
#include "service/collection/Operation.h"
#include "service/notes/CollectionModels.h"

#include <stdexcept>

namespace {
constexpr int kMaxBackLinks = 10000;
}

CardService::CardService(DbService& db, CardRenderOptions display)
    : m_db(&db)
    , m_display(display)
{
}

DbService& CardService::db() const
{
    return *m_db;
}

QVariantMap CardService::changeQfmt(
    const QString& qfmt, const FieldDictionary& fields, const QVariantMap& card)
{
    // The media names go into the map as a QStringList inside its QVariant.
    const CardRenderer::RenderedTemplate rendered = CardRenderer::renderTemplate(qfmt, fields, card);
    return { { QStringLiteral("qfmt"), rendered.html }, { QStringLiteral("mediaList"), rendered.mediaList } };
}

ResultOf<QVariantMap> CardService::getViewCard(qint64 cardId) const
{
    try {
        return readViewCard(cardId);
    } catch (const DbError& e) {
        applog::e(QStringLiteral("getViewCard %1: %2").arg(cardId).arg(e.message()));
        // A DbError becomes a Storage error whose text comes from DbError::shownText, given the
        // translated 数据出错.
        return ResultOf<QVariantMap>::error(DbError::shownText(e, changeLangeString("数据出错")), ErrorKind::Storage);
    } catch (const std::logic_error& e) {
        // No database open at all.
        applog::e(QStringLiteral("getViewCard %1: %2").arg(cardId).arg(QString::fromUtf8(e.what())));
        // A logic_error is reported the same way as a missing card.
        return ResultOf<QVariantMap>::error(QStringLiteral("卡片不存在"));
    }
}

ResultOf<QVariantMap> CardService::missingNoteType()
{
    return ResultOf<QVariantMap>::error(QStringLiteral("找不到模版"), ErrorKind::NotFound);
}

bool CardService::isMissingNoteType(const ResultOf<QVariantMap>& result)
{
    // Matches on both the kind and the exact message, so any other NotFound error does not count.
    return result.kind == ErrorKind::NotFound && result.message == QStringLiteral("找不到模版");
}

QString CardService::missingNoteTypeNotice(const QString& languageCode)
{
    return languageCode == QLatin1String("zh") ? QStringLiteral("丢失模版") : QStringLiteral("Not found model");
}

ResultOf<QVariantMap> CardService::readViewCard(qint64 cardId) const
{
    DbService& db = this->db();
    // The card and its note by one statement; a card without its note has the note's columns
    // empty.
    const auto rows = db.rawQueryPair(
        "SELECT cards.*, notes.* FROM cards LEFT JOIN notes ON notes.id = cards.nid WHERE cards.id = ? LIMIT 1",
        { cardId });
    if (!rows)
        return ResultOf<QVariantMap>::error(QStringLiteral("卡片不存在"));
    const QVariantMap& card = rows->first;
    // The LEFT JOIN still returns the card, so a missing note shows as an invalid id column.
    const std::optional<QVariantMap> note
        = rows->second.value(QStringLiteral("id")).isValid() ? std::optional<QVariantMap>(rows->second) : std::nullopt;
    if (!note)
        return ResultOf<QVariantMap>::error(QStringLiteral("找不到笔记"));

    // The card and note were read just now: the look at the collection row needs no statement.
    const auto snapshot = ColSnapshot::current(db, !db.inTransaction());
    // Without a snapshot, the models and decks strings are read from an empty map.
    const QVariantMap colRow = snapshot ? snapshot->row : QVariantMap();
    // The note's mid becomes the decimal string key that the models map is searched by.
    const QString mid = QString::number(note->value(QStringLiteral("mid")).toLongLong());
    const auto noteTypes = CollectionModels::noteTypes(colRow.value(QStringLiteral("models")).toString());
    const auto noteType = noteTypes->constFind(mid);
    if (noteType == noteTypes->constEnd()) {
        applog::i(QStringLiteral("找不到模板：") + mid);
        return missingNoteType();
    }

    const auto deckNames = CollectionModels::deckNames(colRow.value(QStringLiteral("decks")).toString());
    const QString did = QString::number(card.value(QStringLiteral("did")).toLongLong());
    const auto deck = deckNames->constFind(did);
    // An unknown deck id is passed on as no name rather than as an error.
    const std::optional<QString> deckName
        = deck == deckNames->constEnd() ? std::nullopt : std::optional<QString>(*deck);

    ResultOf<QVariantMap> result = CardRenderer::renderViewCard(card, *note, *noteType, deckName, m_display);
    if (!result.ok())
        return result;

    // Moved out: the map's only holder, so adding the back-links copies no key.
    QVariantMap view = std::move(result.data);
    // The card and note were read just now, outside any transaction of this call.
    view.insert(QStringLiteral("bAtCardsList"), backLinkCards(cardId, !db.inTransaction()));
    return ResultOf<QVariantMap>::success(view);
}

QVariantList CardService::backLinkCards(qint64 cardId, bool rowsJustRead) const
{
    DbService& db = this->db();
    // Only the notes that CardLinkIndex finds are queried; with none, no statement runs.
    const QList<qint64> notes = CardLinkIndex::notesLinkingTo(db, cardId, rowsJustRead);
    QVariantList rows;
    if (notes.isEmpty())
        return rows;
    // The note ids go in as one bound JSON array, so the statement text never changes.
    QStringList ids;
    ids.reserve(notes.size());
    for (qint64 id : notes)
        ids.append(QString::number(id));
    DbQueryArgs args;
    args.where = "nid IN (SELECT value FROM json_each(?))";
    args.whereArgs = { QLatin1Char('[') + ids.join(QLatin1Char(',')) + QLatin1Char(']') };
    args.orderBy = "nid, id";
    // At most kMaxBackLinks rows, ordered by note id and then card id.
    args.limit = kMaxBackLinks;
    for (const QVariantMap& row : db.query("cards", args))
        rows.append(row);
    return rows;
}
