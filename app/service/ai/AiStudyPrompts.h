#pragma once

#include <QString>

// The prompts of the AI study aids, exactly as the service is asked.
class AiStudyPrompts
{
public:
    // The memory aid: the Chinese prompt for the interface language "zh", the English one otherwise.
    static QString memoryAid(const QString& deckName, const QString& cardContent, const QString& uiLanguage);
    // The word lookup, always in Chinese.
    static QString wordLookup(const QString& deckName, const QString& word);
    // The multiple-choice question about one card, always in Chinese.
    static QString quiz(const QString& cardText);
};
