/*
 * Hashes text with QCryptographicHash; toHex turns the 16-byte digest into 32 hex characters.
 */
#include "common/CryptoUtil.h"

#include <QCryptographicHash>

QString CryptoUtil::generateMd5(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}
