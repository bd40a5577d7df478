/*
 * Reads options groups from the collection snapshot for display and writes edits to them, or to
 * the collection's conf, each in one transaction. Every setter first parses and checks the entered
 * text, refusing before any read or write. It then hands editGroup a change that finds its
 * section, sets one member and returns success. editGroup reads col.dconf in the transaction,
 * applies the change, stamps "mod" and writes the whole dconf back. shownText goes the other way,
 * turning stored members into editable texts with the scales the setters undo.
 */
#include "service/decks/DeckOptionsEditor.h"

#include "common/Log.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "service/collection/ColSnapshot.h"
#include "service/collection/DbService.h"
#include "service/collection/Operation.h"

#include <QRegularExpression>
#include <cmath>
#include <functional>
#include <limits>

// Message keys for refusals; refusal passes each one through changeLangeString.
const char* const DeckOptionsEditor::kNotANumber = "请输入数字";
const char* const DeckOptionsEditor::kNotPositive = "请输入大于0的数值";
const char* const DeckOptionsEditor::kEmptySteps = "请至少输入一个步伐";
const char* const DeckOptionsEditor::kNegativeLimit = "每日上限不能小于0";
const char* const DeckOptionsEditor::kMissingGroup = "找不到该记忆库的设置";
const char* const DeckOptionsEditor::kSaveFailed = "保存失败";

namespace {

using Member = DeckOptionsEditor::Member;

// Every refusal here is a failed ResultOf<bool>, Invalid unless NotFound is given.
ResultOf<bool> refusal(const char* key, ErrorKind kind = ErrorKind::Invalid)
{
    return ResultOf<bool>::error(changeLangeString(QString::fromUtf8(key)), kind);
}

std::optional<int> parseInteger(const QString& text)
{
    // The pattern admits an optional sign and digits only, with no blanks; toInt then rejects
    // values outside int, so "99999999999" is refused.
    static const QRegularExpression pattern(QStringLiteral("^[+-]?\\d+$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<double> parseDecimal(const QString& text)
{
    // Accepts forms such as "1", "1." and ".5" with an optional sign, but no exponent; isfinite
    // rejects any infinite result of the conversion.
    static const QRegularExpression pattern(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// Every blank-separated entry a whole number; empty entries skipped. Nothing when one is not.
std::optional<QList<int>> parseSteps(const QString& text)
{
    QList<int> steps;
    // Splits on single spaces only: "1  10" gives [1, 10], an empty text gives an empty list
    // rather than nothing, and an entry holding a tab fails the integer pattern.
    for (const QString& entry : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const auto value = parseInteger(entry);
        if (!value)
            return std::nullopt;
        steps.append(*value);
    }
    return steps;
}

// A per-cent entry as a multiplier with two decimals: 130 gives 1.3, 55.555 gives 0.56.
double percentToMultiplier(double percent) { return QString::number(percent / 100, 'f', 2).toDouble(); }

std::optional<double> numberOf(const OJson& value)
{
    // Numbers are taken as they are, and text is taken when, trimmed, it reads as a number;
    // anything else gives nothing.
    if (value.is_number())
        return value.get<double>();
    if (value.is_string()) {
        bool ok = false;
        const double parsed = QString::fromStdString(value.get<std::string>()).trimmed().toDouble(&ok);
        if (ok)
            return parsed;
    }
    return std::nullopt;
}

const OJson* memberAt(const OJson& group, const char* section, const char* key)
{
    // Nothing when the group or section is not an object or the key is absent; the pointer points
    // into group and is valid only as long as group is.
    if (!group.is_object())
        return nullptr;
    auto s = group.find(section);
    if (s == group.end() || !s->is_object())
        return nullptr;
    auto k = s->find(key);
    return k == s->end() ? nullptr : &*k;
}

// The plain text of a stored value: 10 as "10", a stored 1.0 as "1.0".
QString plainText(const OJson* value)
{
    if (!value)
        return {};
    if (value->is_string())
        return QString::fromStdString(value->get<std::string>());
    if (value->is_number())
        return QString::fromStdString(value->dump());
    return {};
}

QString truncatedText(const OJson* value, double scale = 1)
{
    const auto number = value ? numberOf(*value) : std::nullopt;
    // Truncates toward zero after scaling: a stored initialFactor of 2500 with scale 0.1 shows
    // "250", and 2505 also shows "250".
    return number ? QString::number(qint64(std::trunc(*number * scale))) : QString();
}

// Per cent of a multiplier, rounded: 0.57 shows 57 although 0.57 * 100 is just below it.
QString percentText(const OJson* value)
{
    const auto number = value ? numberOf(*value) : std::nullopt;
    return number ? QString::number(std::llround(*number * 100)) : QString();
}

QString groupKey(const QVariant& confId)
{
    // The key under which dconf holds the group, made from the id by OrderedJson::keyText; group
    // and editGroup both look it up this way.
    return OrderedJson::keyText(OrderedJson::fromVariant(confId));
}

// Reads the row inside one transaction, lets the change edit the group (and stop with a
// refusal), then writes the group with its "mod" in seconds and the row's "mod" in
// milliseconds. A write that fails is reported, never shown as saved.
ResultOf<bool> editGroup(
    DbService& db, const QVariant& confId, const std::function<ResultOf<bool>(OJson& group)>& change)
{
    const std::string key = groupKey(confId).toStdString();
    return Operation::run<bool>(db, { "saving an options group", DeckOptionsEditor::kSaveFailed }, [&](DbService& tx) {
        // A missing row or a dconf that is not an object throws DbError and fails the operation,
        // rather than writing over what is stored.
        const auto col = tx.queryOne("col", "id = 1", {}, { "dconf" });
        if (!col)
            throw DbError(QStringLiteral("the collection row is missing"));
        auto dconf = OrderedJson::parseObject(col->value("dconf").toString());
        if (!dconf)
            throw DbError(QStringLiteral("the options groups are not a JSON object"));
        auto it = dconf->find(key);
        // A missing or non-object group is refused as NotFound before the change runs.
        if (it == dconf->end() || !it->is_object())
            return refusal(DeckOptionsEditor::kMissingGroup, ErrorKind::NotFound);
        OJson& group = *it;
        ResultOf<bool> result = change(group);
        // A refusal from the change returns here, before anything is stamped or written.
        if (!result.ok())
            return result;
        group["mod"] = TimeUtil::nowSecond();
        // The whole dconf is written back, so other groups keep what was read in this transaction;
        // an update that touches any number of rows other than one throws.
        if (tx.update("col", { { "dconf", OrderedJson::dump(*dconf) }, { "mod", TimeUtil::nowMilliseconds() } },
                "id = 1")
            != 1)
            throw DbError(QStringLiteral("the collection row was not updated"));
        return result;
    });
}

// The section of a group that a change edits; a refusal when the group lacks it.
OJson* section(OJson& group, const char* name)
{
    // Callers refuse with kMissingGroup when this gives nothing.
    auto it = group.find(name);
    return it == group.end() || !it->is_object() ? nullptr : &*it;
}

OJson integerList(const QList<int>& values)
{
    OJson list = OJson::array();
    for (int v : values)
        list.push_back(v);
    return list;
}

} // namespace

std::optional<OJson> DeckOptionsEditor::group(DbService& db, const QVariant& confId)
{
    // Reads the snapshot outside any transaction and returns a copy of the group; nothing when
    // there is no snapshot, no decoded dconf or no object under the key.
    const auto col = ColSnapshot::current(db);
    if (!col || !col->dconf)
        return std::nullopt;
    auto it = col->dconf->find(groupKey(confId).toStdString());
    if (it == col->dconf->end() || !it->is_object())
        return std::nullopt;
    return *it;
}

int DeckOptionsEditor::newSpread(DbService& db)
{
    const auto col = ColSnapshot::current(db);
    if (!col || !col->conf || !col->conf->contains("newSpread"))
        return 0;
    // A newSpread that is missing or not an integer reads as 0.
    return int(OrderedJson::toInt((*col->conf)["newSpread"]).value_or(0));
}

DeckOptionsEditor::Plan DeckOptionsEditor::detectPlan(const OJson& group)
{
    const OJson* delays = memberAt(group, "new", "delays");
    const OJson* maxIvl = memberAt(group, "rev", "maxIvl");
    // Without a delays array or without any maxIvl the group is Custom, and so is a group with any
    // step that is not a number.
    if (!delays || !delays->is_array() || !maxIvl)
        return Custom;
    const auto max = numberOf(*maxIvl);
    QList<double> steps;
    for (const OJson& step : *delays)
        if (auto v = numberOf(step))
            steps.append(*v);
        else
            return Custom;
    // Matches by count and membership, not order: delays [10, 1] with maxIvl 36500 is LongTerm,
    // while [1, 1] lacks 10 and stays Custom.
    auto holdsAll = [&](std::initializer_list<double> wanted) {
        for (double w : wanted)
            if (!steps.contains(w))
                return false;
        return true;
    };
    // max is an optional, so a maxIvl that is not a number never equals a plan's value.
    if (steps.size() == 2 && max == 36500 && holdsAll({ 1, 10 }))
        return LongTerm;
    if (steps.size() == 3 && max == 10 && holdsAll({ 1, 5, 10 }))
        return MediumTerm;
    if (steps.size() == 7 && max == 1 && holdsAll({ 1, 3, 5, 7, 10, 15, 20 }))
        return Cramming;
    return Custom;
}

QString DeckOptionsEditor::shownText(const OJson& group, Member member)
{
    switch (member) {
    case Member::LearningSteps: {
        QStringList texts;
        if (const OJson* delays = memberAt(group, "new", "delays"); delays && delays->is_array())
            for (const OJson& step : *delays)
                texts.append(plainText(&step));
        return texts.join(QLatin1Char(' '));
    }
    case Member::GraduatingInterval:
    case Member::EasyInterval: {
        // The graduating interval is ints[0] and the easy one ints[1]; a list that is too short or
        // missing shows empty text.
        const size_t index = member == Member::GraduatingInterval ? 0 : 1;
        const OJson* ints = memberAt(group, "new", "ints");
        return ints && ints->is_array() && ints->size() > index ? plainText(&(*ints)[index]) : QString();
    }
    case Member::StartingEase:
        // The stored value is ten times the shown one: 2500 shows 250, and setMember multiplies an
        // entry by 10.
        return truncatedText(memberAt(group, "new", "initialFactor"), 0.1);
    case Member::MaximumInterval:
        return truncatedText(memberAt(group, "rev", "maxIvl"));
    case Member::EasyBonus:
        return percentText(memberAt(group, "rev", "ease4"));
    case Member::IntervalFactor:
        return percentText(memberAt(group, "rev", "ivlFct"));
    case Member::RelearningStep: {
        const OJson* delays = memberAt(group, "lapse", "delays");
        // Only the first relearning step is shown; setMember writes a one-step list.
        return delays && delays->is_array() && !delays->empty() ? truncatedText(&(*delays)[0]) : QString();
    }
    case Member::LapseMultiplier:
        return percentText(memberAt(group, "lapse", "mult"));
    case Member::MinimumInterval:
        return plainText(memberAt(group, "lapse", "minInt"));
    case Member::LeechThreshold:
        return plainText(memberAt(group, "lapse", "leechFails"));
    }
    return {};
}

bool DeckOptionsEditor::leechSuspends(const OJson& group)
{
    const OJson* action = memberAt(group, "lapse", "leechAction");
    // True only for a leechAction that reads as 1, whether it is stored as a number or as text.
    return action && numberOf(*action) == 1;
}

bool DeckOptionsEditor::isPaused(const OJson& group)
{
    const OJson* newPerDay = memberAt(group, "new", "perDay");
    const OJson* revPerDay = memberAt(group, "rev", "perDay");
    // Paused only when both daily limits are present and read as 0; a missing limit counts as not
    // paused.
    return newPerDay && revPerDay && numberOf(*newPerDay) == 0 && numberOf(*revPerDay) == 0;
}

ResultOf<bool> DeckOptionsEditor::applyLearningPlan(DbService& db, const QVariant& confId, int plan)
{
    // The range is checked before any transaction, because the tables below are indexed by plan.
    if (plan < LongTerm || plan > Cramming)
        return refusal("数据出错");
    return editGroup(db, confId, [plan](OJson& group) {
        OJson* fresh = section(group, "new");
        OJson* rev = section(group, "rev");
        if (!fresh || !rev)
            return refusal(kMissingGroup, ErrorKind::NotFound);
        // These are the same step sets and maxIvl values that detectPlan looks for, so a plan
        // applied here is detected again afterwards.
        static const QList<int> steps[] = { { 1, 10 }, { 1, 5, 10 }, { 1, 3, 5, 7, 10, 15, 20 } };
        static const int easyInterval[] = { 4, 1, 1 };
        static const int maxIvl[] = { 36500, 10, 1 };
        (*fresh)["delays"] = integerList(steps[plan]);
        // The easy interval is set only when ints already holds at least two entries; otherwise
        // ints is left as it is.
        if (auto ints = fresh->find("ints"); ints != fresh->end() && ints->is_array() && ints->size() > 1)
            (*ints)[1] = easyInterval[plan];
        // The long-term plan stores the factor as the integer 1, the others as reals (1.0).
        if (plan == LongTerm)
            (*rev)["ivlFct"] = 1;
        else
            (*rev)["ivlFct"] = plan == MediumTerm ? 0.7 : 1.0;
        (*rev)["maxIvl"] = maxIvl[plan];
        return ResultOf<bool>::success(true);
    });
}

ResultOf<bool> DeckOptionsEditor::setDailyLimit(
    DbService& db, const QVariant& confId, int kind, const QString& text)
{
    // Parsed and checked before the transaction: "-1" is refused as negative, and "1.5" or an
    // empty text as not a number.
    const auto value = parseInteger(text.trimmed());
    if (!value)
        return refusal(kNotANumber);
    if (*value < 0)
        return refusal(kNegativeLimit);
    return editGroup(db, confId, [&](OJson& group) {
        // kind 0 sets the new-card limit; any other value sets the review limit.
        OJson* target = section(group, kind == 0 ? "new" : "rev");
        if (!target)
            return refusal(kMissingGroup, ErrorKind::NotFound);
        (*target)["perDay"] = *value;
        return ResultOf<bool>::success(true);
    });
}

ResultOf<bool> DeckOptionsEditor::setNewOrder(DbService& db, const QVariant& confId, int order)
{
    if (order != 0 && order != 1)
        return refusal("数据出错");
    return editGroup(db, confId, [order](OJson& group) {
        OJson* fresh = section(group, "new");
        if (!fresh)
            return refusal(kMissingGroup, ErrorKind::NotFound);
        (*fresh)["order"] = order;
        return ResultOf<bool>::success(true);
    });
}

ResultOf<bool> DeckOptionsEditor::setQueueOrder(DbService& db, int spread)
{
    if (spread < 0 || spread > 2)
        return refusal("数据出错");
    // Works like editGroup but on col.conf: a missing row or a conf that is not an object throws
    // DbError, and only newSpread and the row's "mod" change.
    return Operation::run<bool>(db, { "saving the queue order", kSaveFailed }, [&](DbService& tx) {
        const auto col = tx.queryOne("col", "id = 1", {}, { "conf" });
        if (!col)
            throw DbError(QStringLiteral("the collection row is missing"));
        auto conf = OrderedJson::parseObject(col->value("conf").toString());
        if (!conf)
            throw DbError(QStringLiteral("the collection settings are not a JSON object"));
        (*conf)["newSpread"] = spread;
        if (tx.update("col", { { "conf", OrderedJson::dump(*conf) }, { "mod", TimeUtil::nowMilliseconds() } },
                "id = 1")
            != 1)
            throw DbError(QStringLiteral("the collection row was not updated"));
        return true;
    });
}

ResultOf<bool> DeckOptionsEditor::setPaused(DbService& db, const QVariant& confId, bool paused)
{
    // Resuming writes fixed limits of 20 new cards and 200 reviews, not the limits held before the
    // pause.
    return editGroup(db, confId, [paused](OJson& group) {
        OJson* fresh = section(group, "new");
        OJson* rev = section(group, "rev");
        if (!fresh || !rev)
            return refusal(kMissingGroup, ErrorKind::NotFound);
        (*fresh)["perDay"] = paused ? 0 : 20;
        (*rev)["perDay"] = paused ? 0 : 200;
        return ResultOf<bool>::success(true);
    });
}

ResultOf<bool> DeckOptionsEditor::setMember(
    DbService& db, const QVariant& confId, Member member, const QString& text)
{
    // Read the entry first: nothing is written for a text that is refused.
    const char* sectionName = "new";
    // key stays null only on paths that return a refusal. sectionName defaults to "new", and an
    // intsIndex of -1 means the member is replaced whole rather than one entry of a list.
    const char* key = nullptr;
    OJson value;
    int intsIndex = -1;
    switch (member) {
    case Member::LearningSteps: {
        const auto steps = parseSteps(text);
        if (!steps)
            return refusal(kNotANumber);
        // An empty text parses to an empty list and is refused separately from a text that does
        // not parse.
        if (steps->isEmpty())
            return refusal(kEmptySteps);
        for (int step : *steps)
            if (step <= 0)
                return refusal(kNotPositive);
        key = "delays";
        value = integerList(*steps);
        break;
    }
    case Member::GraduatingInterval:
    case Member::EasyInterval: {
        const auto steps = parseSteps(text);
        if (!steps)
            return refusal(kNotANumber);
        // The last entry is taken: "3 7" sets 7, and an empty text sets 1.
        const int days = steps->isEmpty() ? 1 : steps->last();
        if (days <= 0)
            return refusal(kNotPositive);
        key = "ints";
        intsIndex = member == Member::GraduatingInterval ? 0 : 1;
        value = days;
        break;
    }
    case Member::EasyBonus:
    case Member::IntervalFactor: {
        const auto percent = parseDecimal(text.trimmed());
        if (!percent)
            return refusal(kNotANumber);
        // Rounded to two decimals before the check: "130" gives 1.3, while "0.4" gives 0 and is
        // refused as not positive.
        const double multiplier = percentToMultiplier(*percent);
        if (multiplier <= 0)
            return refusal(kNotPositive);
        sectionName = "rev";
        key = member == Member::EasyBonus ? "ease4" : "ivlFct";
        value = multiplier; // a real: 100 is written 1.0
        break;
    }
    default: {
        const auto number = parseInteger(text.trimmed());
        if (!number)
            return refusal(kNotANumber);
        // A lapse may drop the interval to nothing (0 %); every other value must be positive.
        if (member == Member::LapseMultiplier ? *number < 0 : *number <= 0)
            return refusal(kNotPositive);
        switch (member) {
        case Member::StartingEase:
            // Guards the multiplication by 10 below against int overflow; the entry is in the
            // shown unit, so "250" stores 2500.
            if (*number > std::numeric_limits<int>::max() / 10)
                return refusal(kNotANumber);
            key = "initialFactor";
            value = *number * 10;
            break;
        case Member::MaximumInterval:
            sectionName = "rev";
            key = "maxIvl";
            value = *number;
            break;
        case Member::RelearningStep:
            sectionName = "lapse";
            key = "delays";
            // Replaces the whole relearning list with this single step.
            value = OJson::array({ *number });
            break;
        case Member::LapseMultiplier:
            sectionName = "lapse";
            key = "mult";
            // Stored as a fraction: "50" gives 0.5, and "0" gives 0, the one zero the check above
            // lets through.
            value = double(*number) / 100;
            break;
        case Member::MinimumInterval:
            sectionName = "lapse";
            key = "minInt";
            value = *number;
            break;
        case Member::LeechThreshold:
            sectionName = "lapse";
            key = "leechFails";
            value = *number;
            break;
        default:
            return refusal("数据出错");
        }
    }
    }

    return editGroup(db, confId, [&](OJson& group) {
        OJson* target = section(group, sectionName);
        if (!target)
            return refusal(kMissingGroup, ErrorKind::NotFound);
        // The interval members change one entry of ints in place and need the list to reach that
        // index already; all other members replace the key's value.
        if (intsIndex >= 0) {
            auto ints = target->find(key);
            if (ints == target->end() || !ints->is_array() || int(ints->size()) <= intsIndex)
                return refusal("数据出错");
            (*ints)[size_t(intsIndex)] = value;
        } else {
            (*target)[key] = value;
        }
        return ResultOf<bool>::success(true);
    });
}

ResultOf<bool> DeckOptionsEditor::setLeechSuspends(DbService& db, const QVariant& confId, bool on)
{
    return editGroup(db, confId, [on](OJson& group) {
        OJson* lapse = section(group, "lapse");
        if (!lapse)
            return refusal(kMissingGroup, ErrorKind::NotFound);
        (*lapse)["leechAction"] = on ? 1 : 0;
        return ResultOf<bool>::success(true);
    });
}

ResultOf<DeckOptionsEditor::Shown> DeckOptionsEditor::readShown(DbService& db, const QVariant& confId)
{
    // group and newSpread each read the snapshot separately.
    return Operation::read<Shown>({ "deck options", "数据出错" }, [&] { return Shown { group(db, confId), newSpread(db) }; });
}
