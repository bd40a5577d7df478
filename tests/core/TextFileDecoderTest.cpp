#include "common/Translations.h"
#include "service/import/TextFileDecoder.h"
#include "support/LogCapture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Byte fixtures written out by hand, so the test does not lean on the decoder's own library.
// "中文" in GBK.
const QByteArray kGbk("\xD6\xD0\xCE\xC4**\xC0\xEE\xB0\xD7", 10);
// "←東京" in EUC-JP: the arrow 0xA2AB is no GBK character, so GBK refuses the file.
const QByteArray kEucJp("\xA2\xAB\xC5\xEC\xB5\xFE", 6);
// "한ㆄ" in EUC-KR: the jamo 0xA4F4 is neither GBK nor EUC-JP.
const QByteArray kEucKr("\xC7\xD1\xA4\xF4", 4);

struct DecodeCase
{
    const char* name;
    QByteArray bytes;
    QString text;
    QString encoding;
};

class TextDecodeTest : public testing::TestWithParam<DecodeCase>
{
};

TEST_P(TextDecodeTest, TakesTheFirstEncodingThatReadsTheBytes)
{
    const DecodeCase& c = GetParam();
    const auto decoded = TextFileDecoder::decode(c.bytes);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->text, c.text);
    EXPECT_EQ(decoded->encoding, c.encoding);
}

INSTANTIATE_TEST_SUITE_P(Encodings, TextDecodeTest,
    testing::Values(DecodeCase { "Utf8", QStringLiteral("问**答//q**a").toUtf8(), QStringLiteral("问**答//q**a"), "UTF-8" },
        DecodeCase { "Gbk", kGbk, QStringLiteral("中文**李白"), "GBK" },
        DecodeCase { "EucJp", kEucJp, QStringLiteral("←東京"), "EUC-JP" },
        DecodeCase { "EucKr", kEucKr, QStringLiteral("한ㆄ"), "EUC-KR" },
        DecodeCase { "Utf8ByteOrderMark", QByteArray("\xEF\xBB\xBFq**a"), QStringLiteral("q**a"), "UTF-8" },
        DecodeCase { "WindowsLineEnds", QByteArray("a**b\r\n//\r\nc**d"), QStringLiteral("a**b\n//\nc**d"), "UTF-8" },
        DecodeCase { "LoneCarriageReturns", QByteArray("a**b\r//\rc**d"), QStringLiteral("a**b\n//\nc**d"), "UTF-8" },
        // Each kind is one break: a lone "\r" before "\r\n" is a line of its own.
        DecodeCase { "MixedLineEnds", QByteArray("a\r\r\nb\n\rc\xE2\x80\xA8" "d\xE2\x80\xA9" "e"),
            QStringLiteral("a\n\nb\n\nc\nd\ne"), "UTF-8" }),
    [](const testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

TEST(TextFileDecoderTest, RefusesCutSequencesInEveryEncoding)
{
    // A GBK lead byte at the very end: no encoding has a whole character there.
    const QByteArray cut = kGbk + QByteArray("\xD6", 1);
    EXPECT_FALSE(TextFileDecoder::decodeStrict(cut, "UTF-8"));
    EXPECT_FALSE(TextFileDecoder::decodeStrict(cut, "GBK"));
    testsupport::LogCapture log;
    EXPECT_FALSE(TextFileDecoder::decode(cut).has_value());
    EXPECT_TRUE(log.contains("not EUC-KR"));
}

TEST(TextFileDecoderTest, LoadSaysWhyAFileGaveNoText)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };

    const auto gbk = TextFileDecoder::load(write("gbk.txt", kGbk));
    ASSERT_TRUE(gbk.ok());
    EXPECT_EQ(gbk.data.text, QStringLiteral("中文**李白"));

    const auto empty = TextFileDecoder::load(write("empty.txt", {}));
    EXPECT_EQ(empty.kind, ErrorKind::Invalid);
    EXPECT_EQ(empty.message, changeLangeString("文件内容为空"));

    const auto binary = TextFileDecoder::load(write("binary.txt", QByteArray("\xFF\xFE\x00\xD8\xFF", 5)));
    EXPECT_EQ(binary.kind, ErrorKind::Invalid);
    EXPECT_EQ(binary.message, changeLangeString("无法识别文件的编码，请使用UTF-8、GBK、EUC-JP或EUC-KR编码的文本"));

    const auto missing = TextFileDecoder::load(dir.filePath("missing.txt"));
    EXPECT_EQ(missing.kind, ErrorKind::Storage);
    EXPECT_EQ(missing.message, changeLangeString("无法读取该文件"));
}

} // namespace
