/*
 * Checks the validators that accept a server reply's data only in its documented shape:
 * ResourceReplies::rows for resource lists, EarningsReplies::revenueCenter and records for
 * earnings, and ResourceReplies::packageAddress for download links. Each case is JSON text turned
 * into a QVariant, then passed to a validator. An accepted list must equal the parsed input, and a
 * refusal must carry the translated message for a bad format or a bad address. The parameterised
 * suites print each case by its name, so a failure names the shape that broke.
 */
#include "common/Translations.h"
#include "common/net/ReplyShape.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace reply_shape_test {

namespace {

QVariant json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).toVariant();
}

// Data as the server's JSON would carry it, in a named case that says whether it is taken.
struct Case
{
    const char* name;
    const char* data;
    bool taken;
};

// Lets gtest name a failing case by its name instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

} // namespace

class ResourceRowsShape : public testing::TestWithParam<Case>
{
};

TEST_P(ResourceRowsShape, OnlyTheDocumentedShapeIsShown)
{
    // An accepted list must be the parsed data unchanged, including members the validator does not
    // check.
    const ResultOf<QVariantList> rows = ResourceReplies::rows(json(GetParam().data));
    EXPECT_EQ(rows.ok(), GetParam().taken);
    if (rows.ok())
        EXPECT_EQ(QVariant(rows.data), json(GetParam().data));
    else
        EXPECT_EQ(rows.message, changeLangeString("服务器返回的数据格式不正确"));
}

// Each row must be a map with a text title and a whole-number resource_id. cover_img may be text
// or null, price and study_num may be text or a number, and one bad row refuses the whole list.
INSTANTIATE_TEST_SUITE_P(Replies, ResourceRowsShape,
    testing::Values(Case { "empty list", "[]", true },
        Case { "full row", R"([{"resource_id":1,"title":"词汇","cover_img":"https://x/c.png","study_num":3,"price":"0.00"}])", true },
        Case { "null cover, numeric price, text count", R"([{"resource_id":2,"title":"t","cover_img":null,"study_num":"3","price":0}])", true },
        Case { "extra members are carried", R"([{"resource_id":2,"title":"t","author":"a"}])", true },
        Case { "data is a map", R"({"list":[]})", false },
        Case { "row is a number", "[1]", false },
        Case { "row is a text", R"(["x"])", false },
        Case { "title is a number", R"([{"resource_id":1,"title":5}])", false },
        Case { "title missing", R"([{"resource_id":1}])", false },
        Case { "id is a text", R"([{"resource_id":"1","title":"t"}])", false },
        Case { "id is fractional", R"([{"resource_id":1.5,"title":"t"}])", false },
        Case { "cover is a map", R"([{"resource_id":1,"title":"t","cover_img":{}}])", false },
        Case { "price is a list", R"([{"resource_id":1,"title":"t","price":[1]}])", false },
        Case { "one bad row among good ones", R"([{"resource_id":1,"title":"t"},{"resource_id":2,"title":[]}])", false }));

class RevenueCentreShape : public testing::TestWithParam<Case>
{
};

TEST_P(RevenueCentreShape, OnlyTheDocumentedShapeIsShown)
{
    // Only acceptance is checked for this reply, not the map returned.
    const ResultOf<QVariantMap> centre = EarningsReplies::revenueCenter(json(GetParam().data));
    EXPECT_EQ(centre.ok(), GetParam().taken);
    if (!centre.ok()) {
        EXPECT_EQ(centre.message, changeLangeString("服务器返回的数据格式不正确"));
    }
}

// Amounts may be text, a number or null, but not a map or a bool. withdrawal_rule must be text,
// and withdraw_type must be null or a list of maps whose account is text.
INSTANTIATE_TEST_SUITE_P(Replies, RevenueCentreShape,
    testing::Values(Case { "empty map", "{}", true },
        Case { "full", R"({"withdraw_amount":"12.50","total_revenue_amount":30,"total_withdrawn_amount":0,"withdrawal_rule":"r","withdraw_type":[{"account":"a","real_name":"n"}]})", true },
        Case { "nulls", R"({"withdraw_amount":null,"withdraw_type":null})", true },
        Case { "data is a list", "[]", false },
        Case { "amount is a map", R"({"withdraw_amount":{}})", false },
        Case { "amount is true", R"({"total_revenue_amount":true})", false },
        Case { "rule is a number", R"({"withdrawal_rule":3})", false },
        Case { "accounts are a map", R"({"withdraw_type":{"account":"a"}})", false },
        Case { "account is a number", R"({"withdraw_type":[{"account":5}]})", false },
        Case { "account entry is a text", R"({"withdraw_type":["a"]})", false }));

struct RecordsCase
{
    const char* name;
    EarningsReplies::Records kind;
    const char* data;
    // The number of rows expected, or -1 when the reply must be refused.
    int rows; // -1: refused
};

void PrintTo(const RecordsCase& c, std::ostream* out) { *out << c.name; }

class RecordsShape : public testing::TestWithParam<RecordsCase>
{
};

TEST_P(RecordsShape, OnlyTheDocumentedShapeIsShown)
{
    const auto records = EarningsReplies::records(json(GetParam().data), GetParam().kind);
    // A refusal is counted as -1, so one comparison checks both outcomes.
    EXPECT_EQ(records.ok() ? int(records.data.size()) : -1, GetParam().rows);
}

using EarningsReplies::Records;
// A reply without a list member is an empty list. Income rows need a text title and a total_fee
// given as text or a number. Withdrawal rows need a numeric status, not text, and a
// withdraw_amount given as text or a number, while remark may be null.
INSTANTIATE_TEST_SUITE_P(Replies, RecordsShape,
    testing::Values(RecordsCase { "no list", Records::Income, "{}", 0 },
        RecordsCase { "income", Records::Income, R"({"list":[{"title":"日语","pay_time":"2024-05-01","total_fee":"9.90"}]})", 1 },
        RecordsCase { "income fee as number", Records::Income, R"({"list":[{"title":"t","total_fee":9.9}]})", 1 },
        RecordsCase { "income title a number", Records::Income, R"({"list":[{"title":7,"total_fee":"1"}]})", -1 },
        RecordsCase { "income without fee", Records::Income, R"({"list":[{"title":"t"}]})", -1 },
        RecordsCase { "list a map", Records::Income, R"({"list":{"title":"t"}})", -1 },
        RecordsCase { "data a list", Records::Income, R"([{"title":"t","total_fee":"1"}])", -1 },
        RecordsCase { "row a number", Records::Income, R"({"list":[1]})", -1 },
        RecordsCase { "withdrawal", Records::Withdrawals, R"({"list":[{"type_text":"支付宝","created_at":"2024-05-02","status":2,"remark":"ok","withdraw_amount":"10.00"}]})", 1 },
        RecordsCase { "withdrawal null remark", Records::Withdrawals, R"({"list":[{"type_text":"支付宝","status":1,"remark":null,"withdraw_amount":5}]})", 1 },
        RecordsCase { "withdrawal status a text", Records::Withdrawals, R"({"list":[{"type_text":"x","status":"2","withdraw_amount":"1"}]})", -1 },
        RecordsCase { "withdrawal amount a map", Records::Withdrawals, R"({"list":[{"type_text":"x","status":2,"withdraw_amount":{}}]})", -1 }));

TEST(ResourcePackageAddress, OnlyWebAddressesWithAHostAreDownloaded)
{
    const struct
    {
        const char* name;
        QVariant link;
        bool taken;
    } cases[] = {
        { "https", QStringLiteral("https://cdn.example.com/pkg/deck.apkg"), true },
        { "http with spaces around", QStringLiteral(" http://127.0.0.1:8/deck.apkg "), true },
        { "a number", 12345, false },
        { "a number as double", 1.5, false },
        { "an absolute path", QStringLiteral("/home/user/deck.apkg"), false },
        { "a file address", QStringLiteral("file:///etc/passwd"), false },
        { "no host", QStringLiteral("https:///deck.apkg"), false },
        { "other scheme", QStringLiteral("ftp://example.com/deck.apkg"), false },
        { "a map", QVariantMap { { "url", "https://x/y" } }, false },
        { "null", QVariant::fromValue(nullptr), false },
        { "empty", QString(), false },
    };
    // Only http and https addresses with a host are accepted, after surrounding spaces are
    // trimmed. Numbers, maps, null, empty text, plain paths, file addresses and other schemes are
    // refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ResultOf<QString> address = ResourceReplies::packageAddress(c.link);
        EXPECT_EQ(address.ok(), c.taken);
        if (address.ok())
            EXPECT_EQ(address.data, c.link.toString().trimmed());
        else
            EXPECT_EQ(address.message, changeLangeString("下载地址无效"));
    }
}

} // namespace reply_shape_test
