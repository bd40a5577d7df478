/*
 * Decodes an options group into DeckOptions, each member keeping its default when it is missing,
 * not a number or out of range; fromJson decodes text that is not a JSON object as an empty group.
 */
#include "service/decks/DeckOptions.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace {

std::optional<double> number(const QVariant& value)
{
    bool ok = false;
    // Options groups written elsewhere may hold numbers as text ("1", "1.5").
    const double parsed = value.typeId() == QMetaType::QString ? value.toString().trimmed().toDouble(&ok)
                                                               : value.toDouble(&ok);
    if (!ok || !value.isValid() || std::isnan(parsed))
        return std::nullopt;
    return parsed;
}

std::vector<double> numberList(const QVariant& value, bool wholeTexts)
{
    std::vector<double> result;
    for (const QVariant& entry : value.toList()) {
        auto parsed = number(entry);
        if (!parsed)
            continue;
        // wholeTexts truncates text entries only: "1.5" gives 1, while the number 1.5 stays 1.5.
        result.push_back(wholeTexts && entry.typeId() == QMetaType::QString ? std::trunc(*parsed) : *parsed);
    }
    return result;
}

}

DeckOptions DeckOptions::fromMap(const QVariantMap& group)
{
    DeckOptions options;
    const QVariantMap fresh = group.value("new").toMap();
    const QVariantMap rev = group.value("rev").toMap();
    const QVariantMap lapse = group.value("lapse").toMap();

    // Replaced only when the key exists, so a value that is present but empty or not a list leaves
    // no steps at all.
    if (fresh.contains("delays"))
        options.newDelays = numberList(fresh.value("delays"), true);
    const std::vector<double> ints = numberList(fresh.value("ints"), false);
    if (!ints.empty())
        options.newInts = ints;
    // A single interval gets an easy interval of at least 10: [3] becomes [3, 10], and [15]
    // becomes [15, 15].
    if (options.newInts.size() == 1)
        options.newInts.push_back(std::max(options.newInts[0], 10.0));
    if (auto v = number(fresh.value("initialFactor")); v && *v > 0)
        options.initialFactor = int(*v);

    if (auto v = number(rev.value("ivlFct")); v && *v != 0)
        options.ivlFct = *v;
    if (auto v = number(rev.value("ease4")))
        options.ease4 = *v;
    if (auto v = number(rev.value("maxIvl")); v && *v >= 1)
        options.maxIvl = int(*v);

    // Unlike the new-card steps, this is always replaced, so a missing value leaves no relearning
    // steps.
    options.lapseDelays = numberList(lapse.value("delays"), false);
    if (auto v = number(lapse.value("minInt")))
        options.lapseMinInt = *v;
    if (auto v = number(lapse.value("mult")))
        options.lapseMult = *v;
    options.leechAction = number(lapse.value("leechAction")).value_or(0);
    // A missing or non-numeric threshold clears the default of 8.
    if (auto v = number(lapse.value("leechFails")))
        options.leechFails = int(*v);
    else
        options.leechFails.reset();
    return options;
}

DeckOptions DeckOptions::fromJson(const QString& groupJson)
{
    return fromMap(QJsonDocument::fromJson(groupJson.toUtf8()).object().toVariantMap());
}

double DeckOptions::newInterval(int index) const
{
    // at throws for an index past the list; fromMap always leaves at least two entries, so indexes
    // 0 and 1 are in range.
    return newInts.at(size_t(index));
}
