/*
 * Reads and writes the study screens' switches through the shared Preferences store, with one
 * fixed key per switch. Getters keep no cache and apply their default whenever the store holds no
 * value. Setters return the store's success flag unchanged.
 */
#include "service/study/StudyPreferences.h"

#include "common/Preferences.h"
#include "service/speech/ReadAloudRules.h"

namespace study_preference_keys {
// These are the stored key names; renaming one leaves any value saved under the old name unread.
const QString kFlipAnimation = QStringLiteral("fanZhuanAnimation");
const QString kBackCoverShow = QStringLiteral("backCoverShow");
const QString kShowMediaPlayControl = QStringLiteral("showMediaPlayControl");
const QString kRepeat = QStringLiteral("audioReadCyclePlayEnable");
const QString kRepeatCount = QStringLiteral("audioReadCyclePlayCount");
}

bool StudyPreferences::flipAnimation() const
{
    return m_store.getBool(study_preference_keys::kFlipAnimation).value_or(true);
}

bool StudyPreferences::backCoverShow() const
{
    return m_store.getBool(study_preference_keys::kBackCoverShow).value_or(true);
}

bool StudyPreferences::showMediaPlayControl() const
{
    return m_store.getBool(study_preference_keys::kShowMediaPlayControl).value_or(false);
}

bool StudyPreferences::readAloudRepeat() const
{
    return m_store.getBool(study_preference_keys::kRepeat).value_or(false);
}

int StudyPreferences::readAloudRepeatCount() const
{
    // The stored count is narrowed to int. Only an absent value falls back to the read-aloud
    // default, so a stored 0 stays 0.
    if (const std::optional<qint64> count = m_store.getInt(study_preference_keys::kRepeatCount))
        return int(*count);
    return ReadAloudRules::kDefaultRepeatCount;
}

bool StudyPreferences::setFlipAnimation(bool on)
{
    return m_store.setBool(study_preference_keys::kFlipAnimation, on);
}

bool StudyPreferences::setBackCoverShow(bool on)
{
    return m_store.setBool(study_preference_keys::kBackCoverShow, on);
}

bool StudyPreferences::setShowMediaPlayControl(bool on)
{
    return m_store.setBool(study_preference_keys::kShowMediaPlayControl, on);
}

bool StudyPreferences::setReadAloudRepeat(bool on)
{
    return m_store.setBool(study_preference_keys::kRepeat, on);
}

bool StudyPreferences::setReadAloudRepeatCount(int count)
{
    // The count is stored as given, and readAloudRepeatCount returns the same number.
    return m_store.setInt(study_preference_keys::kRepeatCount, count);
}
