#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The typed key-value settings store. Values are kept with their type (bool, int, double,
// string, string list); a read with another type gives nothing. Every write is saved at once,
// atomically, to a file only the user can read (it holds the session token).
class Preferences
{
public:
    explicit Preferences(QString filePath);

    const QString& filePath() const { return m_filePath; }

    std::optional<bool> getBool(const QString& key) const;
    std::optional<qint64> getInt(const QString& key) const;
    std::optional<double> getDouble(const QString& key) const;
    std::optional<QString> getString(const QString& key) const;
    std::optional<QStringList> getStringList(const QString& key) const;
    bool containsKey(const QString& key) const { return m_values.contains(key); }
    QStringList getKeys() const { return m_values.keys(); }

    // Each returns false when the value could not be saved (it stays set in memory).
    bool setBool(const QString& key, bool value);
    bool setInt(const QString& key, qint64 value);
    bool setDouble(const QString& key, double value);
    bool setString(const QString& key, const QString& value);
    bool setStringList(const QString& key, const QStringList& value);
    bool remove(const QString& key);
    bool clear();

private:
    enum class Type { Bool, Int, Double, String, StringList };
    struct Entry
    {
        Type type;
        QVariant value;
    };

    bool set(const QString& key, Type type, const QVariant& value);
    std::optional<QVariant> get(const QString& key, Type type) const;
    void load();
    bool save() const;

    QString m_filePath;
    QHash<QString, Entry> m_values;
};
