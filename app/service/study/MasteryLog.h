#pragma once

#include <QString>

// The day-by-day mastery log kept in the preference "studyGraspLog": a JSON object from
// "yyyy-MM-dd" to {"totalCount": all cards, "graspCount": review cards of 10 days or more}.
class MasteryLog {
public:
    static inline const QString kPreferenceKey = QStringLiteral("studyGraspLog");

    // The log text with the day's entry set, replacing an earlier entry of the same day. Text
    // that is absent or not a JSON object starts a new log rather than failing the answer.
    static QString withEntry(
        const QString& logText, const QString& dateKey, qint64 totalCount, qint64 graspCount);
};
