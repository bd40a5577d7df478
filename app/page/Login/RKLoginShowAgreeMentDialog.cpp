/*
 * Builds the consent dialog and opens the policy pages. show assembles a fixed-size card with
 * scrolling text, two links and two buttons, hands it to app().dialog, and wires the buttons: 拒绝
 * only closes, and 同意 closes and then calls onAgree. openPage hides the overlay the context sits
 * in, pushes a web page whose address comes from pageAddress, and shows the overlay again when
 * that page is popped.
 */
#include "page/Login/RKLoginShowAgreeMentDialog.h"

#include "App.h"
#include "LxWebViewWidget.h"
#include "common/ServiceConfig.h"
#include "component/LookColours.h"
#include "component/OverlayRoute.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

QString RKLoginShowAgreeMentDialog::consentText()
{
    // Joined with single newlines, so the word-wrapped label shows each string on a line of its
    // own.
    return QStringList {
        QStringLiteral("欢迎来到 Brilo App"),
        QStringLiteral(
            "我们依据最新的法律要求制作了用户协议和隐私政策，请您仔细阅读并充分理解相关条款。"
            "您在使用我们的产品或服务时，将会提供与使用功能相关的个人信息和内容（可能涉及设备信息、"
            "发布内容、第三方SDK服务等信息）。"),
        QStringLiteral(" 主要包含如下内容： "),
        QStringLiteral(" 1、为给您提供内容发布服务，我们可能会申请手机存储、录音权限、相机、相册权限； "),
        QStringLiteral(" 2、为了手机Bug，我们会申请系统设备权限收集设备信息、日志信息； "),
        QStringLiteral(" 3、为了您正常访问网络服务，我们会申请WLAN网络和数据网络权限；"),
        QStringLiteral(" 4、对于个人信息您可以访问、更正、删除个人信息，我们也将提供注销、投诉的方式； "),
        QStringLiteral(
            "  5、我们会努力采取安全技术保护您的个人信息，未经您同意，我们不会从第三方获取、共享或对外提供"
            "您的信息，您点击同意，即代表您已阅读并同意我们的《用户协议》和《隐私政策》"),
    }
        .join(QLatin1Char('\n'));
}

QString RKLoginShowAgreeMentDialog::pageAddress(const QString& path)
{
    const QUrl server(ServiceConfig::serverBaseUrl());
    return server.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
               .toString()
        + path;
}

void RKLoginShowAgreeMentDialog::openPage(QWidget* context, const QString& path)
{
    // Held as a QPointer because the overlay may be destroyed while the web page is open, and the
    // pop callback then does nothing.
    QPointer<OverlayRoute> route = OverlayRoute::of(context);
    // A context inside no overlay gives a null route, and only the push happens.
    if (route)
        route->hide();
    app().routerPush(context, new LxWebViewWidget(pageAddress(path)), [route](const QVariant&) {
        if (route) {
            route->show();
            // raise puts it back above anything opened while it was hidden.
            route->raise();
        }
    });
}

OverlayRoute* RKLoginShowAgreeMentDialog::show(
    QWidget* context, const QString& text, std::function<void()> onAgree)
{
    auto* box = new QFrame;
    box->setObjectName("agreementDialog");
    box->setStyleSheet("#agreementDialog { background: white; border-radius: 12px; }");
    box->setFixedSize(288, 400);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(20, 18, 20, 16);
    column->setSpacing(10);

    auto* title = new QLabel(QStringLiteral("请阅读用户协议"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet("color: " LOOK_TEXT_STRONG "; font-size: 18px; font-weight: 600;");
    column->addWidget(title);

    auto* body = new QLabel(text);
    body->setObjectName("agreementText");
    body->setWordWrap(true);
    body->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    body->setStyleSheet("color: " LOOK_TEXT_STRONG "; font-size: 15px; background: white;");
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The text scrolls within a fixed height, and the horizontal bar is off, so long lines wrap
    // instead.
    scroll->setFixedHeight(245);
    scroll->setStyleSheet("QScrollArea { background: white; }");
    scroll->setWidget(body);
    column->addWidget(scroll);

    auto* links = new QLabel(QStringLiteral(
        "<span style='color:" LOOK_TEXT_STRONG "'>点击查看</span><a href='privacy' style='color:" LOOK_LINK "; "
        "text-decoration:none'>"
        "《隐私政策》</a><span style='color:" LOOK_TEXT_STRONG
        "'>与</span><a href='agreement' style='color:" LOOK_LINK ";"
        " text-decoration:none'>《用户协议》</a>"));
    links->setObjectName("agreementLinks");
    links->setStyleSheet("font-size: 12px;");
    links->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    column->addWidget(links);

    auto* refuse = new QPushButton(QStringLiteral("拒绝"));
    refuse->setObjectName("agreementRefuse");
    refuse->setFixedSize(120, 36);
    refuse->setCursor(Qt::PointingHandCursor);
    refuse->setStyleSheet("QPushButton { color: " LOOK_TEXT "; font-size: 15px; background: white;"
                          " border: 1px solid " LOOK_TEXT "; border-radius: 18px; }");
    auto* agree = new QPushButton(QStringLiteral("同意"));
    agree->setObjectName("agreementAgree");
    agree->setFixedSize(120, 36);
    agree->setCursor(Qt::PointingHandCursor);
    agree->setStyleSheet(
        "QPushButton { color: " LOOK_TEXT "; font-size: 15px; font-weight: 600;"
        " border: 1px solid " LOOK_TEXT "; border-radius: 18px; background: qlineargradient(x1:0, y1:0,"
        " x2:1, y2:0, stop:0 " LOOK_GREEN_LIGHT ", stop:1 " LOOK_GREEN "); }");
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(refuse);
    buttons->addWidget(agree);
    // The stretch pushes the buttons to the bottom of the fixed-height card.
    column->addStretch(1);
    column->addLayout(buttons);

    // The dialog is made before the connections so that the button lambdas can capture its route
    // and close it.
    auto* route = app().dialog(context, box);
    // With box as the context, the connection ends with the card. Any href other than "privacy"
    // opens the user agreement, and the card is passed as the context so openPage hides this
    // dialog.
    QObject::connect(links, &QLabel::linkActivated, box, [box](const QString& link) {
        if (link == QLatin1String("privacy")) {
            openPage(box, QStringLiteral("/privacy_policy"));
        } else {
            app().i(QStringLiteral("click--《用户协议》"));
            openPage(box, QStringLiteral("/user_agreement"));
        }
    });
    // The route is the context, so after it is destroyed a click does nothing.
    QObject::connect(refuse, &QPushButton::clicked, route, [route] { route->close(); });
    // onAgree is moved into the lambda. close runs before it, so the dialog is already closing
    // when the callback runs.
    QObject::connect(agree, &QPushButton::clicked, route, [route, onAgree = std::move(onAgree)] {
        route->close();
        if (onAgree)
            onAgree();
    });
    return route;
}
