/*
 * Merges the built-in note types from assets/defaultModels.txt into the `models` JSON of
 * collection row 1, then sets the preferences stamp "defaultModelVersion" once that write has
 * succeeded. When the stamp is current and the snapshot shows readable models that already hold
 * the built-in types, no transaction is opened; otherwise the row is read again inside a
 * transaction before merging.
 */
#include "service/notes/DefaultModels.h"

#include "common/AppPreferences.h"
#include "common/Assets.h"
#include "common/Log.h"
#include "common/OrderedJson.h"
#include "common/Preferences.h"
#include "common/TimeUtil.h"
#include "service/collection/ColSnapshot.h"
#include "service/collection/DbService.h"

bool DefaultModels::ensure(DbService& db)
{
    Preferences& sp = appprefs::store();
    const bool stampCurrent = sp.getString("defaultModelVersion") == DbService::kDefaultModelVersion;
    // The usual case, decided from the decoded row without touching the large text again.
    if (stampCurrent) {
        const auto col = ColSnapshot::current(db);
        // A missing snapshot also returns false here, so nothing is written on that path.
        if (!col || (col->modelsReadable && col->builtInModelsPresent))
            return false;
    }
    const bool written = db.transaction([&](DbService& tx) {
        const auto col = tx.queryOne("col", "id = 1", {}, { "models" });
        if (!col)
            return false;
        auto models = OrderedJson::parseObject(col->value("models").toString());
        if (!models) {
            // Rewriting unreadable text would lose the user's own note types for good.
            applog::e("the note types of the collection row are not readable; built-in types not merged");
            return false;
        }
        const auto defaults = OrderedJson::parseObject(Assets::readText("assets/defaultModels.txt"));
        if (!defaults)
            throw DbError("assets/defaultModels.txt is not a JSON object");
        // Assignment by key means a built-in type replaces a user's type stored under the same id,
        // while every other key of the user's is kept.
        for (auto it = defaults->begin(); it != defaults->end(); ++it)
            (*models)[it.key()] = it.value();
        // This check follows the parse of the asset, so a bad asset file still throws on a
        // read-only collection.
        if (tx.isReadOnly()) {
            applog::i("read-only collection: built-in note types not merged");
            return false;
        }
        const qint64 now = TimeUtil::nowMilliseconds();
        // `mod` and `ls` both get the same millisecond time.
        tx.update(
            "col", { { "models", OrderedJson::dump(*models) }, { "mod", now }, { "ls", now } }, "id = 1");
        return true;
    });
    // Stamped only once the types are in the collection row.
    if (written)
        sp.setString("defaultModelVersion", DbService::kDefaultModelVersion);
    return written;
}
