#pragma once

#include "service/home/HomeMessage.h"

#include <QString>
#include <functional>
#include <optional>

class QObject;

// The home tab's own request to the maker's server. It is the program's request, not the
// user's: a failure goes to the log and leaves the home as it was.
namespace HomeRequests {

// What the home page is asked with and read against.
struct HomePageAsk {
    int studyDays = 0; // the study streak the server greets
    QString userId;
    std::optional<QString> bannerClosedDay; // the preference "ads_BannerDay"
    QString today; // "yyyy-MM-dd"
    QString languageCode;
};

// Asks for the home page (the message bar's title and link, the version notice) and hands what
// the reply asks the home to show to `shown`, while the context lives.
void fetchHomePage(
    const QObject* context, const HomePageAsk& ask, std::function<void(const HomeMessage::HomePage&)> shown);

} // namespace HomeRequests
