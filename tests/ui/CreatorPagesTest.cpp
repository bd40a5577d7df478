/*
 * Drives the creator pages (author application, sales data, earnings centre, withdrawal centre and
 * withdrawal list) against a local fake HTTP server, and checks both the requests they send and
 * the texts and toasts they show. Each test pushes a page through show(), which records it in
 * `shown`. The helpers button, tap, type and labelText look up children by object name inside that
 * page unless another parent is given. SetUp points the service base URL at the fake server, sets
 * user id 77 and the Chinese UI language, and makes the code countdown move only by hand. Replies
 * are wrapped by envelope, and settle waits until every received request is answered and handled
 * before a test counts requests or reads toasts.
 */
#include "common/Global.h"
#include "common/Preferences.h"
#include "common/ServiceConfig.h"
#include "common/Translations.h"
#include "common/LoginSession.h"
#include "page/Mine/LxAuthenWriterWidget.h"
#include "page/Mine/LxMineEarningCenterWidget.h"
#include "page/Mine/LxMineSalesDataWidget.h"
#include "page/Mine/LxWithDrawCenterWidget.h"
#include "page/Mine/LxWithDrawListWidget.h"
#include "support/FakeServer.h"
#include "support/LogCapture.h"
#include "support/NavigatorTest.h"
#include "support/QtWait.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace creator_pages_test {

using testsupport::FakeReply;
using testsupport::RecordedRequest;
using testsupport::waitUntil;

namespace {

// Builds the reply shape the pages read. result_code and result_info are always present; data is
// added only when a valid QVariant is given, so envelope(1, "ok") has no data key at all. The
// tests answer with 1 where a page must accept and with 0 where it must refuse.
FakeReply envelope(int code, const QString& info, const QVariant& data = {})
{
    QVariantMap body { { "result_code", code }, { "result_info", info } };
    if (data.isValid())
        body.insert("data", data);
    return FakeReply::json(body);
}

} // namespace

class CreatorPagesTest : public testsupport::NavigatorTest {
protected:
    void SetUp() override
    {
        NavigatorTest::SetUp();
        // Runs after the base SetUp so app() exists; it makes the pages' requests reach the fake
        // server.
        app().sp().setString(ServiceConfig::kServerBaseUrlKey, server.baseUrl());
        // Keeps the session's token and sets user id 77, which the tests expect back as the string
        // "77" in user_id fields.
        LoginSession::setCurrent({ LoginSession::current().token, 77 });
        // The mobile-number check in the first test depends on the language being Chinese.
        globals::uiLanguageCode = "zh";
        LxAuthenWriterWidget::setCodeTickMsForTesting(600000); // moves only when the test ticks it
        // A fresh capture per test; toasts() and log->contains read only what this test produced.
        log = std::make_unique<testsupport::LogCapture>();
        // Unless a test replaces it, every code request is answered as accepted.
        server.on("POST", "/api/user/sendSms", envelope(1, "ok"));
    }
    void TearDown() override
    {
        // The capture goes before the base fixture tears down, and the tick goes back to 1000 ms
        // so this static setting does not carry into other tests.
        log.reset();
        LxAuthenWriterWidget::setCodeTickMsForTesting(1000);
        NavigatorTest::TearDown();
    }

    template <typename Page> Page* show(Page* page)
    {
        navigator->push(page);
        // `shown` is a QPointer, so it reads as null once the page is deleted, which the
        // application test relies on when it waits for the page to close.
        shown = page;
        return page;
    }
    QPushButton* button(const char* name, QWidget* in = nullptr)
    {
        // EXPECT_NE records a failure naming the missing button and lets the test carry on.
        QPushButton* found = (in ? in : shown.data())->findChild<QPushButton*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void tap(const char* name, QWidget* in = nullptr) { QTest::mouseClick(button(name, in), Qt::LeftButton); }
    void type(const char* name, const QString& text, QWidget* in = nullptr)
    {
        auto* edit = (in ? in : shown.data())->findChild<QLineEdit*>(name);
        // ASSERT_NE inside a void helper leaves only this helper, not the calling test.
        ASSERT_NE(edit, nullptr) << name;
        // The field is cleared first so the new text replaces the old, and an empty case leaves it
        // empty.
        edit->clear();
        // Key clicks carry ASCII only; other text arrives as typed-in input would leave it.
        bool ascii = true;
        // For example "13800138000" is typed key by key, while "王小明" fails the check and is set
        // directly.
        for (QChar c : text)
            ascii = ascii && c.unicode() < 0x80;
        if (ascii)
            QTest::keyClicks(edit, text);
        else
            edit->setText(text);
    }
    QString labelText(const char* name) { return shown->findChild<QLabel*>(name)->text(); }
    QList<RecordedRequest> requestsTo(const QString& path) const { return server.requestsTo(path); }
    QStringList toasts() const { return log->toasts(); }
    // Lets every request the server has received be answered and handled.
    void settle()
    {
        // The count is taken at the moment of the call, so a request that arrives later is not
        // waited for; waitForQueued then lets the pages handle the replies that were written.
        ASSERT_TRUE(server.waitForRepliesWritten(server.requestCount()));
        testsupport::waitForQueued();
    }

    testsupport::FakeServer server;
    std::unique_ptr<testsupport::LogCapture> log;
    QPointer<QWidget> shown;
};

// In Chinese only an all-digit number of exactly 11 characters is sent; 10 digits, 12 digits and a
// trailing letter are refused with a toast and no request. In English any text, the empty one
// included, goes out.
TEST_F(CreatorPagesTest, TheCodeIsAskedForOnlyForAMobileNumberInChinese)
{
    const struct {
        const char* language;
        const char* phone;
        bool sent;
    } cases[] = {
        { "zh", "1380013800", false },
        { "zh", "138001380001", false },
        { "zh", "1380013800a", false },
        { "zh", "13800138000", true },
        { "en", "", true },
        { "en", "me@example", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.phone);
        globals::uiLanguageCode = c.language;
        // Each case clears the requests and the log and builds a fresh page, so no countdown or
        // toast carries over from the previous case.
        server.clearRequests();
        log->clear();
        show(new LxAuthenWriterWidget({}));
        type("phone", c.phone);
        tap("codeButton");
        if (c.sent) {
            ASSERT_TRUE(server.waitForRequests(1));
            const QVariantMap body = server.lastRequest().json().toMap();
            EXPECT_EQ(body, (QVariantMap { { "mobile", c.phone }, { "smsType", "smsCreator" } }));
            // The countdown starts at 60 as soon as the request is made.
            EXPECT_EQ(static_cast<LxAuthenWriterWidget*>(shown.data())->codeCountdown(), 60);
            // Only outside Chinese is a sent-to-email toast expected.
            if (QString(c.language) != "zh") {
                EXPECT_TRUE(waitUntil([&] { return toasts().contains("Code has been sent,check email"); }));
            }
            settle();
        } else {
            EXPECT_EQ(toasts(), QStringList { changeLangeString("请输入正确的手机号～") });
            settle();
            // The check comes after settle so a late request would still be counted.
            EXPECT_EQ(server.requestCount(), 0);
        }
        navigator->pop(shown);
    }
}

// With the tick held still, the count moves only through codeTickForTesting, and taps while it
// runs send nothing.
TEST_F(CreatorPagesTest, ACountdownRunsAfterACodeRequestAndTakesNoSecondTap)
{
    auto* page = show(new LxAuthenWriterWidget({}));
    type("phone", "13800138000");
    tap("codeButton");
    ASSERT_TRUE(server.waitForRequests(1));
    // A second tap before the first tick moved the count sends no second code either.
    tap("codeButton");
    settle();
    EXPECT_EQ(server.requestCount(), 1);
    // The first tick moves 60 to 59, which the button shows as "59S".
    page->codeTickForTesting();
    EXPECT_EQ(button("codeButton")->text(), "59S");
    tap("codeButton");
    settle();
    EXPECT_EQ(server.requestCount(), 1);
    // Ticks 2 to 60 make sixty ticks in all, bringing the count to zero and the button back to its
    // label.
    for (int tick = 2; tick <= 60; ++tick)
        page->codeTickForTesting();
    EXPECT_EQ(button("codeButton")->text(), changeLangeString("获取验证码"));
    tap("codeButton");
    // The count of 2 includes the first request, so exactly one new code request has gone out.
    ASSERT_TRUE(server.waitForRequests(2));
}

// Each pair is the text typed into the code field and the captcha the request must carry: the
// twelve-character code is sent as its first six characters, while codes of 6, 11 and 13
// characters are sent unchanged.
TEST_F(CreatorPagesTest, TheApplicationSendsTheFormAndClosesOnceAccepted)
{
    const struct {
        const char* typed;
        const char* sent;
    } codes[] = { { "123456123456", "123456" }, { "123456", "123456" }, { "12345678901", "12345678901" },
        { "1234567890123", "1234567890123" } };
    // A code-0 reply refuses the application, so each filled form is expected to stay open.
    server.on("POST", "/api/resource/newApplyForResourceCreator", envelope(0, "资料不全"));
    for (const auto& c : codes) {
        SCOPED_TRACE(c.typed);
        server.clearRequests();
        show(new LxAuthenWriterWidget({}));
        type("realName", "王小明");
        type("introduction", "wx: abc");
        type("idCard", "110101199001011234");
        type("phone", "13800138000");
        type("code", c.typed);
        type("worksLink", "https://example.com/w");
        tap("submitButton");
        ASSERT_TRUE(server.waitForRequests(1));
        // Every field goes out as a string, the user id included; the two card image fields carry
        // the fixed values shown.
        EXPECT_EQ(server.lastRequest().json().toMap(),
            (QVariantMap { { "user_id", "77" }, { "name", "王小明" }, { "introduction", "wx: abc" },
                { "phone", "13800138000" }, { "identity_card", "110101199001011234" }, { "captcha", c.sent },
                { "card_front_img", "2" }, { "card_reverse_img", "s" }, { "previous_works_link", "https://example.com/w" } }));
        // Refused: the reason shows and the form stays with its texts.
        ASSERT_TRUE(waitUntil([&] { return toasts().contains("资料不全"); }));
        EXPECT_EQ(navigator->top(), shown.data());
        navigator->pop(shown);
    }
    // The identity card number is sent in the body but must never appear in the captured log.
    EXPECT_FALSE(log->contains("110101199001011234"));

    server.on("POST", "/api/resource/newApplyForResourceCreator", envelope(1, "ok"));
    int applied = 0;
    // The callback given to the page counts accepted applications.
    show(new LxAuthenWriterWidget([&] { ++applied; }));
    tap("submitButton");
    ASSERT_TRUE(waitUntil([&] { return applied == 1; }));
    EXPECT_TRUE(toasts().contains("提交成功，请等待审核"));
    // Closing may delete the page (shown is then null) or only uncover another page, so either one
    // counts.
    ASSERT_TRUE(waitUntil([&] { return shown.isNull() || navigator->top() != shown.data(); }));
    // The empty form sends every field as an empty text.
    const QVariantMap body = server.lastRequest().json().toMap();
    for (const char* field : { "name", "introduction", "phone", "identity_card", "captcha", "previous_works_link" })
        EXPECT_EQ(body.value(field), QVariant(QString())) << field;
}

TEST_F(CreatorPagesTest, ADoubleTapOnWithdrawSendsOneRequest)
{
    // The reply waits, so that the second tap falls while the first request is out.
    server.on("POST", "/api/user/userWithdrawSubmit", envelope(1, "ok").withDelay(1500));
    // std::nullopt gives the page no account list.
    show(new LxWithDrawCenterWidget(std::nullopt));
    type("withdrawAmount", "12.50");
    tap("withdrawSubmit");
    tap("withdrawSubmit");
    ASSERT_TRUE(server.waitForRequests(1));
    // The toast shows only after the delayed reply, so waiting for it shows that the first request
    // has been answered.
    ASSERT_TRUE(waitUntil([&] { return !toasts().isEmpty(); }));
    settle();
    EXPECT_EQ(requestsTo("/api/user/userWithdrawSubmit").size(), 1);
    // The amount is sent as the typed string "12.50", not as a number.
    EXPECT_EQ(server.lastRequest().json().toMap(), (QVariantMap { { "user_id", "77" }, { "withdraw_amount", "12.50" } }));
    EXPECT_EQ(toasts(), QStringList { "提现请求已经发送" });
    // Once answered, the next tap asks again; the amount stays.
    tap("withdrawSubmit");
    ASSERT_TRUE(server.waitForRequests(2));
    EXPECT_EQ(shown->findChild<QLineEdit*>("withdrawAmount")->text(), "12.50");
}

// Each refused dialog closes with a toast and sends nothing; an accepted one sends the bind
// request, updates the label and hands the account to the callback.
TEST_F(CreatorPagesTest, BindingAnAccountShowsItAtOnceAndKeepsItOutOfTheLog)
{
    server.on("POST", "/api/user/bindUserWithdrawAccount", envelope(1, "ok"));
    QVariantMap bound;
    // An empty account list shows the unbound label, and the callback records what gets bound.
    show(new LxWithDrawCenterWidget(QVariantList {}, [&](const QVariantMap& account) { bound = account; }));
    EXPECT_EQ(labelText("accountText"), " (未绑定)");

    const struct {
        const char* name;
        const char* account;
        const char* refusal;
    } refused[] = { { "", "pay@example.com", "请输入用户名" }, { "王小明", "", "请输入账号" } };
    for (const auto& c : refused) {
        log->clear();
        tap("accountRow");
        // The dialog is an overlay found under the window, not under the page, so the helpers are
        // given it as their parent.
        auto* dialog = window.findChild<QWidget*>("confirmCard");
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->findChild<QLineEdit*>("accountName")->text(), "");
        type("accountName", c.name, dialog);
        type("accountNumber", c.account, dialog);
        tap("confirmOk", dialog);
        // A refused dialog still closes; the toast carries the reason.
        ASSERT_TRUE(waitUntil([&] { return window.findChild<QWidget*>("confirmCard") == nullptr; }));
        EXPECT_EQ(toasts(), QStringList { c.refusal });
    }
    EXPECT_EQ(server.requestCount(), 0);

    tap("accountRow");
    auto* dialog = window.findChild<QWidget*>("confirmCard");
    ASSERT_NE(dialog, nullptr);
    type("accountName", "王小明", dialog);
    type("accountNumber", "pay@example.com", dialog);
    tap("confirmOk", dialog);
    ASSERT_TRUE(waitUntil([&] { return labelText("accountText") == "pay@example.com"; }));
    EXPECT_EQ(server.lastRequest().json().toMap(),
        (QVariantMap { { "user_id", "77" }, { "alipay_account", "pay@example.com" }, { "alipay_real_name", "王小明" } }));
    // The callback receives account and real_name keys, not the request's field names.
    EXPECT_EQ(bound, (QVariantMap { { "account", "pay@example.com" }, { "real_name", "王小明" } }));
    EXPECT_TRUE(toasts().contains("绑定成功！"));
    EXPECT_FALSE(log->contains("pay@example.com"));

    // Opened again, the dialog starts with the bound account.
    tap("accountRow");
    dialog = window.findChild<QWidget*>("confirmCard");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLineEdit*>("accountNumber")->text(), "pay@example.com");
}

// The sales data page leads to the earnings centre, which fills its labels from the revenue reply
// and its records from the record list, then opens the withdrawal centre with the account from
// withdraw_type.
TEST_F(CreatorPagesTest, TheEarningsCentreShowsTheServersAmountsAndRecords)
{
    server.on("GET", "/api/user/revenueCenter",
        envelope(1, "ok",
            QVariantMap { { "withdraw_amount", "12.50" }, { "total_revenue_amount", "30.00" },
                { "withdrawal_rule", "每月可提现一次" },
                { "withdraw_type", QVariantList { QVariantMap { { "account", "13900001111" }, { "real_name", "李四" } } } } }));
    server.on("GET", "/api/user/userRevenuesRecord",
        envelope(1, "ok",
            QVariantMap { { "list",
                QVariantList { QVariantMap { { "title", "日语 N1" }, { "pay_time", "2024-05-01" }, { "total_fee", "9.90" } } } } }));
    show(new LxMineSalesDataWidget);
    tap("reviewsRow");
    EXPECT_TRUE(toasts().contains("暂无评价"));
    tap("earningsRow");
    // The earnings row pushes the centre itself, so the test finds it under the window and makes
    // it `shown` for labelText.
    auto* centre = window.findChild<LxMineEarningCneterWidget*>();
    ASSERT_NE(centre, nullptr);
    shown = centre;
    // Before the reply arrives the amount label reads "0".
    EXPECT_EQ(labelText("withdrawAmount"), "0");
    ASSERT_TRUE(waitUntil([&] { return labelText("withdrawAmount") == "12.50"; }));
    // A member the reply lacks shows 0.
    EXPECT_EQ(labelText("totalIncome"), "30.00");
    EXPECT_EQ(labelText("totalWithdrawn"), "0");
    EXPECT_EQ(labelText("withdrawRule"), "每月可提现一次");
    // The record rows exist only once the list reply is handled, so the test waits for the fee
    // label.
    ASSERT_TRUE(waitUntil([&] { return centre->findChild<QLabel*>("incomeFee") != nullptr; }));
    // An income record shows its total_fee with a leading "+".
    EXPECT_EQ(labelText("incomeFee"), "+9.90");
    const QMultiMap<QString, QString> listQuery = requestsTo("/api/user/userRevenuesRecord").value(0).query;
    EXPECT_EQ(listQuery.value("page"), "1");
    EXPECT_EQ(listQuery.value("limit"), "200");

    // The withdrawal centre opened from here shows the first account of the reply's withdraw_type
    // list.
    tap("withdrawButton");
    auto* withdraw = window.findChild<LxWithDrawCenterWidget*>();
    ASSERT_NE(withdraw, nullptr);
    shown = withdraw;
    EXPECT_EQ(labelText("accountText"), "13900001111");
}

TEST_F(CreatorPagesTest, WithdrawalRecordsShowTheirReviewState)
{
    server.on("GET", "/api/user/userWithdrawalRecord",
        envelope(1, "ok",
            QVariantMap { { "list",
                QVariantList { QVariantMap { { "type_text", "支付宝" }, { "created_at", "2024-05-02" }, { "status", 2 },
                                   { "remark", "ok" }, { "withdraw_amount", "10.00" } },
                    QVariantMap { { "type_text", "支付宝" }, { "created_at", "2024-05-03" }, { "status", 1 },
                        { "remark", "" }, { "withdraw_amount", "5" } },
                    QVariantMap { { "type_text", "支付宝" }, { "created_at", "2024-05-04" }, { "status", 7 },
                        { "remark", "账号有误" }, { "withdraw_amount", "1" } } } } }));
    auto* page = show(new LxWithDrawListWidget);
    ASSERT_TRUE(waitUntil([&] { return page->findChildren<QLabel*>("recordDetail").size() == 3; }));
    QStringList details, amounts;
    for (QLabel* label : page->findChildren<QLabel*>("recordDetail"))
        details << label->text();
    for (QLabel* label : page->findChildren<QLabel*>("recordAmount"))
        amounts << label->text();
    // Each detail is the creation time, the review state and the remark, separated by single
    // spaces: status 2 shows 审核成功, 1 shows 审核中 and 7 shows 审核失败, and an empty remark leaves a
    // trailing space.
    EXPECT_EQ(details, (QStringList { "2024-05-02 审核成功 ok", "2024-05-03 审核中 ", "2024-05-04 审核失败 账号有误" }));
    // Amounts gain a leading "-" and keep their digits as sent, so "5" stays "-5".
    EXPECT_EQ(amounts, (QStringList { "-10.00", "-5", "-1" }));
}

} // namespace creator_pages_test
