/*
 * Keeps the deck cover map in step with the server. upload posts the map's text. download merges
 * the server's copy into the local preference through DeckSetStore, stores the result and sends it
 * back when some decks exist only locally. reconcile chooses between the two using the preference
 * flag "uploadDeckSet". Each call reports through an optional Done callback.
 */
#include "service/home/DeckSetSync.h"

#include "common/AppPreferences.h"
#include "common/LoginSession.h"
#include "common/Preferences.h"
#include "common/net/Request.h"
#include "service/home/DeckSetStore.h"

#include <QUrl>

DeckSetSync::DeckSetSync(QObject* parent)
    : QObject(parent)
{
}

void DeckSetSync::upload(const QString& mapText, Done done)
{
    // A null Done is allowed: each outcome passes through this wrapper, which calls it only when
    // it is set.
    auto finish = [done](bool succeeded) {
        if (done)
            done(succeeded);
    };
    postRequestResponse(this, QStringLiteral("api/resource/ResourceCoverImageSetup"),
        { { "user_id", LoginSession::current().userIdText() }, { "param", mapText } },
        [finish](const QVariantMap& reply) { finish(reply.value("result_code").toInt() == 1); },
        [finish] { finish(false); }, RequestOrigin::Background);
}

void DeckSetSync::download(Done done)
{
    auto finish = [done](bool succeeded) {
        if (done)
            done(succeeded);
    };
    const QString path = QStringLiteral("api/resource/ResourceCoverImageContent?user_id=")
        + QString::fromLatin1(QUrl::toPercentEncoding(LoginSession::current().userIdText()));
    getRequestResponse(this, path, { { "user_id", LoginSession::current().userIdText() } },
        [this, finish](const QVariantMap& reply) {
            const auto merged
                = DeckSetStore::mergeDownload(DeckSetStore::decode(DeckSetStore::localText()), reply.value("data"));
            // mergeDownload gives null when the reply's data is not an object; the local
            // preference is then left untouched.
            if (!merged) {
                finish(false);
                return;
            }
            DeckSetStore::store(merged->map);
            if (merged->localOnly.isEmpty()) {
                finish(true);
                return;
            }
            // The download counts as done once the merge is stored, so the outcome of this upload
            // does not change the result passed on.
            upload(DeckSetStore::encode(merged->map), [finish](bool) { finish(true); });
        },
        [finish] { finish(false); }, RequestOrigin::Background);
}

void DeckSetSync::reconcile(Done done)
{
    Preferences& sp = appprefs::store();
    const auto local = DeckSetStore::localText();
    // The flag is written only after a successful first upload, so a failed upload is tried again
    // on the next reconcile. With no local map there is nothing to send, and only the download
    // runs.
    if (!sp.containsKey("uploadDeckSet") && local) {
        upload(*local, [this, done](bool succeeded) {
            if (!succeeded) {
                if (done)
                    done(false);
                return;
            }
            appprefs::store().setBool("uploadDeckSet", true);
            download(done);
        });
        return;
    }
    download(done);
}
