#pragma once

// What every test of Trelvan's main window sets up first: the shared widget
// settings from the application object, and the raster view, whose shown
// picture a test can read.

#include "CamDevice.h"
#include "QTNApplication.h"
#include "SharedWidgetSettings.h"

inline QTNApplication* prepareTrelvanWindowTests()
{
    auto& shared = SharedWidgetSettings::current();
    auto* app = QTNApplication::instance();
    shared.buttonFontSize = app->m_buttonFontSize;
    shared.playbackLoop = &app->m_playbackLoop;
    shared.modelName = &CamDevice::cameraModelName;
    app->m_viewOption = 0;
    return app;
}
