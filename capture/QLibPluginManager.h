#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>

class QLibPlugin;
class QLibraryHandle;

// Loads every plug-in library of a folder once, keeps the plug-ins by the
// name they report and releases them when it goes. Devices that a plug-in
// created belong to the caller, who must stop and delete them before the
// manager is destroyed: their code and the driver threads that call them
// live in the plug-in's library.
class QLibPluginManager
{
public:
    // folder: where the plug-ins lie; by default the running program's own
    // folder, never the working folder, so that a program started from an
    // untrusted folder cannot be made to load code from there.
    explicit QLibPluginManager(const QString& folder = QLibPluginManager::defaultFolder(),
                               const QString& entryName = QStringLiteral("VCLibEntry"),
                               const QString& prefix = QStringLiteral("libvqj"),
                               const QString& suffix = QString());
    virtual ~QLibPluginManager();

    // The manager owns the plug-ins and their libraries; a copy would release
    // them a second time.
    QLibPluginManager(const QLibPluginManager&) = delete;
    QLibPluginManager& operator=(const QLibPluginManager&) = delete;

    // The program's own folder with a trailing separator.
    static QString defaultFolder();
    // The file suffix of loadable libraries on this platform.
    static QString librarySuffix();

    // Names of the loaded plug-ins in name order.
    QStringList names() const;
    QLibPlugin* plugin(const QString& name) const;
    // The n-th plug-in in name order; null when n is out of range.
    QLibPlugin* plugin(int n) const;
    QList<QLibPlugin*> plugins() const;

private:
    void load(const QString& folder, const QString& entryName, const QString& prefix,
              const QString& suffix);

    std::map<QString, std::unique_ptr<QLibPlugin>> m_plugins;
    std::map<QString, std::unique_ptr<QLibraryHandle>> m_libraries;
};
