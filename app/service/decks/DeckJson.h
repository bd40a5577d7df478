/*
 * Reads a deck record's name and id, giving nothing instead of throwing when the record is not an
 * object or the member is missing; the name must be a string, the id whatever OrderedJson::toInt
 * accepts.
 */
#pragma once

#include "common/OrderedJson.h"

#include <QString>
#include <optional>

// Members of one deck record of `col.decks`, read without trusting its shape.
namespace deckjson {

inline std::optional<QString> nameOf(const OJson& deck)
{
    if (!deck.is_object())
        return std::nullopt;
    auto it = deck.find("name");
    if (it == deck.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

inline std::optional<qint64> idOf(const OJson& deck)
{
    if (!deck.is_object())
        return std::nullopt;
    auto it = deck.find("id");
    return it == deck.end() ? std::nullopt : OrderedJson::toInt(*it);
}

}
