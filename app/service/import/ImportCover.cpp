/*
 * Records a marketplace deck's cover under the deck's id in the "deckSet" preference, which is a
 * JSON object, and then posts the whole stored preference to the server. Without a cover or a deck
 * id it does nothing.
 */
#include "service/import/ImportCover.h"

#include "common/Log.h"
#include "common/OrderedJson.h"
#include "common/Preferences.h"
#include "common/net/Request.h"
#include "common/LoginSession.h"

void ImportCover::apply(Preferences& preferences, const QString& cover, std::optional<qint64> deckId)
{
    if (cover.isEmpty() || !deckId)
        return;

    const std::optional<QString> stored = preferences.getString(QStringLiteral("deckSet"));
    OJson deckSet = OJson::object();
    // Stored text that fails to parse is replaced by an empty object, which drops its earlier
    // entries.
    if (stored) {
        if (auto parsed = OrderedJson::parseObject(*stored))
            deckSet = std::move(*parsed);
    }
    deckSet[std::to_string(*deckId)]
        = OJson { { "cover", cover.toStdString() }, { "colorIndex", stored ? 0 : 10086 } };
    if (!preferences.setString(QStringLiteral("deckSet"), OrderedJson::dump(deckSet)))
        applog::e(QStringLiteral("deckSet not saved"));

    const QVariantMap params { { "user_id", LoginSession::current().userIdText() },
        { "param", preferences.getString(QStringLiteral("deckSet")).value_or(QString()) } };
    postRequestResponse(
        nullptr, QStringLiteral("api/resource/ResourceCoverImageSetup"), params, [](const QVariantMap&) {},
        [] {}, RequestOrigin::Background);
}
