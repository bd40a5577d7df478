/*
 * Encodes QVariant values in a tagged little-endian byte format and builds method calls and
 * results on top of it. writeValue and readValue recurse through lists and maps, with each value
 * written as a one-byte tag and its payload. A call is the method name followed by its arguments.
 * A result is empty for NotImplemented, or status byte 0 and the value, or status byte 1 and code,
 * message and details. Decoders reject trailing bytes.
 */
#include "engine/StandardCodec.h"

#include <QDataStream>
#include <QIODevice>
#include <QVariantList>
#include <QVariantMap>

namespace engine {

namespace {

    // These tag values are on the wire, so both sides must agree on them; any other tag is refused
    // when read.
    enum Tag : quint8 {
        Null = 0,
        True = 1,
        False = 2,
        Int64 = 4,
        Double = 6,
        String = 7,
        List = 12,
        Map = 13,
    };

    constexpr int kMaxDepth = 64;

    bool writeValue(QDataStream& out, const QVariant& value, int depth)
    {
        // Depth is 0 at the top value; anything nested deeper than 64 fails the whole encode
        // instead of recursing further.
        if (depth > kMaxDepth)
            return false;
        // An invalid or null variant becomes the lone Null tag and decodes back as an invalid
        // QVariant.
        if (!value.isValid() || value.isNull()) {
            out << quint8(Null);
            return true;
        }
        switch (value.typeId()) {
        case QMetaType::Bool:
            out << quint8(value.toBool() ? True : False);
            return true;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            // Every signed width goes out as 8 bytes, so the original type is lost; for example, a
            // short 7 decodes as a qint64 7.
            out << quint8(Int64) << qint64(value.toLongLong());
            return true;
        case QMetaType::ULong:
        case QMetaType::ULongLong: {
            const quint64 v = value.toULongLong();
            // Unsigned values above 9,223,372,036,854,775,807 do not fit in a qint64, so encoding
            // fails rather than writing a negative number.
            if (v > quint64(std::numeric_limits<qint64>::max()))
                return false;
            out << quint8(Int64) << qint64(v);
            return true;
        }
        case QMetaType::Double:
        case QMetaType::Float:
            // Floats are widened, and configured sets double precision, so every Double payload is
            // 8 bytes.
            out << quint8(Double) << value.toDouble();
            return true;
        case QMetaType::QString: {
            const QByteArray utf8 = value.toString().toUtf8();
            // The length is the UTF-8 byte count, not the character count; for example, "é" is
            // written with length 2.
            out << quint8(String) << quint32(utf8.size());
            out.writeRawData(utf8.constData(), utf8.size());
            return true;
        }
        // A QStringList is written as a list of strings and decodes as a QVariantList.
        case QMetaType::QStringList:
        case QMetaType::QVariantList: {
            const QVariantList list = value.toList();
            out << quint8(List) << quint32(list.size());
            for (const QVariant& item : list) {
                if (!writeValue(out, item, depth + 1))
                    return false;
            }
            return true;
        }
        case QMetaType::QVariantMap: {
            const QVariantMap map = value.toMap();
            out << quint8(Map) << quint32(map.size());
            for (auto it = map.cbegin(); it != map.cend(); ++it) {
                // Keys are QStrings, so each one goes out as a String value, matching the reader,
                // which refuses any other key type.
                if (!writeValue(out, it.key(), depth + 1) || !writeValue(out, it.value(), depth + 1))
                    return false;
            }
            return true;
        }
        // Any other type fails the encode, and so does every list or map that contains it.
        default:
            return false;
        }
    }

    std::optional<QVariant> readValue(QDataStream& in, int depth)
    {
        if (depth > kMaxDepth)
            return std::nullopt;
        quint8 tag = 0;
        in >> tag;
        // A read past the end sets the stream status, so an empty buffer fails here instead of
        // decoding as Null.
        if (in.status() != QDataStream::Ok)
            return std::nullopt;
        switch (tag) {
        case Null:
            return QVariant();
        case True:
            return QVariant(true);
        case False:
            return QVariant(false);
        case Int64: {
            qint64 v = 0;
            in >> v;
            return in.status() == QDataStream::Ok ? std::optional<QVariant>(QVariant(v)) : std::nullopt;
        }
        case Double: {
            double v = 0;
            in >> v;
            return in.status() == QDataStream::Ok ? std::optional<QVariant>(QVariant(v)) : std::nullopt;
        }
        case String: {
            quint32 size = 0;
            in >> size;
            // The declared size is checked against the bytes left before any allocation, so a
            // corrupt length like 4,000,000,000 fails instead of reserving gigabytes.
            if (in.status() != QDataStream::Ok || size > quint32(in.device()->bytesAvailable()))
                return std::nullopt;
            QByteArray utf8(int(size), Qt::Uninitialized);
            if (in.readRawData(utf8.data(), int(size)) != int(size))
                return std::nullopt;
            return QVariant(QString::fromUtf8(utf8));
        }
        case List: {
            quint32 size = 0;
            in >> size;
            // Each item needs at least its one tag byte, so a count above the remaining bytes
            // cannot be met and is refused before reserve.
            if (in.status() != QDataStream::Ok || size > quint32(in.device()->bytesAvailable()))
                return std::nullopt;
            QVariantList list;
            list.reserve(int(size));
            for (quint32 i = 0; i < size; ++i) {
                auto item = readValue(in, depth + 1);
                if (!item)
                    return std::nullopt;
                list.append(*item);
            }
            return QVariant(list);
        }
        case Map: {
            quint32 size = 0;
            in >> size;
            if (in.status() != QDataStream::Ok || size > quint32(in.device()->bytesAvailable()))
                return std::nullopt;
            QVariantMap map;
            for (quint32 i = 0; i < size; ++i) {
                auto key = readValue(in, depth + 1);
                // A duplicate key keeps its last value, since insert replaces the earlier one.
                if (!key || key->typeId() != QMetaType::QString)
                    return std::nullopt;
                auto item = readValue(in, depth + 1);
                if (!item)
                    return std::nullopt;
                map.insert(key->toString(), *item);
            }
            return QVariant(map);
        }
        default:
            return std::nullopt;
        }
    }

    // Every stream is set up here, so byte order and double width match on both ends whatever
    // QDataStream's defaults are.
    QDataStream& configured(QDataStream& s)
    {
        s.setByteOrder(QDataStream::LittleEndian);
        s.setFloatingPointPrecision(QDataStream::DoublePrecision);
        return s;
    }

} // namespace

std::optional<QByteArray> StandardMessageCodec::encode(const QVariant& value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    configured(out);
    if (!writeValue(out, value, 0))
        return std::nullopt;
    return bytes;
}

std::optional<QVariant> StandardMessageCodec::decode(const QByteArray& bytes)
{
    QDataStream in(bytes);
    configured(in);
    auto value = readValue(in, 0);
    // A valid value followed by any further bytes is refused.
    if (!value || !in.atEnd())
        return std::nullopt;
    return value;
}

QByteArray StandardMethodCodec::encodeMethodCall(const MethodCall& call)
{
    auto args = StandardMessageCodec::encode(call.arguments);
    // Arguments the codec cannot carry are sent as null rather than dropping the call.
    return *StandardMessageCodec::encode(call.method) + args.value_or(*StandardMessageCodec::encode(QVariant()));
}

std::optional<MethodCall> StandardMethodCodec::decodeMethodCall(const QByteArray& bytes)
{
    QDataStream in(bytes);
    configured(in);
    auto method = readValue(in, 0);
    // The method name must be a string; the arguments may be any value, Null included.
    if (!method || method->typeId() != QMetaType::QString)
        return std::nullopt;
    auto args = readValue(in, 0);
    if (!args || !in.atEnd())
        return std::nullopt;
    return MethodCall { method->toString(), *args };
}

QByteArray StandardMethodCodec::encodeResult(const MethodResult& result)
{
    switch (result.kind) {
    case MethodResult::Kind::NotImplemented:
        // An empty reply is the NotImplemented marker, and decodeResult checks for it first.
        return {};
    case MethodResult::Kind::Success: {
        auto value = StandardMessageCodec::encode(result.value);
        // A value that cannot be encoded becomes a codec error reply, so the caller still gets an
        // answer. The error branch cannot fail, because its strings always encode and undecodable
        // details fall back to Null.
        if (!value)
            return encodeResult(MethodResult::error("codec", "reply value cannot be encoded"));
        return QByteArray(1, char(0)) + *value;
    }
    case MethodResult::Kind::Error: {
        auto details = StandardMessageCodec::encode(result.errorDetails);
        return QByteArray(1, char(1)) + *StandardMessageCodec::encode(result.errorCode)
            + *StandardMessageCodec::encode(result.errorMessage)
            + details.value_or(*StandardMessageCodec::encode(QVariant()));
    }
    }
    return {};
}

MethodResult StandardMethodCodec::decodeResult(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return MethodResult::notImplemented();
    // The status byte is skipped; what follows is read either as one value or as code, message and
    // details.
    QDataStream in(bytes.mid(1));
    configured(in);
    if (bytes.at(0) == 0) {
        auto value = readValue(in, 0);
        if (value && in.atEnd())
            return MethodResult::success(*value);
    } else if (bytes.at(0) == 1) {
        auto code = readValue(in, 0);
        // Each read runs only if the one before it succeeded, so any missing part ends in the
        // malformed-reply error.
        auto message = code ? readValue(in, 0) : std::nullopt;
        auto details = message ? readValue(in, 0) : std::nullopt;
        if (details && in.atEnd())
            return MethodResult::error(code->toString(), message->toString(), *details);
    }
    return MethodResult::error("codec", "malformed reply");
}

} // namespace engine
