#pragma once

#include <QByteArray>
#include <QList>

// Cuts a streamed reply into lines however its bytes are split across network reads, so an
// event or a multi-byte character cut between two reads is whole again before it is decoded.
// Lines end with LF, CRLF or CR; a CRLF split across two reads counts once.
class SseLineParser
{
public:
    // Appends the bytes and returns every line they complete, without its line break.
    QList<QByteArray> feed(const QByteArray& bytes);
    // The unterminated last line, at the end of the stream; the parser is empty afterwards.
    QByteArray takeRest();
    qsizetype pendingSize() const { return m_pending.size(); }

private:
    QByteArray m_pending;
    bool m_afterCarriageReturn = false;
};
