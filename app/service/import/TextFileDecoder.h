#pragma once

#include "common/Result.h"

#include <QByteArray>
#include <QString>
#include <optional>

// Reads a text file whose encoding is not known: strict UTF-8 first, then GBK, EUC-JP and
// EUC-KR, the first reading that succeeds with a non-empty text wins. Bytes that are valid in
// more than one of these are read by the earliest one.
class TextFileDecoder
{
public:
    struct Decoded
    {
        QString text;
        QString encoding; // "UTF-8", "GBK", "EUC-JP" or "EUC-KR"
    };

    // Nothing when no reading gives a non-empty text (the file is empty, or none fits).
    // Every kind of line break becomes "\n" (CardPieces::withLineFeeds).
    static std::optional<Decoded> decode(const QByteArray& bytes);
    // The bytes read strictly in one encoding (an iconv name); nothing when a byte sequence is
    // invalid or cut short.
    static std::optional<QString> decodeStrict(const QByteArray& bytes, const char* encoding);

    // The file's text: Storage when the file cannot be read, Invalid (with the text to show)
    // when it is empty or no encoding reads it.
    static ResultOf<Decoded> load(const QString& path);
};
