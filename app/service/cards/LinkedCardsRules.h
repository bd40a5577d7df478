#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the linked-cards sheet decides without a screen: which link ids it pages through, the
// page it opens on, the size of the back-link cells and the text it reads aloud.
class LinkedCardsRules {
public:
    struct Links {
        QList<qint64> ids;
        // The page to open on; -1 when the start page names no link (the sheet then shows the
        // first page without loading a card).
        int startPage = -1;
    };
    // The link ids as card ids. An id that is not a decimal number is left out; the start
    // page keeps pointing at the link it named (or at the next one when that was left out).
    static Links parse(const QStringList& ids, int startPage);

    static constexpr double kGridMargin = 32;
    static constexpr double kGridSpacing = 16;
    static constexpr double kMinCellSlot = 148;
    // Width : height of one grid slot.
    static constexpr double kSlotAspect = 136.0 / 155.0;
    // The column count the cells are sized for: at least two.
    static int gridColumns(double width);
    // The width each cell is given; with more than two columns it is less than its slot.
    static double cellWidth(double width);

    // The text read aloud for the shown side. A front is read whole and kept; a back is read
    // without the first occurrence of the kept front. Markup is removed.
    struct Reading {
        QString text;
        QString frontText; // the front kept for the next back
    };
    static Reading textToRead(const QString& pageText, const QString& frontText, bool showingAnswer);
};
