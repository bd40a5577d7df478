#pragma once

class Preferences;

// The study screens' switches kept in the preferences: the card flip animation
// ("fanZhuanAnimation", on unless stored false), the cloze answers shown on the back
// ("backCoverShow", on unless stored false), the read-aloud play bar ("showMediaPlayControl")
// and the read-aloud repeat ("audioReadCyclePlayEnable", "audioReadCyclePlayCount", 3 plays
// after the first unless stored). Read from the store each time, so that a switch changed in
// a settings sheet reaches the screens that are open at once.
class StudyPreferences {
public:
    explicit StudyPreferences(Preferences& store)
        : m_store(store)
    {
    }

    bool flipAnimation() const;
    bool backCoverShow() const;
    bool showMediaPlayControl() const;
    bool readAloudRepeat() const;
    int readAloudRepeatCount() const;

    // Each returns false when the store could not save the value (it holds it all the same).
    bool setFlipAnimation(bool on);
    bool setBackCoverShow(bool on);
    bool setShowMediaPlayControl(bool on);
    bool setReadAloudRepeat(bool on);
    bool setReadAloudRepeatCount(int count);

private:
    Preferences& m_store;
};
