/*
 * Registering the web schemes is CardWebProfile's engine preparation.
 */
#include "AppUrlSchemes.h"

#include "component/CardWebProfile.h"

void registerAppUrlSchemes() { CardWebProfile::prepareEngine(); }
