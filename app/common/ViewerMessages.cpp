/*
 * Checks messages from card pages before anything acts on them: each parser bounds the size,
 * parses JSON into an object, requires every listed text to pass its check and the chosen entry to
 * be among them. Any failure gives nothing rather than a partial result.
 */
#include "common/ViewerMessages.h"

#include "common/ViewerFileAccess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

std::optional<QJsonObject> parseObject(const QString& message)
{
    // The size is checked before parsing, so an oversized message never reaches the JSON parser.
    if (message.size() > ViewerMessages::kMaxMessageLength)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(message.toUtf8(), &error);
    // Valid JSON that is an array or a plain value is refused as well.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

// A list of texts each accepted by the check; nothing when any entry is not.
template<typename Check> std::optional<QStringList> textList(const QJsonValue& value, Check check)
{
    if (!value.isArray())
        return std::nullopt;
    const QJsonArray array = value.toArray();
    if (array.size() > ViewerMessages::kMaxListLength)
        return std::nullopt;
    QStringList list;
    list.reserve(array.size());
    for (const QJsonValue& entry : array) {
        // One bad entry refuses the whole list.
        if (!entry.isString() || !check(entry.toString()))
            return std::nullopt;
        list.append(entry.toString());
    }
    return list;
}

}

bool ViewerMessages::isAcceptableAlert(const QString& message) { return message.size() <= kMaxAlertLength; }

bool ViewerMessages::isDecimalId(const QString& text)
{
    // 19 digits is the longest a positive qint64 can be written; a 19-digit text above
    // 9223372036854775807 still fails in toLongLong, and "0" or "000" fails the positive check.
    if (text.isEmpty() || text.size() > 19)
        return false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    return ok && id > 0;
}

std::optional<ViewerMessages::ImageMessage> ViewerMessages::parseImageMessage(const QString& message)
{
    const auto object = parseObject(message);
    if (!object)
        return std::nullopt;
    auto all = textList(object->value("all"), ViewerFileAccess::isMediaName);
    const QJsonValue current = object->value("current");
    if (!all || !current.isString() || !all->contains(current.toString()))
        return std::nullopt;
    return ImageMessage { *all, current.toString() };
}

std::optional<ViewerMessages::CardLinkMessage> ViewerMessages::parseCardLinkMessage(const QString& message)
{
    const auto object = parseObject(message);
    if (!object)
        return std::nullopt;
    auto all = textList(object->value("all_Id"), isDecimalId);
    const QJsonValue card = object->value("card_Id");
    if (!all || !card.isString())
        return std::nullopt;
    // The first match gives the start page: for all_Id ["7","9","7"] and card_Id "7" it is 0.
    const qsizetype page = all->indexOf(card.toString());
    if (page < 0)
        return std::nullopt;
    return CardLinkMessage { *all, card.toString(), int(page) };
}

std::optional<QString> ViewerMessages::parseSoundMessage(const QString& message)
{
    // A sound message is the bare name, not JSON.
    if (message.size() > kMaxMessageLength || !ViewerFileAccess::isMediaName(message))
        return std::nullopt;
    return message;
}

QString ViewerMessages::forLog(const QString& message)
{
    if (message.size() <= kMaxLoggedLength)
        return message;
    // For a 250-character message this keeps the first 200 characters and appends the count 50.
    return message.left(kMaxLoggedLength) + QStringLiteral("…(%1 more characters)").arg(message.size() - kMaxLoggedLength);
}
