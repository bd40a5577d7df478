#pragma once

#include <QString>

// The texts of a card shared as a picture.
class ShareCard {
public:
    static inline const QString kStoreRedirectPath = QStringLiteral("api/home/redirectToAppStore");

    // The question: the sort field without markup.
    static QString question(const QString& sfld);
    // The answer: every field on its own line, markup removed, without the question at its
    // start (and the line break after it).
    static QString contentString(const QString& sfld, const QString& flds);
    // "yyyy年MM月dd日" of the local day of the epoch milliseconds.
    static QString dateText(qint64 epochMilliseconds);
    // The program's name on the picture: "Brilo" for Chinese, else "Tolvane".
    static QString appName(const QString& uiLanguage);
    // What the QR code holds: the store-redirect address on the maker's server.
    static QString qrAddress();
};
