#include "QLibraryHandle.h"

#include <QFile>

#include <dlfcn.h>

QLibraryHandle::QLibraryHandle(const QString& path)
{
    // The file system's own encoding, so that no character of the name is lost.
    // Symbols are bound at once: a library with unresolved symbols fails here
    // rather than in the middle of a call.
    m_handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
}

QLibraryHandle::~QLibraryHandle()
{
    unload();
}

void* QLibraryHandle::symbol(const QString& name) const
{
    if (!m_handle) return nullptr;
    return dlsym(m_handle, name.toUtf8().constData());
}

void QLibraryHandle::unload()
{
    if (m_handle) dlclose(m_handle);
    m_handle = nullptr;
}
