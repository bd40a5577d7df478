/*
 * Builds the answer bar's buttons for a count and maps a button label back to its review-log ease;
 * unknown labels, and the forget label, give ease 1.
 */
#include "service/study/AnswerButton.h"

QList<AnswerButton> AnswerButton::layout(int count)
{
    const AnswerButton forget { 1, kForget, "#DF5454" };
    if (count == 2)
        return { forget, { 2, kGood, "#51C026" } };
    if (count == 3)
        return { forget, { 2, kGood, "#51C026" }, { 3, kEasy, "#4875E7" } };
    return { forget, { 2, kHard, "#FF9B40" }, { 3, kGood, "#51C026" }, { 4, kEasy, "#4875E7" } };
}

int AnswerButton::easeForLabel(const QString& label)
{
    if (label == kHard)
        return 2;
    if (label == kGood)
        return 3;
    if (label == kEasy)
        return 4;
    return 1;
}
