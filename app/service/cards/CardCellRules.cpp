/*
 * Derives what a card tile and the card information panel show from a cards row, its note's fields
 * and its review log. Almost every function is a pure transformation of strings and numbers. Only
 * the historyText overload that takes a DbService, and readHistoryText, read the revlog table;
 * readHistoryText wraps that read in Operation::read so a failure becomes a result.
 */
#include "service/cards/CardCellRules.h"

#include "common/StringUtil.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "common/ViewerFileAccess.h"
#include "service/collection/DbService.h"
#include "service/notes/NoteTags.h"
#include "service/collection/Operation.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

namespace CardCellRules {

QString contentText(const QString& flds)
{
    QString text;
    // Fields are split on the 0x1f separator. An empty field replaces the text while the text is
    // still empty, so leading empty fields vanish, but later ones each add a blank: "", "a", "",
    // "b" give "a  b".
    for (const QString& field : flds.split(QChar(0x1f))) {
        if (text.isEmpty())
            text = field;
        else
            text += QLatin1Char(' ') + field;
    }
    return text;
}

QStringList imageNames(const QString& content)
{
    QStringList names;
    // A cheap substring test skips the regex for content without images.
    if (!content.contains(QLatin1String("img")))
        return names;
    static const QRegularExpression image(QStringLiteral("<img [^>]*src=\"([^\"]+)\"[^>]*>"));
    for (auto it = image.globalMatch(content); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

int cardStatus(const QVariantMap& card)
{
    int status = card.value("queue").toInt();
    // Later rules overwrite earlier ones: queue 2 with lapses 5, type 2 and ivl 12 passes through
    // 3 and ends at 4.
    if (card.value("lapses").toInt() > 3)
        status = 3;
    if (card.value("type").toInt() == 2 && card.value("ivl").toInt() >= 10)
        status = 4;
    return status;
}

Badge badge(int cardStatus)
{
    switch (cardStatus) {
    case -1:
        return { changeLangeString("停学"), "#FFFFFF", "#FFFFFF" };
    case 0:
        return { changeLangeString("新卡"), "#CAFF6C", "#9DFF4A" };
    case 1:
        return { changeLangeString("学习中"), "#6CFFFA", "#4AB4FF" };
    case 2:
        return { changeLangeString("复习卡"), "#FFF36C", "#FFB14A" };
    case 3:
        return { changeLangeString("疑难卡"), "#FF6C6C", "#DD2222" };
    // Any status other than -1 through 3, 4 included, takes this last badge.
    default:
        return { changeLangeString("已掌握"), "#FF93E2", "#C142E7" };
    }
}

QString dueText(const QVariantMap& card, qint64 nowSeconds, int todayIndex)
{
    const int queue = card.value("queue").toInt();
    if (queue == 0) {
        // A new card's date comes from its id, formatted as month/day when in the current year and
        // as year/month otherwise.
        const qint64 created = card.value("id").toLongLong();
        const bool thisYear = TimeUtil::format("yyyy", created) == TimeUtil::format("yyyy", nowSeconds);
        return TimeUtil::format(thisYear ? "MM/dd" : "yyyy/MM", created);
    }
    if (queue == -1)
        return changeLangeString("已停学");
    const qint64 due = card.value("due").toLongLong();
    // A due above 1000000 is taken as a moment in seconds, anything lower as a day number. For
    // example, due = now + 7200 gives d = 7200, shown as 2 hours.
    if (due > 1000000) {
        const qint64 d = due - nowSeconds;
        if (d < 0)
            return changeLangeString("已逾期");
        if (d < 60)
            return changeLangeString("1分钟后");
        if (d < 3600)
            return QString::number(d / 60) + changeLangeString("分钟后");
        if (d < 86400)
            return QString::number(d / 3600) + changeLangeString("小时后");
        return QString::number(d / 86400) + changeLangeString("天后");
    }
    // With day numbers, due 105 and todayIndex 100 give d = 5 days ahead, and due 98 shows overdue
    // by 2.
    const qint64 d = due - todayIndex;
    if (d < 0)
        return changeLangeString("已逾期 ") + QString::number(-d) + changeLangeString("天");
    if (d == 0)
        return changeLangeString("今日复习");
    return QString::number(d) + changeLangeString("天后复习");
}

QString tagsText(const QString& tags)
{
    QStringList shown;
    // The favourite tag is dropped here because the tile marks it separately.
    for (const QString& tag : NoteTags::split(tags))
        if (tag != NoteTags::kFavouriteTag)
            shown.append(QLatin1Char('#') + tag);
    return shown.join(QLatin1Char(' '));
}

QString readerText(const QString& content)
{
    // "{{c1::answer}}" or "{{c1::answer::hint}}": the answer stays.
    static const QRegularExpression cloze(QStringLiteral("\\{\\{c\\d+::(.*?)(?:::(?:(?!\\}\\}).)*)?\\}\\}"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression sound(QStringLiteral("\\[sound:[^\\]]*\\]"));
    static const QRegularExpression lineBreak(QStringLiteral("<br\\s*/?>|</div>|</p>|</li>"), QRegularExpression::CaseInsensitiveOption);
    QString text = content;
    // The non-greedy answer stops before any hint, so "{{c1::Paris::city}}" becomes "Paris". Block
    // ends become blanks before tags are stripped, so words on adjacent lines do not run together.
    text.replace(cloze, QStringLiteral("\\1"));
    text.remove(sound);
    text.replace(lineBreak, QStringLiteral(" "));
    text = StringUtil::removeHtmlTags(text);
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    // &amp; is decoded last, so "&amp;lt;" ends as the literal "&lt;" rather than "<".
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text.simplified();
}

ImageSource imageSource(const QString& name, const QString& userFolder)
{
    if (name.contains(QLatin1String("data:image")))
        return { ImageSource::Data, name };
    // Only absolute http or https URLs with a host count as remote; any other name starting with
    // http falls through to the file lookup.
    if (name.startsWith(QLatin1String("http"), Qt::CaseInsensitive)) {
        const QUrl url(name);
        const QString scheme = url.scheme().toLower();
        if (url.isValid() && !url.host().isEmpty() && (scheme == "http" || scheme == "https"))
            return { ImageSource::Remote, url.toString() };
    }
    // Names are written into note HTML percent-encoded at times ("a%20b.png").
    std::optional<QString> found;
    // The written name is tried before its percent-decoded form, and the first that exists wins.
    // Failing that, the first path that resolved at all is returned as a File, and otherwise None.
    for (const QString& candidate : { name, QUrl::fromPercentEncoding(name.toUtf8()) }) {
        const auto path = ViewerFileAccess::resolve(userFolder, candidate);
        if (path && QFileInfo::exists(*path))
            return { ImageSource::File, *path };
        if (!found)
            found = path;
    }
    return found ? ImageSource { ImageSource::File, *found } : ImageSource {};
}

QByteArray dataUrlBytes(const QString& dataUrl)
{
    const qsizetype comma = dataUrl.indexOf(QLatin1Char(','));
    // Without a comma, the whole string is decoded as Base64.
    const QString data = comma >= 0 ? dataUrl.mid(comma + 1) : dataUrl;
    return QByteArray::fromBase64(data.toLatin1());
}

GridGeometry gridGeometry(int windowWidth)
{
    GridGeometry grid;
    // Width 400 gives 368/148 = 2 columns, a cell width of (368 - 16)/2 = 176 and a height of 176
    // * 155/136 ≈ 200.6.
    grid.columns = std::max(2, (windowWidth - 32) / 148);
    grid.cellWidth = (windowWidth - 32 - (grid.columns - 1) * 16.0) / grid.columns;
    grid.cellHeight = grid.cellWidth * 155 / 136;
    return grid;
}

QString historyText(const QVariantMap& card, const QList<QVariantMap>& reviews)
{
    const QString pattern = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    QString text = QStringLiteral("卡片创建时间：") + TimeUtil::format(pattern, card.value("id").toLongLong()) + "\n";
    text += QStringLiteral("卡片更新时间：") + TimeUtil::format(pattern, card.value("mod").toLongLong()) + "\n";
    text += QStringLiteral("卡片学习次数：") + QString::number(reviews.size()) + "\n";
    text += QStringLiteral("学习记录：\n");
    for (const QVariantMap& review : reviews) {
        const int ease = review.value("ease").toInt();
        // Ease 1, 2 and 3 have their own labels; any other value falls to the last one.
        const char* answer = ease == 1 ? "忘记" : ease == 2 ? "困难" : ease == 3 ? "一般" : "简单";
        text += QStringLiteral("学习时间：") + TimeUtil::format(pattern, review.value("id").toLongLong())
            + QStringLiteral(",回答情况：") + changeLangeString(QString::fromUtf8(answer)) + ";\n";
    }
    return text;
}

QString historyText(DbService& db, const QVariantMap& card)
{
    // Only id and ease are read, since historyText uses no other column of a review.
    DbQueryArgs args;
    args.columns = { "id", "ease" };
    args.where = "cid = ?";
    args.whereArgs = { card.value("id") };
    args.orderBy = "id";
    return historyText(card, db.query("revlog", args));
}

ResultOf<QString> readHistoryText(DbService& db, const QVariantMap& card)
{
    return Operation::read<QString>({ "card info", "数据出错" }, [&] { return historyText(db, card); });
}

}
