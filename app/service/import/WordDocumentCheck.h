#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <atomic>

// Looks at a .docx before the viewer reads it. The viewer inflates the parts it needs whole and
// keeps every picture it shows several times over (its bytes, as text in the page, decoded), so
// a small file whose parts inflate to gigabytes would take that much memory there. The archive's
// own account of its members' sizes is checked first, without inflating anything; then each
// member is inflated into a small buffer and counted, so one that lies about its size is caught
// too. Pictures too large to show are left out of what the viewer gets, with a mark in their
// place that the page names. The converter finds its parts through the package's relationships,
// whatever they are called: every member counts as text but those whose first bytes say they
// are pictures, and the parts the relationships name as markup count as text whatever they hold.
namespace WordDocumentCheck {

// The limits keep what the Word page adds to the program (its own process and the web engine's)
// within 600 MB at the peak for the worst document they let through, as measured in the page
// (bench/WordPageMemoryBench.cpp, docs/benchmarks.md), while a document of a few hundred pages or
// a few dozen photos opens whole.
//
// The page counts the very text the converter parses (every part it reads as markup) and what
// the conversion makes of it, and refuses a document past any of these. There the limits, the
// pictures' below included, share one budget: the text takes the largest share it takes of any
// of its limits, the pictures the larger of their two shares, and the two together may not take
// more than the whole; pictures past what the text leaves them are left out and named. So the
// worst document costs about what the worst one at a single limit does.
constexpr qint64 kMaxParsedBytes = 16LL * 1024 * 1024;
// Tags ("<") in that text.
constexpr qint64 kMaxParsedTags = 600LL * 1000;
// Elements in the converted document, and its characters (markup included).
constexpr qint64 kMaxShownElements = 100LL * 1000;
constexpr qint64 kMaxShownCharacters = 4LL * 1000 * 1000;
// This check runs before the page reads anything and cannot know which parts the converter will
// read: it counts every member that is not a picture by its first bytes as text, so its bounds are
// twice the page's, that parts the converter never reads (custom data, themes) refuse no ordinary
// document. Past either the document is refused.
constexpr qint64 kMaxXmlBytes = 2 * kMaxParsedBytes;
constexpr qint64 kMaxXmlTags = 2 * kMaxParsedTags;
// Every other member is taken for a picture. One past either limit is left out.
constexpr qint64 kMaxPictureBytes = 16LL * 1024 * 1024;
constexpr qint64 kMaxPicturePixels = 40LL * 1000 * 1000;
// The pictures together, in bytes and in pixels as the page shows them (scaled down to 2048 on
// their longer side); those past either, in the archive's order, are left out. The page keeps
// them as files of its own and decodes only those in view, so these are larger than one page of
// decoded pictures would allow.
constexpr qint64 kMaxPicturesBytes = 128LL * 1024 * 1024;
constexpr qint64 kMaxPicturesPixels = 400LL * 1000 * 1000;

// Which limit a document passed when it was refused as too large: this check's, the page's, or
// a member that inflates past the size its archive states.
enum class Limit {
    None,
    TextBytes,
    TextTags,
    ParsedBytes,
    ParsedTags,
    ShownElements,
    ShownCharacters,
    StatedSize
};

// Unreadable first: a check that could not run at all counts as one.
enum class Verdict { Unreadable, Readable, TooLarge, Stopped };

// Why a picture was left out: too large itself, or past what the pictures shown before it
// left of what all may take together.
enum class LeftOutReason { TooLarge, PastTotal };

// A picture left out, with its size as the page names it ("250 MB", "12000×9000").
struct LeftOut {
    QString member;
    QString size;
    LeftOutReason reason = LeftOutReason::TooLarge;
    bool operator==(const LeftOut&) const = default;
};

struct Report {
    Verdict verdict = Verdict::Unreadable;
    // Only with TooLarge.
    Limit limit = Limit::None;
    // Only with Readable.
    QList<LeftOut> leftOut;
};

// Never holds more than a small buffer of the document. `stop` ends the inflating early.
Report check(const QString& path, const std::atomic_bool* stop = nullptr);

// Copies `source` to `served`, checks that copy and puts the mark in place of every picture it
// leaves out: what the viewer is given is the very copy that was checked, checked again once
// marked. Readable leaves the copy at `served` (with the pictures left out named); every other
// verdict leaves nothing there.
Report prepare(const QString& source, const QString& served, const std::atomic_bool* stop = nullptr);

// What stands in a left-out picture's place; the page reads the reason and size back from it.
QByteArray leftOutMark(const LeftOut& leftOut);

// Why a document was refused as too large, naming the limit it passed, and what to do.
QString tooLargeText(Limit limit);

} // namespace WordDocumentCheck
