#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The text rules of the AI card generator, without network or database: how a document's text
// is cut into sections, what is asked for each section, how a reply becomes question-and-answer
// pairs and how the pairs become note fields.
class AiCardRules
{
public:
    struct Pair
    {
        QString question;
        QString answer;
        bool operator==(const Pair&) const = default;
    };

    static constexpr int kSectionLength = 200;

    // Lines joined into sections of at most kSectionLength UTF-16 units plus the line feed in
    // front of each line; a longer single line is a section by itself. An empty text gives the
    // one section "\n".
    static QStringList splitTextIntoSections(const QString& text);

    // The prompt put in front of every section: the Chinese one for the language code "zh",
    // the English one otherwise.
    static QString prompt(const QString& languageCode);
    static QString chinesePrompt();
    static QString englishPrompt();

    // Every "问题：… 答案：…" pair of a reply, in order; "Question: … Answer: …" too (the English
    // prompt asks for those markers). A question runs to the end of its line; an answer runs to
    // the next question marker or the end of its line.
    static QList<Pair> parsePairs(const QString& reply);

    // The name of the picked file without folder and extension (the default name of a new deck).
    static QString fileTitle(const QString& path);

    // The fields of the notes one save writes: for the n-th pair (from 1) "n question" and the
    // answer, so a save's notes are numbered in the order of the pairs.
    static QList<QStringList> noteFields(const QList<Pair>& pairs);
    // Their sort fields: "n question", or "n answer" when the question is empty.
    static QStringList sortFields(const QList<Pair>& pairs);

    // A JSON Web Token for the AI platform signed with HMAC-SHA256: header
    // {"alg":"HS256","sign_type":"SIGN"}, claims "api_key", "exp" (nowMs + lifetimeMs) and
    // "timestamp" (nowMs). Sent as the bare "Authorization" header.
    static QString signedToken(const QString& apiKey, const QString& secret, qint64 nowMs, qint64 lifetimeMs);
};
