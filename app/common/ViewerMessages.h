#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The messages a card page sends through its channels, checked before anything acts on them:
// card pages come from shared and imported decks and may send anything.
class ViewerMessages
{
public:
    static constexpr qsizetype kMaxMessageLength = 256 * 1024;
    static constexpr qsizetype kMaxAlertLength = 1000;
    static constexpr qsizetype kMaxListLength = 10000;
    // Longest part of a page's message written to the log.
    static constexpr qsizetype kMaxLoggedLength = 200;

    struct ImageMessage
    {
        QStringList all; // media names of the page's images, in page order
        QString current; // the tapped one, one of all
    };
    struct CardLinkMessage
    {
        QStringList allIds; // the page's card links, decimal ids in page order
        QString cardId; // the tapped one, one of allIds
        int startPage = 0; // its position in allIds
    };

    // "AlertChannel": any text up to kMaxAlertLength characters.
    static bool isAcceptableAlert(const QString& message);
    // "ImageChannel": {"all": [names], "current": name}; every name a media name of the user
    // folder (ViewerFileAccess::isMediaName) and current among all.
    static std::optional<ImageMessage> parseImageMessage(const QString& message);
    // "QVCardChannel": {"card_Id": "id", "all_Id": ["id", ...]}; ids positive decimal 64-bit
    // integers written as texts, card_Id among all_Id.
    static std::optional<CardLinkMessage> parseCardLinkMessage(const QString& message);
    // "SoundChannel": the media name of the sound a replay button plays, as the card names it
    // (ViewerFileAccess::isMediaName).
    static std::optional<QString> parseSoundMessage(const QString& message);

    static bool isDecimalId(const QString& text);
    // The message as it may appear in the log: its start, and the length of what was cut.
    static QString forLog(const QString& message);
};
