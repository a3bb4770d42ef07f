#include "KxvResources.h"

#include <QtCore/qglobal.h>

void kxvInitResources()
{
    // Resources of a static library are not registered by themselves.
    Q_INIT_RESOURCE(kxvres);
}
