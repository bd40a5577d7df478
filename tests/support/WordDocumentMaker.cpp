/*
 * Assembles the parts of .docx packages as raw XML strings for tests. pictureParagraph and
 * pictureRelationship build a picture's body markup and its link, and the caller joins the two by
 * the same id. parts wraps a body and its relationship elements in the main document and adds the
 * content types and package relationships, plus a numbering part when one is given. longBody and
 * photo produce bulk content, and photoAlbum combines these pieces and appends the picture files.
 * No archive is made here: the name and bytes pairs have the type that testzip's make and
 * writeFile take.
 */
#include "support/WordDocumentMaker.h"

#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

namespace worddoc {

// The markup below writes the w:, r:, wp:, a: and pic: prefixes literally, so all five are
// declared on the document root.
const QByteArray kNamespaces
    = R"(xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
      R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" )"
      R"(xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing" )"
      R"(xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" )"
      R"(xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture")";

// extentEmu is used for both cx and cy, so the picture is square. For example, the 3600000 that
// photoAlbum passes is 10 cm at 360000 EMU per cm. Every picture gets docPr id 1 and the same
// names.
QByteArray pictureParagraph(const QByteArray& relationship, qint64 extentEmu)
{
    const QByteArray extent = QByteArray::number(extentEmu);
    return R"(<w:p><w:r><w:drawing><wp:inline><wp:extent cx=")" + extent + R"(" cy=")" + extent
        + R"("/><wp:docPr id="1" name="dot"/>)"
          R"(<a:graphic><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/picture"><pic:pic>)"
          R"(<pic:nvPicPr><pic:cNvPr id="1" name="dot.png"/><pic:cNvPicPr/></pic:nvPicPr>)"
          R"(<pic:blipFill><a:blip r:embed=")"
        + relationship
        + R"("/></pic:blipFill><pic:spPr/></pic:pic></a:graphicData>)"
          R"(</a:graphic></wp:inline></w:drawing></w:r></w:p>)";
}

QByteArray pictureRelationship(const QByteArray& id, const QByteArray& name)
{
    // The target is relative to the main document's folder, so the name "photo1.jpeg" resolves to
    // word/media/photo1.jpeg.
    return R"(<Relationship Id=")" + id
        + R"(" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" Target="media/)"
        + name + R"("/>)";
}

// The content types give defaults by extension for rels, xml, png and jpeg, so picture parts need
// no overrides. Only the main document, and the numbering part when present, get overrides. The
// numbering relationship always has the id rIdNumbering, so the caller's relationships need other
// ids. The content types part comes first in the list and the main document last.
QList<QPair<QString, QByteArray>> parts(
    const QByteArray& body, const QByteArray& relationships, const QByteArray& numbering)
{
    const bool numbered = !numbering.isEmpty();
    const QByteArray types
        = QByteArray(
              R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)")
        + R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
          R"(<Default Extension="xml" ContentType="application/xml"/><Default Extension="png" ContentType="image/png"/>)"
          R"(<Default Extension="jpeg" ContentType="image/jpeg"/>)"
          R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
        + (numbered
                ? R"(<Override PartName="/word/numbering.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml"/>)"
                : "")
        + "</Types>";
    const QByteArray rootRels
        = R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
          R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
          R"(</Relationships>)";
    const QByteArray documentRels
        = QByteArray(
              R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)")
        + (numbered
                ? R"(<Relationship Id="rIdNumbering" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/numbering" Target="numbering.xml"/>)"
                : "")
        + relationships + "</Relationships>";
    const QByteArray document = R"(<?xml version="1.0" encoding="UTF-8"?><w:document )" + kNamespaces
        + "><w:body>" + body + "</w:body></w:document>";
    QList<QPair<QString, QByteArray>> made { { "[Content_Types].xml", types }, { "_rels/.rels", rootRels },
        { "word/_rels/document.xml.rels", documentRels } };
    if (numbered)
        made.append({ "word/numbering.xml", numbering });
    made.append({ "word/document.xml", document });
    return made;
}

QByteArray png(const QImage& image)
{
    // Encodes the image as PNG into an in-memory buffer.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

const QByteArray kWordRunDefaults
    = R"(<w:rFonts w:ascii="Times New Roman" w:eastAsia="宋体" w:hAnsi="Times New Roman" w:cs="Times New Roman"/>)"
      R"(<w:szCs w:val="24"/><w:lang w:val="en-US" w:eastAsia="zh-CN" w:bidi="ar-SA"/>)";

QByteArray longBody(int paragraphs, int tables, const QByteArray& runProperties)
{
    // `look` comes first, then the caller's runProperties, and finally a size of 24 half-points
    // (12 pt).
    const auto run = [&runProperties](const QByteArray& text, const QByteArray& look) {
        return "<w:r><w:rPr>" + look + runProperties
            + R"(<w:sz w:val="24"/></w:rPr><w:t xml:space="preserve">)" + text + "</w:t></w:r>";
    };
    const auto table = [&run](int number) {
        QByteArray rows;
        for (int row = 0; row < 20; ++row) {
            rows += "<w:tr>";
            for (int cell = 0; cell < 4; ++cell)
                rows += "<w:tc><w:p>"
                    + run("T" + QByteArray::number(number) + "." + QByteArray::number(row) + "."
                            + QByteArray::number(cell),
                        {})
                    + "</w:p></w:tc>";
            rows += "</w:tr>";
        }
        return "<w:tbl>" + rows + "</w:tbl>";
    };
    QByteArray body;
    // tableEvery spaces the tables evenly. With 1000 paragraphs and 4 tables it is 250, so tables
    // 1 to 4 go before paragraphs 125, 375, 625 and 875. With more tables than paragraphs it
    // becomes 1, and the i / tableEvery < tables check limits the count to one table per
    // paragraph.
    const int tableEvery = tables > 0 ? std::max(1, paragraphs / tables) : 0;
    for (int i = 0; i < paragraphs; ++i) {
        // Headings go before paragraphs 0, 50, 100 and so on, numbered Chapter 1, 2, 3.
        if (i % 50 == 0)
            body += R"(<w:p><w:pPr><w:pStyle w:val="Heading1"/></w:pPr>)"
                + run("Chapter " + QByteArray::number(i / 50 + 1), {}) + "</w:p>";
        if (tableEvery > 0 && i % tableEvery == tableEvery / 2 && i / tableEvery < tables)
            body += table(i / tableEvery + 1);
        body += R"(<w:p><w:pPr><w:spacing w:after="120"/><w:jc w:val="both"/></w:pPr>)"
            + run("The quick brown fox jumps over the lazy dog, line " + QByteArray::number(i + 1) + ", and ",
                {})
            + run("these words are bold", "<w:b/>") + run(" while these are in italics", "<w:i/>")
            + run(" before the sentence ends.", {}) + "</w:p>";
    }
    return body;
}

QByteArray photo(int width, int height, qint64 bytes)
{
    // The JPEG holds only a gradient, and the rest of the size up to `bytes` is random data.
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor("#336699"));
    gradient.setColorAt(1, QColor("#CC9933"));
    painter.fillRect(image.rect(), gradient);
    painter.end();
    QByteArray made;
    QBuffer buffer(&made);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    const qsizetype from = made.size();
    if (bytes > from) {
        // For 1 MB and a 100000-byte JPEG, 948576 random bytes are appended. They are drawn as
        // quint32 words rounded up, here 237144 words, and cut to the exact length. When the JPEG
        // alone already reaches `bytes`, nothing is appended and the result is larger than asked.
        QList<quint32> noise(qsizetype((bytes - from + 3) / 4));
        QRandomGenerator::global()->fillRange(noise.data(), noise.size());
        made.append(reinterpret_cast<const char*>(noise.constData()), qsizetype(bytes - from));
    }
    return made;
}

QList<QPair<QString, QByteArray>> photoAlbum(int count)
{
    // Only five photos are encoded, of 1 to 5 MB, and they are shared: photo i uses photos[(i - 1)
    // % 5], so photo 7 gets the 2 MB one. Each photo is a caption paragraph followed by a picture
    // 3600000 EMU square, linked by rIdPhoto<i> to word/media/photo<i>.jpeg. The picture files are
    // appended after the parts.
    constexpr qint64 mb = 1024 * 1024;
    QList<QByteArray> photos;
    for (int size = 1; size <= 5; ++size)
        photos.append(photo(4000, 3000, size * mb));
    QByteArray body;
    QByteArray relationships;
    QList<QPair<QString, QByteArray>> files;
    for (int i = 1; i <= count; ++i) {
        const QByteArray id = "rIdPhoto" + QByteArray::number(i);
        body += "<w:p><w:r><w:t>Photo " + QByteArray::number(i) + "</w:t></w:r></w:p>"
            + pictureParagraph(id, 3600000);
        relationships += pictureRelationship(id, "photo" + QByteArray::number(i) + ".jpeg");
        files.append(
            { QStringLiteral("word/media/photo%1.jpeg").arg(i), photos.at((i - 1) % photos.size()) });
    }
    return parts(body, relationships) + files;
}

} // namespace worddoc
