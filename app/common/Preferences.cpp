/*
 * Keeps typed key-value settings in memory and in one JSON file, where each key maps to an object
 * holding a "type" name and a "value". The constructor loads the file once. Each getter returns a
 * value only when the stored type matches. Each write rewrites the whole file and reports whether
 * it was saved. Integers are stored as text.
 */
#include "common/Preferences.h"
#include "common/Log.h"
#include "common/LogValues.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QtDebug>

namespace {
// Indexed by the Type value, so the names must stay in the order of Type's members.
const char* typeName(int type)
{
    static const char* names[] = { "bool", "int", "double", "string", "stringList" };
    return names[type];
}
}

Preferences::Preferences(QString filePath)
    : m_filePath(std::move(filePath))
{
    load();
}

std::optional<QVariant> Preferences::get(const QString& key, Type type) const
{
    auto it = m_values.constFind(key);
    // A key stored under another type reads as nothing: after setString("x", ...), getInt("x")
    // gives no value.
    if (it == m_values.constEnd() || it->type != type)
        return std::nullopt;
    return it->value;
}

std::optional<bool> Preferences::getBool(const QString& key) const
{
    auto v = get(key, Type::Bool);
    return v ? std::optional<bool>(v->toBool()) : std::nullopt;
}

std::optional<qint64> Preferences::getInt(const QString& key) const
{
    auto v = get(key, Type::Int);
    return v ? std::optional<qint64>(v->toLongLong()) : std::nullopt;
}

std::optional<double> Preferences::getDouble(const QString& key) const
{
    auto v = get(key, Type::Double);
    return v ? std::optional<double>(v->toDouble()) : std::nullopt;
}

std::optional<QString> Preferences::getString(const QString& key) const
{
    auto v = get(key, Type::String);
    return v ? std::optional<QString>(v->toString()) : std::nullopt;
}

std::optional<QStringList> Preferences::getStringList(const QString& key) const
{
    auto v = get(key, Type::StringList);
    return v ? std::optional<QStringList>(v->toStringList()) : std::nullopt;
}

bool Preferences::setBool(const QString& key, bool value) { return set(key, Type::Bool, value); }
bool Preferences::setInt(const QString& key, qint64 value) { return set(key, Type::Int, value); }
bool Preferences::setDouble(const QString& key, double value) { return set(key, Type::Double, value); }
bool Preferences::setString(const QString& key, const QString& value) { return set(key, Type::String, value); }
bool Preferences::setStringList(const QString& key, const QStringList& value)
{
    return set(key, Type::StringList, value);
}

bool Preferences::set(const QString& key, Type type, const QVariant& value)
{
    // Replaces any earlier value of the key, whatever its type. When the save fails, the new value
    // still holds in memory.
    m_values.insert(key, { type, value });
    return save();
}

bool Preferences::remove(const QString& key)
{
    // Removing an absent key writes nothing and reports success.
    if (!m_values.remove(key))
        return true;
    return save();
}

bool Preferences::clear()
{
    m_values.clear();
    return save();
}

void Preferences::load()
{
    QFile file(m_filePath);
    // No file yet means empty settings.
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        applog::w("preferences: cannot read", m_filePath, file.errorString());
        return;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    file.close();
    if (!doc.isObject()) {
        // Keep the unreadable file for inspection instead of overwriting it on the next write.
        const QString aside = m_filePath + ".corrupt";
        // Any older ".corrupt" copy is removed first, because QFile::rename does not overwrite an
        // existing file.
        QFile::remove(aside);
        QFile::rename(m_filePath, aside);
        applog::w("preferences: unreadable file moved to", aside, error.errorString());
        return;
    }
    const QJsonObject root = doc.object();
    for (auto it = root.begin(); it != root.end(); ++it) {
        const QJsonObject entry = it->toObject();
        const QString type = entry.value("type").toString();
        const QJsonValue value = entry.value("value");
        // Entries whose value does not fit their type name are skipped. An "int" text that is not
        // a number loads as 0.
        if (type == "bool" && value.isBool())
            m_values.insert(it.key(), { Type::Bool, value.toBool() });
        else if (type == "int" && value.isString())
            m_values.insert(it.key(), { Type::Int, value.toString().toLongLong() });
        else if (type == "double" && value.isDouble())
            m_values.insert(it.key(), { Type::Double, value.toDouble() });
        else if (type == "string" && value.isString())
            m_values.insert(it.key(), { Type::String, value.toString() });
        else if (type == "stringList" && value.isArray())
            m_values.insert(it.key(), { Type::StringList, value.toVariant().toStringList() });
    }
}

bool Preferences::save() const
{
    QJsonObject root;
    for (auto it = m_values.constBegin(); it != m_values.constEnd(); ++it) {
        QJsonObject entry;
        entry.insert("type", typeName(int(it->type)));
        switch (it->type) {
        // For example, 9007199254740993 is above 2^53 and would turn into 9007199254740992 as a
        // JSON number. Written as text, it is parsed back exactly by load.
        case Type::Int:
            // As text: JSON numbers lose 64-bit integers.
            entry.insert("value", QString::number(it->value.toLongLong()));
            break;
        case Type::StringList:
            entry.insert("value", QJsonArray::fromStringList(it->value.toStringList()));
            break;
        default:
            entry.insert("value", QJsonValue::fromVariant(it->value));
        }
        root.insert(it.key(), entry);
    }
    // Creates the file's folder for a first save.
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    // QSaveFile writes a temporary file and puts it in place only on commit, so a failed or
    // interrupted save leaves the previous file whole.
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        applog::w("preferences: cannot write", m_filePath, file.errorString());
        return false;
    }
    // The file can hold the "authToken" preference; read and write are limited to the owner.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(root).toJson(QJsonDocument::Indented));
    if (!file.commit()) {
        applog::w("preferences: cannot save", m_filePath, file.errorString());
        return false;
    }
    return true;
}
