#include "PluginRegistry.h"

void PluginRegistry::add(const QString& name, Registrar registrar) { m_plugins.append({ name, std::move(registrar) }); }

void PluginRegistry::registerAll(engine::BinaryMessenger* messenger) const
{
    for (const auto& plugin : m_plugins)
        plugin.second(messenger);
}

QStringList PluginRegistry::names() const
{
    QStringList out;
    for (const auto& plugin : m_plugins)
        out << plugin.first;
    return out;
}

void registerGeneratedPlugins(PluginRegistry& registry)
{
    // The application's own plugins (media controls, speech, and so on) register here as they come.
    Q_UNUSED(registry);
}
