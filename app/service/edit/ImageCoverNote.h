#pragma once

#include "common/Result.h"

#include <QList>
#include <QString>
#include <optional>

class DbService;

// What the picture cover editor's page sends and how it becomes a note: the page reports
// {"status", "value"} on "imageCoverValue"; with status 1 the value holds the covers'
// geometry, which is checked here and turned into the card's front (the picture with its
// covers) before anything is stored.
class ImageCoverNote
{
public:
    struct PageMessage
    {
        int status = 0;
        QString value;
    };
    // Nothing when the text is not a JSON object with an integer "status".
    static std::optional<PageMessage> readPageMessage(const QString& text);

    struct Cover
    {
        double x = 0, y = 0, w = 0, h = 0; // in the picture's pixels
    };
    struct Geometry
    {
        int width = 0; // the picture's size in pixels
        int height = 0;
        QList<Cover> covers;
    };
    static constexpr int kMaxCovers = 500;
    static constexpr int kMaxSide = 30000;

    // The page's value: {"width", "height", "covers": [{"x", "y", "w", "h"}, ...]}. Covers are
    // clipped to the picture; one that keeps no area is dropped. Refused (with the text to show)
    // when the picture size is missing or absurd, or no cover is left.
    static ResultOf<Geometry> readGeometry(const QString& value);

    // The front: the picture, and over it each cover placed in percent of the picture, so the
    // covers stay on their places at any size the card is shown at.
    static QString frontHtml(const QString& fileName, const Geometry& geometry);

    struct Saved
    {
        qint64 noteId = 0;
        qint64 cardId = 0;
    };
    // Stores the page's value as one new note with its card in the deck: copies the picture
    // from the bundle folder into the user folder (the card's media; a name another file holds
    // there gets a free one, "name-1.png", ...), then writes note and card
    // in one transaction. Nothing is written when the value, the name or the picture is refused.
    static ResultOf<Saved> insertCard(DbService& db, qint64 deckId, const QString& bundleFolder,
        const QString& userFolder, const QString& fileName, const QString& value);
};
