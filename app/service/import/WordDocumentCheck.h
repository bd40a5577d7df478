#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <atomic>

// Looks at a .docx before the viewer reads it. The viewer inflates the text parts it needs whole
// and decodes the pictures it shows, so a small file whose parts inflate to gigabytes would take
// that much memory there. The archive's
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
// The page counts the very text the converter parses (every part it reads as markup, once the
// properties it never shows, such as the fonts, sizes and languages Word writes into every run,
// are taken out) and what the conversion makes of it, and refuses a document past any of these.
// The pictures take nothing of these: the page gets each in a file of its own (prepare), loads
// it only near the view and decodes it only when drawn.
constexpr qint64 kMaxParsedBytes = 16LL * 1024 * 1024;
// Tags ("<") in that text.
constexpr qint64 kMaxParsedTags = 600LL * 1000;
// Elements in the converted document, and its characters (markup included). A document of 300
// pages (15,000 paragraphs with bold and italic runs) makes some 46,000 elements and 2,500,000
// characters. Elements and characters do not grow together: a document may take both whole (one
// long paragraph beside many short ones), so these two together keep the page within the goal.
constexpr qint64 kMaxShownElements = 55LL * 1000;
constexpr qint64 kMaxShownCharacters = 3LL * 1000 * 1000;
// This check runs before the page reads anything and cannot know which parts the converter will
// read: it counts every member that is not a picture by its first bytes as text, so its bounds are
// twice the page's, that parts the converter never reads (custom data, themes) and the properties
// the page takes out refuse no ordinary document. Past either the document is refused. The page
// inflates at most kMaxXmlBytes of text before it takes those properties out.
constexpr qint64 kMaxXmlBytes = 2 * kMaxParsedBytes;
constexpr qint64 kMaxXmlTags = 2 * kMaxParsedTags;
// Every other member is taken for a picture. One past either limit is left out.
constexpr qint64 kMaxPictureBytes = 16LL * 1024 * 1024;
constexpr qint64 kMaxPicturePixels = 40LL * 1000 * 1000;
// The pictures together, in bytes (the files written beside the viewer) and in pixels, each as if
// scaled down to 2048 on its longer side; those past either, in the archive's order, are left out.
// The page holds only the pictures near the view, so these are larger than one page of decoded
// pictures would allow.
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
    // Only with Readable, from prepare with picture files: the files written, by name.
    QStringList pictureFiles;
};

// Where prepare hands the pictures over as files of their own: in `folder`, each named `prefix`,
// its number and the extension its first bytes call for.
struct PictureFiles {
    QString folder;
    QString prefix;
};

// Never holds more than a small buffer of the document. `stop` ends the inflating early.
Report check(const QString& path, const std::atomic_bool* stop = nullptr);

// Copies `source` to `served`, checks that copy and puts the mark in place of every picture it
// leaves out: what the viewer is given is the very copy that was checked, checked again once
// marked. Readable leaves the copy at `served` (with the pictures left out named); every other
// verdict leaves nothing there.
//
// With `pictures`, every picture shown is written to a file of its own and the copy holds its
// mark (pictureFileMark) in its place, so that the viewer never holds a picture's bytes but
// loads the file when it shows it. Every verdict but Readable leaves none of those files.
Report prepare(const QString& source, const QString& served, const std::atomic_bool* stop = nullptr,
    const PictureFiles* pictures = nullptr);

// What stands in a left-out picture's place; the page reads the reason and size back from it.
QByteArray leftOutMark(const LeftOut& leftOut);

// What stands in the place of a picture handed over as a file: the file's name and the size its
// header states ("0x0" when it states none).
QByteArray pictureFileMark(const QString& fileName, const QSize& size);

// Why a document was refused as too large, naming the limit it passed, and what to do.
QString tooLargeText(Limit limit);

} // namespace WordDocumentCheck
