#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// A response the WeChat SDK hands to the program.
struct WxResponse {
    bool isAuth = false; // an authorisation response
    QString code; // its authorisation code
};

// The program's one WeChat SDK instance: the subscribers that receive SDK responses.
class WxSdkInstance : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const WxResponse&)>;

    // The handler runs for every response while the context lives.
    void addSubscriber(const QObject* context, Handler handler);
    void removeAllSubscribers();
    int subscriberCount() const;
    // Where a platform binding hands responses in. This platform has none.
    void deliver(const WxResponse& response);

signals:
    void responded(const WxResponse& response);

private:
    QList<QMetaObject::Connection> m_connections;
};

// Registration with the WeChat SDK. This platform has no WeChat SDK: registration and the
// installed check fail quietly, globals::wechatRegistered stays false, no responses arrive,
// and only the QR sign-in (which needs nothing of the SDK) works.
class WxSdk {
public:
    static inline const QString kAppId = QStringLiteral("wx3f81b0c2d94e5a17");
    static inline const QString kUniversalLink = QStringLiteral("https://www.brilo.app/app/");

    static WxSdkInstance* fluWx();
    // Starts the registration and returns before it ends; success sets wechatRegistered.
    static void initWxSdk();
    // Whether WeChat is installed; nothing (a failure) where the SDK is missing. Answers on a
    // later event-loop turn while the context lives.
    static void wxIsInstalled(const QObject* context, std::function<void(std::optional<bool>)> answer);
};
