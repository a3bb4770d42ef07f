// SDK callbacks: copy, emit, return.

#include "CameraCallbackTarget.h"

#include "CamDevice.h"
#include "CamHandle.h"

namespace {

// The context's receiver when it is one of ours. qobject_cast reads only the
// object's meta-object, which is fixed for its life, so it is safe here.
CameraCallbackTarget* targetOf(void* context, CamDevice** camera)
{
    if (!context) return nullptr;
    const auto* ctx = static_cast<const CallbackContext*>(context);
    if (camera) *camera = ctx->camera;
    return qobject_cast<CameraCallbackTarget*>(ctx->receiver);
}

} // namespace

CameraCallbackTarget::CameraCallbackTarget(QObject* parent) : QObject(parent) {}

void CameraCallbackTarget::recordEndCallback(void* context)
{
    CamDevice* camera = nullptr;
    if (CameraCallbackTarget* target = targetOf(context, &camera)) emit target->recordEnd(camera);
}

int CameraCallbackTarget::sdkNotificationCallback(void* context, const char* text)
{
    CamDevice* camera = nullptr;
    CameraCallbackTarget* target = targetOf(context, &camera);
    if (!target) return 0;
    int code = 0;
    uint32_t ipv4 = 0;
    // Dropped while the camera layer suppresses notifications (a sync test).
    if (CamDevice::parseCameraNotification(text, code, ipv4))
        emit target->notification(camera, code, int(ipv4));
    return 0;
}

void CameraCallbackTarget::streamProgressCallback(void* context, uint32_t frames, uint32_t hostFree,
                                                  uint32_t cameraFree, uint32_t status)
{
    if (CameraCallbackTarget* target = targetOf(context, nullptr))
        emit target->streamProgress(frames, hostFree, cameraFree, status);
}
