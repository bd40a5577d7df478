/*
 * Splits the bytes at LF, CR or CRLF and keeps the unfinished line in m_pending between calls; a
 * CR sets a flag so that an LF opening the next read is skipped.
 */
#include "common/net/SseLineParser.h"

QList<QByteArray> SseLineParser::feed(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    for (const char byte : bytes) {
        if (m_afterCarriageReturn) {
            m_afterCarriageReturn = false;
            if (byte == '\n')
                continue;
        }
        if (byte == '\n' || byte == '\r') {
            // Back-to-back breaks give empty lines: "a\n\nb" gives "a" and "".
            lines.append(m_pending);
            m_pending.clear();
            m_afterCarriageReturn = byte == '\r';
        } else {
            m_pending.append(byte);
        }
    }
    return lines;
}

QByteArray SseLineParser::takeRest()
{
    m_afterCarriageReturn = false;
    return std::exchange(m_pending, {});
}
