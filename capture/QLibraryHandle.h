#pragma once

#include <QString>

// One loaded shared library; unloads it when it goes.
class QLibraryHandle
{
public:
    // Loads the library at path (any characters the file system allows);
    // isLoaded() tells whether that worked.
    explicit QLibraryHandle(const QString& path);
    ~QLibraryHandle();

    QLibraryHandle(const QLibraryHandle&) = delete;
    QLibraryHandle& operator=(const QLibraryHandle&) = delete;

    bool isLoaded() const { return m_handle != nullptr; }
    // Address of an exported, unmangled symbol; null when there is none.
    void* symbol(const QString& name) const;
    void unload();

private:
    void* m_handle = nullptr;
};
