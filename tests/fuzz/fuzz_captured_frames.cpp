// Captured frames as the capture plug-in hands them to Dovrel's video view:
// the frame record's size, row pitch and pixel format come from the input
// header (a plug-in is outside code), the pixels from the rest.

#include "FuzzSupport.h"

#include "QYUVDisplayWidget.h"

#include <QApplication>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    fuzz::application<QApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QYUVDisplayWidget* view = new QYUVDisplayWidget;
    fuzz::Reader in{data, size};
    // Sizes kept small so that a run stays fast; signs and extremes stay.
    const int viewWidth = int(in.u8()) - 8, viewHeight = int(in.u8()) - 8;
    const int width = int(int8_t(in.u8())) * 3, height = int(int8_t(in.u8())) * 3;
    const int rowBytes = int(int16_t(in.u16()));
    const uint32_t format = in.u8() & 1 ? QYUVDisplayWidget::kFormat2vuy : in.u32();
    const int claimed = int(in.u32() & 0xFFFF) - 16;
    size_t got;
    const uint8_t* pixels = in.take(in.left(), &got);
    view->setFrameSize(viewWidth, viewHeight);
    // The length handed over never exceeds the bytes there are.
    const int length = claimed < 0 || size_t(claimed) > got ? int(got) : claimed;
    view->setCapturedFrame(pixels, length, width, height, rowBytes, format);
    view->setFrame(pixels, length);
    return 0;
}
