/*
 * Sends the home page request with the study days in the query and the user id as a parameter, and
 * hands the reply's data, read as a HomePage, to the caller.
 */
#include "service/home/HomeRequests.h"

#include "common/net/Request.h"

namespace HomeRequests {

void fetchHomePage(
    const QObject* context, const HomePageAsk& ask, std::function<void(const HomeMessage::HomePage&)> shown)
{
    getRequestResponse(context, QStringLiteral("api/home/homePage?study_days=%1").arg(ask.studyDays),
        { { QStringLiteral("user_id"), ask.userId } },
        [ask, shown = std::move(shown)](const QVariantMap& reply) {
            const HomeMessage::HomePage page = HomeMessage::readHomePage(
                reply.value(QStringLiteral("data")).toMap(), ask.bannerClosedDay, ask.today, ask.languageCode);
            // Data that is missing or not an object becomes an empty map, so shown gets a page
            // with no title and version status 0.
            if (shown)
                shown(page);
        },
        [] {}, RequestOrigin::Background);
}

} // namespace HomeRequests
