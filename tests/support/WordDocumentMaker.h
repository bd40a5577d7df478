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

} // namespace worddoc
