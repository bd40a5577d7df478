/*
 * Turns the results of scripts run in the card page into usable values: the page text prepared for
 * speech, the scroll position, and the script that restores that position.
 */
#include "common/CardViewScript.h"

#include "common/StringUtil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>
#include <optional>

namespace {
// A JSON string literal decoded; nothing when the text is not exactly one.
std::optional<QString> decodeJsonString(const QString& text)
{
    // A cheap check before parsing: anything not wrapped in quotes is used as it came.
    if (text.size() < 2 || !text.startsWith(u'"') || !text.endsWith(u'"'))
        return std::nullopt;
    QJsonParseError error;
    // Wrapping the text in brackets lets QJsonDocument, which only takes an array or object at top
    // level, parse a bare string.
    const QJsonDocument document = QJsonDocument::fromJson((u'[' + text + u']').toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    const QJsonArray array = document.array();
    // Rejects text such as "\"a\",\"b\"", which parses as an array of two strings.
    if (array.size() != 1 || !array.first().isString())
        return std::nullopt;
    return array.first().toString();
}
}

QString CardViewScript::textForReading(const QString& innerText)
{
    if (innerText.isEmpty())
        return innerText;
    // Trimming is used only for decoding; text that does not decode goes on untrimmed.
    const QString text = decodeJsonString(innerText.trimmed()).value_or(innerText);
    return StringUtil::processStringForTTS(text);
}

double CardViewScript::parseScrollY(const QString& result)
{
    QString text = result;
    // Every quote is removed, so "\"120.5\"" gives 120.5. NaN, infinity and non-numbers give 0.
    text.remove(u'"');
    bool ok = false;
    const double y = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(y) ? y : 0.0;
}

QString CardViewScript::scrollToScript(double y)
{
    return QStringLiteral("window.scrollTo(0, %1)").arg(StringUtil::formatDouble(y));
}
