/*
 * Turns raw file bytes into text by trying a fixed list of encodings in order. load reads the file
 * and reports read, empty or undecodable failures. decode walks the list and normalises line
 * breaks. decodeStrict does one strict conversion: Qt's UTF-8 decoder for UTF-8, iconv for the
 * others.
 */
#include "service/import/TextFileDecoder.h"

#include "common/Log.h"
#include "common/Translations.h"
#include "service/import/CardPieces.h"

#include <QFile>
#include <QStringDecoder>
#include <cerrno>
#include <iconv.h>

namespace {

// iconv's handle, closed with the scope.
class IconvHandle
{
public:
    // iconv_open returns (iconv_t)-1 on failure; valid() tests for that value, and the destructor
    // only closes a real handle.
    explicit IconvHandle(const char* from)
        : m_cd(iconv_open("UTF-8", from))
    {
    }
    ~IconvHandle()
    {
        if (valid())
            iconv_close(m_cd);
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;
    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return m_cd; }

private:
    iconv_t m_cd;
};

} // namespace

std::optional<QString> TextFileDecoder::decodeStrict(const QByteArray& bytes, const char* encoding)
{
    if (qstrcmp(encoding, "UTF-8") == 0) {
        QStringDecoder decoder(QStringDecoder::Utf8);
        QString text = decoder(bytes);
        if (decoder.hasError())
            return std::nullopt;
        return text;
    }
    IconvHandle cd(encoding);
    if (!cd.valid())
        return std::nullopt;
    // None of these encodings takes fewer than one byte per character, and no character
    // needs more than four bytes of UTF-8.
    QByteArray out(bytes.size() * 4 + 16, Qt::Uninitialized);
    // iconv takes a non-const input pointer but only advances it, so the bytes themselves are not
    // written to.
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char* to = out.data();
    size_t outLeft = size_t(out.size());
    // An error return, or input left unconsumed, rejects this encoding as a whole; no partial text
    // is returned.
    if (iconv(cd.get(), &in, &inLeft, &to, &outLeft) == size_t(-1) || inLeft != 0)
        return std::nullopt;
    // The call with null input writes any pending shift-state bytes into the remaining output.
    if (iconv(cd.get(), nullptr, nullptr, &to, &outLeft) == size_t(-1))
        return std::nullopt;
    // outLeft is the unused tail of the buffer, so cutting it off leaves exactly the converted
    // bytes.
    out.truncate(out.size() - qsizetype(outLeft));
    return QString::fromUtf8(out);
}

std::optional<TextFileDecoder::Decoded> TextFileDecoder::decode(const QByteArray& bytes)
{
    for (const char* encoding : { "UTF-8", "GBK", "EUC-JP", "EUC-KR" }) {
        std::optional<QString> text = decodeStrict(bytes, encoding);
        if (!text) {
            applog::e(QStringLiteral("text import: the file is not %1").arg(QLatin1String(encoding)));
            continue;
        }
        // An empty decoded text does not count as a match, so the next encoding is tried.
        if (text->isEmpty())
            continue;
        return Decoded { CardPieces::withLineFeeds(std::move(*text)), QString::fromLatin1(encoding) };
    }
    return std::nullopt;
}

ResultOf<TextFileDecoder::Decoded> TextFileDecoder::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        applog::e(QStringLiteral("text import: cannot read the file: %1").arg(file.errorString()));
        return ResultOf<Decoded>::error(changeLangeString("无法读取该文件"), ErrorKind::Storage);
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        applog::e(QStringLiteral("text import: cannot read the file: %1").arg(file.errorString()));
        return ResultOf<Decoded>::error(changeLangeString("无法读取该文件"), ErrorKind::Storage);
    }
    // An empty file is refused here with its own message, before any decoding and its per-encoding
    // log lines.
    if (bytes.isEmpty())
        return ResultOf<Decoded>::error(changeLangeString("文件内容为空"), ErrorKind::Invalid);
    if (auto decoded = decode(bytes))
        return ResultOf<Decoded>::success(*decoded);
    return ResultOf<Decoded>::error(
        changeLangeString("无法识别文件的编码，请使用UTF-8、GBK、EUC-JP或EUC-KR编码的文本"), ErrorKind::Invalid);
}
