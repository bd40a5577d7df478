#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// A QR code symbol: a square of dark and light modules (libqrencode, byte mode, level M).
class QrCode {
public:
    // The symbol of the text as UTF-8; nothing when the text is too long for a QR code.
    static std::optional<QrCode> encode(const QString& text);

    int size() const { return m_size; }
    bool dark(int x, int y) const { return m_modules[size_t(y) * size_t(m_size) + size_t(x)]; }

private:
    int m_size = 0;
    std::vector<bool> m_modules;
};
