/*
 * Rules of reading cards aloud: cutting text into pieces of bounded length, skipping front text
 * already read, formatting the player's time and slider values, parsing the repeat count, and
 * loading the voices and switches from the preferences on top of the UI language's defaults.
 */
#include "service/speech/ReadAloudRules.h"

#include "common/Preferences.h"
#include "service/speech/VoiceCatalog.h"

#include <QTextBoundaryFinder>

QStringList ReadAloudRules::splitTextByLength(const QString& text, int maxLength)
{
    QStringList pieces;
    if (maxLength < 2)
        maxLength = 2; // room for one surrogate pair
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = std::min<qsizetype>(start + maxLength, text.size());
        if (end < text.size()) {
            // The last whole character that still fits.
            graphemes.setPosition(int(end));
            // When end falls inside a character, the cut moves back to its start; e.g. maxLength 3
            // on "ab" plus a surrogate pair puts end at 3, inside the pair, so the piece is "ab"
            // and the pair follows whole.
            const qsizetype boundary = graphemes.isAtBoundary() ? end : graphemes.toPreviousBoundary();
            if (boundary > start)
                end = boundary;
            else if (text.at(end - 1).isHighSurrogate() && text.at(end).isLowSurrogate())
                --end; // one character longer than a piece: cut it, but never inside a pair
        }
        pieces << text.mid(start, end - start);
        start = end;
    }
    return pieces;
}

QString ReadAloudRules::dropFront(const QString& text, const QString& lastReadText, bool readFrontWithBack)
{
    // The front is removed only when it is read separately and the text starts with it; e.g. front
    // "Hello" with text "Hello world" gives " world", while an identical text is returned whole.
    if (readFrontWithBack || lastReadText.isEmpty() || text == lastReadText || !text.startsWith(lastReadText))
        return text;
    return text.mid(lastReadText.size());
}

QString ReadAloudRules::formatDuration(qint64 milliseconds)
{
    const qint64 seconds = std::max<qint64>(0, milliseconds / 1000);
    auto two = [](qint64 v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); };
    // E.g. 3725000 ms is 3725 s and shows "01:02:05"; a negative input shows "00:00:00".
    return two(seconds / 3600) + ":" + two(seconds / 60 % 60) + ":" + two(seconds % 60);
}

int ReadAloudRules::sliderMaximum(qint64 durationMs)
{
    const int seconds = int(std::max<qint64>(0, durationMs / 1000));
    // A zero or unknown duration still gives the slider a range of 5 rather than 0.
    return seconds == 0 ? 5 : seconds;
}

int ReadAloudRules::sliderValue(qint64 positionMs, qint64 durationMs)
{
    const qint64 position = std::max<qint64>(0, positionMs / 1000);
    return position > std::max<qint64>(0, durationMs / 1000) ? 0 : int(position);
}

std::optional<int> ReadAloudRules::parseRepeatCount(const QString& text)
{
    bool ok = false;
    const int count = text.trimmed().toInt(&ok);
    if (!ok || count <= 0)
        return std::nullopt;
    return count;
}

QString ReadAloudRules::voiceKey(qint64 deckId, bool back)
{
    return QStringLiteral("huoShanPerson_") + QString::number(deckId) + (back ? "_back" : "_front");
}

ReadAloudRules::Settings ReadAloudRules::defaults(const QString& uiLanguage)
{
    Settings s;
    s.frontVoiceId = s.backVoiceId = VoiceCatalog::defaultVoiceId(uiLanguage);
    s.frontVoiceName = s.backVoiceName = VoiceCatalog::defaultVoiceName(uiLanguage);
    return s;
}

ReadAloudRules::Settings ReadAloudRules::load(const Preferences& sp, qint64 deckId, const QString& uiLanguage)
{
    Settings s = defaults(uiLanguage);
    s.autoRead = sp.getBool("audioReadPlayEnable").value_or(s.autoRead);
    s.frontWithBack = sp.getBool("audioReadPlayContentBackEnable").value_or(s.frontWithBack);
    s.flipAfterReading = sp.getBool("audioReadAutoToBackEnable").value_or(s.flipAfterReading);
    s.speed = sp.getDouble("ttsSpeed").value_or(s.speed);
    // A voice stored under this deck's voiceKey overrides the default id and name; the other
    // switches and the speed use keys without the deck id, so they are shared by all decks.
    if (const std::optional<QString> front = sp.getString(voiceKey(deckId, false))) {
        s.frontVoiceId = *front;
        s.frontVoiceName = VoiceCatalog::voiceName(*front, s.frontVoiceName);
    }
    if (const std::optional<QString> back = sp.getString(voiceKey(deckId, true))) {
        s.backVoiceId = *back;
        s.backVoiceName = VoiceCatalog::voiceName(*back, s.backVoiceName);
    }
    return s;
}
