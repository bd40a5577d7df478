/*
 * Hands out the one profile object, built on first use.
 */
#include "common/UserInfoSingleton.h"

UserInfoSingleton& UserInfoSingleton::getInstance()
{
    static UserInfoSingleton instance;
    return instance;
}
