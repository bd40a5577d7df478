#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace engine {
class BinaryMessenger;
}

// The host's plugins: each registers its channels on the host side of the messenger.
class PluginRegistry
{
public:
    using Registrar = std::function<void(engine::BinaryMessenger* messenger)>;

    void add(const QString& name, Registrar registrar);
    void registerAll(engine::BinaryMessenger* messenger) const;
    QStringList names() const;

private:
    QList<std::pair<QString, Registrar>> m_plugins;
};

// Adds every plugin the host ships.
void registerGeneratedPlugins(PluginRegistry& registry);
