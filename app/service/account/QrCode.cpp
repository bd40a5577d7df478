/*
 * Encodes text with libqrencode and copies its module bytes into a row-major grid that dark()
 * indexes as y * size + x.
 */
#include "service/account/QrCode.h"

#include <memory>
#include <qrencode.h>

std::optional<QrCode> QrCode::encode(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // Version 0 lets the library choose the smallest symbol, and QRcode_free releases it on every
    // return path.
    std::unique_ptr<QRcode, void (*)(QRcode*)> symbol(
        QRcode_encodeData(int(utf8.size()), reinterpret_cast<const unsigned char*>(utf8.constData()), 0,
            QR_ECLEVEL_M),
        QRcode_free);
    if (!symbol)
        return std::nullopt;
    QrCode code;
    code.m_size = symbol->width;
    code.m_modules.resize(size_t(symbol->width) * size_t(symbol->width));
    for (size_t i = 0; i < code.m_modules.size(); ++i)
        code.m_modules[i] = symbol->data[i] & 1; // the lowest bit is the module's colour
    return code;
}
