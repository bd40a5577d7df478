/*
 * Builds the About page: a logo, a name that depends on the interface language, the version, a
 * check-for-update row and a contact row showing the support address. Tapping the update row runs
 * checkUpdate, which asks the home endpoint and passes the reply's data to UpdateCheck::decide.
 * The decision either ends silently, shows a toast, or opens a version dialog after a delay. The
 * delay lives in a file-level variable shared by every instance, and tests change it through
 * setNoticeDelayMsForTesting.
 */
#include "page/Mine/LxAboutUsWidget.h"

#include "App.h"
#include "LxVersionShowWidget.h"
#include "common/Global.h"
#include "common/Translations.h"
#include "common/net/NetLog.h"
#include "common/net/Request.h"
#include "common/LoginSession.h"
#include "component/AppIcons.h"
#include "component/LookColours.h"
#include "page/Mine/MineStyle.h"
#include "service/account/AccountActions.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Read when a reply arrives, so a change through the setter affects every later check on every
// page.
int s_noticeDelayMs = 2000;
}

void LxAboutUsWidget::setNoticeDelayMsForTesting(int ms)
{
    s_noticeDelayMs = ms;
}

LxAboutUsWidget::LxAboutUsWidget(QWidget* parent)
    : PlaceholderPage(changeLangeString("关于我们"), parent)
{
    setObjectName("LxAboutUsWidget");
    body()->setSpacing(10);
    body()->addSpacing(32);
    auto* logo = new QLabel;
    logo->setPixmap(AppIcons::picture("luanch_logo.svg", QSize(116, 116)));
    body()->addWidget(logo, 0, Qt::AlignHCenter);
    // Only the exact code "zh" picks the first name; any other language code, including an empty
    // one, shows the second.
    auto* name = new QLabel(
        globals::uiLanguageCode == QLatin1String("zh") ? QStringLiteral("Brilo") : QStringLiteral("Tolvane"));
    name->setObjectName("aboutName");
    name->setStyleSheet("color: " LOOK_TEXT "; font-size: 20px;");
    body()->addWidget(name, 0, Qt::AlignHCenter);
    // Filled at sign-in; a user who went on without an account still sees the program's version.
    auto* version = new QLabel(globals::clientAppVersion.isEmpty() ? QCoreApplication::applicationVersion()
                                                                   : globals::clientAppVersion);
    version->setObjectName("aboutVersion");
    version->setStyleSheet("color: " LOOK_TEXT "; font-size: 12px;");
    body()->addWidget(version, 0, Qt::AlignHCenter);
    body()->addSpacing(24);

    auto* check = MineStyle::row("aboutCheckUpdate", changeLangeString("检查更新"));
    connect(check, &QPushButton::clicked, this, &LxAboutUsWidget::checkUpdate);
    body()->addWidget(check);
    auto* contact = MineStyle::row(
        "aboutContact", changeLangeString("联系我们"), MineStyle::supportEmail(), QString(), false);
    contact->setCursor(Qt::ArrowCursor);
    body()->addWidget(contact);
    body()->addStretch(1);
}

void LxAboutUsWidget::checkUpdate()
{
    // The reply and the timer can both fire after the page is closed, so each callback goes
    // through this guard rather than through this.
    QPointer<LxAboutUsWidget> self(this);
    // The failure callback is empty, so a network error shows nothing from this page.
    getRequestResponse(
        this, QStringLiteral("api/home/homePage?study_days=%1").arg(app().screenState().studyStreakDays),
        { { QStringLiteral("user_id"), LoginSession::current().userIdText() } },
        [self](const QVariantMap& reply) {
            const QVariantMap data = reply.value(QStringLiteral("data")).toMap();
            // Logs only the message_top value of the data, turned into log text by netlog.
            app().i(QStringLiteral("messageMap123:%1")
                        .arg(netlog::toLogText(data.value(QStringLiteral("message_top")))));
            // The decision names one of four notices; for the two dialog cases it also carries the
            // message shown inside the dialog.
            const UpdateCheck::Decision decision = UpdateCheck::decide(data);
            switch (decision.notice) {
            // Nothing means neither a toast nor a dialog.
            case UpdateCheck::Notice::Nothing:
                return;
            case UpdateCheck::Notice::NoUpdate:
                app().toast(changeLangeString("暂无版本更新"));
                return;
            case UpdateCheck::Notice::Optional:
            case UpdateCheck::Notice::Required: {
                // Optional notices open a dialog the user can dismiss; Required ones are passed as
                // not dismissible.
                const bool dismissible = decision.notice == UpdateCheck::Notice::Optional;
                const QString message = decision.message;
                // Using self as the timer's context makes Qt drop the call if the page is
                // destroyed first; the inner check covers the same case once more.
                QTimer::singleShot(s_noticeDelayMs, self, [self, message, dismissible] {
                    if (self)
                        app().dialog(self, new LxVersionShowWidget(message), dismissible);
                });
                return;
            }
            }
        },
        [] {});
}
