#include "service/study/MasteryLog.h"

#include <nlohmann/json.hpp>

QString MasteryLog::withEntry(
    const QString& logText, const QString& dateKey, qint64 totalCount, qint64 graspCount)
{
    using json = nlohmann::ordered_json;
    // Parsing without exceptions yields a discarded value on bad text, which fails is_object;
    // ordered_json keeps existing days in their order and a replaced day in its place.
    json log = json::parse(logText.toStdString(), nullptr, false);
    if (!log.is_object())
        log = json::object();
    json entry = json::object();
    entry["totalCount"] = totalCount;
    entry["graspCount"] = graspCount;
    log[dateKey.toStdString()] = std::move(entry);
    return QString::fromStdString(log.dump());
}
