#pragma once

#include <QList>
#include <QString>

// One button of the answer bar. The label is the word handed to the scheduler; the shown text
// is its translation (looked up with a blank on either side).
struct AnswerButton {
    int number; // the argument of the interval preview
    QString label;
    QString color;

    static inline const QString kForget = QStringLiteral("忘记");
    static inline const QString kHard = QStringLiteral("困难");
    static inline const QString kGood = QStringLiteral("一般");
    static inline const QString kEasy = QStringLiteral("简单");

    // Left to right: two buttons 忘记/一般, three 忘记/一般/简单, any other count all four.
    static QList<AnswerButton> layout(int count);
    // The review-log ease of a label: 1 to 4, and 1 for anything else.
    static int easeForLabel(const QString& label);
    static QString translationKey(const QString& label) { return " " + label + " "; }
};
