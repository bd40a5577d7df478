#pragma once

#include "common/Result.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <initializer_list>
#include <utility>

// Checks that data from the server has the documented shape before a screen shows it: a member
// of another type (a number where a title belongs, a map where a list belongs) makes the whole
// reply a failure with one message, instead of a number shown as a title or an empty row.
namespace ReplyShape {

enum class Kind {
    Integer, // a whole number
    Number, // any finite number
    Text,
    Amount, // money or a count as the server may send it: a number or a text
    Map,
    List,
};

// The member may be missing or null.
enum class Presence { Required, Optional };

struct Member
{
    const char* name;
    Kind kind;
    Presence presence = Presence::Optional;
};

bool isAbsent(const QVariant& value);
bool hasKind(const QVariant& value, Kind kind);

// The first member of the map that is missing when required or has another kind; empty when
// every member fits.
QString firstMismatch(const QVariantMap& map, std::initializer_list<Member> members);

// The text every refused reply shows: the server's data is not what the program reads.
QString refusedText();

} // namespace ReplyShape

// The marketplace's replies.
namespace ResourceReplies {

// data of api/resource/ResourceContent (and of the collected resources): a list of resource
// rows, each a map with an integer resource_id, a text title, cover_img text or null, study_num
// and price as numbers or texts.
ResultOf<QVariantList> rows(const QVariant& data);

// link_url of a resource detail: only an http(s) address with a host is downloaded.
ResultOf<QString> packageAddress(const QVariant& linkUrl);

} // namespace ResourceReplies

// The creator centre's replies.
namespace EarningsReplies {

// data of api/user/revenueCenter: amounts as numbers or texts, withdrawal_rule a text,
// withdraw_type a list of {account, real_name} texts (each may be missing).
ResultOf<QVariantMap> revenueCenter(const QVariant& data);

enum class Records { Income, Withdrawals };
// data of api/user/userRevenuesRecord or api/user/userWithdrawalRecord: a map whose list holds
// the records (a missing list is an empty one).
ResultOf<QList<QVariantMap>> records(const QVariant& data, Records kind);

} // namespace EarningsReplies
