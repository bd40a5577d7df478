#pragma once

#include <QString>
#include <optional>

// The signed-in user's profile, filled from the profile reply; empty until the first load.
class UserInfoSingleton
{
public:
    static UserInfoSingleton& getInstance();

    QString userName;
    QString avatar;
    std::optional<int> auditStatus;
    std::optional<int> isResourceCreator;
    QString wechatQrCode;
    // Why the last profile load of the signed-in user failed; empty after a load that worked.
    QString loadFailure;

    void resetForTesting() { *this = UserInfoSingleton(); }

private:
    UserInfoSingleton() = default;
};
