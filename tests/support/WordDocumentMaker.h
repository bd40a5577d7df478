#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>

// The parts of small .docx files made in the tests and benchmarks: a main document of the body
// given, its relationships, and the package's content types and relationships around them.
namespace worddoc {

// The namespaces the bodies use: text, relationships, drawings and pictures.
extern const QByteArray kNamespaces;

// A paragraph of one inline picture, `extentEmu` square, of the picture the relationship names.
QByteArray pictureParagraph(const QByteArray& relationship, qint64 extentEmu);

// The main document's relationship `id` to its picture "word/media/<name>".
QByteArray pictureRelationship(const QByteArray& id, const QByteArray& name);

// The parts of a .docx whose main document holds `body` and the Relationship elements given;
// with `numbering`, also a numbering part the document relates to. Pictures are the caller's.
QList<QPair<QString, QByteArray>> parts(
    const QByteArray& body, const QByteArray& relationships, const QByteArray& numbering = {});

QByteArray png(const QImage& image);

// The properties Word writes into every run of a document by default: its fonts, its size for
// both scripts and its languages.
extern const QByteArray kWordRunDefaults;

// The body of a long, ordinarily formatted document: `paragraphs` paragraphs of a sentence in
// four runs (one bold, one italic, each with its font size and `runProperties`) with the
// paragraph spacing Word writes, a heading before every fiftieth, and `tables` tables of 20 rows
// of 4 cells spread through it.
QByteArray longBody(int paragraphs, int tables, const QByteArray& runProperties = {});

// A photo of width x height as a camera's file might hold it: a JPEG of smooth colour followed,
// after its end, by bytes that do not compress up to `bytes` in all (decoders stop at the end).
QByteArray photo(int width, int height, qint64 bytes);

// The parts of a document of `count` photos of 4000 x 3000, each after a line of text, their
// files of 1 to 5 MB in turn.
QList<QPair<QString, QByteArray>> photoAlbum(int count);

} // namespace worddoc
