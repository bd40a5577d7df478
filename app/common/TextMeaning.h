#pragma once

#include <QString>

// Some Chinese wordings mean different things in different places: "确认恢复" resumes a card's
// study in one dialog and restores a backup in another. Such a text is looked up with the meaning
// it has where it is shown (the translation files keep it as the message's comment); a language
// without that entry shows the text's usual translation.
QString changeLangeString(const QString& key, const char* meaning);

namespace textmeaning {
inline constexpr const char* kBackup = "backup";
// "删除后所有的子记忆库和卡片均会被删除" before a deck is deleted (elsewhere it follows deleting
// the selected cards).
inline constexpr const char* kDeck = "deck";
}
