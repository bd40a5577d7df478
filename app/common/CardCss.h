#pragma once

#include <QString>

class Preferences;

// The card CSS built from the card-look preferences ("settingFontSize", "settingAlignStr",
// "settingBackColorStr", "settingLayoutStr").
QString defautCss();
QString defautCss(const Preferences& preferences);
