/*
 * Converts between JSON text, ordered nlohmann JSON values and Qt variants, and reads integer and
 * key members leniently. Text is parsed as UTF-8 without exceptions, and conversions recurse
 * through arrays and objects. Member order survives parse and dump, but not the trip through
 * QVariantMap, whose keys are sorted.
 */
#include "common/OrderedJson.h"

#include <QVariantList>
#include <QVariantMap>
#include <cmath>

std::optional<OJson> OrderedJson::parse(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // With exceptions off, a parse error yields a discarded value instead of throwing. The null
    // callback filters no members.
    OJson value = OJson::parse(utf8.constData(), utf8.constData() + utf8.size(), nullptr, false);
    if (value.is_discarded())
        return std::nullopt;
    return value;
}

std::optional<OJson> OrderedJson::parseObject(const QString& text)
{
    auto value = parse(text);
    if (!value || !value->is_object())
        return std::nullopt;
    return value;
}

QString OrderedJson::dump(const OJson& value)
{
    // Indent -1 gives one line, and ensure_ascii off keeps non-ASCII characters as UTF-8. With
    // replace, invalid bytes become U+FFFD instead of throwing.
    return QString::fromStdString(value.dump(-1, ' ', false, OJson::error_handler_t::replace));
}

QVariant OrderedJson::toVariant(const OJson& value)
{
    switch (value.type()) {
    case OJson::value_t::null:
    case OJson::value_t::discarded:
        return QVariant();
    case OJson::value_t::boolean:
        return value.get<bool>();
    // Every JSON integer becomes a qint64 variant, so readers get one integer type.
    case OJson::value_t::number_integer:
        return QVariant::fromValue<qint64>(value.get<qint64>());
    case OJson::value_t::number_unsigned:
        return QVariant::fromValue<qint64>(qint64(value.get<quint64>()));
    case OJson::value_t::number_float:
        return value.get<double>();
    case OJson::value_t::string:
        return QString::fromStdString(value.get<std::string>());
    case OJson::value_t::array: {
        QVariantList list;
        list.reserve(qsizetype(value.size()));
        for (const auto& item : value)
            list.append(toVariant(item));
        return list;
    }
    case OJson::value_t::object: {
        // Members land in QVariantMap's key order, not their JSON order.
        QVariantMap map;
        for (auto it = value.begin(); it != value.end(); ++it)
            map.insert(QString::fromStdString(it.key()), toVariant(it.value()));
        return map;
    }
    // Binary values, which JSON text never produces, give an invalid variant, as null does.
    case OJson::value_t::binary:
        break;
    }
    return QVariant();
}

OJson OrderedJson::fromVariant(const QVariant& value)
{
    // Invalid and null variants both become JSON null.
    if (!value.isValid() || value.isNull())
        return nullptr;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        // Every integer type goes through toLongLong and gives a signed JSON integer.
        return value.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QString:
        return value.toString().toStdString();
    case QMetaType::QByteArray:
        return value.toByteArray().toStdString();
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        OJson array = OJson::array();
        for (const QVariant& item : value.toList())
            array.push_back(fromVariant(item));
        return array;
    }
    case QMetaType::QVariantMap: {
        // Built in the map's sorted key order, so the object's members come out sorted.
        OJson object = OJson::object();
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            object[it.key().toStdString()] = fromVariant(it.value());
        return object;
    }
    case QMetaType::QVariantHash: {
        OJson object = OJson::object();
        const QVariantHash hash = value.toHash();
        for (auto it = hash.begin(); it != hash.end(); ++it)
            object[it.key().toStdString()] = fromVariant(it.value());
        return object;
    }
    default:
        // Any other type is written as its toString() text, which is empty when it has none.
        return value.toString().toStdString();
    }
}

std::optional<qint64> OrderedJson::toInt(const OJson& value)
{
    if (value.is_number_integer())
        return value.get<qint64>();
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // Only finite, whole reals under 9e18 in size fit qint64: 3.0 gives 3, while 3.5 or 1e19
        // gives nothing.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e18)
            return qint64(d);
        return std::nullopt;
    }
    if (value.is_string()) {
        bool ok = false;
        // Spaces around the digits are allowed: " 42 " gives 42, while "4.2" gives nothing.
        const qint64 parsed = QString::fromStdString(value.get<std::string>()).trimmed().toLongLong(&ok);
        if (ok)
            return parsed;
    }
    return std::nullopt;
}

QString OrderedJson::keyText(const OJson& value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (auto number = toInt(value))
        return QString::number(*number);
    // Anything else is keyed by its JSON text: true gives "true", 7.5 gives "7.5".
    return QString::fromStdString(value.dump());
}
