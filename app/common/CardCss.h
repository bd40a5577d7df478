#pragma once

#include <QString>

class Preferences;

// The card CSS built from the card-look preferences ("settingFontSize", "settingAlignStr",
// "settingBackColorStr", "settingLayoutStr").
QString defautCss();
QString defautCss(const Preferences& preferences);

// The font size and alignment the user chose, made to win over the note type's own CSS, which
// the page puts after the card look. Empty when neither preference is present.
QString cardLookPriorityCss(const Preferences& preferences);
// The card look as the viewer page takes it: defautCss followed by cardLookPriorityCss.
QString viewerCardLookCss();
