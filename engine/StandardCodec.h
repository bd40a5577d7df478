#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>

namespace engine {

// Binary codec for the values that may cross the channel: null, bool, 64-bit integers,
// doubles, strings, lists and string-keyed maps. Anything else is refused when encoding.
class StandardMessageCodec
{
public:
    static std::optional<QByteArray> encode(const QVariant& value);
    static std::optional<QVariant> decode(const QByteArray& bytes);
};

struct MethodCall
{
    QString method;
    QVariant arguments;
};

struct MethodResult
{
    enum class Kind { Success, Error, NotImplemented };
    Kind kind = Kind::Success;
    QVariant value;
    QString errorCode;
    QString errorMessage;
    QVariant errorDetails;

    static MethodResult success(const QVariant& value = {}) { return { Kind::Success, value, {}, {}, {} }; }
    static MethodResult error(const QString& code, const QString& message = {}, const QVariant& details = {})
    {
        return { Kind::Error, {}, code, message, details };
    }
    static MethodResult notImplemented() { return { Kind::NotImplemented, {}, {}, {}, {} }; }
    bool isSuccess() const { return kind == Kind::Success; }
};

class StandardMethodCodec
{
public:
    static QByteArray encodeMethodCall(const MethodCall& call);
    static std::optional<MethodCall> decodeMethodCall(const QByteArray& bytes);
    // An empty reply means nobody handled the call (NotImplemented).
    static QByteArray encodeResult(const MethodResult& result);
    static MethodResult decodeResult(const QByteArray& bytes);
};

} // namespace engine
