#pragma once

// What the camera SDK's callbacks talk to: they run on SDK threads, copy
// their arguments and emit one of these signals, which reach the GUI thread
// queued. A callback never touches a widget or a camera object; the camera
// pointer travels only as a value for the receiving slot.

#include <QObject>

#include <cstdint>

class CameraCallbackTarget : public QObject
{
    Q_OBJECT
public:
    explicit CameraCallbackTarget(QObject* parent = nullptr);

    // The SDK's callbacks; their context is a CallbackContext whose receiver
    // is a CameraCallbackTarget (anything else is ignored).
    static void recordEndCallback(void* context);
    static int sdkNotificationCallback(void* context, const char* text);
    static void streamProgressCallback(void* context, uint32_t frames, uint32_t hostFree,
                                       uint32_t cameraFree, uint32_t status);

signals:
    void recordEnd(void* camera);
    void notification(void* camera, int code, int ipv4);
    void streamProgress(uint frames, uint hostFree, uint cameraFree, uint status);
};
