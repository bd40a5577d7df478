#pragma once

#include "common/OrderedJson.h"
#include "common/Result.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class DbService;

// Reading and writing an options group (an entry of col.dconf) and the collection's queue
// order (col.conf "newSpread"). Every change reads the row afresh inside one transaction and
// writes only the members it changes, so edits made elsewhere (another screen, another deck
// that shares the group) are never written over with an older copy. Numbers keep their kind:
// a member stored as 1.0 stays 1.0 unless it is the one being changed.
class DeckOptionsEditor
{
public:
    // The learning plans: 0 long term, 1 medium term, 2 cramming, 3 custom (shown only).
    enum Plan { LongTerm = 0, MediumTerm = 1, Cramming = 2, Custom = 3 };

    // The members edited through a text on the advanced options screen.
    enum class Member {
        LearningSteps, // new.delays, a list of whole minutes
        GraduatingInterval, // new.ints[0]
        EasyInterval, // new.ints[1]
        StartingEase, // new.initialFactor, entered in per cent
        MaximumInterval, // rev.maxIvl
        EasyBonus, // rev.ease4, entered in per cent
        IntervalFactor, // rev.ivlFct, entered in per cent
        RelearningStep, // lapse.delays, one step
        LapseMultiplier, // lapse.mult, entered in per cent
        MinimumInterval, // lapse.minInt
        LeechThreshold, // lapse.leechFails
    };

    // The group that the deck record's "conf" names, from the collection row as it is now;
    // nothing when the row or the group is missing or not readable.
    static std::optional<OJson> group(DbService& db, const QVariant& confId);
    // The collection's queue order: 0 mixed, 1 reviews first, 2 new cards first.
    static int newSpread(DbService& db);
    struct Shown
    {
        std::optional<OJson> group;
        int newSpread = 0;
    };
    // The group and the queue order as the options page shows them; a failure logged and returned.
    static ResultOf<Shown> readShown(DbService& db, const QVariant& confId);

    // Pure: the plan a group's steps and maximum interval match.
    static Plan detectPlan(const OJson& group);
    // Pure: the text a row of the advanced screen shows (and its edit dialog starts with).
    static QString shownText(const OJson& group, Member member);
    static bool leechSuspends(const OJson& group);
    static bool isPaused(const OJson& group);

    static ResultOf<bool> applyLearningPlan(DbService& db, const QVariant& confId, int plan);
    // kind 0: new cards per day, 1: reviews per day. The text must be a whole number, not
    // negative.
    static ResultOf<bool> setDailyLimit(DbService& db, const QVariant& confId, int kind, const QString& text);
    static ResultOf<bool> setNewOrder(DbService& db, const QVariant& confId, int order);
    static ResultOf<bool> setQueueOrder(DbService& db, int newSpread);
    // Pausing sets both daily limits to 0; resuming to 20 new cards and 200 reviews.
    static ResultOf<bool> setPaused(DbService& db, const QVariant& confId, bool paused);

    static ResultOf<bool> setMember(
        DbService& db, const QVariant& confId, Member member, const QString& text);
    static ResultOf<bool> setLeechSuspends(DbService& db, const QVariant& confId, bool on);

    // The messages of the refusals, as keys of the translations.
    static const char* const kNotANumber;
    static const char* const kNotPositive;
    static const char* const kEmptySteps;
    static const char* const kNegativeLimit;
    static const char* const kMissingGroup;
    static const char* const kSaveFailed;
};
