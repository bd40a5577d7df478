#pragma once

#include <QVariant>
#include <functional>

class QObject;

// The signed-in user's profile as the server keeps it, held in UserInfoSingleton.
namespace UserProfile {

// Stores a user-centre reply's data into UserInfoSingleton: username, avatar, is_resource_creator,
// audit_status and wechat_qr_code (an absent or null member stores none). The members are checked
// first, in the server's order, with id and the creator flags as integers and the rest as text;
// a member of another type leaves the profile as it was and gives false.
bool store(const QVariant& data);

// getUserInfo: asks the server for the profile when a session exists and stores it; loaded runs
// after a stored reply while the context lives. Phone number and invite code are never kept.
// A load the server refused, that could not reach it or whose reply has another shape keeps
// the profile as it was, records why in UserInfoSingleton::loadFailure and runs failed.
void load(const QObject* context, std::function<void()> loaded, std::function<void()> failed = {});

// Whether a session is stored (signed in) or the user goes on without an account.
bool signedIn();

} // namespace UserProfile
