/*
 * Converts rows of the four synced tables between Qt row maps and JSON arrays, and checks a
 * received collection object. A private layout per table pairs each column name with a kind.
 * columnsOf derives its name lists from those layouts, so encodeRow and decodeRow use the same
 * order. encodeRow writes one JSON value per listed column. decodeRow checks a received array's
 * length and then each value against its column's kind, while decodeCol checks the col object
 * member by member against fixed lists of integer, JSON and text columns.
 */
#include "service/sync/SyncTables.h"

namespace SyncTables {

namespace {

// How decodeRow checks a value: Integer takes only JSON numbers through strictInt, Text takes
// strings or null, and TextOrNumber keeps an integer as qint64 and a float as double, and checks
// anything else as Text.
enum class Kind { Integer, Text, TextOrNumber };

struct Column {
    const char* name;
    Kind kind;
};

// Returns a reference to a function-local static list, so callers may keep it. An unknown table
// gets the shared empty list, which decodeRow reads as not a synced table. The order in each list
// is the order of the values in the arrays.
const QList<Column>& layoutOf(const QString& table)
{
    static const QList<Column> cards { { "id", Kind::Integer }, { "nid", Kind::Integer },
        { "did", Kind::Integer }, { "ord", Kind::Integer }, { "mod", Kind::Integer },
        { "usn", Kind::Integer }, { "type", Kind::Integer }, { "queue", Kind::Integer },
        { "due", Kind::Integer }, { "ivl", Kind::Integer }, { "factor", Kind::Integer },
        { "reps", Kind::Integer }, { "lapses", Kind::Integer }, { "left", Kind::Integer },
        { "odue", Kind::Integer }, { "odid", Kind::Integer }, { "flags", Kind::Integer },
        { "data", Kind::Text } };
    // sfld is declared integer so numeric first fields sort as numbers: both kinds arrive.
    static const QList<Column> notes { { "id", Kind::Integer }, { "guid", Kind::Text },
        { "mid", Kind::Integer }, { "mod", Kind::Integer }, { "usn", Kind::Integer }, { "tags", Kind::Text },
        { "flds", Kind::Text }, { "sfld", Kind::TextOrNumber }, { "csum", Kind::Integer },
        { "flags", Kind::Integer }, { "data", Kind::Text } };
    // Unlike cards and notes, remarks carry no usn and have mod last, at index 6; stampColumnOf
    // and decodeRow's null-stamp case both rely on that position.
    static const QList<Column> remarks { { "id", Kind::Integer }, { "cid", Kind::Integer },
        { "nid", Kind::Integer }, { "marks", Kind::Text }, { "voices", Kind::Text }, { "data", Kind::Text },
        { "mod", Kind::Integer } };
    // revlog has no mod column, so stampColumnOf falls back to index 0, the id.
    static const QList<Column> revlog { { "id", Kind::Integer }, { "cid", Kind::Integer },
        { "usn", Kind::Integer }, { "ease", Kind::Integer }, { "ivl", Kind::Integer },
        { "lastIvl", Kind::Integer }, { "factor", Kind::Integer }, { "time", Kind::Integer },
        { "type", Kind::Integer } };
    static const QList<Column> none;
    if (table == QLatin1String("cards"))
        return cards;
    if (table == QLatin1String("notes"))
        return notes;
    if (table == QLatin1String("remarks"))
        return remarks;
    if (table == QLatin1String("revlog"))
        return revlog;
    return none;
}

// An integer passes as it is, and a float is handed to OrderedJson::toInt, whose result decides.
// Any value that is neither an integer nor a float gives no number.
std::optional<qint64> strictInt(const OJson& value)
{
    if (value.is_number_integer())
        return value.get<qint64>();
    if (value.is_number_float())
        return OrderedJson::toInt(value);
    return std::nullopt;
}

// Invalid and null variants become JSON null, so a column missing from the row map is sent as
// null. Integer types and Bool become 64-bit integers, with true as 1. Double stays a float, byte
// arrays go as their raw bytes in a string, and every other type goes as its toString text.
OJson variantToJson(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return nullptr;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return value.toLongLong();
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::QByteArray:
        return value.toByteArray().toStdString();
    default:
        return value.toString().toStdString();
    }
}

} // namespace

// The name lists are built once, on the first call, from layoutOf, so they cannot drift from the
// kinds that decodeRow checks.
const QStringList& columnsOf(const QString& table)
{
    auto namesOf = [](const char* name) {
        QStringList names;
        for (const Column& column : layoutOf(name))
            names << column.name;
        return names;
    };
    static const QStringList cards = namesOf("cards");
    static const QStringList notes = namesOf("notes");
    static const QStringList remarks = namesOf("remarks");
    static const QStringList revlog = namesOf("revlog");
    static const QStringList none;
    if (table == QLatin1String("cards"))
        return cards;
    if (table == QLatin1String("notes"))
        return notes;
    if (table == QLatin1String("remarks"))
        return remarks;
    if (table == QLatin1String("revlog"))
        return revlog;
    return none;
}

// These are indices into columnsOf: cards 4, notes 3 and remarks 6 are each table's mod column.
// revlog and any other table give 0, the id.
int stampColumnOf(const QString& table)
{
    if (table == QLatin1String("cards"))
        return 4;
    if (table == QLatin1String("notes"))
        return 3;
    if (table == QLatin1String("remarks"))
        return 6;
    return 0;
}

// Keys of the row that are not in the layout are dropped, and an unknown table gives an empty
// array. For example, a cards map without data encodes as 18 values, the last of them null.
OJson encodeRow(const QString& table, const QVariantMap& row)
{
    OJson array = OJson::array();
    for (const QString& column : columnsOf(table))
        array.push_back(variantToJson(row.value(column)));
    return array;
}

ResultOf<QVariantMap> decodeRow(const QString& table, const OJson& array)
{
    const QList<Column>& layout = layoutOf(table);
    const auto reject = [&](const QString& reason) {
        return ResultOf<QVariantMap>::error(QStringLiteral("%1 row: %2").arg(table, reason));
    };
    if (layout.isEmpty())
        return reject(QStringLiteral("not a synced table"));
    if (!array.is_array())
        return reject(QStringLiteral("not an array"));
    // The length must match exactly: a cards array of 17 or 19 values is refused, not padded or
    // cut.
    if (array.size() != size_t(layout.size()))
        return reject(QStringLiteral("%1 values instead of %2").arg(array.size()).arg(layout.size()));
    QVariantMap row;
    for (int i = 0; i < layout.size(); ++i) {
        const Column& column = layout[i];
        const OJson& value = array[size_t(i)];
        switch (column.kind) {
        case Kind::Integer: {
            const auto number = strictInt(value);
            // A remark written without a stamp is stored with 0, as the schema's default.
            if (!number && value.is_null() && table == QLatin1String("remarks") && i == 6) {
                row.insert(column.name, qint64(0));
                break;
            }
            if (!number)
                return reject(QStringLiteral("%1 is not an integer").arg(column.name));
            // Only the first column, the id, must be positive, so 0 or a negative id is refused;
            // the other integer columns may hold any value.
            if (i == 0 && *number <= 0)
                return reject(QStringLiteral("id %1 is not positive").arg(*number));
            row.insert(column.name, *number);
            break;
        }
        // For sfld, 42 is kept as qint64 42 and 1.5 as double 1.5, while a string such as abc, or
        // null, falls through to Text and becomes that text or the empty string.
        case Kind::TextOrNumber:
            if (value.is_number_integer()) {
                row.insert(column.name, value.get<qint64>());
                break;
            }
            if (value.is_number_float()) {
                row.insert(column.name, value.get<double>());
                break;
            }
            [[fallthrough]];
        case Kind::Text:
            // A null becomes an empty QString rather than a null QVariant, so every Text column of
            // a decoded row holds a string.
            if (value.is_null())
                row.insert(column.name, QString(""));
            else if (value.is_string())
                row.insert(column.name, QString::fromStdString(value.get<std::string>()));
            else
                return reject(QStringLiteral("%1 is not a text").arg(column.name));
            break;
        }
    }
    return ResultOf<QVariantMap>::success(row);
}

// This list also sets decodeCol's loop order. The id is not in it, so a server's id member is
// ignored like any other unknown member.
const QStringList& colColumns()
{
    static const QStringList columns { "crt", "mod", "scm", "ver", "dty", "usn", "ls", "conf", "models",
        "decks", "dconf", "tags" };
    return columns;
}

ResultOf<QVariantMap> decodeCol(const OJson& object)
{
    static const QStringList integers { "crt", "mod", "scm", "ver", "dty", "usn", "ls" };
    static const QStringList jsonMembers { "conf", "models", "decks", "dconf" };
    const auto reject
        = [&](const QString& reason) { return ResultOf<QVariantMap>::error(QStringLiteral("col: %1").arg(reason)); };
    if (!object.is_object())
        return reject(QStringLiteral("not an object"));
    QVariantMap values;
    for (const QString& column : colColumns()) {
        const auto found = object.find(column.toStdString());
        // A missing or null member is skipped, not defaulted, so the map holds only the columns
        // the server sent; an empty object decodes to an empty map.
        if (found == object.end() || found->is_null())
            continue;
        if (integers.contains(column)) {
            const auto number = strictInt(*found);
            if (!number)
                return reject(QStringLiteral("%1 is not an integer").arg(column));
            values.insert(column, *number);
        } else if (jsonMembers.contains(column)) {
            // Stored as the text of a JSON object; anything else would break every reader.
            std::optional<OJson> parsed;
            if (found->is_string())
                parsed = OrderedJson::parseObject(QString::fromStdString(found->get<std::string>()));
            else if (found->is_object())
                parsed = *found;
            if (!parsed)
                return reject(QStringLiteral("%1 is not a JSON object").arg(column));
            // Both forms are stored as the text OrderedJson::dump gives for the parsed object, not
            // as the received string.
            values.insert(column, OrderedJson::dump(*parsed));
        } else {
            // The only column left after the integer and JSON lists is tags, which must be a JSON
            // string.
            if (!found->is_string())
                return reject(QStringLiteral("%1 is not a text").arg(column));
            values.insert(column, QString::fromStdString(found->get<std::string>()));
        }
    }
    return ResultOf<QVariantMap>::success(values);
}

} // namespace SyncTables
