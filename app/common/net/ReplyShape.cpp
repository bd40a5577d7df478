/*
 * Validates decoded server data before screens use it. hasKind maps a QVariant's runtime type to
 * the Kinds it may stand for, and firstMismatch walks a list of expected members and names the
 * first that fails. The reply-specific functions combine these, log the reason and return a
 * ResultOf error carrying one shared refusal text. On success they return the data they checked:
 * as it came, as a list of maps for records, or trimmed for packageAddress.
 */
#include "common/net/ReplyShape.h"

#include "common/Log.h"
#include "common/Translations.h"

#include <QUrl>
#include <cmath>

namespace ReplyShape {

bool isAbsent(const QVariant& value)
{
    // A member missing from a QVariantMap comes back as an invalid QVariant, and a JSON null as a
    // null one; both count as absent.
    return !value.isValid() || value.isNull();
}

bool hasKind(const QVariant& value, Kind kind)
{
    // Booleans and every type not listed fit no kind, so true where a count belongs is refused.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return kind == Kind::Integer || kind == Kind::Number || kind == Kind::Amount;
    // A double passes Integer only when it is whole: 3.0 fits, 3.5 does not. Infinities and NaN
    // fit no kind at all.
    case QMetaType::Double: {
        const double number = value.toDouble();
        if (!std::isfinite(number))
            return false;
        return kind == Kind::Number || kind == Kind::Amount
            || (kind == Kind::Integer && number == std::floor(number));
    }
    // A text fits Amount without being parsed, so "12.50" and "abc" both pass as amounts.
    case QMetaType::QString:
        return kind == Kind::Text || kind == Kind::Amount;
    case QMetaType::QVariantMap:
        return kind == Kind::Map;
    case QMetaType::QVariantList:
        return kind == Kind::List;
    default:
        return false;
    }
}

QString firstMismatch(const QVariantMap& map, std::initializer_list<Member> members)
{
    for (const Member& member : members) {
        const QVariant value = map.value(QLatin1String(member.name));
        // An absent member fails only when it is required; a present one must match its kind. For
        // {"title": 5} checked as Text, the result is "title".
        if (isAbsent(value) ? member.presence == Presence::Required : !hasKind(value, member.kind))
            return QLatin1String(member.name);
    }
    return {};
}

QString refusedText()
{
    return changeLangeString(QStringLiteral("服务器返回的数据格式不正确"));
}

} // namespace ReplyShape

namespace {

using ReplyShape::Kind;
using ReplyShape::Presence;

// Logs the reason at info level and turns it into a failure holding the shared user-facing text.
// The reason itself never reaches the user.
template <typename T> ResultOf<T> refused(const QString& what)
{
    applog::i(QStringLiteral("server reply refused: %1").arg(what));
    return ResultOf<T>::error(ReplyShape::refusedText());
}

} // namespace

namespace ResourceReplies {

ResultOf<QVariantList> rows(const QVariant& data)
{
    if (data.typeId() != QMetaType::QVariantList)
        return refused<QVariantList>(QStringLiteral("resource list is not a list"));
    const QVariantList list = data.toList();
    // The first bad row ends the check, and its index goes into the log, as in "resource row 2:
    // title".
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i].typeId() != QMetaType::QVariantMap)
            return refused<QVariantList>(QStringLiteral("resource row %1 is not a map").arg(i));
        const QString wrong = ReplyShape::firstMismatch(list[i].toMap(),
            { { "resource_id", Kind::Integer, Presence::Required }, { "title", Kind::Text, Presence::Required },
                { "cover_img", Kind::Text }, { "study_num", Kind::Amount }, { "price", Kind::Amount } });
        if (!wrong.isEmpty())
            return refused<QVariantList>(QStringLiteral("resource row %1: %2").arg(i).arg(wrong));
    }
    return ResultOf<QVariantList>::success(list);
}

ResultOf<QString> packageAddress(const QVariant& linkUrl)
{
    const auto invalid = [] {
        applog::i(QStringLiteral("resource package address refused"));
        return ResultOf<QString>::error(changeLangeString(QStringLiteral("下载地址无效")));
    };
    if (linkUrl.typeId() != QMetaType::QString)
        return invalid();
    // The trimmed text is both checked and returned, so surrounding spaces never reach the
    // download.
    const QString text = linkUrl.toString().trimmed();
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // A scheme other than http or https is refused, and so is an address that parses without a
    // host.
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || url.host().isEmpty())
        return invalid();
    return ResultOf<QString>::success(text);
}

} // namespace ResourceReplies

namespace EarningsReplies {

ResultOf<QVariantMap> revenueCenter(const QVariant& data)
{
    if (data.typeId() != QMetaType::QVariantMap)
        return refused<QVariantMap>(QStringLiteral("revenue centre is not a map"));
    const QVariantMap map = data.toMap();
    const QString wrong = ReplyShape::firstMismatch(map,
        { { "withdraw_amount", Kind::Amount }, { "total_revenue_amount", Kind::Amount },
            { "total_withdrawn_amount", Kind::Amount }, { "withdrawal_rule", Kind::Text },
            { "withdraw_type", Kind::List } });
    if (!wrong.isEmpty())
        return refused<QVariantMap>(QStringLiteral("revenue centre: %1").arg(wrong));
    // withdraw_type is optional. When it is missing, toList yields an empty list and no account is
    // checked.
    for (const QVariant& account : map.value(QStringLiteral("withdraw_type")).toList()) {
        if (account.typeId() != QMetaType::QVariantMap
            || !ReplyShape::firstMismatch(account.toMap(), { { "account", Kind::Text }, { "real_name", Kind::Text } })
                    .isEmpty())
            return refused<QVariantMap>(QStringLiteral("revenue centre: withdraw_type"));
    }
    return ResultOf<QVariantMap>::success(map);
}

ResultOf<QList<QVariantMap>> records(const QVariant& data, Records kind)
{
    using Out = QList<QVariantMap>;
    if (data.typeId() != QMetaType::QVariantMap)
        return refused<Out>(QStringLiteral("records are not a map"));
    const QVariant list = data.toMap().value(QStringLiteral("list"));
    // A missing or null list gives an empty success rather than a refusal.
    if (ReplyShape::isAbsent(list))
        return ResultOf<Out>::success({});
    if (list.typeId() != QMetaType::QVariantList)
        return refused<Out>(QStringLiteral("record list is not a list"));
    Out records;
    for (const QVariant& entry : list.toList()) {
        if (entry.typeId() != QMetaType::QVariantMap)
            return refused<Out>(QStringLiteral("record %1 is not a map").arg(records.size()));
        const QVariantMap record = entry.toMap();
        // Income records require title and total_fee. Withdrawal records require type_text, status
        // and withdraw_amount, with type_text accepted as a number or a text.
        const QString wrong = kind == Records::Income
            ? ReplyShape::firstMismatch(record,
                { { "title", Kind::Text, Presence::Required }, { "pay_time", Kind::Amount },
                    { "total_fee", Kind::Amount, Presence::Required } })
            : ReplyShape::firstMismatch(record,
                { { "type_text", Kind::Amount, Presence::Required }, { "created_at", Kind::Amount },
                    { "status", Kind::Integer, Presence::Required }, { "remark", Kind::Text },
                    { "withdraw_amount", Kind::Amount, Presence::Required } });
        if (!wrong.isEmpty())
            return refused<Out>(QStringLiteral("record %1: %2").arg(records.size()).arg(wrong));
        records.append(record);
    }
    return ResultOf<Out>::success(records);
}

} // namespace EarningsReplies
