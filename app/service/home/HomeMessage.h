#pragma once

#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <optional>

// The texts of the home's message bar and what the home page reply asks the home to show.
class HomeMessage {
public:
    // "您在Brilo学习的第N天，共学习了M张卡片" for "zh", an English sentence otherwise; N is the
    // study day counted from 1. Without M (cards that could not be counted) the sentence ends
    // after the day.
    static QString summarySentence(const QString& languageCode, int todayIndex, std::optional<qint64> learnedCards);
    // The server's title when there is one, else the summary sentence.
    static QString barText(const std::optional<QString>& title, const QString& summary);
    // The pending-sync mark: "待同步" ("zh") or "!" while changes wait, else empty.
    static QString pendingSyncText(bool changesWaiting, const QString& languageCode);

    // The "data" of the home page reply, as the home uses it.
    struct HomePage {
        std::optional<QString> title; // absent: no message; empty: hidden today
        std::optional<QString> link;
        int versionStatus = 0; // 1 optional update, 2 mandatory, else nothing to show
        QString versionMessage;
    };
    // bannerClosedDay is the preference "ads_BannerDay", today "yyyy-MM-dd".
    static HomePage readHomePage(const QVariantMap& data, const std::optional<QString>& bannerClosedDay,
        const QString& today, const QString& languageCode);

    // Where a link of the server opens: the in-app web page only for the maker's own server,
    // the system browser for everything else (and nowhere for what is not a web address).
    enum class LinkTarget { InApp, Browser, None };
    static LinkTarget linkTarget(const QUrl& url, const QUrl& serverBase);
};
