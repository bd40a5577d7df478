#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>
#include <vector>

// The members of an options group (an entry of col.dconf) that the answer bar and the
// scheduler read, decoded once. A member that is missing or not a number takes the value a
// new collection's default group has, so a damaged group still gives usable intervals.
struct DeckOptions {
    // new.delays in minutes. A text entry is read as a whole number.
    std::vector<double> newDelays { 1, 10 };
    // new.ints in days; [1, 10] when absent or empty.
    std::vector<double> newInts { 1, 10 };
    int initialFactor = 2500;
    double ivlFct = 1;
    double ease4 = 1.3;
    int maxIvl = 36500;
    std::vector<double> lapseDelays { 10 };
    double lapseMinInt = 1;
    double lapseMult = 0;
    int leechAction = 0;
    std::optional<int> leechFails = 8;

    static DeckOptions fromMap(const QVariantMap& group);
    static DeckOptions fromJson(const QString& groupJson);

    int stepCount() const { return int(newDelays.size()); }
    // The graduating (index 0) and easy (index 1) intervals in days.
    double newInterval(int index) const;
};
