#pragma once

#include <QString>
#include <QVariant>
#include <nlohmann/json.hpp>
#include <optional>

// The collection row's JSON members (conf, models, decks, dconf) keep their member order:
// they are read and written as ordered JSON, and handed to callers as QVariant maps.
using OJson = nlohmann::ordered_json;

class OrderedJson {
public:
    // Decodes a JSON text; nothing when it is not valid JSON.
    static std::optional<OJson> parse(const QString& text);
    // Decodes a JSON object; nothing when the text is not a JSON object.
    static std::optional<OJson> parseObject(const QString& text);
    // Compact text (no spaces), members in order; invalid UTF-8 in strings is replaced.
    static QString dump(const OJson& value);

    static QVariant toVariant(const OJson& value);
    static OJson fromVariant(const QVariant& value);

    // An integer member as the program writes it, also accepting an integral real or a
    // decimal text (records written by other clients); nothing otherwise.
    static std::optional<qint64> toInt(const OJson& value);
    // A member written as text for use as an object key: 7 and "7" both give "7".
    static QString keyText(const OJson& value);
};
