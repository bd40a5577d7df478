/*
 * Stateless helpers for the home message bar. They build the study summary sentence, pick the
 * bar's text, produce the pending-sync mark, read the banner and version notice from the home page
 * reply, and decide where a server link opens.
 */
#include "service/home/HomeMessage.h"

QString HomeMessage::summarySentence(const QString& languageCode, int todayIndex, std::optional<qint64> learned)
{
    // todayIndex counts from 0, so an index of 4 is shown as day 5.
    const int days = todayIndex + 1;
    // Cards that could not be counted are left out of the sentence rather than said to be none.
    if (!learned) {
        if (languageCode == QLatin1String("zh"))
            return QStringLiteral("您在Brilo学习的第%1天").arg(days);
        return QStringLiteral("You have studied in Tolvane for %1 days").arg(days);
    }
    const qint64 learnedCards = *learned;
    if (languageCode == QLatin1String("zh"))
        return QStringLiteral("您在Brilo学习的第%1天，共学习了%2张卡片").arg(days).arg(learnedCards);
    // A fixed sentence: one day and one card keep "days" and "cards".
    return QStringLiteral("You have studied in Tolvane for %1 days and %2 cards").arg(days).arg(learnedCards);
}

QString HomeMessage::barText(const std::optional<QString>& title, const QString& summary)
{
    // An empty title counts as none, so a title hidden today falls back to the summary sentence.
    return title && !title->isEmpty() ? *title : summary;
}

QString HomeMessage::pendingSyncText(bool changesWaiting, const QString& languageCode)
{
    if (!changesWaiting)
        return QString();
    return languageCode == QLatin1String("zh") ? QStringLiteral("待同步") : QStringLiteral("!");
}

HomeMessage::HomePage HomeMessage::readHomePage(const QVariantMap& data, const std::optional<QString>& bannerClosedDay,
    const QString& today, const QString& languageCode)
{
    HomePage page;
    const QVariant top = data.value("message_top");
    if (top.typeId() == QMetaType::QVariantMap) {
        page.title = top.toMap().value("title").toString();
        page.link = top.toMap().value("link_url").toString();
        // A banner the user closed today, or any language other than "zh", keeps the fields but
        // empties them. Callers read an empty field as hidden and an absent one as no message.
        if (bannerClosedDay == today || languageCode != QLatin1String("zh")) {
            page.title = QString();
            page.link = QString();
        }
    }
    const QVariant version = data.value("version_control");
    if (version.typeId() == QMetaType::QVariantMap) {
        bool ok = false;
        // The status is taken only when it converts to an int and is 1 or 2. Any other value
        // leaves versionStatus at 0 with no message.
        const int status = version.toMap().value("status").toInt(&ok);
        if (ok && (status == 1 || status == 2)) {
            page.versionStatus = status;
            page.versionMessage = version.toMap().value("message").toString();
        }
    }
    return page;
}

HomeMessage::LinkTarget HomeMessage::linkTarget(const QUrl& url, const QUrl& serverBase)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return LinkTarget::None;
    // An in-app link needs the same host (compared without case), scheme and port. QUrl::port() is
    // -1 when no port is written, so a link without a port opens in the browser against a base
    // that names port 443.
    if (!serverBase.host().isEmpty() && url.host().compare(serverBase.host(), Qt::CaseInsensitive) == 0
        && url.scheme().compare(serverBase.scheme(), Qt::CaseInsensitive) == 0 && url.port() == serverBase.port())
        return LinkTarget::InApp;
    return LinkTarget::Browser;
}
