#include "QLibPluginManager.h"

#include "QLibPlugin.h"
#include "QLibraryHandle.h"

#include <QCoreApplication>
#include <QDir>

#include <vector>

QLibPluginManager::QLibPluginManager(const QString& folder, const QString& entryName,
                                     const QString& prefix, const QString& suffix)
{
    load(folder, entryName, prefix, suffix);
}

QLibPluginManager::~QLibPluginManager()
{
    // Every plug-in object goes while its code is still mapped; only then
    // are the libraries unloaded. The maps are emptied before the first
    // library goes, so no key outlives the code it came from either.
    for (auto& [name, plugin] : m_plugins) {
        plugin->uninitLibrary();
        plugin.reset();
    }
    m_plugins.clear();
    std::vector<std::unique_ptr<QLibraryHandle>> libraries;
    for (auto& [name, library] : m_libraries)
        libraries.push_back(std::move(library));
    m_libraries.clear();
    libraries.clear();
}

QString QLibPluginManager::defaultFolder()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

QString QLibPluginManager::librarySuffix()
{
    return QStringLiteral(".so");
}

void QLibPluginManager::load(const QString& folder, const QString& entryName, const QString& prefix,
                             const QString& suffix)
{
    const QDir dir(folder);
    const QString filter = prefix + QLatin1Char('*') + suffix + librarySuffix();
    // File names on this platform are case-sensitive; the filter must be too.
    const QStringList files =
        dir.entryList({filter}, QDir::Files | QDir::CaseSensitive, QDir::Unsorted);
    for (const QString& file : files) {
        auto library = std::make_unique<QLibraryHandle>(dir.filePath(file));
        if (!library->isLoaded()) continue;

        auto entry = reinterpret_cast<VCLibEntryFunction>(library->symbol(entryName));
        if (!entry) continue;

        std::unique_ptr<QLibPlugin> plugin(entry(nullptr));
        if (!plugin) continue;

        // A name the plug-in built from a literal points into the library's
        // own read-only data, which goes when the library is unloaded; the
        // maps and every name handed out keep a copy of their own.
        const QString reported = plugin->LibraryName();
        const QString name(reported.constData(), reported.size());
        if (m_libraries.count(name)) {
            // The plug-in listed first keeps the name; this one goes before
            // its library is unloaded.
            plugin.reset();
            continue;
        }
        plugin->initLibrary();
        m_plugins.emplace(name, std::move(plugin));
        m_libraries.emplace(name, std::move(library));
    }
}

QStringList QLibPluginManager::names() const
{
    QStringList result;
    for (const auto& entry : m_plugins)
        result << entry.first;
    return result;
}

QLibPlugin* QLibPluginManager::plugin(const QString& name) const
{
    const auto it = m_plugins.find(name);
    return it == m_plugins.end() ? nullptr : it->second.get();
}

QLibPlugin* QLibPluginManager::plugin(int n) const
{
    if (n < 0 || n >= int(m_plugins.size())) return nullptr;
    auto it = m_plugins.begin();
    std::advance(it, n);
    return it->second.get();
}

QList<QLibPlugin*> QLibPluginManager::plugins() const
{
    QList<QLibPlugin*> result;
    for (const auto& entry : m_plugins)
        result << entry.second.get();
    return result;
}
