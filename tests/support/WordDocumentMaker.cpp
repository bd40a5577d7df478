#include "support/WordDocumentMaker.h"

#include <QBuffer>

namespace worddoc {

const QByteArray kNamespaces
    = R"(xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
      R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" )"
      R"(xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing" )"
      R"(xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" )"
      R"(xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture")";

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
    return R"(<Relationship Id=")" + id
        + R"(" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" Target="media/)" + name
        + R"("/>)";
}

QList<QPair<QString, QByteArray>> parts(
    const QByteArray& body, const QByteArray& relationships, const QByteArray& numbering)
{
    const bool numbered = !numbering.isEmpty();
    const QByteArray types
        = QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)")
        + R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
          R"(<Default Extension="xml" ContentType="application/xml"/><Default Extension="png" ContentType="image/png"/>)"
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
        = QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)")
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
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace worddoc
