/*
 * Pages through cards for the link sheet and builds the page call that inserts a link. page runs
 * one of two SQL queries with LIMIT and OFFSET. readPage and linkCall wrap their work in
 * Operation::read, which supplies the log label and the fallback text for failures.
 */
#include "service/editor/CardLinkSearch.h"

#include "common/Translations.h"
#include "service/cards/CardListQuery.h"
#include "service/collection/DbService.h"
#include "service/collection/Operation.h"

#include <QJsonDocument>
#include <algorithm>
#include <QJsonObject>

QList<QVariantMap> CardLinkSearch::page(DbService& db, const QString& keyword, int offset, int limit)
{
    // Negative values become 0, so a limit of -5 returns no rows instead of reaching SQLite, where
    // a negative LIMIT means no limit.
    offset = std::max(0, offset);
    limit = std::max(0, limit);
    if (keyword.isEmpty())
        return db.rawQuery("SELECT * FROM cards ORDER BY id LIMIT ? OFFSET ?", { limit, offset });
    // The keyword is escaped for LIKE with backslash, matching ESCAPE '\\', and wrapped in "%" so
    // it matches anywhere in the fields.
    return db.rawQuery("SELECT cards.* FROM notes INNER JOIN cards ON cards.nid = notes.id"
                                      " WHERE notes.flds LIKE ? ESCAPE '\\' ORDER BY cards.id LIMIT ? OFFSET ?",
        { QLatin1Char('%') + CardListQuery::escapeLike(keyword) + QLatin1Char('%'), limit, offset });
}

QString CardLinkSearch::linkLabel(const QString& sortField)
{
    QString label = sortField;
    // For example, "apple@fruit basket" gives "apple", and a 15-character field without "@" keeps
    // its first 10.
    const qsizetype at = label.indexOf(u'@');
    if (at >= 0)
        label.truncate(at);
    if (label.size() > 10)
        label.truncate(10);
    return label;
}

ResultOf<QString> CardLinkSearch::linkCall(DbService& db, const QVariantMap& card)
{
    return Operation::read<QString>({ "card link", "没找到对应的笔记" }, [&] {
        const auto note = db.queryOne("notes", "id = ?", { card.value("nid").toLongLong() }, { "sfld" });
        if (!note)
            return ResultOf<QString>::error(changeLangeString("没找到对应的笔记"), ErrorKind::NotFound);
        const QJsonObject argument { { "card_id", QString::number(card.value("id").toLongLong()) },
            { "content", QStringLiteral("@") + linkLabel(note->value("sfld").toString()) } };
        return ResultOf<QString>::success(QStringLiteral("insertHtmlContentView(")
            + QString::fromUtf8(QJsonDocument(argument).toJson(QJsonDocument::Compact)) + u')');
    });
}

ResultOf<QList<QVariantMap>> CardLinkSearch::readPage(DbService& db, const QString& keyword, int offset)
{
    return Operation::read<QList<QVariantMap>>({ "card search", "数据出错" }, [&] { return page(db, keyword, offset); });
}
