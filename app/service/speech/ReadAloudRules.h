#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class Preferences;

// The rules of reading a card side aloud that do not depend on a screen: how a side is cut
// into the pieces sent to the speech service, how the back is read without its copy of the
// front, how play times are written, and the read-aloud settings with their defaults.
class ReadAloudRules
{
public:
    // The longest piece of text sent to the speech service at once (UTF-16 code units).
    static constexpr int kPieceLength = 300;
    // The pause between two plays of a repeated reading.
    static constexpr int kRepeatGapMs = 500;
    static constexpr int kDefaultRepeatCount = 3;

    // Consecutive pieces of at most maxLength code units that join back to the text. A piece
    // ends at a character boundary: never inside a surrogate pair, and, where the piece holds
    // one, at the end of a whole user-perceived character. An empty text gives no piece.
    static QStringList splitTextByLength(const QString& text, int maxLength = kPieceLength);

    // The text to read for a side: unless the front is read with the back, a side that begins
    // with the text read before it (and is more than that) is read without that beginning.
    static QString dropFront(const QString& text, const QString& lastReadText, bool readFrontWithBack);

    // hh:mm:ss, hours not wrapped at 24.
    static QString formatDuration(qint64 milliseconds);
    // The seek slider of the play bar: 0 to the duration in whole seconds (5 while unknown),
    // the position in whole seconds (0 beyond the end).
    static int sliderMaximum(qint64 durationMs);
    static int sliderValue(qint64 positionMs, qint64 durationMs);

    // The repeat count typed by the user: a whole number above 0, else nothing.
    static std::optional<int> parseRepeatCount(const QString& text);

    // The preference key of the voice of one side of a deck's cards.
    static QString voiceKey(qint64 deckId, bool back);

    // What the read-aloud settings sheet shows: the stored values, or the defaults of the
    // interface language where nothing is stored.
    struct Settings
    {
        bool autoRead = false;
        bool frontWithBack = false;
        bool flipAfterReading = true;
        double speed = 1.0;
        QString frontVoiceId;
        QString frontVoiceName;
        QString backVoiceId;
        QString backVoiceName;
    };
    static Settings defaults(const QString& uiLanguage);
    static Settings load(const Preferences& sp, qint64 deckId, const QString& uiLanguage);
};
