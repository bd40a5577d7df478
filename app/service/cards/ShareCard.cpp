/*
 * Text helpers for a shared card. contentString strips markup from the fields and drops the
 * question, taken from question(), from the front.
 */
#include "service/cards/ShareCard.h"

#include "common/ServiceConfig.h"
#include "common/StringUtil.h"

#include <QDateTime>

QString ShareCard::question(const QString& sfld) { return StringUtil::removeHtmlTags(sfld); }

QString ShareCard::contentString(const QString& sfld, const QString& flds)
{
    QString text = flds;
    // For example, sort field "<b>Hi</b>" and fields "Hi", 0x1f, "there" give "Hi\nthere". After
    // the "Hi" is cut, the leading break goes too, leaving "there".
    text.replace(QChar(0x1f), QChar(u'\n'));
    text = StringUtil::removeHtmlTags(text);
    // Compared without markup on both sides: a sort field stored with markup is still the
    // question the text starts with.
    const QString first = question(sfld);
    if (!first.isEmpty() && text.startsWith(first))
        text.remove(0, first.size());
    if (text.startsWith(u'\n'))
        text.remove(0, 1);
    return text;
}

QString ShareCard::dateText(qint64 epochMilliseconds)
{
    // Formatted in the local time zone.
    return QDateTime::fromMSecsSinceEpoch(epochMilliseconds).toString(QStringLiteral("yyyy年MM月dd日"));
}

QString ShareCard::appName(const QString& uiLanguage)
{
    // Only the exact code "zh" matches; "zh_CN" gets the other name.
    return uiLanguage == QStringLiteral("zh") ? QStringLiteral("Brilo") : QStringLiteral("Tolvane");
}

// Joined with no separator added, so the base URL must already end with "/".
QString ShareCard::qrAddress() { return ServiceConfig::serverBaseUrl() + kStoreRedirectPath; }
