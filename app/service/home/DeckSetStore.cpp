/*
 * Reads and writes the deck cover map, a JSON object kept under "deckSet". entryOf reads one
 * deck's cover and label whatever their stored types, and mergeDownload combines a downloaded map
 * with the local one. filterDecks picks decks by label and sums their due counts, and a label
 * index selects the entry one below it in two parallel colour tables.
 */
#include "service/home/DeckSetStore.h"

#include "common/AppPreferences.h"
#include "common/Preferences.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

const char* const kFill[] = { "#FF514E", "#FF9D3B", "#FFCC23", "#00D255", "#2D8FFC", "#BE6DD8", "#9D9CA1" };
const char* const kBorder[] = { "#FD1C1E", "#FF8100", "#FEBC00", "#00C421", "#0075F1", "#A849CA", "#828284" };

QString deckKey(const QVariant& did)
{
    // A number sent as 1.7e12 still names the deck by its integer text.
    if (did.typeId() == QMetaType::Double)
        return QString::number(qint64(did.toDouble()));
    return did.toString();
}

} // namespace

int DeckSetStore::colorIndexOf(const QVariant& value)
{
    bool ok = false;
    int index = 0;
    // Only text and numbers are read: " 3 " gives 3, while "abc", a bool or a missing value gives
    // 0.
    switch (value.typeId()) {
    case QMetaType::QString:
        index = value.toString().trimmed().toInt(&ok);
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        index = value.toInt(&ok);
        break;
    default:
        break;
    }
    return ok ? index : 0;
}

QVariantMap DeckSetStore::decode(const std::optional<QString>& json)
{
    if (!json)
        return {};
    // Text that is not JSON, or JSON that is not an object, gives an empty map.
    const QJsonDocument document = QJsonDocument::fromJson(json->toUtf8());
    return document.isObject() ? document.object().toVariantMap() : QVariantMap();
}

QString DeckSetStore::encode(const QVariantMap& map)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Compact));
}

DeckSetEntry DeckSetStore::entryOf(const QVariantMap& map, qint64 deckId)
{
    DeckSetEntry entry;
    const QVariant found = map.value(QString::number(deckId));
    // A deck missing from the map, or one whose value is not an object, gives a default entry.
    if (found.typeId() != QMetaType::QVariantMap)
        return entry;
    const QVariantMap member = found.toMap();
    const QVariant cover = member.value("cover");
    // A cover sent as the number 3.0 is kept as "3".
    entry.cover = cover.typeId() == QMetaType::Double ? QString::number(qint64(cover.toDouble())) : cover.toString();
    entry.colorIndex = colorIndexOf(member.value("colorIndex"));
    return entry;
}

DeckSetEntry DeckSetStore::entryOf(const std::optional<QString>& json, qint64 deckId)
{
    return entryOf(decode(json), deckId);
}

bool DeckSetStore::isDefaultCover(const QString& cover) { return cover.isEmpty() || cover.size() == 5; }

QString DeckSetStore::fillColor(int colorIndex)
{
    // Index 1 reads the first entry of the table; any index isLabel refuses gives empty text.
    return isLabel(colorIndex) ? QString::fromLatin1(kFill[colorIndex - 1]) : QString();
}

QString DeckSetStore::borderColor(int colorIndex)
{
    return isLabel(colorIndex) ? QString::fromLatin1(kBorder[colorIndex - 1]) : QString();
}

std::optional<DeckSetStore::Merged> DeckSetStore::mergeDownload(const QVariantMap& local, const QVariant& data)
{
    // Data that is not an object is refused as a whole, and the caller gets nothing to merge.
    if (data.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    // The members come in the server's order only in the raw text; QVariantMap sorts them.
    // Entries of one deck under two member names are rare; the last member name wins.
    Merged merged;
    QVariantMap fromServer;
    const QVariantMap entries = data.toMap();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        // A member that is not an object reads as an empty map, has no "did" and is dropped.
        const QVariantMap entry = it.value().toMap();
        const QString did = deckKey(entry.value("did"));
        if (did.isEmpty())
            continue;
        // Values are kept as the server sent them; entryOf and colorIndexOf convert them when they
        // are read.
        fromServer.insert(did, QVariantMap { { "cover", entry.value("cover") }, { "colorIndex", entry.value("colorIndex") } });
    }
    merged.map = fromServer;
    // The server wins for every deck it names; local entries for other decks are kept and listed
    // in localOnly in key order.
    for (auto it = local.begin(); it != local.end(); ++it) {
        if (!fromServer.contains(it.key())) {
            merged.map.insert(it.key(), it.value());
            merged.localOnly.append(it.key());
        }
    }
    return merged;
}

std::optional<QString> DeckSetStore::localText() { return appprefs::store().getString("deckSet"); }

void DeckSetStore::store(const QVariantMap& map)
{
    appprefs::store().setString("deckSet", encode(map));
}

DeckSetStore::Listed DeckSetStore::filterDecks(const QList<DecksModel>& decks, const QVariantMap& deckSet, int colorIndex)
{
    Listed listed;
    for (const DecksModel& model : decks) {
        // Label 0 lists every deck; any other label keeps only the decks whose entry has that
        // colorIndex, and the totals count only the decks listed.
        if (colorIndex != 0) {
            const qint64 id = model.deckMap.value("id").toLongLong();
            const QVariantMap member = deckSet.value(QString::number(id)).toMap();
            if (!member.contains("colorIndex") || colorIndexOf(member.value("colorIndex")) != colorIndex)
                continue;
        }
        listed.decks.append(model);
        listed.todayNewTotal += model.todayNwCount;
        listed.todayReviewTotal += model.todayRevCout;
    }
    return listed;
}
