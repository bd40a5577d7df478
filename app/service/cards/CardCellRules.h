#pragma once

#include "common/Result.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class DbService;

// What a card tile shows of one `cards` row and its note: pure rules, no database.
namespace CardCellRules {

// The note's fields joined with single blanks, leading empty fields skipped.
QString contentText(const QString& flds);
// The src of every <img ... src="..."> in the text, in order, as written.
QStringList imageNames(const QString& content);

// The state badge: the queue, 3 (hard) when lapses > 3, 4 (mastered) for a review card with an
// interval of 10 days or more; the last rule that applies wins.
int cardStatus(const QVariantMap& card);
// The badge's label (looked up) and its two gradient colours.
struct Badge {
    QString label;
    QString from;
    QString to;
};
Badge badge(int cardStatus);

// The due text of the tile's footer (looked up): the creation date of a new card, "已停学",
// minutes / hours / days until a due time, or days until a due day. `todayIndex` is the
// collection's day number.
QString dueText(const QVariantMap& card, qint64 nowSeconds, int todayIndex);
// The tags, each after "#", blank-separated; the favourite entry is shown as the tile's star,
// not as a tag.
QString tagsText(const QString& tags);
// What a reader sees of note content: cloze deletions as their answers, no "[sound:...]"
// references, no HTML, the common entities decoded, blanks collapsed.
QString readerText(const QString& content);

// Where a picture named in note content comes from. Files stay inside the user folder (a
// plain name at its top level); only http and https are fetched.
struct ImageSource {
    enum Kind { None, Data, Remote, File };
    Kind kind = None;
    QString value; // the data URL, the URL or the absolute file path
};
ImageSource imageSource(const QString& name, const QString& userFolder);
// The picture bytes of a data URL (the part after the first ",", standard Base64).
QByteArray dataUrlBytes(const QString& dataUrl);

// Card grids: columns = (width - 32) / 148, at least 2; spacing 16; cells 136 : 155.
struct GridGeometry {
    int columns = 2;
    double cellWidth = 0;
    double cellHeight = 0;
};
GridGeometry gridGeometry(int windowWidth);

// The history text of the card information panel, from the card and its review-log rows.
QString historyText(const QVariantMap& card, const QList<QVariantMap>& reviews);
// The same, reading the card's review log (oldest first).
QString historyText(DbService& db, const QVariantMap& card);
// The same, a database failure logged and returned.
ResultOf<QString> readHistoryText(DbService& db, const QVariantMap& card);

}
