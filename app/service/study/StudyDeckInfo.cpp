/*
 * Reads study settings from the JSON members of the collection row and picks voices from stored
 * preferences. Each member is parsed afresh on every call, and a member that is missing or does
 * not parse sends the method to its fallback. voiceDeckId supplies the deck id that sideVoice uses
 * in its preference key.
 */
#include "service/study/StudyDeckInfo.h"

#include "common/OrderedJson.h"
#include "common/Preferences.h"

namespace {

std::optional<OJson> member(const QVariantMap& colRow, const char* name)
{
    // The value is read as text; callers treat an empty optional from this parse as a missing
    // member.
    return OrderedJson::parseObject(colRow.value(QString::fromLatin1(name)).toString());
}

QVariantMap toMap(const OJson& value)
{
    return OrderedJson::toVariant(value).toMap();
}

}

int StudyDeckInfo::newSpread(const QVariantMap& colRow)
{
    const std::optional<OJson> conf = member(colRow, "conf");
    if (!conf || !conf->contains("newSpread"))
        return 0;
    return int(OrderedJson::toInt((*conf)["newSpread"]).value_or(0));
}

QVariantMap StudyDeckInfo::deckConf(const QVariantMap& colRow, const QVariantMap& deckMap)
{
    const std::optional<OJson> dconf = member(colRow, "dconf");
    if (!dconf || dconf->empty())
        return {};
    // dconf members are named by text, so the deck's conf value, whether number or text, is turned
    // into key text before the lookup.
    const std::string key
        = OrderedJson::keyText(OrderedJson::fromVariant(deckMap.value("conf"))).toStdString();
    const auto own = dconf->find(key);
    if (own != dconf->end() && own->is_object())
        return toMap(*own);
    // The fallback is the first member in the stored order, whatever options group it belongs to.
    return toMap(dconf->begin().value());
}

QVariantMap StudyDeckInfo::deckOrFirst(const QVariantMap& colRow, qint64 deckId)
{
    const std::optional<OJson> decks = member(colRow, "decks");
    if (!decks || decks->empty())
        return {};
    const auto own = decks->find(std::to_string(deckId));
    if (own != decks->end() && own->is_object())
        return toMap(*own);
    return toMap(decks->begin().value());
}

qint64 StudyDeckInfo::voiceDeckId(const QVariantMap& colRow, qint64 deckId)
{
    const std::optional<OJson> decks = member(colRow, "decks");
    if (!decks)
        return deckId;
    const auto own = decks->find(std::to_string(deckId));
    if (own == decks->end() || !own->is_object() || !own->contains("name") || !(*own)["name"].is_string())
        return deckId;
    const QString name = QString::fromStdString((*own)["name"].get<std::string>());
    if (!name.contains(QStringLiteral("::")))
        return deckId;
    // Example: "Lang::Verbs::Irregular" gives the top "Lang"; the scan below returns the id of the
    // last deck named exactly "Lang", or deckId when there is none.
    const std::string top = name.section(QStringLiteral("::"), 0, 0).toStdString();
    qint64 found = deckId;
    for (auto it = decks->begin(); it != decks->end(); ++it) {
        const OJson& record = it.value();
        if (!record.is_object() || !record.contains("name") || record["name"] != top)
            continue;
        bool ok = false;
        // Deck keys that are not numbers are passed over and keep the previous find.
        const qint64 id = QString::fromStdString(it.key()).toLongLong(&ok);
        if (ok)
            found = id;
    }
    return found;
}

QString StudyDeckInfo::defaultVoice(const QString& uiLanguage)
{
    return uiLanguage == QStringLiteral("zh") ? QStringLiteral("BV001_streaming")
                                              : QStringLiteral("BV503_streaming");
}

QString StudyDeckInfo::sideVoice(
    const Preferences& sp, qint64 voiceDeckId, bool backShown, const QString& uiLanguage)
{
    const QString key
        = QStringLiteral("huoShanPerson_%1_%2").arg(voiceDeckId).arg(backShown ? "back" : "front");
    const std::optional<QString> stored = sp.getString(key);
    // Example: deck 42 with the back shown reads "huoShanPerson_42_back"; an empty stored text
    // counts as not set.
    return stored && !stored->isEmpty() ? *stored : defaultVoice(uiLanguage);
}
