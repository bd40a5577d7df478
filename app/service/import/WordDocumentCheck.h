#pragma once

#include <QString>
#include <QtGlobal>
#include <atomic>

// Looks at a .docx before the viewer reads it. The viewer inflates the parts it needs whole,
// so a small file whose parts inflate to gigabytes would take that much memory there. The
// archive's own account of its members' sizes is checked first, without inflating anything;
// then each member is inflated into a small buffer and counted, so one that lies about its
// size is caught too.
namespace WordDocumentCheck {

// All members together, as inflated.
constexpr qint64 kMaxInflatedBytes = 256LL * 1024 * 1024;
// The XML parts together (the text, styles, relationships): the viewer keeps them as strings
// and a document tree, several times their size.
constexpr qint64 kMaxXmlBytes = 64LL * 1024 * 1024;

// Unreadable first: a check that could not run at all counts as one.
enum class Verdict { Unreadable, Readable, TooLarge, Stopped };

// Never holds more than one small buffer of the document. `stop` ends the inflating early.
Verdict check(const QString& path, const std::atomic_bool* stop = nullptr);

// Why a document was refused as too large, and what to do.
QString tooLargeText();

} // namespace WordDocumentCheck
