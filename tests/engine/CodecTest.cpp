/*
 * Checks that the message codec turns each supported value into bytes and back unchanged. It must
 * refuse values it cannot carry and any malformed byte string. The method codec must carry calls
 * and results, both successes and errors. Encoding returns an optional that is empty on refusal,
 * and decoding a message does the same. Decoding a result never fails; bad input becomes a result
 * kind instead.
 */
#include "engine/StandardCodec.h"

#include <QVariantList>
#include <QVariantMap>
#include <gtest/gtest.h>

using engine::MethodCall;
using engine::MethodResult;
using engine::StandardMessageCodec;
using engine::StandardMethodCodec;

TEST(StandardMessageCodec, RoundTripsEveryCarriedType)
{
    // A map that nests a list mixing int, double, bool, null and non-ASCII text, so the recursive
    // containers are covered as well.
    const QVariantMap nested { { "name", "openUrl" }, { "urlString", "file:///tmp/a b.apkg" },
        { "list", QVariantList { 1, 2.5, true, QVariant(), QString("中文") } } };
    // Includes the extremes of qint64 and empty strings and containers, which are the usual edge
    // cases for length and integer encoding.
    const QList<QVariant> values { QVariant(), true, false, qint64(0), qint64(-1),
        qint64(std::numeric_limits<qint64>::max()), 1.5, -0.0, QString(""), QString("emoji 😀 and 汉字"),
        QVariantList {}, QVariantMap {}, nested };
    for (const QVariant& value : values) {
        auto bytes = StandardMessageCodec::encode(value);
        ASSERT_TRUE(bytes.has_value()) << value.typeName();
        auto back = StandardMessageCodec::decode(*bytes);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, value) << value.typeName();
    }
}

TEST(StandardMessageCodec, RefusesValuesItCannotCarryAndMalformedBytes)
{
    EXPECT_FALSE(StandardMessageCodec::encode(QVariant::fromValue(QByteArray("raw"))).has_value());
    // The largest quint64 does not fit in qint64, so encoding must refuse it rather than wrap it
    // to a negative number.
    EXPECT_FALSE(StandardMessageCodec::encode(QVariant(std::numeric_limits<quint64>::max())).has_value());

    const QByteArray good = *StandardMessageCodec::encode(QVariantMap { { "k", QString("value") } });
    // Every proper prefix of a valid encoding, from 1 byte to size-1, must fail, so no truncation
    // point is read as complete.
    for (int cut = 1; cut < good.size(); ++cut)
        EXPECT_FALSE(StandardMessageCodec::decode(good.left(cut)).has_value()) << cut;
    EXPECT_FALSE(StandardMessageCodec::decode(good + char(0)).has_value()); // trailing bytes
    EXPECT_FALSE(StandardMessageCodec::decode(QByteArray(1, char(99))).has_value()); // unknown tag
    // A list claiming four billion entries must not allocate them.
    EXPECT_FALSE(StandardMessageCodec::decode(QByteArray("\x0c\xff\xff\xff\xff", 5)).has_value());
}

TEST(StandardMethodCodec, CallsAndResultsRoundTrip)
{
    auto call = StandardMethodCodec::decodeMethodCall(
        StandardMethodCodec::encodeMethodCall({ "openUrl", QString("file:///x.apkg") }));
    ASSERT_TRUE(call.has_value());
    EXPECT_EQ(call->method, "openUrl");
    EXPECT_EQ(call->arguments, QVariant(QString("file:///x.apkg")));

    MethodResult ok = StandardMethodCodec::decodeResult(StandardMethodCodec::encodeResult(MethodResult::success(42)));
    EXPECT_EQ(ok.kind, MethodResult::Kind::Success);
    // Read through toLongLong so the check holds whatever integer width the decoder picks.
    EXPECT_EQ(ok.value.toLongLong(), 42);

    MethodResult err = StandardMethodCodec::decodeResult(
        StandardMethodCodec::encodeResult(MethodResult::error("argument", "bad", QVariantMap { { "a", 1 } })));
    EXPECT_EQ(err.kind, MethodResult::Kind::Error);
    EXPECT_EQ(err.errorCode, "argument");
    EXPECT_EQ(err.errorMessage, "bad");
    EXPECT_EQ(err.errorDetails.toMap().value("a").toLongLong(), 1);

    // Empty reply bytes decode as NotImplemented, not as an error.
    EXPECT_EQ(StandardMethodCodec::decodeResult({}).kind, MethodResult::Kind::NotImplemented);
    // A lone byte that does not decode as a result still gives a result, of kind Error.
    EXPECT_EQ(StandardMethodCodec::decodeResult(QByteArray("\x07", 1)).kind, MethodResult::Kind::Error);
}
